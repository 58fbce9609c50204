#pragma once
// ParrySpark: a name the scenes wire parry events to. It keeps the burst of its own object (our
// parry sparks are a ParryBurst) and does nothing with the calls it receives.
#include "engine/core/Component.hpp"

namespace engine {
class Transform;
}

namespace game {

class ParryBurst;

class ParrySpark : public engine::Component {
    RIPOSTE_COMPONENT(ParrySpark)
public:
    /// The spark burst on the same object, found when the component is made; may be null.
    ParryBurst* particleSys = nullptr;

    /// Takes a parry's flag and the fighter; does nothing.
    void SetupSpark(bool isParry, engine::Transform* character);

    void Awake() override;
};

}  // namespace game
