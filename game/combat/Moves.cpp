/*
 * Constant tables define the player's moves, the skill-ball kinds and the boss's combo steps, and
 * small lookups turn codes, names and tags into their entries. A ball's tag leads to its kind, the
 * kind to a move, the move's code to its entry, and the entry to its forms, narrow conditions
 * ahead of general ones. Code lookups index with code minus one, which a compile-time check of the
 * row order makes valid; names and tags are searched from the front. Returned pointers and spans
 * refer to static tables and stay valid for the whole run.
 */
#include "game/combat/Moves.hpp"

#include "engine/reflect/Reflect.hpp"

#include <array>

namespace game {

namespace {

using F = MoveForm;

// The slash: four balls give the heavy slash that lifts the hurt box; fewer the lunging slash.
constexpr F kSlash[] = {
    {.minBalls = 4, .trigger = "slash", .heavy = F::Heavy::on, .hurtBox = F::HurtBox::raised, .multiplied = true},
    {.trigger = "heavyAttack", .heavy = F::Heavy::off, .force = F::Force::hurt, .way = F::Way::forward, .multiplied = true},
};
// The stand: its instant form after a perfect dodge, from three balls; the heavy form from four.
constexpr F kStand[] = {
    {.minBalls = 3, .afterPerfectDodge = true, .trigger = "instantStand", .heavy = F::Heavy::off, .hurtBox = F::HurtBox::raised,
     .multiplied = true},
    {.minBalls = 4, .trigger = "heavyAttack2", .heavy = F::Heavy::on, .multiplied = true},
    {.trigger = "stand", .heavy = F::Heavy::off, .hurtBox = F::HurtBox::raised, .multiplied = true},
};
// The jab: four balls give the instant jab after a perfect dodge, else the heavy jab; a plain jab
// keeps the heavy flag as it was.
constexpr F kJab[] = {
    {.minBalls = 4, .afterPerfectDodge = true, .trigger = "instantJab", .heavy = F::Heavy::off, .multiplied = true},
    {.minBalls = 4, .trigger = "heavyAttack3", .heavy = F::Heavy::on, .multiplied = true},
    {.trigger = "jab", .multiplied = true},
};
constexpr F kDing[] = {{.trigger = "ding", .flag = F::Flag::spell}};
constexpr F kSolidStone[] = {{.trigger = "solidStone", .flag = F::Flag::spell, .invulnerable = true, .hurtBox = F::HurtBox::off}};
// Guard counters come only from the queue's guard press, which passes one ball; the first forms
// refuse anything else.
constexpr F kSlashGuard1[] = {{.maxBalls = 1, .trigger = "slashGuard1", .hurtBox = F::HurtBox::off, .force = F::Force::hurt,
                               .way = F::Way::backward, .closesParry = true}};
constexpr F kSlashGuard2[] = {{.trigger = "slashGuard2", .hurtBox = F::HurtBox::raised, .closesParry = true}};
// The one form that turns `stop` off, so the body is not halted while the hurt box is off.
constexpr F kStandGuard1[] = {
    {.maxBalls = 1, .trigger = "standGuard1", .hurtBox = F::HurtBox::off, .stop = false, .closesParry = true}};
// With no `maxBalls` this second counter takes up to four balls, whereas standGuard1 refuses two.
constexpr F kStandGuard2[] = {
    {.trigger = "standGuard2", .force = F::Force::appel, .way = F::Way::heldOrBackward, .closesParry = true}};
constexpr F kJabGuard2[] = {{.maxBalls = 1, .trigger = "jabGuard2", .hurtBox = F::HurtBox::off, .force = F::Force::appel,
                             .way = F::Way::heldOrForward, .closesParry = true}};

// Row order is code order: `FindMove(5)` reads index 4, solidStone. A new move takes the next code
// and the last row; a row out of place stops the build.
constexpr MoveEntry kMoves[] = {
    {.move = PlayerMove::slash, .name = "slash", .forms = kSlash},
    {.move = PlayerMove::stand, .name = "stand", .forms = kStand},
    {.move = PlayerMove::jab, .name = "jab", .forms = kJab, .voiced = true},
    {.move = PlayerMove::ding, .name = "ding", .forms = kDing, .dark = true},
    {.move = PlayerMove::solidStone, .name = "solidStone", .forms = kSolidStone, .dark = true},
    {.move = PlayerMove::slashGuard1, .name = "slashGuard1", .forms = kSlashGuard1, .guard = true},
    {.move = PlayerMove::slashGuard2, .name = "slashGuard2", .forms = kSlashGuard2, .guard = true},
    {.move = PlayerMove::standGuard1, .name = "standGuard1", .forms = kStandGuard1, .guard = true, .dark = true},
    {.move = PlayerMove::standGuard2, .name = "standGuard2", .forms = kStandGuard2, .guard = true},
    {.move = PlayerMove::jabGuard2, .name = "jabGuard2", .forms = kJabGuard2, .guard = true},
};

// Counters left out stay `none`. Jab has a guard but no second form, so a guard press gives
// jabGuard2 even while the combo is armed; ding and solidStone have neither and give their
// ordinary move.
constexpr BallKind kBallKinds[] = {
    {"slash", PlayerMove::slash, PlayerMove::slashGuard1, PlayerMove::slashGuard2},
    {"stand", PlayerMove::stand, PlayerMove::standGuard1, PlayerMove::standGuard2},
    {"jab", PlayerMove::jab, PlayerMove::jabGuard2},
    {"ding", PlayerMove::ding},
    {"solidStone", PlayerMove::solidStone},
};

using S = ComboStepEntry;
// These codes are numbered apart from `PlayerMove`, though many names match: slashGuard2 is 9 here
// and 7 there, so look a code up in the table it belongs to. The number after a force is `toward`:
// slashGuard1 steps away from the player with -1, while normalSlash has the same force with the
// default +1.
constexpr ComboStepEntry kComboSteps[] = {
    {ComboStep::slash, "slash", S::Kind::heavyAttack},
    {ComboStep::stand, "stand", S::Kind::attack},
    {ComboStep::jab, "jab", S::Kind::attack},
    {ComboStep::heavyAttack2, "heavyAttack2", S::Kind::heavyAttack},
    {ComboStep::solidStone, "solidStone", S::Kind::spell},
    {ComboStep::slashGuard1, "slashGuard1", S::Kind::guard, S::Force::hurt, -1.0f},
    {ComboStep::standGuard1, "standGuard1", S::Kind::guard},
    {ComboStep::jabGuard2, "jabGuard2", S::Kind::guard, S::Force::appel},
    {ComboStep::slashGuard2, "slashGuard2", S::Kind::guard},
    {ComboStep::standGuard2, "standGuard2", S::Kind::guard, S::Force::appel},
    {ComboStep::normalSlash, "normalSlash", S::Kind::guard, S::Force::hurt},
    {ComboStep::appel, "appel", S::Kind::evade, S::Force::appel, -1.0f, S::Sound::appel},
    {ComboStep::evadeFront, "evadeFront", S::Kind::evade, S::Force::evade, 1.0f, S::Sound::dodge},
    {ComboStep::evadeBack, "evadeBack", S::Kind::evade, S::Force::evade, -1.0f, S::Sound::dodge},
    {ComboStep::heavyAttack3, "heavyAttack3", S::Kind::heavyAttack},
};

// The tables are looked up by code as well as listed: keep them in code order, without gaps.
constexpr bool MovesInCodeOrder() {
    // Codes start at 1 and indices at 0: jabGuard2, code 10, must sit at index 9.
    for (size_t i = 0; i < std::size(kMoves); ++i)
        if (Code(kMoves[i].move) != static_cast<int>(i) + 1) return false;
    for (size_t i = 0; i < std::size(kComboSteps); ++i)
        if (static_cast<int>(kComboSteps[i].step) != static_cast<int>(i) + 1) return false;
    return true;
}
// Without this a misplaced row would make `FindMove` or `FindComboStep` return a neighbour's
// entry.
static_assert(MovesInCodeOrder());

// Content names combo steps (the boss's combos) by the vocabulary's names.
[[maybe_unused]] const bool kStepNamesRegistered = [] {
    // The lambda runs for its side effect during static initialisation, and the bool it returns is
    // not read. `kComboSteps` is a compile-time constant, so it is ready by then.
    engine::reflect::EnumInfo info{"ComboStep", {}};
    for (const ComboStepEntry& s : kComboSteps) info.values.emplace_back(std::string(s.name), static_cast<long long>(s.step));
    engine::reflect::Registry::Instance().AddEnum(typeid(ComboStep), std::move(info));
    return true;
}();

}  // namespace

std::span<const MoveEntry> PlayerMoves() { return kMoves; }

std::span<const BallKind> BallKinds() { return kBallKinds; }

const MoveEntry* FindMove(int code) {
    // Code 0 (no move) and `kActionOver` (99) fall outside the range and give null, so callers
    // must test the result.
    if (code < 1 || code > static_cast<int>(std::size(kMoves))) return nullptr;
    return &kMoves[code - 1];
}

PlayerMove MoveNamed(std::string_view name) {
    for (const MoveEntry& m : kMoves)
        if (m.name == name) return m.move;
    // `none` has code 0, for which `FindMove` returns null, so a failed search stays a failure in
    // later lookups.
    return PlayerMove::none;
}

std::string_view MoveName(int code) {
    const MoveEntry* m = FindMove(code);
    return m ? m->name : std::string_view{};
}

const BallKind* FindBallKind(std::string_view tag) {
    // Tags must match exactly, letter case included: "ding" is a kind, "Ding" is not.
    for (const BallKind& k : kBallKinds)
        if (k.tag == tag) return &k;
    return nullptr;
}

std::span<const ComboStepEntry> ComboSteps() { return kComboSteps; }

const ComboStepEntry* FindComboStep(int code) {
    // The valid codes are 1 to 15; heavyAttack3, code 15, is read from index 14.
    if (code < 1 || code > static_cast<int>(std::size(kComboSteps))) return nullptr;
    return &kComboSteps[code - 1];
}

const ComboStepEntry* FindComboStep(std::string_view name) {
    for (const ComboStepEntry& s : kComboSteps)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace game
