#pragma once
// ResetBindPose: a marker on a skinned sprite's object. It would look up the object's
// sprite-deformation component on its first frame and do nothing further with it; our fighters
// are rigs of separate sprites, the engine has no such component, so the marker carries no state
// and no behaviour. Scenes may still attach it where a skinned sprite would stand.
#include "engine/core/Component.hpp"

namespace game {

class ResetBindPose : public engine::Component {
    RIPOSTE_COMPONENT(ResetBindPose)
};

}  // namespace game
