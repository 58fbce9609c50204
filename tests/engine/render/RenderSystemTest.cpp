#include "engine/render/RenderSystem.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace engine {
namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

Rgb PixelOf(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
    Rgb c{p[0], p[1], p[2]};
    SDL_FreeSurface(rgb);
    return c;
}

Rgb ReadPixel(RenderDevice& device, int x, int y) {
    Uint8 p[4];
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(device.sdl(), &r, SDL_PIXELFORMAT_RGB888, p, 4);
    return {p[2], p[1], p[0]};
}

// A 160×90 picture of a world 20 units tall: 4.5 px per unit, the origin at pixel (80, 45).
struct RenderFixture : ::testing::Test {
    World world;
    std::unique_ptr<RenderDevice> device = RenderDevice::CreateHeadless(160, 90);
    RenderSystem& render = world.GetSubsystem<RenderSystem>();
    Sprite square;

    RenderFixture() {
        render.SetDevice(device.get());
        auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
        camera.orthographicSize = 10;
        camera.backgroundColor = {0, 0, 1, 1};
        ShapeDef shape;
        shape.size = {4, 4};
        shape.pixelsPerUnit = 4.5f;
        shape.pivot = {0, 0.5f};  // left edge, so mirroring shows on the other side
        square = Sprite::FromShape(shape, "square");
    }
    SpriteRenderer& Add(const char* name, Vec2 at, Color color, int order) {
        auto& o = world.CreateObject(name);
        o.transform.localPosition = at;
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = &square;
        r.color = color;
        r.sortingOrder = order;
        return r;
    }
};

// An opaque gradient rectangle that fills the view is drawn as the frame's start: its colours run
// bottom to top as its picture's would, and the camera's colour never shows. One that does not
// fill the view leaves the camera's colour around it.
TEST_F(RenderFixture, AnOpaqueBackdropFillingTheViewStartsTheFrame) {
    ShapeDef sky;
    sky.size = {40, 26};
    sky.pixelsPerUnit = 1;
    sky.fill = {1, 0, 0, 1};
    sky.gradient = true;
    sky.gradientTo = {0, 1, 0, 1};
    const Sprite backdrop = Sprite::FromShape(sky, "sky");
    ASSERT_TRUE(backdrop.opaqueInside());
    Add("Hidden", {0, 0}, {1, 1, 1, 1}, -10);
    SpriteRenderer& r = Add("Sky", {0, 0}, {1, 1, 1, 1}, 0);
    r.sprite = &backdrop;
    render.DrawFrame();
    // The view spans 20 of the sky's 26 units: the top row is 3 units below its top.
    auto near = [](Rgb c, Rgb want) { return std::abs(c.r - want.r) <= 12 && std::abs(c.g - want.g) <= 12 && c.b == want.b; };
    const Rgb top = ReadPixel(*device, 80, 0), middle = ReadPixel(*device, 80, 45), bottom = ReadPixel(*device, 80, 89);
    EXPECT_PRED2(near, top, (Rgb{31, 224, 0})) << top;  // 0.88 of the way to green
    EXPECT_PRED2(near, middle, (Rgb{128, 128, 0})) << middle;
    EXPECT_PRED2(near, bottom, (Rgb{224, 31, 0})) << bottom;
    EXPECT_EQ(ReadPixel(*device, 80, 45), ReadPixel(*device, 5, 45));  // no white square: it lies under the sky

    r.transform().localScale = {0.4f, 1};  // 16 units wide: the view's sides show the camera's colour
    render.DrawFrame();
    EXPECT_EQ(ReadPixel(*device, 2, 45), (Rgb{0, 0, 255}));
    EXPECT_PRED2(near, ReadPixel(*device, 80, 45), (Rgb{128, 128, 0}));
}

