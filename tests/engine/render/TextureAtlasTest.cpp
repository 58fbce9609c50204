// Pictures packed into shared textures: each in a place of its own with its edges repeated
// around it, and a sprite drawn from the atlas looks as one drawn from a texture of its own.
#include "engine/render/RenderDevice.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/TextureAtlas.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<uint32_t> ReadAll(RenderDevice& device) {
    std::vector<uint32_t> pixels(size_t(device.width()) * device.height());
    EXPECT_EQ(SDL_RenderReadPixels(device.sdl(), nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), device.width() * 4), 0);
    return pixels;
}

}  // namespace

TEST(TextureAtlas, PicturesTakePlacesOfTheirOwnWithTheirEdgesRepeatedAround) {
    constexpr int kPage = 64;
    auto device = RenderDevice::CreateHeadless(kPage, kPage);
    TextureAtlas atlas(device->sdl(), kPage);
    // Pictures of one colour each, of sizes that fill rows unevenly and overflow the page.
    const struct {
        int w, h;
    } sizes[] = {{20, 10}, {30, 6}, {9, 20}, {40, 12}, {5, 5}, {61, 3}, {25, 25}, {50, 30}, {7, 2}, {100, 10}};
    std::vector<TextureAtlas::Slot> slots;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const uint32_t colour = 0xff000000u | uint32_t(40 + 20 * i);
        const std::vector<uint32_t> pixels(size_t(sizes[i].w) * sizes[i].h, colour);
        slots.push_back(atlas.Add(pixels.data(), sizes[i].w, sizes[i].h));
        ASSERT_NE(slots.back().texture, nullptr);
        EXPECT_EQ(slots.back().rect.w, sizes[i].w);
        EXPECT_EQ(slots.back().rect.h, sizes[i].h);
    }
    EXPECT_GT(atlas.pages(), 1);
    EXPECT_EQ(slots.back().textureWidth, 102) << "a picture larger than a page gets a page of its size";
    for (size_t i = 0; i < slots.size(); ++i) {
        const SDL_Rect a = slots[i].rect;
        // The border is inside the page …
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + a.w + 1, slots[i].textureWidth);
        EXPECT_LE(a.y + a.h + 1, slots[i].textureHeight);
        // … and no two pictures of a page share a pixel, borders and all.
        for (size_t j = 0; j < i; ++j) {
            if (slots[j].texture != slots[i].texture) continue;
            const SDL_Rect b = slots[j].rect;
            const bool apart = a.x + a.w + 1 <= b.x - 1 || b.x + b.w + 1 <= a.x - 1 || a.y + a.h + 1 <= b.y - 1 || b.y + b.h + 1 <= a.y - 1;
            EXPECT_TRUE(apart) << "pictures " << j << " and " << i << " overlap";
        }
    }
    // The first page drawn as it is: every picture and its border in the picture's colour.
    SDL_SetTextureBlendMode(slots[0].texture, SDL_BLENDMODE_NONE);
    ASSERT_EQ(SDL_RenderCopy(device->sdl(), slots[0].texture, nullptr, nullptr), 0);
    const std::vector<uint32_t> page = ReadAll(*device);
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].texture != slots[0].texture) continue;
        const SDL_Rect r = slots[i].rect;
        for (int y = r.y - 1; y <= r.y + r.h; ++y)
            for (int x = r.x - 1; x <= r.x + r.w; ++x)
                ASSERT_EQ(page[size_t(y) * kPage + x] & 0xff, 40 + 20 * i) << "picture " << i << " at " << x << ", " << y;
    }
}

