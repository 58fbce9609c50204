#include "game/screens/StatBar.hpp"

#include "engine/core/Time.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Image.hpp"

namespace game {

RIPOSTE_REFLECT(StatBar, t) {
    t.Field("healthImage", &StatBar::healthImage);
    t.Field("healthDelayImage", &StatBar::healthDelayImage);
    t.Operation("OnHealthChange", &StatBar::OnHealthChange);
}
RIPOSTE_REFLECT(PlayerStatBar, t) { t.Base<StatBar>(); }
RIPOSTE_REFLECT(EnemyStatBar, t) { t.Base<StatBar>(); }

void StatBar::OnHealthChange(float percentage) {
    if (healthImage) healthImage->SetFillAmount(percentage);
}

void StatBar::Update() {
    if (!healthImage || !healthDelayImage) return;
    // Not stopped at the main fill: it may end up to one frame's step below it, which no one sees.
    if (healthDelayImage->fillAmount > healthImage->fillAmount)
        healthDelayImage->SetFillAmount(healthDelayImage->fillAmount - engine::Time::deltaTime());
}

}  // namespace game