// A device that leaves out what later opaque sprites cover draws the same picture: a sky, a far
// ridge cut under a near one (mirrored or not), a see-through square between them and another
// above the near one (which nothing may cut); a turned near ridge covers nothing.
TEST_F(RenderFixture, WhatLaterOpaqueSpritesCoverIsLeftOutAndThePictureStaysTheSame) {
    ShapeDef skyShape;
    skyShape.size = {40, 26};
    skyShape.pixelsPerUnit = 1;
    skyShape.fill = {0.2f, 0.3f, 0.9f, 1};
    skyShape.gradient = true;
    skyShape.gradientTo = {0.9f, 0.6f, 0.4f, 1};
    const Sprite sky = Sprite::FromShape(skyShape, "sky");
    ShapeDef ridgeShape;  // rounded, so not opaque to its corners: drawn by tiles
    ridgeShape.size = {36, 18};
    ridgeShape.cornerRadius = 3;
    ridgeShape.pixelsPerUnit = 2;  // shown 2.25 times its picture
    ridgeShape.fill = {0.1f, 0.5f, 0.2f, 1};
    ridgeShape.gradient = true;
    ridgeShape.gradientTo = {0.6f, 0.9f, 0.3f, 1};
    ridgeShape.gradientAngle = 30;
    const Sprite ridge = Sprite::FromShape(ridgeShape, "ridge");
    Add("Sky", {0, 0}, {1, 1, 1, 1}, -10).sprite = &sky;
    Add("Far", {-3, -1}, {1, 1, 1, 1}, -9).sprite = &ridge;
    Add("Between", {-6, -6}, {1, 1, 0, 0.5f}, -8);
    SpriteRenderer& near = Add("Near", {4, -6}, {0.8f, 0.7f, 1, 1}, -7);
    near.sprite = &ridge;
    Add("Above", {2, -7}, {1, 0, 1, 0.5f}, -6);

    auto covering = RenderDevice::CreateHeadless(160, 90);
    covering->leavesOutCovered = true;
    device->leavesOutCovered = false;
    const struct {
        const char* what;
        Vec2 scale;
        float degrees;
    } cases[] = {{"plain", {1, 1}, 0}, {"mirrored", {-1, 1}, 0}, {"turned", {1, 1}, 20}};
    double leftOuts[3] = {};
    for (int n = 0; n < 3; ++n) {
        const auto& c = cases[n];
        SCOPED_TRACE(c.what);
        near.transform().localScale = c.scale;
        near.transform().localRotation = c.degrees;
        std::vector<uint32_t> pictures[2];
        for (RenderDevice* d : {device.get(), covering.get()}) {
            d->drawsTiles = true;
            render.SetDevice(d);
            const double before = d->drawCounts().leftOut;
            render.DrawFrame();
            leftOuts[n] = d->drawCounts().leftOut - before;
            auto& picture = pictures[d == covering.get()];
            picture.resize(160 * 90);
            ASSERT_EQ(SDL_RenderReadPixels(d->sdl(), nullptr, SDL_PIXELFORMAT_ABGR8888, picture.data(), 160 * 4), 0);
        }
        int differ = 0;
        for (size_t i = 0; i < pictures[0].size(); ++i)
            for (int k = 0; k < 3; ++k)
                differ += std::abs(int(pictures[0][i] >> (8 * k) & 0xFF) - int(pictures[1][i] >> (8 * k) & 0xFF)) > 2;
        EXPECT_EQ(differ, 0);
    }
    EXPECT_GT(leftOuts[0], 160 * 90 / 8);  // the sky and the far ridge under the near one's inside
    EXPECT_GT(leftOuts[1], 160 * 90 / 8);
    EXPECT_LT(leftOuts[2], leftOuts[0]);  // turned, the near ridge covers nothing: only the sky under the far one is left out
    render.SetDevice(device.get());
}

TEST_F(RenderFixture, HeadlessFrameHasTheExpectedColours) {
    auto& red = Add("Red", {0, 0}, {1, 0, 0, 1}, 5);
    Add("Green", {2, 0}, {0, 1, 0, 1}, 1);  // overlaps the red square's right half, but behind it
    auto& mirrored = Add("Mirrored", {-4, -6}, {1, 1, 1, 1}, 0);
    mirrored.transform().localScale = {-1, 1};
    render.DrawFrame();

    EXPECT_EQ(ReadPixel(*device, 5, 5), (Rgb{0, 0, 255}));        // background
    // Red spans x 80..98 from its pivot, green 89..107.
    EXPECT_EQ(ReadPixel(*device, 92, 45), (Rgb{255, 0, 0}));      // red in front of green
    EXPECT_EQ(ReadPixel(*device, 100, 45), (Rgb{0, 255, 0}));     // green beyond the red square
    EXPECT_EQ(ReadPixel(*device, 53, 72), (Rgb{255, 255, 255}));  // mirrored: left of its pivot (62, 72)
    EXPECT_EQ(ReadPixel(*device, 66, 72), (Rgb{0, 0, 255}));      // nothing right of it

    // The "_Color" override multiplies the renderer's colour and leaves it as it was.
    MaterialPropertyBlock block;
    red.GetPropertyBlock(block);
    block.SetColor(SpriteRenderer::kColorProperty, {0.5f, 1, 1, 1});
    red.SetPropertyBlock(block);
    render.DrawFrame();
    EXPECT_EQ(ReadPixel(*device, 92, 45), (Rgb{128, 0, 0}));
    EXPECT_EQ(red.color, (Color{1, 0, 0, 1}));

    // A disabled renderer draws nothing; the square behind shows through.
    red.SetEnabled(false);
    render.DrawFrame();
    EXPECT_EQ(ReadPixel(*device, 92, 45), (Rgb{0, 255, 0}));
}

