#include "engine/render/RenderSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

PixelRect RenderSystem::Letterbox(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    PixelRect r;
    // Rounded to the nearest pixel, halves up, in whole numbers (layouts ask many times a frame).
    const auto scaled = [](int length, int64_t times, int64_t over) {
        return static_cast<int>((2 * length * times + over) / (2 * over));
    };
    if (static_cast<int64_t>(width) * kAspectHeight > static_cast<int64_t>(height) * kAspectWidth) {
        r.h = height;
        r.w = scaled(height, kAspectWidth, kAspectHeight);
    } else {
        r.w = width;
        r.h = scaled(width, kAspectHeight, kAspectWidth);
    }
    r.x = (width - r.w) / 2;
    r.y = (height - r.h) / 2;
    return r;
}

PixelRect RenderSystem::viewport() const { return device_ ? Letterbox(device_->width(), device_->height()) : PixelRect{}; }

float RenderSystem::PixelsPerUnit(const Camera& camera, const PixelRect& view) {
    return camera.orthographicSize > 0.0f ? view.h / (2.0f * camera.orthographicSize) : 1.0f;
}

Vec2 RenderSystem::WorldToScreen(Vec2 world) const {
    Camera* camera = mainCamera();
    PixelRect view = viewport();
    if (!camera || view.w == 0) return world;
    float ppu = PixelsPerUnit(*camera, view);
    Vec2 c = camera->transform().position();
    return {view.x + view.w * 0.5f + (world.x - c.x) * ppu, view.y + view.h * 0.5f - (world.y - c.y) * ppu};
}

Vec2 RenderSystem::ScreenToWorld(Vec2 screen) const {
    Camera* camera = mainCamera();
    PixelRect view = viewport();
    if (!camera || view.w == 0) return screen;
    float ppu = PixelsPerUnit(*camera, view);
    Vec2 c = camera->transform().position();
    return {c.x + (screen.x - view.x - view.w * 0.5f) / ppu, c.y - (screen.y - view.y - view.h * 0.5f) / ppu};
}

void RenderSystem::DrawFrame() {
    if (!device_) return;
    RenderDevice& device = *device_;
    device.SetClip({});
    PixelRect view = viewport();
    // The camera's picture covers the whole view, so only the bars of a letterboxed output (or
    // an output without a camera) need clearing.
    if (view.x > 0 || view.y > 0 || !mainCamera()) device.Clear(Color::Black());
    if (view.w == 0) return;
    device.SetClip(view);
    DrawWorld(device, view);
    DrawOutlines(device, view);
    for (RenderLayer* layer : layers_) layer->DrawLayer(device, view);
    device.SetClip({});
}

bool RenderSystem::Hides(const Placed& p, const PixelRect& view) {
    const Sprite& sprite = *p.renderer->sprite;
    if (!sprite.opaqueInside() || p.tint.a < 1.0f || std::fmod(p.degrees, 360.0f) != 0.0f) return false;
    const SDL_FRect r = RenderDevice::SpriteRect(sprite, p.at, p.pixelScale);
    const float rimX = Sprite::kRimPixels * std::fabs(p.pixelScale.x), rimY = Sprite::kRimPixels * std::fabs(p.pixelScale.y);
    return r.x + rimX <= view.x && r.y + rimY <= view.y && r.x + r.w - rimX >= view.x + view.w && r.y + r.h - rimY >= view.y + view.h;
}

