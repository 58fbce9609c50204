/*
 * Wires a button to the clearing of the game's data and lets the host hide that button. Each
 * enable asks the host again, while the wiring happens once. Show is not overridden, so an answer
 * other than "-1" changes nothing.
 */
#include "game/publishing/HWZhuXiao.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/publishing/ADSS.hpp"

namespace game {

RIPOSTE_REFLECT(HWZhuXiao, t) {
    t.Field("TestValue", &HWZhuXiao::TestValue);
    t.Field("FirstEnable", &HWZhuXiao::FirstEnable);
    t.Operation("setZhuXiao", &HWZhuXiao::setZhuXiao);
}

void HWZhuXiao::Awake() {
    engine::Log::Info("HWZhuXiao已就绪", &gameObject());
    if (!gameObject().GetComponent<engine::Button>()) engine::Log::Warning("publisher element without a button to wire", &gameObject());
}

void HWZhuXiao::OnEnable() {
    HostLabel::OnEnable();
    WireButtonOnce(FirstEnable);
}

// Goes through the ADSS service rather than calling HostSystem directly.
void HWZhuXiao::OnClick() { ADSS::Ins(world()).CleanPackageData(); }

}  // namespace game
