#pragma once
// TouchAreaController: a touch area of the fight (walk, run, jump, skills); it answers only while
// no pause, game-over or guide panel covers the fight.
#include "game/touch/TouchArea.hpp"

namespace game {

class TouchAreaController : public TouchArea {
    RIPOSTE_COMPONENT(TouchAreaController)
protected:
    bool Permitted() const override;
};

}  // namespace game
