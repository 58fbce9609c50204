#pragma once
// FadeCanvas: the full-screen fade of the persistent scene, so it stays up while content scenes
// go and come. Each request on the fade channel blends the image from its present colour to the
// target over the duration; blends add up, so a fade asked for while another runs sums with it.
// The blend runs on real time: a request may come from a paused battle (time scale 0).
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Image;
}

namespace game {

class FadeEvent;

class FadeCanvas : public engine::Component {
    RIPOSTE_COMPONENT(FadeCanvas)
public:
    engine::Image* fadeImage = nullptr;  // covers the screen; its colour is the fade
    FadeEvent* fadeEvent = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    /// Blends `fadeImage` to `targetColor` over `duration` seconds; `fadeIn` is not read.
    void OnFadeEvent(engine::Color targetColor, float duration, bool fadeIn);
};

}  // namespace game