TEST_F(RenderFixture, ScreenshotFileHoldsTheFrame) {
    Add("Red", {0, 0}, {1, 0, 0, 1}, 0);
    render.DrawFrame();
    std::string path = ::testing::TempDir() + "riposte_render_test.png", error;
    ASSERT_TRUE(device->SavePng(path, error)) << error;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 160);
    EXPECT_EQ(PixelOf(png, 84, 45), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelOf(png, 5, 5), (Rgb{0, 0, 255}));
    SDL_FreeSurface(png);
    std::remove(path.c_str());
    EXPECT_FALSE(device->SavePng("/nonexistent-folder/x.png", error));
    EXPECT_FALSE(error.empty());
}

TEST(RenderSystem, LetterboxKeepsSixteenByNineCentred) {
    EXPECT_EQ(RenderSystem::Letterbox(1280, 720), (PixelRect{0, 0, 1280, 720}));
    EXPECT_EQ(RenderSystem::Letterbox(1280, 1024), (PixelRect{0, 152, 1280, 720}));  // bars above and below
    EXPECT_EQ(RenderSystem::Letterbox(2560, 720), (PixelRect{640, 0, 1280, 720}));   // bars at the sides
    EXPECT_EQ(RenderSystem::Letterbox(0, 720), PixelRect{});
}

TEST(RenderSystem, WorldAndScreenPointsRoundTripThroughTheCamera) {
    World world;
    auto device = RenderDevice::CreateHeadless(400, 300);  // picture 400×225 from y = 37
    auto& render = world.GetSubsystem<RenderSystem>();
    render.SetDevice(device.get());
    auto& cam = world.CreateObject("Camera").AddComponent<Camera>();
    cam.orthographicSize = 45;  // 2.5 px per unit
    cam.transform().localPosition = {100, 10};
    Vec2 s = render.WorldToScreen({110, 20});
    EXPECT_FLOAT_EQ(s.x, 225.0f);
    EXPECT_FLOAT_EQ(s.y, 37 + 112.5f - 25.0f);
    Vec2 w = render.ScreenToWorld(s);
    EXPECT_NEAR(w.x, 110.0f, 1e-4f);
    EXPECT_NEAR(w.y, 20.0f, 1e-4f);
    EXPECT_EQ(Camera::main(world), &cam);
}

TEST(SpriteRenderer, ClipsSwapSpritesByContentPath) {
    World world;
    world.GetSubsystem<Assets>().SetContentRoot(RIPOSTE_TEST_FIXTURES);
    auto& r = world.CreateObject("Arm").AddComponent<SpriteRenderer>();
    SpriteTarget& target = r;
    target.SetSpriteName("render/dot.json");
    ASSERT_NE(r.sprite, nullptr);
    EXPECT_EQ(target.spriteName(), "render/dot.json");
    EXPECT_EQ(r.sprite->width, 10);  // 2 units at 4 px plus the soft-edge margin
    target.SetSpriteName("asset:render/dot.json");
    EXPECT_EQ(target.spriteName(), "render/dot.json");
    target.SetSpriteName("");
    EXPECT_EQ(r.sprite, nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// An outline over the world: a solid square's edges take its colour and its inside stays the
// camera's; a dashed one leaves gaps along the edge. Drawn only for the frame that gathered it
// (and a screenshot right after it).
TEST_F(RenderFixture, WorldOutlinesDrawSolidAndDashedLinesForTheirFrame) {
    const Vec2 box[4] = {{-6, -6}, {6, -6}, {6, 6}, {-6, 6}};  // pixels 53 … 107 across, 18 … 72 down
    const Rgb blue{0, 0, 255}, red{255, 0, 0};
    auto edgePixels = [&](int y) {
        int lit = 0;
        for (int x = 56; x < 104; ++x) lit += ReadPixel(*device, x, y) == red || ReadPixel(*device, x, y - 1) == red;
        return lit;
    };
    render.DrawWorldOutline(box, LineStyle{{1, 0, 0, 1}, 16.0f, 0.0f, 0.0f});
    render.DrawFrame();
    EXPECT_EQ(ReadPixel(*device, 80, 72), red);  // bottom edge
    EXPECT_EQ(ReadPixel(*device, 80, 45), blue);  // inside
    EXPECT_EQ(edgePixels(72), 48);

    world.Tick(0.0f);
    render.DrawWorldOutline(box, LineStyle{{1, 0, 0, 1}, 16.0f, 24.0f, 24.0f});  // 2 px wide, 3 px dashes and gaps at 90 lines
    render.DrawFrame();
    const int dashed = edgePixels(72);
    EXPECT_GT(dashed, 12);
    EXPECT_LT(dashed, 36);

    world.Tick(0.0f);
    world.Tick(0.0f);  // two frames on without outlines: none are drawn
    render.DrawFrame();
    EXPECT_EQ(edgePixels(72), 0);
}

}  // namespace
}  // namespace engine
