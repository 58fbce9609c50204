#pragma once
// ResetBindPose: a marker on a skinned sprite's object. On its first frame it looks up the
// object's sprite-deformation component ("SpriteSkin"); our fighters are rigs of separate
// sprites and have none, and nothing further is done with it.
#include "engine/core/Component.hpp"

namespace game {

class ResetBindPose : public engine::Component {
    RIPOSTE_COMPONENT(ResetBindPose)
public:
    void Start() override;

private:
    engine::Component* spriteSkin_ = nullptr;
};

}  // namespace game