// Sprites drawn every way a frame draws them, by two devices alike but for the atlas.
TEST(TextureAtlas, ASpriteFromTheAtlasLooksAsOneFromItsOwnTexture) {
    ShapeDef block;
    block.size = {30, 16};
    block.cornerRadius = 3;
    block.fill = Color::Black();
    block.gradient = true;
    block.gradientTo = Color::White();
    block.gradientAngle = 0;
    block.outline = {0.8f, 0.1f, 0.1f, 1};
    block.outlineWidth = 1;
    block.pixelsPerUnit = 1.5f;
    block.pivot = {0.25f, 0.5f};
    ShapeDef ball;
    ball.kind = ShapeKind::Circle;
    ball.size = {10, 10};
    ball.fill = {0.2f, 0.9f, 0.3f, 0.8f};
    ball.pixelsPerUnit = 3;
    const Sprite first = Sprite::FromShape(ball, "ball"), second = Sprite::FromShape(block, "block");
    auto own = RenderDevice::CreateHeadless(320, 160), packed = RenderDevice::CreateHeadless(320, 160);
    packed->packsPictures = true;
    for (RenderDevice* d : {own.get(), packed.get()}) {
        d->Clear({0, 0, 0.5f, 1});
        d->DrawSprite(first, {40, 40}, {2, 2}, 0, {1, 1, 1, 1});
        d->DrawSprite(second, {160, 50}, {3, 2}, 0, {1, 0.8f, 1, 1});
        d->DrawSprite(second, {160, 110}, {-2, 2}, 0, {1, 1, 1, 0.7f});
        d->DrawSprite(second, {260, 80}, {2, 2}, 35, {1, 1, 1, 1});
        d->DrawSilhouette(first, {40, 110}, {2, 2}, 20, {1, 1, 1, 0.6f});
        // A part whose rounded edge falls one pixel past the picture.
        d->DrawSpriteRect(second, {second.width * 0.5f, 0, second.width * 0.5f, float(second.height)}, {10, 130, 60, 24}, {1, 1, 1, 1});
    }
    const std::vector<uint32_t> a = ReadAll(*own), b = ReadAll(*packed);
    int differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    EXPECT_EQ(differ, 0);
    // The same draws; from textures of their own, each new texture is a change (ball, block,
    // the ball's silhouette, block again), packed only the first draw is.
    EXPECT_EQ(own->drawCounts().draws, 6);
    EXPECT_EQ(packed->drawCounts().draws, 6);
    EXPECT_EQ(own->drawCounts().changes, 4);
    EXPECT_EQ(packed->drawCounts().changes, 1);
}

TEST(TextureAtlas, PassingPicturesComeAndGoInTheirOwnRows) {
    constexpr int kPage = 64;
    auto device = RenderDevice::CreateHeadless(kPage, kPage);
    TextureAtlas atlas(device->sdl(), kPage);
    const std::vector<uint32_t> pixels(30 * 4, 0xffffffffu);
    const TextureAtlas::Slot kept = atlas.Add(pixels.data(), 30, 4);
    std::vector<TextureAtlas::Slot> passing;
    for (TextureAtlas::Slot s = atlas.AddPassing(pixels.data(), 30, 4); s.texture; s = atlas.AddPassing(pixels.data(), 30, 4))
        passing.push_back(s);
    // The lowest quarter of the first page: two rows of two.
    ASSERT_EQ(passing.size(), 4u);
    for (const TextureAtlas::Slot& s : passing) {
        EXPECT_EQ(s.texture, kept.texture);
        EXPECT_GE(s.rect.y - 1, kPage * 3 / 4);
        EXPECT_LE(s.rect.y + s.rect.h + 1, kPage);
    }
    EXPECT_NE(passing[0].rect.x, passing[1].rect.x);
    EXPECT_NE(passing[0].rect.y, passing[2].rect.y);
    // Pictures that stay still fill the rows above; cleared, the passing ones start again.
    for (int i = 0; i < 12; ++i) {
        const TextureAtlas::Slot s = atlas.Add(pixels.data(), 30, 4);
        EXPECT_TRUE(s.texture != kept.texture || s.rect.y + s.rect.h + 1 <= kPage * 3 / 4) << "a kept picture among the passing ones";
    }
    atlas.ClearPassing();
    const TextureAtlas::Slot again = atlas.AddPassing(pixels.data(), 30, 4);
    EXPECT_EQ(again.rect.x, passing[0].rect.x);
    EXPECT_EQ(again.rect.y, passing[0].rect.y);
}

// A label drawn frame after frame moves into the atlas after its second frame; a clock's text,
// new every frame, stays in textures of its own. Both look the same all along.
TEST(TextureAtlas, TextsLookTheSameInTheAtlasAndOutOfIt) {
    ShapeDef box;
    box.size = {10, 10};
    const Sprite sprite = Sprite::FromShape(box, "box");
    auto own = RenderDevice::CreateHeadless(320, 120), packed = RenderDevice::CreateHeadless(320, 120);
    packed->packsPictures = true;
    TextStyle style;
    style.pixelSize = 24;
    style.color = {1, 0.9f, 0.5f, 1};
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        for (RenderDevice* d : {own.get(), packed.get()}) {
            d->Clear({0.1f, 0.1f, 0.2f, 1});
            d->DrawSprite(sprite, {20, 20}, {1, 1}, 0, {1, 1, 1, 1});
            d->DrawText("剑客 Swordsman", style, 10, 30, 300, 40);
            d->DrawText("00:0" + std::to_string(frame), style, 10, 70, 300, 40);
        }
        const std::vector<uint32_t> a = ReadAll(*own), b = ReadAll(*packed);
        int differ = 0, lit = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            differ += a[i] != b[i];
            lit += (a[i] & 0xff) > 128;
        }
        EXPECT_GT(lit, 200) << "no text drawn";
        EXPECT_EQ(differ, 0);
        own->EndFrame();
        packed->EndFrame();
    }
}
