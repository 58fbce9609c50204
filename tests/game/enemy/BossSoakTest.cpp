// The boss's sandbox played headless against a scripted player who walks, runs, jumps, evades and
// fires random skills: ten minutes of game time per seed. No move of the boss may hang: outside
// a freeze (the player's spell holds it as long as the spell says), no action state and no combo
// step lasts longer than the boss's longest clip plus one second, and every combo that starts
// ends and is cleaned up. Traced, the same play shows that every blow of the boss is wound up
// before it can land.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/Moves.hpp"
#include "game/enemy/WuKong2.hpp"
#include "game/enemy/states/EnemyComboState.hpp"
#include "game/player/Character.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace {

using game::NPCstate;

constexpr float kFrame = 1.0f / 60.0f;

struct SoakResult {
    int combosStarted = 0;
    int combosEnded = 0;
    int hits = 0;            // staggers of the boss
    int statesSeen = 0;      // bit per NPCstate entered
};

NPCstate StateNow(const game::Enemy& e) {
    for (int s = 0; s <= 8; ++s)
        if (e.CurrentState() == e.StateOf(static_cast<NPCstate>(s))) return static_cast<NPCstate>(s);
    return NPCstate::idle;
}

bool IsAction(NPCstate s) {
    return s == NPCstate::attack || s == NPCstate::parry || s == NPCstate::evade || s == NPCstate::hurt ||
           s == NPCstate::spell || s == NPCstate::combo;
}

SoakResult Soak(uint64_t seed, double gameSeconds) {
    engine::Log::SetConsole(false);
    engine::World world(seed);
    std::vector<engine::LoadError> errors;
    auto& assets = world.GetSubsystem<engine::Assets>();
    EXPECT_TRUE(engine::LoadProjectSettings(assets, "project.json", world.project, errors));
    EXPECT_NE(world.GetSubsystem<engine::SceneManager>().LoadSceneNow("scenes/sandbox_boss.json", engine::LoadSceneMode::Single, errors), nullptr);
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    SoakResult out;
    if (!errors.empty()) return out;
    auto* hero = world.Find("Player")->GetComponent<game::Character>();
    auto* boss = dynamic_cast<game::WuKong2*>(world.Find("Boss")->GetComponent<game::Enemy>());
    EXPECT_TRUE(hero && boss);
    if (!hero || !boss) return out;
    // Neither fighter may die: the soak is about the boss's moves, not the outcome.
    for (game::Data* d : {hero->data, boss->data}) d->maxHealth = d->currentHealth = 1e9f;
    auto& combo = static_cast<game::EnemyComboState&>(*boss->StateOf(NPCstate::combo));

    // The longest clip of the boss's controller, game seconds.
    float longest = 0.0f;
    for (const auto& s : boss->anim->controller->states) longest = std::max(longest, s.clip->length);
    const double limit = longest + 1.0;

    engine::Random script(engine::Random::Derive(seed, "soak.player"));
    void (game::Character::*const actions[])() = {
        &game::Character::Move_Left,     &game::Character::Move_Right,   &game::Character::Run_Left,
        &game::Character::Run_Right,     &game::Character::CancelMove,   &game::Character::Jump,
        &game::Character::Evade,         &game::Character::Appel,        &game::Character::One_Mobile,
        &game::Character::Two_Mobile,    &game::Character::Three_Mobile, &game::Character::Four_Mobile,
        &game::Character::Five_Mobile,   &game::Character::Six_Mobile,   &game::Character::Seven_Mobile,
        &game::Character::Eight_Mobile,  &game::Character::Nine_Mobile,  &game::Character::Ten_Mobile,
        &game::Character::FlowerFront_Mobile};
    int nextAction = 0;
    NPCstate state = StateNow(*boss);
    double inState = 0.0;      // unfrozen game seconds in the current state
    double inStep = 0.0;       // unfrozen game seconds in the current combo step
    int step = -1;
    bool comboRunning = false;

    for (long frame = 0; engine::Time::time() < gameSeconds && frame < gameSeconds * 600; ++frame) {
        if (--nextAction <= 0) {
            (hero->*actions[script.Next(0, static_cast<int>(std::size(actions)))])();
            nextAction = script.Next(6, 50);
        }
        const bool wasHurt = boss->isHurt;
        const double before = engine::Time::time();
        world.Tick(kFrame);
        const double dt = engine::Time::time() - before;
        out.hits += boss->isHurt && !wasHurt;

        const NPCstate now = StateNow(*boss);
        if (now != state) {
            if (state == NPCstate::combo && comboRunning) {
                ++out.combosEnded;
                comboRunning = false;
            }
            state = now;
            inState = 0.0;
            out.statesSeen |= 1 << static_cast<int>(now);
        }
        if (now == NPCstate::combo && !combo.combo.empty() && (!comboRunning || combo.currentStep != step)) {
            if (!comboRunning) ++out.combosStarted;
            comboRunning = true;
            step = combo.currentStep;
            inStep = 0.0;
        }
        if (now == NPCstate::combo && comboRunning && combo.combo.empty()) {
            ++out.combosEnded;  // ended inside the state (clean-up); the logic step leaves next
            comboRunning = false;
        }
        if (!boss->isFrozen) {
            inState += dt;
            inStep += dt;
        }
        if (IsAction(now) && now != NPCstate::combo && inState > limit) {
            ADD_FAILURE() << "state " << static_cast<int>(now) << " held " << inState << " s at " << engine::Time::time();
            return out;
        }
        if (comboRunning && inStep > limit) {
            ADD_FAILURE() << "combo step " << static_cast<int>(combo.combo[step]) << " held " << inStep << " s at " << engine::Time::time();
            return out;
        }
    }
    if (!comboRunning) EXPECT_EQ(out.combosStarted, out.combosEnded);
    else EXPECT_EQ(out.combosStarted, out.combosEnded + 1);
    return out;
}

