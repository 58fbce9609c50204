#pragma once
// FrameReadout: the training room's frame data. For the last move of each fighter that has an
// active window it shows start-up, active and recovery time in frames of 60 Hz and in
// milliseconds (FrameData reads them from the move's clip and hooks). For each parry attempt of
// the swordsman it shows how many frames early or late its parry box came against the blow it
// met: the moment the parry box switched on against the moment the boss's hit box did (an early
// parry waits up to `parryMatchSeconds` of game time for the blow), and whether it parried. And
// it lists the last inputs: keys, gamepad buttons and the touch areas fingers landed on, newest
// first, each with the frames since the one before.
//
// The moments come from watching the fighters' hit and parry boxes after the animators have run
// each frame; each switch is traced ("training.box": fighter, kind, part, on), and so are the
// readings ("training.frames", "training.parry").
#include "engine/core/Component.hpp"
#include "game/training/FrameData.hpp"

#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Fighter;

class FrameReadout : public engine::Component {
    RIPOSTE_COMPONENT(FrameReadout)
public:
    engine::Ref<Fighter> player;
    engine::Ref<Fighter> boss;
    engine::Text* playerText = nullptr;
    engine::Text* bossText = nullptr;
    engine::Text* parryText = nullptr;
    engine::Text* inputText = nullptr;
    std::string playerName = "player";
    std::string bossName = "boss";
    // Words of the readout (both languages in content).
    std::string startupWord = "start-up";
    std::string activeWord = "active";
    std::string recoveryWord = "recovery";
    std::string framesWord = "f";
    std::string parryWord = "parry";
    std::string earlyWord = "early";
    std::string lateWord = "late";
    std::string exactWord = "on the frame";
    std::string parriedWord = "parried";
    std::string hitWord = "hit";
    std::string noBlowWord = "no blow";
    std::string inputWord = "input";
    /// Clip events that end a move (the fighter free again).
    std::vector<std::string> moveEndEvents{"AttackFinish"};
    /// How many inputs the display keeps.
    int inputCount = 8;
    /// Game seconds a parry box that came up before any blow waits for one.
    float parryMatchSeconds = 0.5f;

    /// The last move described for each side (empty before any).
    const MoveFrames& playerMove() const { return sides_[0].move; }
    const MoveFrames& bossMove() const { return sides_[1].move; }
    /// Frames the last parry attempt came after the blow's first active frame (negative: before
    /// it); meaningful once `parryMeasured()`.
    int parryFrames() const { return attempt_.frames; }
    bool parryMeasured() const { return attempt_.measured; }
    bool parryParried() const { return attempt_.parried; }

    /// The lines before any move: each fighter's name and a dash.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Part {
        engine::GameObject* object;
        BoxKind kind;
        bool lit;
    };
    struct Side {
        Fighter* fighter = nullptr;
        engine::Animator* animator = nullptr;
        std::string state;
        std::vector<Part> parts;
        uint64_t version = ~uint64_t{0};
        MoveFrames move;
    };
    struct Attempt {
        bool active = false;    // a parry box came up and has not been matched or given up
        bool measured = false;  // matched with a blow
        bool parried = false;
        bool hit = false;
        double parryAt = 0.0;   // game time
        int frames = 0;
    };
    struct Input {
        std::string label;
        double at = 0.0;  // game time
    };

    void Watch(Side& side, Fighter* fighter);
    void Look(Side& side, const std::string& name, bool isPlayer);
    void OnParryBox(double at);
    void OnBlow(double at);
    void OnPlayerParry(bool window);
    void OnPlayerHit(engine::Transform* attacker);
    void OnInput(const SDL_Event& e);
    std::string TouchAreaAt(float x, float y) const;
    void ShowMove(const Side& side, const std::string& name, engine::Text* label) const;
    void ShowParry();
    void ShowInputs();

    Side sides_[2];
    Attempt attempt_;
    double blowAt_ = -1.0;  // game time the boss's current blow came out; −1: none out
    std::deque<Input> inputs_;
    bool subscribed_ = false;  // to the swordsman's Data events
};

}  // namespace game
