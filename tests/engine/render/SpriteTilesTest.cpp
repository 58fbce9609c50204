// A shape's picture in tiles: rectangles of its fill, rectangles of its edge, nothing where
// nothing shows; and a tiled sprite lands where a whole one does.
#include "engine/render/RenderDevice.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteTiles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace engine;

namespace {

Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

ShapeDef Ridge() {
    ShapeDef s;
    s.kind = ShapeKind::Polygon;
    s.points = {{-40, -6}, {-40, 8}, {-22, 3}, {-8, 14}, {6, 5}, {24, 12}, {40, 4}, {40, -6}};
    s.fill = Rgb(201, 138, 132);
    s.gradient = true;
    s.gradientTo = Rgb(107, 88, 136);
    s.pixelsPerUnit = 1.5f;
    return s;
}

ShapeDef OutlinedBlock() {
    ShapeDef s;
    s.size = {40, 12};
    s.cornerRadius = 1.2f;
    s.fill = Rgb(76, 59, 53);
    s.gradient = true;
    s.gradientTo = Rgb(109, 87, 73);
    s.outline = Rgb(42, 31, 28);
    s.outlineWidth = 0.5f;
    s.pixelsPerUnit = 4;
    return s;
}

ShapeDef Glow() {
    ShapeDef s;
    s.kind = ShapeKind::Circle;
    s.size = {32, 32};
    s.fill = {1, 1, 1, 0.19f};
    s.pixelsPerUnit = 2;
    return s;
}

bool Inside(const SpriteTiles::Rect& r, Vec2 p) { return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h; }

int Channel(uint32_t pixel, int c) { return static_cast<int>((pixel >> (8 * c)) & 0xFF); }

}  // namespace

TEST(SpriteTiles, RectanglesCoverWhatShowsOnceAndSplitTheFillFromTheEdges) {
    for (const ShapeDef& shape : {Ridge(), OutlinedBlock(), Glow()}) {
        int width = 0, height = 0;
        Vec2 pivot;
        const std::vector<uint32_t> pixels = RasteriseShape(shape, width, height, pivot);
        const SpriteTiles tiles = SpriteTiles::Of(shape, pixels, width, height);
        const ShapeFill fill(shape);
        SCOPED_TRACE(testing::Message() << width << "×" << height);
        ASSERT_TRUE(tiles.useful);
        ASSERT_FALSE(tiles.plain.empty());
        ASSERT_FALSE(tiles.edges.empty());
        // Each pixel is in one rectangle or none; every pixel that shows is in one; a pixel
        // drawn as fill, and its neighbours that filtering mixes in, are the fill.
        int badFill = 0, uncovered = 0, twice = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Vec2 centre{x + 0.5f, y + 0.5f};
                int in = 0;
                bool plain = false;
                for (const SpriteTiles::Rect& r : tiles.plain) {
                    in += Inside(r, centre);
                    plain = plain || Inside(r, centre);
                }
                for (const SpriteTiles::Rect& r : tiles.edges) in += Inside(r, centre);
                twice += in > 1;
                uncovered += in == 0 && (pixels[size_t(y) * width + x] >> 24) != 0;
                if (!plain) continue;
                for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
                    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                        const Color c = fill.At({nx + 0.5f, height - (ny + 0.5f)});
                        const float want[4] = {c.r, c.g, c.b, c.a};
                        for (int k = 0; k < 4; ++k)
                            badFill += std::abs(Channel(pixels[size_t(ny) * width + nx], k) - int(std::lround(want[k] * 255))) > 1;
                    }
            }
        }
        EXPECT_EQ(uncovered, 0) << "a pixel that shows is in no rectangle";
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(badFill, 0) << "a pixel drawn as fill is not the fill";
        // Shown smaller: the inside and the cells around it hold every pixel once.
        ASSERT_FALSE(tiles.around.empty());
        EXPECT_LE(tiles.around.size(), 8u);
        int outside = 0, again = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Vec2 centre{x + 0.5f, y + 0.5f};
                int in = Inside(tiles.inside, centre);
                for (const SpriteTiles::Rect& r : tiles.around) in += Inside(r, centre);
                outside += in == 0;
                again += in > 1;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(again, 0);
    }
    // A picture too small to cut is drawn whole.
    ShapeDef small = Glow();
    small.size = {4, 4};
    int width = 0, height = 0;
    Vec2 pivot;
    const std::vector<uint32_t> pixels = RasteriseShape(small, width, height, pivot);
    EXPECT_FALSE(SpriteTiles::Of(small, pixels, width, height).useful);
}

