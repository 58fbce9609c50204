#include "game/screens/HealthChip.hpp"

#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Image.hpp"

#include <algorithm>

namespace game {

RIPOSTE_REFLECT(HealthChip, t) {
    t.Field("healthImage", &HealthChip::healthImage);
    t.Field("chipImage", &HealthChip::chipImage);
    t.Field("holdSeconds", &HealthChip::holdSeconds, engine::reflect::NonNegative());
    t.Field("drainPerSecond", &HealthChip::drainPerSecond, engine::reflect::Positive());
}

void HealthChip::Start() {
    if (!healthImage || !chipImage) return;
    shown_ = healthImage->fillAmount;
    chipImage->SetFillAmount(shown_);
}

void HealthChip::Update() {
    if (!healthImage || !chipImage) return;
    const float dt = engine::Time::deltaTime();
    const float health = healthImage->fillAmount;
    if (health < shown_ - 1e-6f) {
        // A blow: the chip reaches up to where the health stood, or stays higher if still showing.
        chipImage->SetFillAmount(std::max(chipImage->fillAmount, shown_));
        hold_ = holdSeconds;
    }
    shown_ = health;
    if (chipImage->fillAmount <= health) {
        chipImage->SetFillAmount(health);  // a heal or a new fight: no chip
        hold_ = 0.0f;
    } else if (hold_ > 0.0f) {
        hold_ -= dt;
    } else {
        chipImage->SetFillAmount(std::max(health, chipImage->fillAmount - drainPerSecond * dt));
    }
}

}  // namespace game
