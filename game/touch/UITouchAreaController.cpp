/*
 * Lets a touch area take fingers only while the world's TouchStatus gives touches to the panels;
 * without one it refuses.
 */
#include "game/touch/UITouchAreaController.hpp"

#include "engine/reflect/Reflect.hpp"
#include "game/touch/TouchStatus.hpp"

namespace game {

RIPOSTE_REFLECT(UITouchAreaController, t) { t.Base<TouchArea>(); }

bool UITouchAreaController::Permitted() const {
    const TouchStatus* status = TouchStatus::Of(world());
    return status && status->UICanTouch;
}

}  // namespace game
