/*
 * Lets a touch area take fingers only while the world's TouchStatus allows the fight; without a
 * status it refuses.
 */
#include "game/touch/TouchAreaController.hpp"

#include "engine/reflect/Reflect.hpp"
#include "game/touch/TouchStatus.hpp"

namespace game {

RIPOSTE_REFLECT(TouchAreaController, t) { t.Base<TouchArea>(); }

bool TouchAreaController::Permitted() const {
    const TouchStatus* status = TouchStatus::Of(world());
    return status && status->battleCanTouch;
}

}  // namespace game