TEST(BossSoak, NoMoveHangsInTenMinutesOfPlay) {
    // RIPOSTE_SOAK_SEEDS (tools/soak) asks for more seeds.
    const char* env = std::getenv("RIPOSTE_SOAK_SEEDS");
    const int seeds = env ? std::max(1, std::atoi(env)) : 2;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const SoakResult r = Soak(static_cast<uint64_t>(seed), 600.0);
        EXPECT_GT(r.combosStarted, 20);
        EXPECT_GT(r.hits, 10);
        for (NPCstate s : {NPCstate::idle, NPCstate::move, NPCstate::run, NPCstate::combo, NPCstate::hurt})
            EXPECT_TRUE(r.statesSeen & (1 << static_cast<int>(s))) << "never entered state " << static_cast<int>(s);
    }
}

}  // namespace

namespace {

// Game seconds a blow of the boss is seen coming: from the start of its move to its hit box.
constexpr double kAnticipation = 0.35;

bool Strikes(int code) {
    const game::ComboStepEntry* step = game::FindComboStep(code);
    using K = game::ComboStepEntry::Kind;
    return step && (step->kind == K::attack || step->kind == K::heavyAttack || step->kind == K::guard);
}

}  // namespace

// Every move of the boss that strikes (a combo step or a single move of the attack and guard
// states: all start an animator state) switches its hit box on no sooner than the anticipation
// time after the move began; and each combo's first blow is measured from the combo's start.
TEST(BossSoak, NoBlowLandsBeforeItsWindUpHasShown) {
    engine::TraceBuffer trace;
    {
        engine::TraceScope scope(&trace);
        Soak(3, 300.0);
    }
    std::istringstream lines(trace.text);
    std::string line;
    double moveAt = -1.0, stepAt = -1.0, comboAt = -1.0;
    int stepCode = 0, comboIndex = -1;
    std::string move;
    std::map<int, int> woundUp;          // striking step code → blows seen
    std::map<int, double> firstBlow;     // combo → the soonest its first blow came, game seconds
    int blows = 0;
    while (std::getline(lines, line)) {
        const nlohmann::json r = nlohmann::json::parse(line);
        const std::string kind = r["kind"];
        if (r.value("object", "") != "Boss") continue;
        const double at = r["time"];
        if (kind == "combo.start") {
            comboAt = at;
            comboIndex = r["combo"];
        } else if (kind == "combo.step") {
            stepAt = at;
            stepCode = r["code"];
        } else if (kind == "animator.state") {
            moveAt = at;
            move = r["to"];
        } else if (kind == "boss.state" && r["from"] == "combo") {
            stepAt = comboAt = -1.0;
        } else if (kind == "hitbox") {
            ++blows;
            ASSERT_GE(moveAt, 0.0);
            EXPECT_GE(at - moveAt + 1e-6, kAnticipation) << move << " struck at " << at;
            if (stepAt >= 0.0) {
                EXPECT_TRUE(Strikes(stepCode)) << "step " << stepCode;
                EXPECT_GE(at - stepAt + 1e-6, kAnticipation) << "step " << stepCode << " struck at " << at;
                ++woundUp[stepCode];
                stepAt = -1.0;
            }
            if (comboAt >= 0.0) {
                auto [it, fresh] = firstBlow.emplace(comboIndex, at - comboAt);
                if (!fresh) it->second = std::min(it->second, at - comboAt);
                comboAt = -1.0;
            }
        }
    }
    EXPECT_GT(blows, 50);
    // Every striking step was seen to strike, so no step went untested.
    for (const game::ComboStepEntry& step : game::ComboSteps()) {
        if (Strikes(static_cast<int>(step.step))) {
            EXPECT_GT(woundUp[static_cast<int>(step.step)], 0) << step.name;
        }
    }
    for (const auto& [combo, seconds] : firstBlow) {
        RecordProperty("combo" + std::to_string(combo) + "FirstBlow", std::to_string(seconds));
        EXPECT_GE(seconds + 1e-6, kAnticipation) << "combo " << combo;
    }
}
