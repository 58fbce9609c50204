// The swordsman's controller: the move table, evades and dashes, skill keys, hurts and death.
#include "PlayerFixture.hpp"

#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/controls/PlayerInputControl.hpp"
#include "game/enemy/Enemy.hpp"

#include <cmath>

namespace player_test {
namespace {

using engine::Vec2;

enum class Heavy { On, Off, Keep };
enum class Box { Keep, Raised, Off };
enum class Motion { Stop, Keep, Lunge, StepBack, AppelBack, AppelFront };

struct MoveRow {
    int index;
    int balls;
    bool perfectDodge;
    const char* trigger;  // null: the move does nothing
    Heavy heavy;
    Box box;
    Motion motion;
    bool spell;
    bool multiplied;    // the hit boxes take the ball count
    bool closesParry;   // a guard counter spends the parry window
};

// Every row of the move table, with the edges of each ball-count condition.
const MoveRow kMoves[] = {
    {1, 1, false, "heavyAttack", Heavy::Off, Box::Keep, Motion::Lunge, false, true, false},
    {1, 3, false, "heavyAttack", Heavy::Off, Box::Keep, Motion::Lunge, false, true, false},
    {1, 3, true, "heavyAttack", Heavy::Off, Box::Keep, Motion::Lunge, false, true, false},
    {1, 4, false, "slash", Heavy::On, Box::Raised, Motion::Stop, false, true, false},
    {1, 4, true, "slash", Heavy::On, Box::Raised, Motion::Stop, false, true, false},
    {2, 3, true, "instantStand", Heavy::Off, Box::Raised, Motion::Stop, false, true, false},
    {2, 4, true, "instantStand", Heavy::Off, Box::Raised, Motion::Stop, false, true, false},
    {2, 2, true, "stand", Heavy::Off, Box::Raised, Motion::Stop, false, true, false},
    {2, 4, false, "heavyAttack2", Heavy::On, Box::Keep, Motion::Stop, false, true, false},
    {2, 3, false, "stand", Heavy::Off, Box::Raised, Motion::Stop, false, true, false},
    {2, 1, false, "stand", Heavy::Off, Box::Raised, Motion::Stop, false, true, false},
    {3, 1, false, "jab", Heavy::Keep, Box::Keep, Motion::Stop, false, true, false},
    {3, 3, true, "jab", Heavy::Keep, Box::Keep, Motion::Stop, false, true, false},
    {3, 4, true, "instantJab", Heavy::Off, Box::Keep, Motion::Stop, false, true, false},
    {3, 4, false, "heavyAttack3", Heavy::On, Box::Keep, Motion::Stop, false, true, false},
    {4, 1, false, "ding", Heavy::Keep, Box::Keep, Motion::Stop, true, false, false},
    {5, 1, false, "solidStone", Heavy::Keep, Box::Off, Motion::Stop, true, false, false},
    {6, 1, false, "slashGuard1", Heavy::Keep, Box::Off, Motion::StepBack, false, false, true},
    {6, 2, false, nullptr, Heavy::Keep, Box::Keep, Motion::Keep, false, false, false},
    {7, 1, false, "slashGuard2", Heavy::Keep, Box::Raised, Motion::Stop, false, false, true},
    {8, 1, false, "standGuard1", Heavy::Keep, Box::Off, Motion::Keep, false, false, true},
    {8, 2, false, nullptr, Heavy::Keep, Box::Keep, Motion::Keep, false, false, false},
    {9, 1, false, "standGuard2", Heavy::Keep, Box::Keep, Motion::AppelBack, false, false, true},
    {10, 1, false, "jabGuard2", Heavy::Keep, Box::Off, Motion::AppelFront, false, false, true},
    {10, 3, false, nullptr, Heavy::Keep, Box::Keep, Motion::Keep, false, false, false},
    {11, 1, false, nullptr, Heavy::Keep, Box::Keep, Motion::Keep, false, false, false},
};

TEST(CharacterTest, AttackManagerPerformsEachRowOfTheMoveTable) {
    for (const MoveRow& row : kMoves) {
        for (bool heavyBefore : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "move (" << row.index << ", " << row.balls << ")"
                                              << (row.perfectDodge ? " after a perfect dodge" : "")
                                              << (heavyBefore ? ", heavy before" : ""));
            PlayerRig r;
            r.c->faceDir = -1;
            r.c->isPerfectDodge = row.perfectDodge;
            r.c->isHeavyAttack = heavyBefore;
            r.data->isParry = true;
            r.data->globelParryCounter = 3;
            r.rb->SetVelocity({7, 0});
            r.ClearTriggers();
            r.ClearNotes();

            r.c->AttackManager(row.index, row.balls);

            EXPECT_EQ(r.SetTriggers(), row.trigger ? std::vector<std::string>{row.trigger} : std::vector<std::string>{});
            const bool attack = row.trigger && !row.spell;
            EXPECT_EQ(r.c->isAttack, attack);
            EXPECT_EQ(r.c->isSpell, row.spell);
            EXPECT_EQ(r.c->isHeavyAttack, row.heavy == Heavy::On || (row.heavy == Heavy::Keep && heavyBefore));
            EXPECT_EQ(r.hurtBox->enabled(), row.box != Box::Off);
            EXPECT_EQ(r.hurtBox->offset, row.box == Box::Raised ? game::Character::kRaisedHurtBoxOffset
                                                                : game::Data::kRestingHurtBoxOffset);
            // faceDir −1: forward is −x.
            const float expected[] = {0, 7, -kHurtForce / kMass, kHurtForce / kMass, kAppelForce / kMass, -kAppelForce / kMass};
            EXPECT_NEAR(r.rb->velocity().x, expected[static_cast<int>(row.motion)], 1e-3f);
            EXPECT_EQ(r.normalSlashBox->Damage, row.multiplied && row.balls >= 2 ? 10 * row.balls : 10);
            EXPECT_EQ(r.data->isParry, !row.closesParry);
            EXPECT_EQ(r.data->globelParryCounter, row.closesParry ? 0.0f : 3.0f);
            // The window is announced closed after the flag is down.
            using Parries = std::vector<std::pair<bool, bool>>;
            EXPECT_EQ(r.parries, (row.closesParry ? Parries{{false, false}} : Parries{}));
            EXPECT_EQ(r.data->invulnerable, row.index == 5);
            // Whatever the move did, the boss hears of it.
            EXPECT_EQ(r.readings, (std::vector<std::pair<int, int>>{{row.index, row.balls}}));
        }
    }
}

TEST(CharacterTest, ARunOfThreeBallsRepeatsTheMoveButLungesOnce) {
    PlayerRig r;
    for (int i = 0; i < 3; ++i) r.c->AttackManager(1, 3);  // the queue's one call per ball
    EXPECT_NEAR(r.rb->velocity().x, kHurtForce / kMass, 1e-3f);
    EXPECT_EQ(r.readings, (std::vector<std::pair<int, int>>{{1, 3}, {1, 3}, {1, 3}}));
    EXPECT_EQ(r.sounds, (std::vector<std::string>{"player:multi_attack", "player:multi_attack", "player:multi_attack"}));
    EXPECT_EQ(r.normalSlashBox->Damage, 30);
}

TEST(CharacterTest, EvadeAndAppelDirections) {
    struct Row {
        bool appel;
        int faceDir;
        float held;
        float expectedSign;
    };
    const Row rows[] = {
        {false, 1, 0, -1}, {false, -1, 0, 1},   // nothing held: backward
        {false, 1, 1, 1}, {false, 1, -1, -1},   // held: that way, even forward
        {true, 1, 0, -1}, {true, 1, 1, -1},     // Appel: always backward
        {true, -1, -1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << (row.appel ? "appel" : "evade") << " facing " << row.faceDir << " holding " << row.held);
        PlayerRig r;
        r.c->faceDir = row.faceDir;
        r.c->inputDirection.x = row.held;
        r.c->isAttack = true;
        r.ClearNotes();
        if (row.appel) r.c->Appel();
        else r.c->Evade();
        const float force = row.appel ? kAppelForce : kEvadeForce;
        EXPECT_NEAR(r.rb->velocity().x, row.expectedSign * force / kMass, 1e-3f);
        EXPECT_TRUE(r.c->isEvade);
        EXPECT_FALSE(r.c->isAttack);
        EXPECT_FALSE(r.anim->GetBool("isAttack"));
        EXPECT_TRUE(r.anim->GetBool(row.appel ? "appel" : "evade"));
        // The evade is untouchable and tells the boss; the dash hides the hurt box instead.
        EXPECT_EQ(r.data->invulnerable, !row.appel);
        EXPECT_EQ(r.hurtBox->enabled(), !row.appel);
        using Readings = std::vector<std::pair<int, int>>;
        EXPECT_EQ(r.readings, (row.appel ? Readings{} : Readings{{99, 4}}));
        EXPECT_EQ(r.sounds, row.appel ? std::vector<std::string>{"player:wk_appel"} : std::vector<std::string>{});
    }
}

TEST(CharacterTest, EvadeIsRefusedInTheAirWhileInvulnerableAndDuringHeavyMoves) {
    auto refuses = [](auto setUp) {
        PlayerRig r;
        setUp(r);
        r.c->Evade();
        r.c->Appel();
        return !r.c->isEvade && r.rb->velocity().x == 0 && r.hurtBox->enabled();
    };
    EXPECT_TRUE(refuses([](PlayerRig& r) { r.probe->isGround = false; }));
    EXPECT_TRUE(refuses([](PlayerRig& r) { r.data->invulnerable = true; }));
    EXPECT_TRUE(refuses([](PlayerRig& r) { r.c->isHeavyAttack = true; }));
    EXPECT_TRUE(refuses([](PlayerRig& r) { r.c->isSpell = true; }));
    EXPECT_TRUE(refuses([](PlayerRig& r) { r.c->isPerfectDodge = true; }));
    EXPECT_FALSE(refuses([](PlayerRig&) {}));
}

TEST(CharacterTest, SkillKeysAskTheQueueWithTheParryFlag) {
    PlayerRig r;
    r.c->Three_Mobile();
    r.data->isParry = true;
    r.c->Ten_Mobile();
    r.data->invulnerable = true;  // as during an evade
    r.c->One_Mobile();
    r.data->invulnerable = false;
    r.probe->isGround = false;
    r.c->One_Mobile();
    EXPECT_EQ(r.skillBalls, (std::vector<std::pair<int, bool>>{{3, false}, {10, true}}));
}

TEST(CharacterTest, KeyboardKeysReachTheHandlersUntilDeath) {
    PlayerRig r;
    auto press = [&](SDL_Scancode key) {
        auto& input = r.world.GetSubsystem<engine::InputSystem>();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        input.Inject(e);
        r.Tick();
        e.type = SDL_KEYUP;
        input.Inject(e);
        r.Tick();
    };
    press(SDL_SCANCODE_2);
    EXPECT_EQ(r.skillBalls, (std::vector<std::pair<int, bool>>{{2, false}}));
    r.c->PlayerDead();
    press(SDL_SCANCODE_3);
    EXPECT_EQ(r.skillBalls.size(), 1u);
}

// The walk and run keys and the pad's stick go through the touch operations: the same speeds
// and facing, and letting go stops as a lifted finger does.
TEST(CharacterTest, MoveAndRunKeysWalkRunAndStopLikeTheTouchAreas) {
    namespace ev = engine::input_events;
    PlayerRig r;
    auto& input = r.world.GetSubsystem<engine::InputSystem>();
    // Three frames: the direction reaches the body at the first fixed step after the frame's Update.
    auto send = [&](SDL_Event e) {
        input.Inject(e);
        r.Tick(3);
    };
    auto expectMotion = [&](float velocityX, int faceDir, bool running) {
        EXPECT_NEAR(r.rb->velocity().x, velocityX, 1e-2f);
        EXPECT_EQ(r.c->faceDir, faceDir);
        EXPECT_EQ(r.c->isRunning, running);
    };
    send(ev::Key(SDL_SCANCODE_D, true));
    expectMotion(60, 1, false);
    send(ev::Key(SDL_SCANCODE_LSHIFT, true));  // Shift over a held direction runs
    expectMotion(150, 1, true);
    send(ev::Key(SDL_SCANCODE_LSHIFT, false));  // and letting Shift go walks on
    expectMotion(60, 1, false);
    send(ev::Key(SDL_SCANCODE_D, false));
    expectMotion(0, 1, false);
    EXPECT_EQ(r.c->currentSpeed, 0);

    send(ev::Key(SDL_SCANCODE_RSHIFT, true));  // Shift alone does nothing until a direction comes
    expectMotion(0, 1, false);
    send(ev::Key(SDL_SCANCODE_LEFT, true));
    expectMotion(-150, -1, true);  // a run faces the way it goes
    send(ev::Key(SDL_SCANCODE_RSHIFT, false));
    send(ev::Key(SDL_SCANCODE_LEFT, false));
    expectMotion(0, 1, false);  // stopping faces the boss again

    // The stick: a light push stays still, half way walks, a dip just under half keeps walking.
    send(ev::GamepadAdded(3));
    send(ev::GamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.4f));
    expectMotion(0, 1, false);
    send(ev::GamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, -0.8f));
    expectMotion(-60, 1, false);  // walking backward still faces the boss
    send(ev::GamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, -0.5f));
    expectMotion(-60, 1, false);
    send(ev::GamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
    expectMotion(0, 1, false);

    // A key held through death stops there: the map goes off and its cancel is the lift.
    send(ev::Key(SDL_SCANCODE_A, true));
    expectMotion(-60, 1, false);
    r.c->PlayerDead();
    r.Tick(2);
    EXPECT_EQ(r.c->currentSpeed, 0);
}

