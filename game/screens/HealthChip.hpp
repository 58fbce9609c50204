#pragma once
// HealthChip: the part of a health bar that a blow has just taken, shown bright between the new
// health and the old so the loss reads at a glance. It stays whole for `holdSeconds` after the
// latest blow (quick blows add up in one chip), then drains to the health at `drainPerSecond`
// whole bars a second. It watches its bar's main fill, so whatever sets the health moves it; a
// heal or a new fight empties it. Game time: the pause holds it with the fight. The delayed bar
// of the health bar goes on falling behind it as before.
#include "engine/core/Component.hpp"

namespace engine {
class Image;
}

namespace game {

class HealthChip : public engine::Component {
    RIPOSTE_COMPONENT(HealthChip)
public:
    /// The bar's main fill, watched.
    engine::Image* healthImage = nullptr;
    /// A filled image drawn behind the main fill: its fill is the chip's upper end.
    engine::Image* chipImage = nullptr;
    float holdSeconds = 0.5f;
    float drainPerSecond = 0.8f;

    void Start() override;
    void Update() override;

private:
    float shown_ = 0.0f;    // the main fill last seen
    float hold_ = 0.0f;     // game seconds the chip stays whole
};

}  // namespace game
