/*
 * Shows and hides its own game object as a marker; a flag keeps the first-frame hiding in Start
 * from undoing an earlier ShowDing.
 */
#include "game/effects/DingEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(DingEffect, t) {
    t.Field("Offset", &DingEffect::Offset);
    t.Operation("ShowDing", &DingEffect::ShowDing);
    t.Operation("HideDing", &DingEffect::HideDing);
}

void DingEffect::Start() {
    if (!shown_) gameObject().SetActive(false);
}

void DingEffect::ShowDing(engine::Transform* owner) {
    engine::Log::Info("owner");
    // Set before the object is activated, so Start finds it whenever it runs. A null owner leaves
    // the marker where it was.
    shown_ = true;
    gameObject().SetActive(true);
    if (owner) transform().SetPosition(owner->position() + engine::Vec2{Offset.x, Offset.y});
}

void DingEffect::HideDing() { gameObject().SetActive(false); }

}  // namespace game
