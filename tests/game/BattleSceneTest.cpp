// The battle scene as a player meets it: loaded from content, run headless, played through the
// same input path as real keys and fingers.
#include "engine/animation/Animator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/combat/Data.hpp"
#include "game/enemy/Enemy.hpp"
#include "game/player/Character.hpp"
#include "game/screens/PrepareToFight.hpp"
#include "game/skillballs/SpawnerMobile.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <stdexcept>

namespace battle_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

using engine::Time;
using engine::Vec2;
namespace input_events = engine::input_events;

struct Battle {
    engine::World world;
    engine::InputSystem& input = world.GetSubsystem<engine::InputSystem>();

    Battle() {
        std::vector<engine::LoadError> errors;
        auto& assets = world.GetSubsystem<engine::Assets>();
        EXPECT_TRUE(engine::LoadProjectSettings(assets, "project.json", world.project, errors));
        EXPECT_NE(world.GetSubsystem<engine::SceneManager>().LoadSceneNow("scenes/battle.json", engine::LoadSceneMode::Single, errors), nullptr);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
    }
    ~Battle() { Time::SetTimeScale(1.0f); }

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    template <class T>
    T& Get(const char* path) {
        engine::GameObject* o = world.Find(path);
        EXPECT_NE(o, nullptr) << path;
        T* t = o ? o->GetComponent<T>() : nullptr;
        if (!t) throw std::runtime_error(path);
        return *t;
    }
    /// The centre of a HUD element, window pixels.
    Vec2 Centre(const char* path) { return Get<engine::RectTransform>(path).ScreenRect().center(); }
    void Finger(Uint32 type, Vec2 pixels) {
        const Vec2 screen = input.screenSize();
        input.Inject(input_events::Finger(type, 1, {pixels.x / screen.x, pixels.y / screen.y}));
        world.Tick(kFrame);
    }
    void Key(SDL_Scancode key) {
        input.Inject(input_events::Key(key, true));
        world.Tick(kFrame);
        input.Inject(input_events::Key(key, false));
        world.Tick(kFrame);
    }
    float CameraX() { return engine::Camera::main(world)->transform().position().x; }
};

TEST(BattleSceneTest, TheArenaIsClosedAndItsZonesLieBeyondTheWalls) {
    Battle b;
    b.Tick(2);
    auto& physics = b.world.GetSubsystem<engine::Physics2D>();
    // The boss senses toward −x from anywhere on the floor: its ray ends on the left wall.
    for (float x : {-190.0f, 0.0f, 190.0f}) {
        engine::RaycastHit2D hit = physics.Raycast({x, 100}, {-1, 0});  // over the fighters' heads
        ASSERT_NE(hit.collider, nullptr) << x;
        EXPECT_EQ(hit.collider->gameObject().name, "WallLeft") << x;
        EXPECT_NEAR(hit.point.x, -200, 0.5f) << x;
    }
    // The floor stops a fall anywhere between the walls.
    EXPECT_NEAR(physics.Raycast({150, 20}, {0, -1}).point.y, 0, 0.5f);

    engine::GameObject* bounds = b.world.FindWithTag("Bounce");
    ASSERT_NE(bounds, nullptr);
    auto* box = bounds->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    const engine::Vec2 centre = bounds->transform.position() + box->offset;
    EXPECT_LE(centre.x - box->size.x / 2, -208) << "the camera may show the left wall";
    EXPECT_GE(centre.x + box->size.x / 2, 208) << "and the right one";

    for (const char* side : {"Arena/OutsideLeft", "Arena/OutsideRight"}) {
        engine::GameObject* zone = b.world.Find(side);
        ASSERT_NE(zone, nullptr) << side;
        EXPECT_TRUE(zone->CompareTag("Outside"));
        const auto* z = zone->GetComponent<engine::BoxCollider2D>();
        EXPECT_TRUE(z->isTrigger);
        EXPECT_GE(std::abs(zone->transform.position().x) - z->size.x / 2, 216) << side << " starts past the wall";
    }
}

