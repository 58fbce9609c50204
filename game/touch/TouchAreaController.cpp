#include "game/touch/TouchAreaController.hpp"

#include "engine/reflect/Reflect.hpp"
#include "game/screens/TouchStatus.hpp"

namespace game {

RIPOSTE_REFLECT(TouchAreaController, t) { t.Base<TouchArea>(); }

bool TouchAreaController::Permitted() const { return TouchStatus::Instance && TouchStatus::Instance->battleCanTouch; }

}  // namespace game
