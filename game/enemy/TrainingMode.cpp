#include "game/enemy/TrainingMode.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/enemy/Enemy.hpp"

#include "engine/reflect/Reflect.hpp"

namespace game {

RIPOSTE_REFLECT(TrainingMode, t) {
    t.Field("TrainingBtn", &TrainingMode::TrainingBtn);
    t.Operation("SlashTrain", &TrainingMode::SlashTrain);
    t.Operation("StandTrain", &TrainingMode::StandTrain);
    t.Operation("JabTrain", &TrainingMode::JabTrain);
}

void TrainingMode::Awake() { enemy = gameObject().GetComponent<Enemy>(); }

void TrainingMode::Start() {
    if (TrainingBtn) TrainingBtn->SetActive(true);
}

void TrainingMode::Update() {
    if (!enemy) return;
    enemy->trainingMode = true;
    // While the game stands still (paused) the keys wait, as the swordsman's and the room's do:
    // an attack asked behind the pause panel would start unseen.
    if (engine::Time::timeScale() == 0.0f) return;
    // Read outside the input actions: a key held down asks once, in the frame it goes down.
    const engine::Keyboard& keys = world().GetSubsystem<engine::InputSystem>().keyboard();
    if (keys.WasPressedThisFrame(SDL_SCANCODE_B)) SlashTrain();
    if (keys.WasPressedThisFrame(SDL_SCANCODE_N)) StandTrain();
    if (keys.WasPressedThisFrame(SDL_SCANCODE_M)) JabTrain();
}

void TrainingMode::SlashTrain() {
    if (enemy) enemy->isHeavyAttack = true;
    Play("slash");
}

void TrainingMode::StandTrain() { Play("stand"); }

void TrainingMode::JabTrain() { Play("jab"); }

void TrainingMode::Play(const char* state) {
    if (enemy && enemy->anim) enemy->anim->Play(state);
}

}  // namespace game
