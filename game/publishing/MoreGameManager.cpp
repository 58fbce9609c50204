/*
 * Runs the "more games" button: each enable asks the host whether to show it, and a click asks the
 * host for its screen. The setMoreGame answer can only hide the object, since Show is not
 * overridden.
 */
#include "game/publishing/MoreGameManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/host/HostSystem.hpp"

namespace game {

RIPOSTE_REFLECT(MoreGameManager, t) {
    t.Field("TestValue", &MoreGameManager::TestValue);
    t.Field("FirstEnable", &MoreGameManager::FirstEnable);
    t.Operation("setMoreGame", &MoreGameManager::setMoreGame);
    // Registered as an operation too, so the screen can be requested by name as well as by the
    // wired button.
    t.Operation("MoreGame", &MoreGameManager::MoreGame);
}

void MoreGameManager::Awake() {
    engine::Log::Info("更多精彩检测器已就绪", &gameObject());
    if (!gameObject().GetComponent<engine::Button>()) engine::Log::Warning("publisher element without a button to wire", &gameObject());
}

void MoreGameManager::OnEnable() {
    HostLabel::OnEnable();
    WireButtonOnce(FirstEnable);
}

void MoreGameManager::OnClick() { MoreGame(); }

// The call's result is not used: on a host without this method, such as DesktopHost, a click does
// nothing visible.
void MoreGameManager::MoreGame() { world().GetSubsystem<engine::HostSystem>().Call("MoreGame"); }

}  // namespace game
