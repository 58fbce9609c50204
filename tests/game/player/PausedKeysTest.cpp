// The swordsman's keys while the game stands still (the pause panel open): a press made then
// starts nothing, neither then nor once the fight goes on, also when the key is still held at
// the resume; the walking keys count as they are when time runs again.
#include "game/BattleArena.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/player/Character.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using battle_arena::Arena;
using engine::Time;

void Key(Arena& a, SDL_Scancode key, bool down) {
    a.input.Inject(engine::input_events::Key(key, down));
    a.Tick();
}

// A fight past its countdown with the swordsman standing still on the ground.
struct StandingFight {
    Arena arena{1};
    engine::GameObject* player = nullptr;
    StandingFight() {
        arena.Tick(6 * 60);
        player = arena.world.Find("Player");
    }
    float Height() const { return player->transform.position().y; }
    game::Character& character() const { return *player->GetComponent<game::Character>(); }
};

// Jump (W), the first skill (1), evade (Space) and the dash (S): pressed behind the pause panel and
// let go there, or held until after the resume. Nothing of the press acts, and the same key
// pressed once the fight runs does what it always did.
TEST(PausedKeys, APressBehindThePausePanelStartsNothingThenOrAfterTheResume) {
    struct Case {
        const char* name;
        SDL_Scancode key;
        bool heldPastTheResume;
    };
    const Case cases[] = {
        {"jump", SDL_SCANCODE_W, false},        {"jump held", SDL_SCANCODE_W, true},
        {"skill", SDL_SCANCODE_1, false},       {"skill held", SDL_SCANCODE_1, true},
        {"evade held", SDL_SCANCODE_SPACE, true}, {"dash held", SDL_SCANCODE_S, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandingFight f;
        Arena& a = f.arena;
        const float ground = f.Height();
        const float x = f.player->transform.position().x;
        engine::TraceBuffer trace;
        {
            engine::TraceScope scope(&trace);
            a.Press(SDL_SCANCODE_ESCAPE);
            ASSERT_EQ(Time::timeScale(), 0.0f);
            Key(a, c.key, true);
            if (!c.heldPastTheResume) Key(a, c.key, false);
            a.Tick(30);
            a.Press(SDL_SCANCODE_ESCAPE);
            ASSERT_EQ(Time::timeScale(), 1.0f);
            a.Tick(30);
            if (c.heldPastTheResume) Key(a, c.key, false);
            a.Tick(30);
        }
        EXPECT_FLOAT_EQ(f.Height(), ground);
        EXPECT_NEAR(f.player->transform.position().x, x, 0.5f) << "no evade, no dash";
        EXPECT_FALSE(f.character().isAttack);
        EXPECT_FALSE(f.character().isEvade);
        EXPECT_EQ(trace.text.find("\"kind\":\"balls.consume\""), std::string::npos);
        EXPECT_NE(trace.text.find("\"kind\":\"player.dropped\""), std::string::npos) << "the dropped press is traced";

        // Once the fight runs, the key acts again.
        a.Tick(60);
        Key(a, c.key, true);
        Key(a, c.key, false);
        a.Tick(5);
        const bool acted = f.Height() > ground + 1.0f || f.character().isAttack || f.character().isEvade;
        EXPECT_TRUE(acted);
    }
}

// Walking keys: held from before the pause through the resume, the swordsman walks on; let go
// behind the panel, he stands once time runs; pressed behind it and held, he walks from the resume.
TEST(PausedKeys, TheWalkingKeysCountAsTheyAreWhenTimeRunsAgain) {
    struct Case {
        const char* name;
        bool downBefore, downAtResume;
    };
    const Case cases[] = {{"held through", true, true}, {"let go behind the panel", true, false}, {"pressed behind the panel", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandingFight f;
        Arena& a = f.arena;
        if (c.downBefore) Key(f.arena, SDL_SCANCODE_D, true);
        a.Tick(10);
        a.Press(SDL_SCANCODE_ESCAPE);
        if (c.downBefore != c.downAtResume) Key(a, SDL_SCANCODE_D, c.downAtResume);
        a.Tick(10);
        EXPECT_EQ(f.character().currentSpeed, c.downBefore ? f.character().walkSpeed : 0.0f) << "nothing changes while time stands";
        a.Press(SDL_SCANCODE_ESCAPE);
        const float x = f.player->transform.position().x;
        a.Tick(20);
        if (c.downAtResume) EXPECT_GT(f.player->transform.position().x, x + 1.0f);
        else EXPECT_NEAR(f.player->transform.position().x, x, 0.5f);
    }
}

// The training room's keys that ask the boss for an attack (B, N, M) wait behind the pause panel
// too: the boss stays idle then and after the resume.
TEST(PausedKeys, TheTrainingBossIsNotAskedForAttacksBehindThePausePanel) {
    Arena a(1, {}, "Training");
    a.Tick(60);
    auto state = [&] { return std::string(a.world.Find("WuKong2")->GetComponent<engine::Animator>()->currentState().name); };
    const std::string idle = state();
    a.Press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    for (SDL_Scancode key : {SDL_SCANCODE_B, SDL_SCANCODE_N, SDL_SCANCODE_M}) a.Press(key);
    a.Press(SDL_SCANCODE_ESCAPE);
    a.Tick(10);
    EXPECT_EQ(state(), idle);
    a.Press(SDL_SCANCODE_B);
    a.Tick();
    EXPECT_EQ(state(), "slash");
}

}  // namespace
