#pragma once
// BallLabels: what each ball does, in one word and both languages, on the ball itself. Each ball
// template carries a "Label" child, saved hidden. The first ball of each kind the queue shows in
// a fight shows its label for `firstSightSeconds`; later, a finger (or the mouse) held on a ball
// for `longPressSeconds` shows that ball's label for as long as it stays. Real time, so a paused
// fight's balls can still be asked about. It sits on the queue beside its Spawner.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class Spawner;

class BallLabels : public engine::Component {
    RIPOSTE_COMPONENT(BallLabels)
public:
    float firstSightSeconds = 2.5f;
    float longPressSeconds = 0.45f;

    void Awake() override;
    void LateUpdate() override;

private:
    struct Showing {
        engine::Ref<engine::GameObject> label;
        float left;  // real seconds
    };
    struct Held {
        int finger;
        float seconds;
    };
    void Show(engine::GameObject& ball, float seconds);

    Spawner* spawner_ = nullptr;
    std::vector<std::string> seen_;   // kinds shown once already
    std::vector<Showing> showing_;
    std::vector<Held> held_;
};

}  // namespace game
