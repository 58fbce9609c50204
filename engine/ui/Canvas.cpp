/*
 * Maps canvas units to output pixels and back. screenRect picks the picture, metrics pairs it with
 * a cached scale factor, and size and both conversions work from that pair. While enabled, the
 * canvas is registered with the UISystem.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/UISystem.hpp"

#include <cmath>

namespace engine {

RIPOSTE_REFLECT(Canvas, t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("modal", &Canvas::modal);
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // Blending in log space treats doubling and halving alike.
    float w = std::log2(screen.x / reference.x), h = std::log2(screen.y / reference.y);
    // For 3840×540 against 1920×1080 the logs are 1 and -1; a match of 0.5 blends them to 0, a
    // factor of 1.
    return std::exp2(Mathf::Lerp(w, h, Mathf::Clamp01(match)));
}

PixelRect Canvas::screenRect() const {
    if (auto* render = world().FindSubsystem<RenderSystem>(); render && render->device()) return render->viewport();
    // Without a picture (headless runs, replays): the screen the input comes from, which the
    // window keeps at its own size, so pointers meet the interface where they met it there.
    if (auto* input = world().FindSubsystem<InputSystem>())
        return RenderSystem::Letterbox(static_cast<int>(input->screenSize().x), static_cast<int>(input->screenSize().y));
    return RenderSystem::Letterbox(Window::kDefaultWidth, Window::kDefaultHeight);
}

Canvas::Metrics Canvas::metrics() const {
    const PixelRect r = screenRect();
    // Position is left out because the factor depends on size alone; the fresh rect is still
    // returned, so a moved picture maps correctly.
    if (r.w != scaledScreen_.w || r.h != scaledScreen_.h || referenceResolution != scaledReference_ ||
        matchWidthOrHeight != scaledMatch_) {
        scale_ = ScaleFactorFor({float(r.w), float(r.h)}, referenceResolution, matchWidthOrHeight);
        scaledScreen_ = r;
        scaledReference_ = referenceResolution;
        scaledMatch_ = matchWidthOrHeight;
    }
    return {r, scale_};
}

float Canvas::scaleFactor() const { return metrics().scale; }

Vec2 Canvas::size() const {
    const auto [r, s] = metrics();
    return {r.w / s, r.h / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    const auto [r, s] = metrics();
    // Canvas y runs up, output y down: in a 1280×720 picture at 0,0 with scale 2/3, canvas y 108
    // lands on 720 - 72 = 648.
    return {r.x + p.x * s, r.y + r.h - p.y * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    const auto [r, s] = metrics();
    return {(p.x - r.x) / s, (r.y + r.h - p.y) / s};
}

void Canvas::OnEnable() { world().GetSubsystem<UISystem>().Add(*this); }

void Canvas::OnDisable() {
    // The lookup can give null, and then there is nothing to leave.
    if (auto* ui = world().FindSubsystem<UISystem>()) ui->Remove(*this);
}

}  // namespace engine
