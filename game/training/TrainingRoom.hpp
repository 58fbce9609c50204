#pragma once
// TrainingRoom: the training panel's tools. The panel opens and closes with a key, a gamepad
// button or its touch button (a Button wired to TogglePanel); its own buttons (mouse, touch,
// keyboard and gamepad navigation) call the operations below:
//  - show hit boxes: the HitBoxView switched on and off;
//  - infinite health for the swordsman and for the boss: a killing blow fills the health up
//    (Data::infiniteHealth), and `refillSeconds` of game time after a fighter's last loss of
//    health it is full again;
//  - game speed: Time's game speed, one of `speeds` in turn; the game's own slow motions and
//    pauses act on top of it, and the speed is 1 again once the room goes;
//  - reset positions: both fighters back where they started, health full, flags, freeze, parry
//    window and invulnerability cleared, animators at rest, the boss idle, the queue full.
// The options live in the world's TrainingSession, so a room that starts over after a fall keeps
// them. Every change is traced ("training.panel", "training.option", "training.reset").
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "game/training/TrainingSession.hpp"

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class Fighter;
class HitBoxView;
class Spawner;

class TrainingRoom : public engine::Component {
    RIPOSTE_COMPONENT(TrainingRoom)
public:
    /// The panel's body: shown while open. Nothing of it stays on screen while it is closed.
    engine::GameObject* panel = nullptr;
    /// Selected when the panel opens, so keyboard and gamepad start on it.
    engine::GameObject* selectOnOpen = nullptr;
    engine::Ref<Fighter> player;
    engine::Ref<Fighter> boss;
    /// The skill-ball queue the reset fills.
    Spawner* queue = nullptr;
    HitBoxView* hitBoxView = nullptr;

    // The labels of the option buttons: "caption · value".
    engine::Text* hitBoxesLabel = nullptr;
    engine::Text* playerHealthLabel = nullptr;
    engine::Text* bossHealthLabel = nullptr;
    engine::Text* speedLabel = nullptr;
    std::string hitBoxesCaption = "hit boxes";
    std::string playerHealthCaption = "player infinite health";
    std::string bossHealthCaption = "boss infinite health";
    std::string speedCaption = "speed";
    std::string onText = "on";
    std::string offText = "off";

    /// The game speeds offered, in turn (the first is where the room starts).
    std::vector<float> speeds{1.0f, 0.5f, 0.25f};
    /// Game seconds after a fighter last lost health until infinite health fills it again.
    float refillSeconds = 1.0f;
    /// Keys (SDL key names) and the gamepad button (SDL's name) that open and close the panel.
    std::string toggleKey = "T";
    std::string toggleButton = "back";
    std::string resetKey = "R";

    void TogglePanel();
    void ToggleHitBoxes();
    void TogglePlayerHealth();
    void ToggleBossHealth();
    void CycleSpeed();
    void ResetPositions();

    bool panelOpen() const;
    float currentSpeed() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Side {
        engine::Vec2 position;
        engine::Vec2 scale{1.0f, 1.0f};
        float lastHealth = 0.0f;
        double lastLoss = 0.0;  // game time
    };
    /// The world's session, found once (and again should it go).
    TrainingSession& Session() const;
    void Apply();
    void ShowPanel(bool open);
    void Refill(Fighter* fighter, Side& side, bool infinite);
    void Reset(Fighter* fighter, const Side& side);

    mutable engine::Ref<TrainingSession> session_;
    Side playerSide_, bossSide_;
    SDL_Scancode toggleScancode_ = SDL_SCANCODE_UNKNOWN;
    SDL_Scancode resetScancode_ = SDL_SCANCODE_UNKNOWN;
    SDL_GameControllerButton toggleButton_ = SDL_CONTROLLER_BUTTON_INVALID;
};

}  // namespace game