TEST(BattleSceneTest, AnEvadeInFrontOfAnIdleBossIsNoPerfectDodge) {
    // Only the boss's hit boxes may set off a perfect dodge; the trigger it carries ahead of
    // itself (PreAttack), its body, the floor and the walls must not.
    Battle b;
    b.Tick(2);
    engine::GameObject& player = *b.world.Find("Player");
    const Vec2 boss = b.world.Find("WuKong2")->transform.position();
    player.transform.SetPosition({boss.x - 30, 16});
    int dodges = 0;
    b.Get<game::Data>("Player").OnPerfectDodge.Add([&](engine::Transform*) { ++dodges; });
    engine::GameObject* dodgeTrigger = player.Find("DodgeTrigger");
    ASSERT_NE(dodgeTrigger, nullptr);
    dodgeTrigger->SetActive(true);
    b.Tick(3);
    EXPECT_EQ(dodges, 0);
}

TEST(BattleSceneTest, BallsArriveTheSwordsmanRunsInAndHisSkillsHurtTheBoss) {
    Battle b;
    auto& queue = b.Get<game::SpawnerMobile>("HUD/SpawnerMobile");
    auto& swordsman = b.Get<game::Character>("Player");
    auto& boss = b.Get<game::Data>("WuKong2");
    auto& bossBar = b.Get<engine::Image>("HUD/EnemyBar/Frame/Fill");

    // The first batch is there at once and slides out along the row toward the left.
    b.Tick(60);
    ASSERT_GE(queue.balls().size(), 2u);
    const float slot0 = queue.balls()[0]->GetComponent<engine::RectTransform>()->ScreenRect().center().x;
    const float slot1 = queue.balls()[1]->GetComponent<engine::RectTransform>()->ScreenRect().center().x;
    EXPECT_LT(slot1, slot0 - 40) << "the second ball sits one place to the left";
    EXPECT_NEAR(slot0, b.Centre("HUD/MobileTouch/Slot1").x, 20) << "ball 1 lies under the first touch place";

    // The countdown holds the world until its release; the music starts with its fight image.
    auto& countdown = b.Get<game::PrepareToFight>("Countdown");
    for (int i = 0; i < 400 && !countdown.released(); ++i) b.Tick(1);
    ASSERT_TRUE(countdown.released());
    EXPECT_TRUE(b.Get<engine::AudioSource>("AudioManager/BGM").isPlaying());

    // Holding the run area carries the swordsman to the left wall; the camera goes with him and
    // stops at the arena's edge with him still in view.
    const float cameraStart = b.CameraX();
    b.Finger(SDL_FINGERDOWN, b.Centre("HUD/MobileTouch/RunLeft"));
    b.Tick(120);
    b.Finger(SDL_FINGERUP, b.Centre("HUD/MobileTouch/RunLeft"));
    b.Tick(60);
    EXPECT_LT(swordsman.transform().position().x, -150);
    EXPECT_LT(b.CameraX(), cameraStart - 40);
    const engine::Camera& camera = *engine::Camera::main(b.world);
    const float halfWidth = camera.orthographicSize * 16 / 9;
    EXPECT_GE(b.CameraX() - halfWidth, -216.5f) << "nothing past the left wall is shown";
    EXPECT_GT(swordsman.transform().position().x, b.CameraX() - halfWidth + 10) << "the swordsman stays in view";

    // Keys spend the balls on moves; the swordsman steps in before each strike until one lands.
    const SDL_Scancode keys[] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5,
                                 SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0};
    auto gap = [&] { return std::abs(swordsman.target->transform.position().x - swordsman.transform().position().x); };
    int strikes = 0;
    for (int i = 0; i < 600 && boss.currentHealth == boss.maxHealth; ++i) {
        if (swordsman.isAttack || swordsman.isHurt) { b.Tick(1); continue; }
        if (gap() > 20) {
            b.Finger(SDL_FINGERDOWN, b.Centre(swordsman.target->transform.position().x > swordsman.transform().position().x ? "HUD/MobileTouch/WalkRight" : "HUD/MobileTouch/WalkLeft"));
            for (int f = 0; f < 60 && gap() > 20; ++f) b.Tick(1);
            b.Finger(SDL_FINGERUP, {0, 0});
        }
        // The first blade ball: slash, stand or jab.
        const auto& balls = queue.balls();
        for (size_t slot = 0; slot < balls.size() && slot < 10; ++slot) {
            const std::string& kind = balls[slot]->tag;
            if (kind == "slash" || kind == "stand" || kind == "jab") {
                b.Key(keys[slot]);
                ++strikes;
                break;
            }
        }
        b.Tick(1);
    }
    EXPECT_GT(strikes, 0);
    EXPECT_LT(boss.currentHealth, boss.maxHealth);
    EXPECT_LT(bossBar.fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(bossBar.fillAmount, boss.currentHealth / boss.maxHealth);
}