TEST(CharacterTest, GetHurtPushesAwayUnlessAHeavyAttackGoesOn) {
    struct Row {
        bool heavy;
        bool bossHeavy;
        float expectedVx;
        std::vector<int> zooms;
    };
    const Row rows[] = {
        {false, false, kHurtForce / kMass, {2}},  // hit from the left: pushed right, camera pulls back
        {false, true, kHurtForce / kMass, {}},    // the boss's heavy attack keeps its own zoom
        {true, false, 7, {}},                     // in a heavy attack: not pushed, no zoom
    };
    for (const Row& row : rows) {
        PlayerRig r;
        auto& boss = r.boss->AddComponent<game::Enemy>();
        boss.isHeavyAttack = row.bossHeavy;
        r.c->enemy = &boss;
        r.c->isHeavyAttack = row.heavy;
        r.data->globelParryCounter = 2;
        r.rb->SetVelocity({7, 0});
        auto& attacker = r.world.CreateObject("BossBlade");
        attacker.transform.localPosition = {-10, 16};
        r.ClearNotes();
        r.c->GetHurt(&attacker.transform);
        EXPECT_TRUE(r.c->isHurt);
        EXPECT_NEAR(r.rb->velocity().x, row.expectedVx, 1e-3f);
        EXPECT_EQ(r.zooms, row.zooms);
        EXPECT_EQ(r.data->globelParryCounter, row.heavy ? 2.0f : 0.0f);
        EXPECT_EQ(r.sounds, (std::vector<std::string>{"player:wk_voice_hurt", "enemy:wk_behit1"}));
    }
}

