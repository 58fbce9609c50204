#pragma once
// Bot: a stand-in for the player in headless fights, balance runs and demos. It plays only
// through what a person reaches: the controller's touch operations (walking and running, as the
// touch areas call them, and on a touch profile the skill, evade, dash and flower areas too) and
// otherwise key presses handed to the input system, so every move goes through the same
// refusals, queue and animations as a person's.
//
// It sees the fight as a player watches it, and nothing more: the boss's pose (the animator state
// whose clip is on screen, from the frame it shows, and how far into it), where the boss stands,
// its health bar and the freeze marker over it; the balls in the queue; its own swordsman. It
// never reads the boss's controller (its flags, its next combo) and writes no field of another
// component. What it knows of the boss's moves is what a player learns by watching them: how
// long into each attack clip its staff strikes.
//
// How well it plays is its profile (BotProfile, content/bot): when it sees an attack start
// within `dangerDistance`, it may miss it or misread it for another blow; otherwise, after a
// reaction time drawn from the profile's log-normal (real seconds), it gives its answer — the
// stone form, the flower parry, an evade or the backward dash — aimed at the moment the blow
// will strike (less the answer's lead), off by the profile's timing error. Between blows it keeps
// the profile's spacing: it holds its distance for a while, then closes in on an open boss and
// strikes with the best group of balls (ball count × the kind's worth), a lone ball only after
// `patience` or with the queue nearly full; while its parry window is open it spends striking
// balls on guard counters; it freezes a boss that comes close. All its chance comes from the
// world's "bot" stream, so a seed gives the same fight every time.
//
// Between fights it waits for one: a swordsman and a boss, both standing, and no countdown still
// running (a battle that opens with one starts at its release, BeginToFight). Meanwhile, when the
// interface has a button selected (the menu's new game), it presses Enter after
// `menuPressInterval` real seconds, as a player would; so it lives through scene changes, and a
// run from the first scene of the build reaches the battle the way a player does.
#include "engine/core/Component.hpp"
#include "engine/core/Random.hpp"
#include "game/bot/BotProfile.hpp"

#include <SDL2/SDL_scancode.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class Character;
class Data;
class Spawner;

class Bot : public engine::Component {
    RIPOSTE_COMPONENT(Bot)
public:
    /// How well it plays (content/bot/*.json); `--bot` names another.
    const BotProfile* profile = nullptr;

    /// The player it plays; found when a fight begins (the object tagged "Player").
    engine::Ref<Character> character;
    /// The ball queue; found when a fight begins (the first Spawner).
    engine::Ref<Spawner> queue;

    // What it knows of the game (scenes/bot.json).
    /// World units to the boss at which it strikes.
    float attackRange = 0.0f;
    /// Beyond this many world units it runs instead of walking.
    float runDistance = 0.0f;
    /// An attack of the boss that starts closer than this (world units) is answered.
    float dangerDistance = 0.0f;
    /// The freezing spell is cast on a boss closer than this (world units).
    float freezeDistance = 0.0f;
    /// Boss poses (animator states) in which the boss can be struck, and those in which it
    /// cannot answer a strike (a stagger).
    std::vector<std::string> openStates;
    std::vector<std::string> helplessStates;
    /// The child of the boss that shows while it is frozen.
    std::string freezeMarker;
    /// Real seconds before a blow strikes at which each answer is best given: the flower's parry
    /// box needs a moment to come up, an evade's invulnerability lasts a short while.
    float parryLead = 0.0f;
    float evadeLead = 0.0f;
    float appelLead = 0.0f;
    /// It stops waiting for runs once the queue is this few balls short of full.
    int fullMargin = 0;
    /// What a ball of each striking kind is worth to it when it picks a group (groups score their
    /// ball count times this).
    float slashWorth = 0.0f;
    float standWorth = 0.0f;
    float jabWorth = 0.0f;
    /// Real seconds it looks at a selected button before pressing it.
    float menuPressInterval = 0.0f;

