#pragma once
// The move vocabulary: every move of the player and every step of the boss's combos, by name,
// with the code that events, traces and reports carry. A move is added here (its entry says what
// it does), in its animator state and clip, and in the content that offers it (a skill-ball
// template tagged with its kind, a combo that names the step).
//
// The player's moves: a skill ball's kind (its object's tag) names the move an ordinary press
// performs; a guard press turns striking kinds into their guard counters. The queue sends the
// move's code and its ball count to `Character::AttackManager`, which performs the first form of
// the move whose conditions hold; the boss, the light and the sounds read the same code.
//
// The boss's combo steps: `EnemyComboState` runs each step by its kind; the names are the boss
// animator's triggers and the names combos use in content/templates/boss.json.
#include <span>
#include <string_view>

namespace game {

/// The player's moves; 0 is no move (a ball of no known kind).
enum class PlayerMove : int {
    none = 0,
    slash = 1,
    stand = 2,
    jab = 3,
    ding = 4,
    solidStone = 5,
    slashGuard1 = 6,
    slashGuard2 = 7,
    standGuard1 = 8,
    standGuard2 = 9,
    jabGuard2 = 10,
};

/// The code a fighter sends instead of a move when its action is over (the player's `reading`
/// after an evade or a finished move, the boss's effect notice when it is hurt).
inline constexpr int kActionOver = 99;

constexpr int Code(PlayerMove move) { return static_cast<int>(move); }

/// One way of performing a move: the conditions it needs and what it sets. A move's forms are
/// tried in order; the first whose conditions hold is performed, and none may match (a guard's
/// first form refuses a press of several balls).
struct MoveForm {
    enum class Flag { attack, spell };
    enum class Heavy { keep, on, off };
    enum class HurtBox { keep, raised, off };
    /// The impulse of the move's step (the controller's tuning), and which way it goes.
    enum class Force { none, hurt, appel };
    enum class Way { forward, backward, heldOrForward, heldOrBackward };

    // Conditions.
    int minBalls = 1;
    int maxBalls = 4;
    /// Only while a perfect dodge's state runs.
    bool afterPerfectDodge = false;

    // What it does, in this order.
    const char* trigger = "";
    Flag flag = Flag::attack;
    Heavy heavy = Heavy::keep;
    /// The invulnerability period restarts.
    bool invulnerable = false;
    HurtBox hurtBox = HurtBox::keep;
    /// The body stops before the step.
    bool stop = true;
    Force force = Force::none;
    Way way = Way::forward;
    /// The hit boxes' damage takes the ball count.
    bool multiplied = false;
    /// A guard counter spends the parry window.
    bool closesParry = false;
};

struct MoveEntry {
    PlayerMove move;
    /// The move's name: a ball's tag, or a guard counter's name.
    std::string_view name;
    std::span<const MoveForm> forms;
    /// A guard counter (the strike light shows a one-ball guard in its own way).
    bool guard = false;
    /// The strike light goes out rather than lights.
    bool dark = false;
    /// A one-ball press gives the attack voice.
    bool voiced = false;
};

/// A skill ball's kind: the move of an ordinary press and of a guard press. A guard press while
/// the guard combo is armed gives `guardSecond` and disarms it; a kind with a guard but no second
/// form gives its guard again and the combo stays armed; a kind without a guard gives its move.
struct BallKind {
    std::string_view tag;
    PlayerMove move;
    PlayerMove guard = PlayerMove::none;
    PlayerMove guardSecond = PlayerMove::none;
};

/// Every move of the player, in code order.
std::span<const MoveEntry> PlayerMoves();
/// Every kind of skill ball.
std::span<const BallKind> BallKinds();
/// The entry of `code`; null for a code that names no move.
const MoveEntry* FindMove(int code);
/// The move named `name` (a ball's tag or a guard counter's name); none when no move has it.
PlayerMove MoveNamed(std::string_view name);
/// The name of move `code`; empty for a code that names no move.
std::string_view MoveName(int code);
/// The kind of a ball tagged `tag`; null for a tag that is no kind.
const BallKind* FindBallKind(std::string_view tag);

/// The steps of the boss's combos.
enum class ComboStep : int {
    slash = 1,
    stand = 2,
    jab = 3,
    heavyAttack2 = 4,
    solidStone = 5,
    slashGuard1 = 6,
    standGuard1 = 7,
    jabGuard2 = 8,
    slashGuard2 = 9,
    standGuard2 = 10,
    normalSlash = 11,
    appel = 12,
    evadeFront = 13,
    evadeBack = 14,
    heavyAttack3 = 15,
};

struct ComboStepEntry {
    /// attack: a strike (heavy: the boss is not staggered by hits); spell: the stone form; guard:
    /// a guard move; evade: a dodge or dash.
    enum class Kind { attack, heavyAttack, spell, guard, evade };
    enum class Force { none, hurt, appel, evade };
    enum class Sound { none, dodge, appel };

    ComboStep step;
    /// The step's name, also the boss animator's trigger.
    std::string_view name;
    Kind kind;
    Force force = Force::none;
    /// +1 toward the player (as it stood when the combo began), −1 away from it.
    float toward = 1.0f;
    Sound sound = Sound::none;
};

/// Every combo step, in code order.
std::span<const ComboStepEntry> ComboSteps();
/// The entry of step `code`; null for a code that names no step.
const ComboStepEntry* FindComboStep(int code);
/// The step named `name`; null when no step has it.
const ComboStepEntry* FindComboStep(std::string_view name);

}  // namespace game