void RenderSystem::DrawBackdrop(RenderDevice& device, const Placed& p) {
    const Sprite& sprite = *p.renderer->sprite;
    const ShapeDef* shape = sprite.shape();
    const bool outlined = shape && shape->outlineWidth > 0.0f && shape->outline.a > 0.0f;
    if (!shape || outlined) {
        device.DrawSprite(sprite, p.at, p.pixelScale, p.degrees, p.tint, /*blend=*/false);
        return;
    }
    // A plain rectangle: its colours drawn straight at the corners of its box, blended between
    // them, instead of a small picture stretched over the whole view.
    const SDL_FRect r = RenderDevice::SpriteRect(sprite, p.at, p.pixelScale);
    const Vec2 size = shape->size * sprite.pixelsPerUnit;  // the box in picture pixels
    const float radians = shape->gradientAngle * 3.14159265358979f / 180.0f;
    const Vec2 dir{std::cos(radians), std::sin(radians)};
    const float extent = std::fabs(dir.x) * size.x + std::fabs(dir.y) * size.y;
    const bool mirrored = p.pixelScale.x < 0.0f;
    const float sx = std::fabs(p.pixelScale.x), sy = std::fabs(p.pixelScale.y);
    // Box corners in picture pixels (y up, the one-pixel margin first), in order around it.
    const float m = 1.0f;
    const Vec2 box[4] = {{m, m + size.y}, {m + size.x, m + size.y}, {m + size.x, m}, {m, m}};
    Vec2 corners[4];
    Color colors[4];
    for (int i = 0; i < 4; ++i) {
        const float x = mirrored ? sprite.width - box[i].x : box[i].x;
        corners[i] = {r.x + x * sx, r.y + (sprite.height - box[i].y) * sy};
        const float t = shape->gradient && extent > 0.0f ? Vec2::Dot(box[i] - Vec2{m, m} - size * 0.5f, dir) / extent + 0.5f : 0.0f;
        colors[i] = Color::Lerp(shape->fill, shape->gradientTo, Mathf::Clamp01(t)) * p.tint;
    }
    device.FillQuad(corners, colors);
}

void RenderSystem::DrawWorld(RenderDevice& device, const PixelRect& view) {
    Camera* camera = mainCamera();
    if (!camera) return;
    const float ppu = PixelsPerUnit(*camera, view);

    drawOrder_.assign(renderers_.begin(), renderers_.end());
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    placed_.clear();
    for (const SpriteRenderer* r : drawOrder_) {
        if (!r->sprite) continue;
        const Sprite& sprite = *r->sprite;
        Affine2 m = r->transform().LocalToWorld();
        Vec2 scale = m.Scale();
        Vec2 pixelScale = scale * (ppu / sprite.pixelsPerUnit);
        Vec2 at = WorldToScreen(m.Apply({}));
        // Skip sprites wholly outside the picture: a circle around the pivot holds every turn.
        float reach = std::hypot(sprite.width * pixelScale.x, sprite.height * pixelScale.y);
        if (at.x + reach < view.x || at.x - reach > view.x + view.w || at.y + reach < view.y || at.y - reach > view.y + view.h)
            continue;
        placed_.push_back({r, at, pixelScale, m.RotationDegrees(), r->finalColor(), r->flashColor()});
    }
    // The last opaque sprite that fills the view hides the camera's colour and everything drawn
    // before it: the frame starts there.
    size_t first = placed_.size();
    while (first > 0 && !Hides(placed_[first - 1], view)) --first;
    // What each sprite surely covers is left out of the draws before it (the far backdrops lie
    // mostly under the near ones).
    covers_.clear();
    coverOwners_.clear();
    for (size_t i = first; i < placed_.size(); ++i) {
        const Placed& p = placed_[i];
        const PixelRect cover = device.CoverOf(*p.renderer->sprite, p.at, p.pixelScale, p.degrees, p.tint);
        if (cover.w <= 0) continue;
        covers_.push_back(cover);
        coverOwners_.push_back(i);
    }
    device.SetCovered(covers_);
    const bool backdrop = first > 0;
    if (backdrop) {
        DrawBackdrop(device, placed_[first - 1]);
    } else {
        Color bg = camera->backgroundColor;
        device.FillRect(float(view.x), float(view.y), float(view.w), float(view.h), {bg.r, bg.g, bg.b, 1.0f});
    }
    size_t later = 0;  // the first cover of a sprite after the one drawn
    for (size_t i = first; i < placed_.size(); ++i) {
        const Placed& p = placed_[i];
        if (later < coverOwners_.size() && coverOwners_[later] <= i) {
            while (later < coverOwners_.size() && coverOwners_[later] <= i) ++later;
            device.SetCovered(std::span<const PixelRect>(covers_).subspan(later));
        }
        device.DrawSprite(*p.renderer->sprite, p.at, p.pixelScale, p.degrees, p.tint);
        // A flash lays the sprite's silhouette in the flash colour over it, as see-through as
        // the renderer's own colour (not its fades: a fighter fading as it is hit still flashes).
        if (p.flash.a > 0.0f)
            device.DrawSilhouette(*p.renderer->sprite, p.at, p.pixelScale, p.degrees,
                                  {p.flash.r, p.flash.g, p.flash.b, p.flash.a * p.renderer->color.a});
    }
    device.SetCovered({});
}