TEST(CharacterTest, DeathActsOnceButKeepsTheChildCollidersOff) {
    PlayerRig r;
    auto& box = r.world.CreateObject("Box", r.player).AddComponent<engine::BoxCollider2D>();
    r.ClearNotes();
    r.c->PlayerDead();
    EXPECT_TRUE(r.c->isDead);
    EXPECT_FALSE(box.enabled());
    EXPECT_TRUE(r.anim->GetBool("death"));
    EXPECT_FALSE(r.c->inputControl->PlayerInput.enabled());
    EXPECT_TRUE(r.c->inputControl->UI.enabled());
    box.SetEnabled(true);
    r.ClearTriggers();
    r.c->PlayerDead();  // the arena edge after a killing blow
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(r.anim->GetBool("death"));
    EXPECT_EQ(r.sounds, (std::vector<std::string>{"player:wk_die", "enemy:wk_behit1"}));
}

TEST(CharacterTest, PerfectDodgeAndKnockOutPushTheRightWay) {
    PlayerRig r;
    r.c->faceDir = 1;
    r.c->PerfectDodge();
    EXPECT_TRUE(r.c->isPerfectDodge);
    EXPECT_NEAR(r.rb->velocity().x, -r.c->perfectDodgeForce / kMass, 1e-3f);
    r.c->inputDirection.x = 1;
    r.c->PerfectDodge();
    EXPECT_NEAR(r.rb->velocity().x, r.c->perfectDodgeForce / kMass, 1e-3f);
    r.data->globelParryCounter = 1;
    r.c->BeKnockOut();
    EXPECT_TRUE(r.c->isHurt);
    EXPECT_TRUE(r.anim->GetBool("hurt"));
    EXPECT_NEAR(r.rb->velocity().x, -kHurtForce / kMass, 1e-3f);
    EXPECT_EQ(r.data->globelParryCounter, 0.0f);
}