TEST(BattleSceneTest, AHeavyBlowOfTheBossHurtsWithoutAZoomOutAnOrdinaryOneZoomsOut) {
    struct Row {
        const char* move;  // the boss's animator state
        bool heavy;
        int zoomOuts;
        bool hitStop;  // game time holds on the frame of the blow
    };
    const Row rows[] = {{"slash", true, 0, true}, {"jab", false, 1, false}};
    for (const Row& row : rows) {
        Battle b;
        auto& countdown = b.Get<game::PrepareToFight>("Countdown");
        for (int i = 0; i < 400 && !countdown.released(); ++i) b.Tick(1);  // the world is held until then
        auto& swordsman = b.Get<game::Character>("Player");
        auto& boss = b.Get<game::Enemy>("WuKong2");
        auto& health = b.Get<game::Data>("Player");
        ASSERT_EQ(swordsman.enemy, &boss) << "the scene's reference reaches the boss's controller";
        // The boss stands still facing the swordsman, who waits in reach of its blade.
        boss.trainingMode = true;
        const Vec2 at = boss.transform().position();
        swordsman.transform().SetPosition({at.x - 30, at.y});
        b.Tick(1);
        int zoomOuts = 0;
        swordsman.cameraSizeChange.Add([&](int size) { zoomOuts += size == 2; });
        boss.isHeavyAttack = row.heavy;
        b.Get<engine::Animator>("WuKong2").Play(row.move);
        for (int i = 0; i < 90 && health.currentHealth == health.maxHealth; ++i) b.Tick(1);
        EXPECT_LT(health.currentHealth, health.maxHealth) << row.move << " reaches the swordsman";
        EXPECT_TRUE(swordsman.isHurt) << row.move;
        EXPECT_EQ(zoomOuts, row.zoomOuts) << row.move;
        EXPECT_EQ(Time::gameTimeHeld(), row.hitStop) << row.move;
    }
}

// Standing inside each other, the two are pushed apart within a few steps; the HUD's run
// button fades while the swordsman's legs are under it at the left wall and comes back after.
TEST(BattleSceneTest, TheFightersStandApartAndTheControlsKeepClearOfThem) {
    Battle b;
    auto device = engine::RenderDevice::CreateHeadless(1280, 720);
    b.world.GetSubsystem<engine::RenderSystem>().SetDevice(device.get());
    auto& countdown = b.Get<game::PrepareToFight>("Countdown");
    for (int i = 0; i < 400 && !countdown.released(); ++i) b.Tick(1);
    auto& swordsman = b.Get<game::Character>("Player");
    auto& boss = b.Get<game::Enemy>("WuKong2");
    boss.trainingMode = true;
    const Vec2 at = boss.transform().position();
    swordsman.transform().SetPosition({at.x - 3, at.y});
    b.Tick(30);
    EXPECT_GT(std::fabs(boss.transform().position().x - swordsman.transform().position().x), 14.0f);

    auto& run = b.Get<engine::CanvasGroup>("HUD/MobileTouch/RunRight");
    EXPECT_FLOAT_EQ(run.alpha, 1.0f);
    swordsman.transform().SetPosition({-190, at.y});
    boss.transform().SetPosition({60, at.y});
    b.Tick(30);
    EXPECT_LT(run.alpha, 0.5f) << "the swordsman stands under the run button";
    swordsman.transform().SetPosition({0, at.y});
    b.Tick(30);
    EXPECT_FLOAT_EQ(run.alpha, 1.0f);
}

