#pragma once
// UITouchAreaController: a touch area of an interface panel; it answers only while the pause,
// game-over or guide panel is shown.
#include "game/touch/TouchArea.hpp"

namespace game {

class UITouchAreaController : public TouchArea {
    RIPOSTE_COMPONENT(UITouchAreaController)
protected:
    bool Permitted() const override;
};

}  // namespace game
