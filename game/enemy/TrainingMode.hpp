#pragma once
// TrainingMode: the boss of the training scene. It keeps the controller from deciding anything
// on its own and plays one of the three basic attacks when the player asks for it: the keys B, N
// and M (read from the keyboard directly) or the training buttons.
#include "engine/core/Component.hpp"

namespace game {

class Enemy;

class TrainingMode : public engine::Component {
    RIPOSTE_COMPONENT(TrainingMode)
public:
    /// The object holding the training buttons; shown on the first frame.
    engine::GameObject* TrainingBtn = nullptr;

    /// "slash", as a heavy move: the player's hits do not stagger the boss during it.
    void SlashTrain();
    void StandTrain();
    void JabTrain();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Play(const char* state);

    /// The controller on the same object, found at creation.
    engine::Ref<Enemy> enemy;
};

}  // namespace game