// The same sprite drawn whole and by tiles, placed every way a sprite or an image is: the
// pictures agree but at the soft rim (the headless renderer reads a triangle's picture unfiltered).
TEST(SpriteTiles, ATiledSpriteLandsWhereTheWholeOneDoes) {
    ShapeDef shape;
    shape.size = {30, 16};
    shape.cornerRadius = 3;
    shape.fill = Color::Black();
    shape.gradient = true;
    shape.gradientTo = Color::White();
    shape.gradientAngle = 0;  // left to right, so a wrong mirror shows everywhere
    shape.pixelsPerUnit = 1.5f;
    shape.pivot = {0.25f, 0.5f};
    const Sprite sprite = Sprite::FromShape(shape, "block");
    struct Case {
        const char* what;
        Vec2 scale;
        float degrees;
        bool image;
        int drawnAtLeast;
    } cases[] = {
        {"plain", {4, 4}, 0, false, 2000},
        {"mirrored", {-4, 3}, 0, false, 2000},
        {"turned (drawn whole)", {3, 3}, 30, false, 2000},
        {"filled image, right half", {4, 4}, 0, true, 2000},
        {"shown smaller: its inside and the cells around", {1.5f, 1.5f}, 0, false, 2000},
        {"mirrored and shown smaller", {-1.5f, 1.2f}, 0, false, 1500},
        {"filled image shown smaller", {1.5f, 1.5f}, 0, true, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto whole = RenderDevice::CreateHeadless(240, 120), tiled = RenderDevice::CreateHeadless(240, 120);
        tiled->drawsTiles = true;
        for (RenderDevice* d : {whole.get(), tiled.get()}) {
            d->Clear({0, 0, 0.5f, 1});
            if (c.image)
                d->DrawSpriteRect(sprite, {sprite.width * 0.5f, 0, sprite.width * 0.5f, float(sprite.height)},
                                  {60, 20, sprite.width * 0.5f * c.scale.x, sprite.height * c.scale.y}, {1, 1, 1, 0.9f});
            else
                d->DrawSprite(sprite, {120, 60}, c.scale, c.degrees, {1, 0.8f, 1, 1});
        }
        std::vector<uint32_t> a(240 * 120), b(240 * 120);
        ASSERT_EQ(SDL_RenderReadPixels(whole->sdl(), nullptr, SDL_PIXELFORMAT_ABGR8888, a.data(), 240 * 4), 0);
        ASSERT_EQ(SDL_RenderReadPixels(tiled->sdl(), nullptr, SDL_PIXELFORMAT_ABGR8888, b.data(), 240 * 4), 0);
        // Compared inside the drawn shape (away from its soft rim, which the headless renderer
        // reads unfiltered from the picture's edge cells): a misplaced cell or a wrong mirror
        // shows there.
        auto background = [&](int x, int y) {
            const uint32_t p = a[size_t(y) * 240 + x];
            return Channel(p, 2) == 128 && Channel(p, 0) == 0;
        };
        int far = 0, drawn = 0, inner = 0;
        for (int y = 1; y < 119; ++y)
            for (int x = 1; x < 239; ++x) {
                if (background(x, y)) continue;
                ++drawn;
                bool rim = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) rim = rim || background(x + dx, y + dy);
                if (rim) continue;
                ++inner;
                const uint32_t pa = a[size_t(y) * 240 + x], pb = b[size_t(y) * 240 + x];
                int most = 0;
                for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(Channel(pa, k) - Channel(pb, k)));
                far += most > 24;
            }
        EXPECT_LT(far, inner / 10) << far << " of " << inner << " pixels inside differ";
    }
}
