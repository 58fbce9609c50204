#pragma once
// Bot: a stand-in for the player in headless fights, balance runs and demos. It plays only
// through what a person reaches: the controller's touch operations (walking and running, as the
// touch areas call them) and key presses handed to the input system (skills, evade, dash, flower),
// so every move goes through the same refusals, queue and animations as a person's. It reads the
// fight the way a player watches it: the boss's state and flags, the balls in the queue, its own
// health and parry window; it never writes a field of another component.
//
// What it does, each frame:
//   - keeps its distance by the boss's state: closes in while the boss is open (idle, walking,
//     hurt, frozen), backs off to `safeDistance` while the boss is busy but far;
//   - answers an attack that starts within `dangerDistance`, after a reaction time of real
//     seconds: the stone form (a "solidStone" ball), the flower move (a parry), an evade or the
//     backward dash, or, now and then, nothing at all; an answer it cannot give yet (still in a
//     move of its own) is tried again every frame while the boss's move lasts;
//   - while its parry window is open, spends "jab", "slash" and "stand" balls on guard counters;
//   - casts the freezing spell (a "ding" ball) on a boss that comes close;
//   - strikes from the queue with the best group, its ball count times the kind's worth, so runs
//     of equal balls (stronger moves) come first; it fires a lone ball only after waiting
//     `patience` game seconds for a run, or when the queue is about to fill.
// Its choices draw from the world's "bot" stream, so a seed gives the same fight every time.
//
// Between fights it waits for one: a swordsman and a boss, both standing, and no countdown still
// running (a battle that opens with one starts at its release, BeginToFight). Meanwhile, when the
// interface has a button selected (the menu's new game), it presses Enter after
// `menuPressInterval` real seconds, as a player would; so it lives through scene changes, and a
// run from the first scene of the build reaches the battle the way a player does.
#include "engine/core/Component.hpp"
#include "engine/core/Random.hpp"

#include <SDL2/SDL_scancode.h>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class Character;
class Enemy;
class Spawner;

class Bot : public engine::Component {
    RIPOSTE_COMPONENT(Bot)
public:
    /// The player it plays; found when a fight begins (the object tagged "Player") when empty.
    engine::Ref<Character> character;
    /// The boss; found when a fight begins (the object tagged "Enemy") when empty.
    engine::Ref<Enemy> enemy;
    /// The ball queue; found when a fight begins (the first Spawner) when empty.
    engine::Ref<Spawner> queue;

    // Tuning (templates/bot.json).
    /// World units to the boss at which it strikes.
    float attackRange = 0.0f;
    /// World units it backs off to while the boss is busy.
    float safeDistance = 0.0f;
    /// Beyond this many world units it runs instead of walking.
    float runDistance = 0.0f;
    /// An attack of the boss that starts closer than this (world units) is answered.
    float dangerDistance = 0.0f;
    /// The freezing spell is cast on a boss closer than this (world units).
    float freezeDistance = 0.0f;
    /// Shortest and longest reaction to an attack, real seconds.
    float reactionMin = 0.0f;
    float reactionMax = 0.0f;
    /// Odds of each answer to an attack, tried in this order; what is left over is no answer.
    float stoneChance = 0.0f;
    float parryChance = 0.0f;
    float evadeChance = 0.0f;
    float appelChance = 0.0f;
    /// Odds, per decision, of casting the freezing spell when it can.
    float freezeChance = 0.0f;
    /// Game seconds it waits for a run of equal balls before firing a lone one.
    float patience = 0.0f;
    /// It stops waiting for runs once the queue is this few balls short of full.
    int fullMargin = 0;
    /// What a ball of each striking kind is worth to it when it picks a group (groups score their
    /// ball count times this).
    float slashWorth = 0.0f;
    float standWorth = 0.0f;
    float jabWorth = 0.0f;
    /// Game seconds between two decisions to strike or cast.
    float decisionInterval = 0.0f;
    /// Real seconds it looks at a selected button before pressing it.
    float menuPressInterval = 0.0f;

    /// One press: a key down in the next Input phase, up in the one after.
    void Press(SDL_Scancode key);
    /// Key presses made so far (tests and reports).
    long presses() const { return presses_; }

    void Start() override;
    void Update() override;

private:
    enum class Stride { None, WalkToward, RunToward, WalkAway };
    /// How an attack of the boss is met; None: no attack is being answered.
    enum class Answer { None, Stone, Parry, Evade, Appel, Taken };

    /// A group of equal balls the queue would take for one press.
    struct Group {
        int slot = -1;  // the slot to press (key number − 1)
        int count = 0;
        std::string_view kind;
    };

    /// False once either fighter is dead or gone; the bot then lets go of them.
    bool FightGoesOn();
    /// Takes up a fight that has begun; false while there is none.
    bool FindFight();
    /// Between fights: presses the selected button once it has looked at it long enough.
    void PressSelectedButton();
    void ReleaseKeys();
    /// The boss began an attack or guard move this frame.
    bool BossAttackStarted();
    /// The boss is open to a strike: not attacking, evading, casting or dead.
    bool BossOpen() const;
    Answer ChooseAnswer();
    /// Gives `answer` now; false when the bot cannot yet.
    bool Give(Answer answer);
    /// An evade or the dash would be taken now.
    bool CanDodge() const;
    void Keep(float distance);
    void SetStride(Stride stride);
    bool Free() const;
    /// The best group of `kinds` among the keyed slots; count 0 when none.
    Group BestGroup(std::initializer_list<std::string_view> kinds) const;
    float Worth(std::string_view kind) const;
    /// The first keyed slot holding a ball of `kind`, or −1.
    int SlotOf(std::string_view kind) const;
    void PressSlot(int slot);
    float Distance() const;
    /// +1 when the boss is to the right, −1 to the left.
    int BossSide() const;
    bool WallBehind() const;

    engine::Random random_;
    std::vector<SDL_Scancode> held_;
    Stride stride_ = Stride::None;
    int strideSide_ = 0;  // the boss's side when the stride was chosen
    bool bossWasAttacking_ = false;
    Answer answer_ = Answer::None;
    /// Real time from which the pending answer is given.
    double answerAt_ = 0.0;
    /// Game time of the next decision to strike or cast, and of the last strike.
    double nextDecision_ = 0.0;
    double lastStrike_ = 0.0;
    long presses_ = 0;
    /// The button last seen selected (compared, never read) and when to press it (real time).
    const engine::GameObject* buttonSeen_ = nullptr;
    double pressAt_ = 0.0;
};

}  // namespace game
