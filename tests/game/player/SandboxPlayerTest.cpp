// The player's sandbox scene, played through: the swordsman stands, cuts the dummy, parries its
// swing into the slow-motion window and counters, all in real physics contacts.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/combat/Data.hpp"
#include "game/player/Character.hpp"
#include "game/combat/PhysicsCheck.hpp"
#include "game/player/SandboxSkillBalls.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace player_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDrill = 2.4f;  // the dummy's guard-and-swing loop, game seconds

struct Sandbox {
    engine::World world;
    game::Character* c = nullptr;
    game::Data* player = nullptr;
    game::Data* dummy = nullptr;
    game::SandboxSkillBalls* balls = nullptr;

    Sandbox() {
        std::vector<engine::LoadError> errors;
        auto& assets = world.GetSubsystem<engine::Assets>();
        EXPECT_TRUE(engine::LoadProjectSettings(assets, "project.json", world.project, errors));
        EXPECT_NE(world.GetSubsystem<engine::SceneManager>().LoadSceneNow("scenes/sandbox_player.json", engine::LoadSceneMode::Single, errors), nullptr);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        c = world.Find("Player")->GetComponent<game::Character>();
        player = world.Find("Player")->GetComponent<game::Data>();
        dummy = world.Find("Dummy")->GetComponent<game::Data>();
        balls = world.Find("SkillBalls")->GetComponent<game::SandboxSkillBalls>();
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    /// Ticks until the dummy's drill reaches `phase` game seconds into a loop.
    void WaitForDrill(float phase) {
        while (std::fmod(static_cast<float>(engine::Time::time()), kDrill) < phase - 0.01f ||
               std::fmod(static_cast<float>(engine::Time::time()), kDrill) > phase + 0.01f)
            world.Tick(kFrame);
    }
    /// Walks toward the dummy until `gap` units separate them.
    void CloseTo(float gap) {
        c->Move_Right();
        for (int i = 0; i < 600 && DistanceToDummy() > gap; ++i) world.Tick(kFrame);
        c->CancelMove();
    }
    float DistanceToDummy() const { return c->target->transform.position().x - c->transform().position().x; }
};

TEST(SandboxPlayerTest, TheSwordsmanStandsAndCutsTheDummy) {
    Sandbox s;
    s.Tick(30);
    EXPECT_TRUE(s.c->physicsCheck->isGround);
    EXPECT_NEAR(s.c->transform().position().y, 16, 0.5f);
    s.CloseTo(22);
    s.WaitForDrill(1.0f);  // its guard is down, its stick not yet swinging
    s.balls->ballCount = 2;
    s.c->One_Mobile();     // a two-ball slash: 8 × 2
    s.Tick(30);
    EXPECT_EQ(s.dummy->currentHealth, 300 - 16);
    EXPECT_FALSE(s.c->isAttack);
}

TEST(SandboxPlayerTest, AFlowerParriesTheSwingAndACounterSpendsTheWindow) {
    Sandbox s;
    s.Tick(30);
    s.CloseTo(20);
    s.WaitForDrill(1.45f);
    s.c->FlowerFront_Mobile();
    for (int i = 0; i < 30 && !s.player->isParry; ++i) s.Tick(1);
    ASSERT_TRUE(s.player->isParry);
    EXPECT_EQ(s.player->currentHealth, s.player->maxHealth);  // the stick met the parry box, not the body
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    // The flower frees the swordsman from 70 % on; the counter key then spends the window.
    for (int i = 0; i < 600 && s.c->isAttack; ++i) s.Tick(1);
    ASSERT_FALSE(s.c->isAttack);
    EXPECT_TRUE(s.player->isParry);
    s.c->Seven_Mobile();
    EXPECT_TRUE(s.c->isAttack);
    EXPECT_FALSE(s.player->isParry);
    EXPECT_EQ(s.player->globelParryCounter, 0);
}

TEST(SandboxPlayerTest, AnUnguardedSwingHurtsAndPushesTheSwordsmanBack) {
    Sandbox s;
    s.Tick(30);
    s.CloseTo(20);
    s.WaitForDrill(1.5f);
    const float x = s.c->transform().position().x;
    s.Tick(20);
    EXPECT_EQ(s.player->currentHealth, s.player->maxHealth - 10);  // the drill stick hits for 10
    EXPECT_LT(s.c->transform().position().x, x);
    s.Tick(60);
    EXPECT_FALSE(s.c->isHurt);  // the hurt state ran out
}

TEST(SandboxPlayerTest, AKillingBlowLaysTheSwordsmanDownOnTheFloorAndTakesHimAway) {
    Sandbox s;
    s.Tick(30);
    s.CloseTo(20);
    s.player->currentHealth = 5;
    s.WaitForDrill(1.5f);
    s.Tick(60);
    ASSERT_TRUE(s.c->isDead);
    // The hit boxes are off, but the body still stands on the floor.
    EXPECT_NEAR(s.c->transform().position().y, 16, 0.5f);
    s.Tick(120);  // the death clip ends by taking the swordsman away
    EXPECT_EQ(s.world.Find("Player"), nullptr);
}

}  // namespace
}  // namespace player_test