    /// One press: a key down in the next Input phase, up in the one after.
    void Press(SDL_Scancode key);
    /// Presses made so far (keys and touch operations; tests and reports).
    long presses() const { return presses_; }

    void Start() override;
    void Update() override;

private:
    enum class Stride { None, WalkToward, RunToward, WalkAway };
    /// How an attack of the boss is met; None: no attack is being answered.
    enum class Answer { None, Stone, Parry, Evade, Appel };

    /// What the bot sees of the boss this frame.
    struct Sight {
        std::string_view pose;   // the animator state on screen
        float clipSeconds = 0;   // how far into it, clip seconds
        int poseIndex = -1;      // the state's index in the boss's controller
        bool restarted = false;  // the pose began again since the last frame (a new blow)
        bool frozen = false;     // the freeze marker shows
        bool open = false;       // in a pose it can be struck in
        bool helpless = false;   // staggered or frozen
        bool attacking = false;  // in an attack pose whose strike has not passed
    };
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
    /// Learns, for every pose of the boss, when into its clip the staff strikes (a hit box
    /// switching on); poses without one are not attacks.
    void LearnStrikes();
    Sight Look();
    /// Between fights: presses the selected button once it has looked at it long enough.
    void PressSelectedButton();
    void ReleaseKeys();
    /// Sees a new blow coming and plans its answer, or gives the planned one when its time came.
    void Defend(const Sight& sight, float distance);
    Answer ChooseAnswer();
    float LeadOf(Answer answer) const;
    /// Gives `answer` now; false when the bot cannot yet.
    bool Give(Answer answer);
    /// An evade or the dash would be taken now.
    bool CanDodge() const;
    /// Walks, runs or stands by its spacing.
    void Keep(const Sight& sight, float distance);
    void SetStride(Stride stride);
    void Strike(const Sight& sight, float distance);
    bool Free() const;
    /// The best group of `kinds` among the keyed slots; count 0 when none.
    Group BestGroup(std::initializer_list<std::string_view> kinds) const;
    float Worth(std::string_view kind) const;
    /// The first keyed slot holding a ball of `kind`, or −1.
    int SlotOf(std::string_view kind) const;
    void PressSlot(int slot);
    void PressFlower();
    void PressEvade();
    void PressAppel();
    float Distance() const;
    /// +1 when the boss is to the right, −1 to the left.
    int BossSide() const;
    bool WallBehind() const;
    const BotProfile& Profile() const;

    // The boss as a player sees it: its pose, its health bar, the marker over it.
    engine::Ref<engine::Animator> bossPose_;
    engine::Ref<Data> bossHealth_;
    const engine::GameObject* marker_ = nullptr;  // a child of the boss: lives as long as the pose
    /// Clip seconds at which each pose's staff strikes; negative: the pose is no attack.
    std::vector<float> strikeAt_;

    engine::Random random_;
    std::vector<SDL_Scancode> held_;
    Stride stride_ = Stride::None;
    int strideSide_ = 0;  // the boss's side when the stride was chosen
    int lastPose_ = -1;
    float lastClipSeconds_ = 0.0f;
    /// The answer planned for the blow in sight: what, in which pose, from what real time
    /// (the reaction), at what clip time (its aim).
    Answer answer_ = Answer::None;
    int answerPose_ = -1;
    double answerFrom_ = 0.0;
    float answerAim_ = 0.0f;
    /// Game time until which it holds its distance before closing in again.
    double holdUntil_ = 0.0;
    /// Game time of the next decision to strike or cast, and of the last strike.
    double nextDecision_ = 0.0;
    double lastStrike_ = 0.0;
    long presses_ = 0;
    /// The button last seen selected (compared, never read) and when to press it (real time).
    const engine::GameObject* buttonSeen_ = nullptr;
    double pressAt_ = 0.0;
};

}  // namespace game