void RenderSystem::Render() {
    if (!device_) return;
    DrawFrame();
    if (!pendingShot_.empty()) {
        std::string error;
        if (device_->SavePng(pendingShot_, error)) Log::Infof("screenshot saved to {}", pendingShot_);
        else Log::Errorf("screenshot {} failed: {}", pendingShot_, error);
        pendingShot_.clear();
    }
    device_->Present();
    device_->EndFrame();
}

void RenderSystem::DrawWorldOutline(std::span<const Vec2> points, const LineStyle& style) {
    if (points.size() < 2) return;
    if (outlineFrame_ != Time::frameCount()) {
        outlineFrame_ = Time::frameCount();
        outlinePoints_.clear();
        outlines_.clear();
    }
    outlines_.push_back({outlinePoints_.size(), points.size(), style});
    outlinePoints_.insert(outlinePoints_.end(), points.begin(), points.end());
}

void RenderSystem::DrawWorldCircle(Vec2 centre, float radius, const LineStyle& style) {
    Vec2 points[kCircleSegments];
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2.0f * 3.14159265358979f * static_cast<float>(i) / kCircleSegments;
        points[i] = centre + Vec2{std::cos(a), std::sin(a)} * radius;
    }
    DrawWorldOutline(points, style);
}

void RenderSystem::DrawOutlines(RenderDevice& device, const PixelRect& view) const {
    // Drawn in the frame that gathered them, or right after it (a screenshot of the last frame).
    if (outlines_.empty() || !mainCamera() || Time::frameCount() - outlineFrame_ > 1) return;
    const float px = static_cast<float>(view.h) / 720.0f;
    for (const Outline& o : outlines_) {
        const float width = std::max(1.0f, o.style.width * px);
        const float dash = o.style.dash * px, gap = o.style.gap * px;
        const bool dashed = dash > 0.0f && gap > 0.0f;
        // The dash pattern runs on around the corners, so a dashed box reads as one line.
        float along = 0.0f;
        for (size_t i = 0; i < o.count; ++i) {
            const Vec2 a = WorldToScreen(outlinePoints_[o.first + i]);
            const Vec2 b = WorldToScreen(outlinePoints_[o.first + (i + 1) % o.count]);
            if (!dashed) {
                device.DrawLine(a, b, width, o.style.color);
                continue;
            }
            const Vec2 d = b - a;
            const float length = std::hypot(d.x, d.y);
            if (length <= 0.0f) continue;
            float s = 0.0f;
            while (s < length) {
                const float period = dash + gap;
                const float phase = std::fmod(along, period);
                const float run = phase < dash ? dash - phase : period - phase;
                const float e = std::min(length, s + run);
                if (phase < dash) device.DrawLine(a + d * (s / length), a + d * (e / length), width, o.style.color);
                along += e - s;
                s = e;
            }
        }
    }
}

void RenderSystem::RemoveLayer(RenderLayer& layer) { std::erase(layers_, &layer); }

void RenderSystem::Add(SpriteRenderer& renderer) { renderers_.push_back(&renderer); }

void RenderSystem::Remove(SpriteRenderer& renderer) { std::erase(renderers_, &renderer); }

void RenderSystem::Remove(Camera& camera) { std::erase(cameras_, &camera); }

}  // namespace engine
