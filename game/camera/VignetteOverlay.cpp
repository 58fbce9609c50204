#include "game/camera/VignetteOverlay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "game/camera/LowHealthVignette.hpp"
#include "game/settings/GameSettings.hpp"

#include <algorithm>
#include <cmath>

namespace game {

RIPOSTE_REFLECT(VignetteOverlay, t) {
    t.Field("vignette", &VignetteOverlay::vignette);
    t.Field("color", &VignetteOverlay::color);
    t.Field("strength", &VignetteOverlay::strength);
}

namespace {

// The pictures are small and stretched over the screen; their soft gradients hide the scaling.
constexpr int kWidth = 192;
constexpr int kHeight = 108;

float SmoothStep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// `darkness(u, v)` with u across (−aspect … aspect) and v up (−1 … 1), both 0 at the centre.
template <class F>
engine::Sprite MakeVignette(const char* name, F darkness) {
    engine::Sprite s;
    s.name = name;
    s.width = kWidth;
    s.height = kHeight;
    s.pixelsPerUnit = 1.0f;
    s.pivot = {kWidth * 0.5f, kHeight * 0.5f};
    s.pixels.resize(size_t(kWidth) * kHeight);
    const float aspect = float(kWidth) / kHeight;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float u = ((x + 0.5f) / kWidth * 2.0f - 1.0f) * aspect;
            const float v = (y + 0.5f) / kHeight * 2.0f - 1.0f;
            const auto a = static_cast<uint32_t>(std::lround(std::clamp(darkness(u, v, aspect), 0.0f, 1.0f) * 255.0f));
            s.pixels[size_t(y) * kWidth + x] = (a << 24) | 0x00ffffffu;  // white, tinted by the image's colour
        }
    return s;
}

}  // namespace

const engine::Sprite& VignetteOverlay::SquareEdge() {
    // Darkest along all four edges, clear from a third of the way in.
    static const engine::Sprite sprite = MakeVignette("vignette/square", [](float u, float v, float aspect) {
        const float edge = std::min(aspect - std::fabs(u), 1.0f - std::fabs(v));  // distance to the nearest edge
        return 1.0f - SmoothStep(0.0f, 0.45f, edge);
    });
    return sprite;
}

const engine::Sprite& VignetteOverlay::RoundEdge() {
    // A clear disc in the middle, darkening toward the corners.
    static const engine::Sprite sprite = MakeVignette("vignette/round", [](float u, float v, float) {
        return SmoothStep(0.75f, 1.9f, std::sqrt(u * u + v * v));
    });
    return sprite;
}

void VignetteOverlay::Awake() {
    image_ = gameObject().GetComponent<engine::Image>();
    if (image_) image_->raycastTarget = false;  // never in the way of a touch
}

void VignetteOverlay::LateUpdate() {
    if (!image_) return;
    // The player's flash strength tones the darkening down with the flashes (0: never shown).
    const float intensity = (vignette ? vignette->intensity : 0.0f) * GameSettings::Of(world()).Fraction(setting_keys::kFlashStrength);
    const bool shown = intensity > 0.0f;
    if (image_->enabled() != shown) image_->SetEnabled(shown);
    if (!shown) return;
    image_->sprite = vignette->rounded ? &RoundEdge() : &SquareEdge();
    image_->color = {color.r, color.g, color.b, std::clamp(intensity * strength, 0.0f, 1.0f)};
}

}  // namespace game
