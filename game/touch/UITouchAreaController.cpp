#include "game/touch/UITouchAreaController.hpp"

#include "engine/reflect/Reflect.hpp"
#include "game/screens/TouchStatus.hpp"

namespace game {

RIPOSTE_REFLECT(UITouchAreaController, t) { t.Base<TouchArea>(); }

bool UITouchAreaController::Permitted() const { return TouchStatus::Instance && TouchStatus::Instance->UICanTouch; }

}  // namespace game
