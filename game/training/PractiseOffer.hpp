#pragma once
// PractiseOffer: "practise" on the battle's game-over panel. It watches the swordsman's Data:
// each blow it takes notes the combo the boss is running, and when the swordsman dies the combo
// of the killing blow (the one running then, else the last one that struck) is kept and the
// practise button shown — only after a defeat, the panel is the victory's too. Practise() hands
// that combo to the world's TrainingSession, with the panel open, for the training room to pick;
// the button's next handler opens the training room (Teleport.GoToTrain).
// Traced: "training.offer" (combo), "training.practise" (combo).
#include "engine/core/Component.hpp"

namespace engine {
class Transform;
}

namespace game {

class Fighter;
class WuKong2;

class PractiseOffer : public engine::Component {
    RIPOSTE_COMPONENT(PractiseOffer)
public:
    engine::Ref<Fighter> player;
    engine::Ref<WuKong2> boss;
    /// Hidden until the swordsman dies.
    engine::GameObject* practiseButton = nullptr;

    /// The combo that dealt the killing blow; −1 before a death, or when no combo struck.
    int killingCombo() const { return killingCombo_; }

    void Practise();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlayerHit(engine::Transform* attacker);
    void PlayerDied();

    int lastCombo_ = -1;
    int killingCombo_ = -1;
    bool died_ = false;
    bool subscribed_ = false;
};

}  // namespace game