// The picture of a pressed control: its arrow turns from white to gold while the finger holds it.
TEST(BattleSceneTest, APressedTouchAreaLightsUpGold) {
    Battle b;
    auto device = engine::RenderDevice::CreateHeadless(1280, 720);
    auto& render = b.world.GetSubsystem<engine::RenderSystem>();
    render.SetDevice(device.get());
    b.input.SetScreenSize(1280, 720);
    auto& countdown = b.Get<game::PrepareToFight>("Countdown");
    for (int i = 0; i < 400 && !countdown.released(); ++i) b.Tick(1);
    const Vec2 glyph = b.Centre("HUD/MobileTouch/Jump/Glyph");
    auto pixel = [&] {
        render.DrawFrame();
        if (const char* folder = std::getenv("RIPOSTE_TEST_PICTURES")) {
            std::string error;
            EXPECT_TRUE(device->SavePng(std::string(folder) + "/touch_pressed.png", error)) << error;
        }
        // The glyph's stroke: the brightest pixel in a small box round its middle.
        int best[3] = {0, 0, 0};
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                SDL_Rect r{static_cast<int>(glyph.x) + dx, static_cast<int>(glyph.y) + dy, 1, 1};
                Uint8 p[4];
                SDL_RenderReadPixels(device->sdl(), &r, SDL_PIXELFORMAT_RGB888, p, 4);
                if (p[2] + p[1] + p[0] > best[0] + best[1] + best[2]) best[0] = p[2], best[1] = p[1], best[2] = p[0];
            }
        return std::array<int, 3>{best[0], best[1], best[2]};
    };
    const auto normal = pixel();
    EXPECT_GT(normal[2], 220) << "white at rest";
    const Vec2 jump = b.Centre("HUD/MobileTouch/Jump");
    b.Finger(SDL_FINGERDOWN, jump);
    b.Tick(1);
    const auto pressed = pixel();
    EXPECT_GT(pressed[0], 220) << pressed[0] << "," << pressed[1] << "," << pressed[2];
    EXPECT_LT(pressed[2], 140) << "gold while held";
    b.Finger(SDL_FINGERUP, jump);
    b.Tick(1);
    EXPECT_GT(pixel()[2], 220) << "white again once let go";
}

// Each kind's first ball in the fight shows its label for a while; later a long press on a ball
// shows that ball's label while the finger stays.
TEST(BattleSceneTest, BallsSayWhatTheyDoAtFirstSightAndOnALongPress) {
    Battle b;
    auto device = engine::RenderDevice::CreateHeadless(1280, 720);
    b.world.GetSubsystem<engine::RenderSystem>().SetDevice(device.get());
    b.input.SetScreenSize(1280, 720);
    auto& queue = b.Get<game::SpawnerMobile>("HUD/SpawnerMobile");
    auto labelShown = [](engine::GameObject* ball) { return ball->Find("Label")->activeSelf(); };
    engine::GameObject* first = nullptr;
    for (int i = 0; i < 600 && !first; ++i) {
        b.Tick(1);
        for (engine::GameObject* ball : queue.balls())
            if (ball->activeSelf()) first = ball;
    }
    ASSERT_NE(first, nullptr);
    b.Tick(1);
    EXPECT_TRUE(labelShown(first)) << first->tag << " at first sight";
    b.Tick(180);  // 3 s
    for (engine::GameObject* ball : queue.balls()) {
        if (ball->activeSelf() && ball->tag == first->tag) {
            EXPECT_FALSE(labelShown(ball)) << "seen already";
        }
    }
    // The swordsman busy, so the press fires nothing and the ball stays where it is.
    auto& swordsman = b.Get<game::Character>("Player");
    swordsman.isAttack = true;
    const Vec2 at = first->GetComponent<engine::RectTransform>()->ScreenRect().center();
    b.Finger(SDL_FINGERDOWN, at);
    b.Tick(10);
    EXPECT_FALSE(labelShown(first)) << "not yet: a tap is not a long press";
    b.Tick(30);
    EXPECT_TRUE(labelShown(first));
    b.Finger(SDL_FINGERUP, at);
    b.Tick(30);
    EXPECT_FALSE(labelShown(first));
}

TEST(BattleSceneTest, PausingHoldsTheFightAndResumingLetsItGoOn) {
    Battle b;
    b.Tick(90);
    engine::Transform& boss = b.world.Find("WuKong2")->transform;
    b.Key(SDL_SCANCODE_P);
    ASSERT_NE(b.world.Find("HUD/PausePanel"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const double paused = Time::time();
    const Vec2 bossAt = boss.position();
    const size_t balls = b.Get<game::SpawnerMobile>("HUD/SpawnerMobile").balls().size();
    b.Tick(240);
    EXPECT_EQ(Time::time(), paused);
    EXPECT_EQ(boss.position(), bossAt);
    EXPECT_EQ(b.Get<game::SpawnerMobile>("HUD/SpawnerMobile").balls().size(), balls) << "no batch while paused";

    b.Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(b.world.Find("HUD/PausePanel"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    b.Tick(30);
    EXPECT_GT(Time::time(), paused + 0.4);
}

}  // namespace
}  // namespace battle_test
