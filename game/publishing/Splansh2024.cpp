/*
 * Lets the first splash of a process reveal its policy child after a delay, while later ones
 * deactivate their own object. A static flag shared by all instances tells the two cases apart.
 * Logging is switched off in both.
 */
#include "game/publishing/Splansh2024.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/publishing/MyHelper.hpp"

namespace game {

RIPOSTE_REFLECT(Splansh2024, t) { t.Operation("policyShow", &Splansh2024::policyShow); }

void Splansh2024::Start() {
    MyHelper::SwitchLogOff(world());
    if (isNoFirst) {
        gameObject().SetActive(false);
        return;
    }
    // Set before the wait, so a second splash starting within those seconds already hides itself.
    isNoFirst = true;
    engine::Log::Info("!isNoFirst", &gameObject());
    StartRoutine(ShowPolicyLater());
}

engine::Routine Splansh2024::ShowPolicyLater() {
    co_await engine::WaitSeconds(kPolicyDelay);
    policyShow();
}

void Splansh2024::policyShow() {
    engine::Log::Info("policyShow", &gameObject());
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        if (gameObject().GetChild(i)->name == "policy") {
            gameObject().GetChild(i)->SetActive(true);
            return;
        }
}

}  // namespace game
