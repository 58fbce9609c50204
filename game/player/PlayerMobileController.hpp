#pragma once
// PlayerMobileController: the phone scenes' name for the player's controller; it behaves exactly
// as Character.
#include "game/player/Character.hpp"

namespace game {

class PlayerMobileController : public Character {
    RIPOSTE_COMPONENT(PlayerMobileController)
};

}  // namespace game
