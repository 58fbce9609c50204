#include "engine/render/RenderSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect RenderSystem::Letterbox(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    PixelRect r;
    if (static_cast<long>(width) * kAspectHeight > static_cast<long>(height) * kAspectWidth) {
        r.h = height;
        r.w = static_cast<int>(std::lround(height * double(kAspectWidth) / kAspectHeight));
    } else {
        r.w = width;
        r.h = static_cast<int>(std::lround(width * double(kAspectHeight) / kAspectWidth));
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
    device.Clear(Color::Black());
    PixelRect view = viewport();
    if (view.w == 0) return;
    device.SetClip(view);
    DrawWorld(device, view);
    for (RenderLayer* layer : layers_) layer->DrawLayer(device, view);
    device.SetClip({});
}

void RenderSystem::DrawWorld(RenderDevice& device, const PixelRect& view) {
    Camera* camera = mainCamera();
    if (!camera) return;
    Color bg = camera->backgroundColor;
    device.FillRect(float(view.x), float(view.y), float(view.w), float(view.h), {bg.r, bg.g, bg.b, 1.0f});
    const float ppu = PixelsPerUnit(*camera, view);

    drawOrder_.assign(renderers_.begin(), renderers_.end());
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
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
        device.DrawSprite(sprite, at, pixelScale, m.RotationDegrees(), r->finalColor());
    }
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

void RenderSystem::RemoveLayer(RenderLayer& layer) { std::erase(layers_, &layer); }

void RenderSystem::Add(SpriteRenderer& renderer) { renderers_.push_back(&renderer); }

void RenderSystem::Remove(SpriteRenderer& renderer) { std::erase(renderers_, &renderer); }

void RenderSystem::Remove(Camera& camera) { std::erase(cameras_, &camera); }

}  // namespace engine