TEST(CharacterTest, WalkingFacesTheBossAndRunningFacesTheWay) {
    PlayerRig r;
    r.c->Move_Left();  // away from the boss on the right: a backward walk
    r.Tick(2);
    EXPECT_NEAR(r.rb->velocity().x, -60, 1e-2f);
    EXPECT_EQ(r.c->faceDir, 1);
    EXPECT_EQ(r.player->transform.localScale.x, 1);
    EXPECT_LT(r.anim->GetFloat("FvelocityX"), 0);
    EXPECT_GT(r.anim->GetFloat("BvelocityX"), 0);
    r.c->Run_Left();
    r.Tick(2);
    EXPECT_NEAR(r.rb->velocity().x, -150, 1e-2f);
    EXPECT_EQ(r.c->faceDir, -1);
    EXPECT_EQ(r.player->transform.localScale.x, -1);
    EXPECT_TRUE(r.anim->GetBool("isRunning"));
    r.c->CancelMove();
    EXPECT_EQ(r.c->faceDir, 1);
    EXPECT_EQ(r.rb->velocity().x, 0);
    EXPECT_FALSE(r.c->isRunning);
    // Without a boss, walking and stopping do nothing; running still works.
    r.c->target = nullptr;
    r.c->Move_Right();
    r.Tick(2);
    EXPECT_EQ(r.rb->velocity().x, 0);
}

TEST(CharacterTest, TheBossRemovedAtTheEndOfItsDeathLeavesThePlayerWithoutATarget) {
    PlayerRig r;
    r.c->Move_Right();  // walking faces the boss every fixed step
    r.Tick(2);
    r.world.Destroy(*r.boss);
    r.Tick(3);
    EXPECT_EQ(r.c->target, nullptr);
}

}  // namespace
}  // namespace player_test
