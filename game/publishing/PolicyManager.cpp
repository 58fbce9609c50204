/*
 * Runs the privacy policy button: each enable asks the host whether to show it, and a click asks
 * for the policy screen. The setPolicy answer can only hide the object, since Show is not
 * overridden.
 */
#include "game/publishing/PolicyManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/host/HostSystem.hpp"

namespace game {

RIPOSTE_REFLECT(PolicyManager, t) {
    t.Field("TestValue", &PolicyManager::TestValue);
    t.Field("FirstEnable", &PolicyManager::FirstEnable);
    t.Operation("setPolicy", &PolicyManager::setPolicy);
    t.Operation("Policy", &PolicyManager::Policy);
}

void PolicyManager::Awake() {
    engine::Log::Info("隐私政策检测器已就绪", &gameObject());
    if (!gameObject().GetComponent<engine::Button>()) engine::Log::Warning("publisher element without a button to wire", &gameObject());
}

void PolicyManager::OnEnable() {
    // The request goes out before the button is wired; the wiring does not wait for an answer.
    HostLabel::OnEnable();
    WireButtonOnce(FirstEnable);
}

void PolicyManager::OnClick() { Policy(); }

// On the desktop host this queues a message, so the panel opens later and not within the click.
void PolicyManager::Policy() { world().GetSubsystem<engine::HostSystem>().Call("Policy"); }

}  // namespace game
