// The battle HUD as content builds it (the HUD sandbox scene): the phone layout's touch controls
// reach the swordsman, the ball places reach the queue and through it the moves, the pause panel
// stops the fight and its slider moves the mixer, and the health channel moves the bars.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "game/channels/DataEvent.hpp"
#include "game/combat/Data.hpp"
#include "game/player/Character.hpp"
#include "game/combat/PhysicsCheck.hpp"
#include "game/skillballs/SpawnerMobile.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Time;
using engine::Vec2;
namespace input_events = engine::input_events;

constexpr float kFrame = 1.0f / 60.0f;

struct HudSandbox : ::testing::Test {
    engine::World world;
    engine::Assets& assets = world.GetSubsystem<engine::Assets>();
    engine::InputSystem& input = world.GetSubsystem<engine::InputSystem>();
    game::Character* c = nullptr;

    HudSandbox() {
        std::vector<engine::LoadError> errors;
        EXPECT_TRUE(engine::LoadProjectSettings(assets, "project.json", world.project, errors));
        EXPECT_NE(world.GetSubsystem<engine::SceneManager>().LoadSceneNow("scenes/sandbox_hud.json", engine::LoadSceneMode::Single, errors), nullptr);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        c = world.Find("Player")->GetComponent<game::Character>();
        Tick(30);  // the swordsman lands, the first balls arrive
    }
    ~HudSandbox() override { Time::SetTimeScale(1.0f); }

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    /// The centre of the HUD element at `path`, in window pixels.
    Vec2 Centre(const char* path) {
        engine::GameObject* o = world.Find(std::string("HUD/") + path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<engine::RectTransform>()->ScreenRect().center() : Vec2{};
    }
    void Finger(Uint32 type, Vec2 pixels) {
        const Vec2 screen = input.screenSize();
        input.Inject(input_events::Finger(type, 3, {pixels.x / screen.x, pixels.y / screen.y}));
        world.Tick(kFrame);
    }
    void Tap(Vec2 pixels) {
        Finger(SDL_FINGERDOWN, pixels);
        Finger(SDL_FINGERUP, pixels);
    }
    void Key(SDL_Scancode key) {
        input.Inject(input_events::Key(key, true));
        world.Tick(kFrame);
        input.Inject(input_events::Key(key, false));
        world.Tick(kFrame);
    }
};

TEST_F(HudSandbox, TouchControlsDriveTheSwordsman) {
    ASSERT_TRUE(c->physicsCheck->isGround);
    const float start = c->transform().position().x;
    Finger(SDL_FINGERDOWN, Centre("MobileTouch/RunRight"));
    Tick(20);
    EXPECT_EQ(c->mobileDirection.x, 1.0f);
    EXPECT_TRUE(c->isRunning);
    EXPECT_GT(c->transform().position().x, start + 20);
    Finger(SDL_FINGERUP, Centre("MobileTouch/RunRight"));  // released: the swordsman stops
    EXPECT_EQ(c->mobileDirection.x, 0.0f);
    EXPECT_FALSE(c->isRunning);

    // A tap on the first ball place fires the move of the ball there.
    auto* queue = world.Find("HUD/SpawnerMobile")->GetComponent<game::SpawnerMobile>();
    ASSERT_FALSE(queue->balls().empty());
    const std::string kind = queue->balls().front()->tag;
    std::vector<std::pair<int, int>> moves;
    queue->returnEvent.Add([&](int code, int count) { moves.emplace_back(code, count); });
    Tick(10);
    Tap(Centre("MobileTouch/Slot1"));
    ASSERT_FALSE(moves.empty()) << kind;
    EXPECT_TRUE(c->isAttack || c->isSpell) << kind;
}

TEST_F(HudSandbox, PausePanelStopsTheFightAndItsSliderMovesTheMixer) {
    auto* mixer = assets.Load<engine::AudioMixer>("audio/mixer.json");
    ASSERT_NE(mixer, nullptr);
    Key(SDL_SCANCODE_P);
    engine::GameObject* panel = world.Find("HUD/PausePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    auto* slider = panel->GetComponentInChildren<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);  // the mixer's 0 dB

    // While paused the fight's controls do nothing; the slider follows the finger.
    Tap(Centre("MobileTouch/WalkLeft"));
    EXPECT_EQ(c->mobileDirection.x, 0.0f);
    const engine::Rect track = slider->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    Finger(SDL_FINGERDOWN, track.center());
    Finger(SDL_FINGERMOTION, {track.min.x + track.size.x * 0.25f, track.center().y});
    Finger(SDL_FINGERUP, {track.min.x + track.size.x * 0.25f, track.center().y});
    float level = 0;
    ASSERT_TRUE(mixer->GetFloat("MasterVolume", level));
    EXPECT_NEAR(level, -55.0f, 0.5f);

    // The guide page and back, then Escape resumes the fight.
    Tap(Centre("PausePanel/Box/Guide"));
    EXPECT_TRUE(world.Find("HUD/GuidePanel") != nullptr);
    EXPECT_EQ(world.Find("HUD/PausePanel"), nullptr);  // hidden objects are not found
    Tap(Centre("GuidePanel/Box/Back"));
    ASSERT_NE(world.Find("HUD/PausePanel"), nullptr);
    // The HUD alone has no loader to take it to the menu: Main menu leaves the panel as it is,
    // and Escape still closes it.
    Tap(Centre("PausePanel/Box/MainMenu"));
    ASSERT_NE(world.Find("HUD/PausePanel"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world.Find("HUD/PausePanel"), nullptr);
}

TEST_F(HudSandbox, TheHealthChannelMovesThePlayersBar) {
    auto* health = assets.Load<game::DataEvent>("channels/health.json");
    auto* data = world.Find("Player")->GetComponent<game::Data>();
    data->currentHealth = data->maxHealth / 2;
    health->OnHealthChange(data->Health());
    auto* fill = world.Find("HUD/PlayerBar/Frame/Fill")->GetComponent<engine::Image>();
    auto* bossFill = world.Find("HUD/EnemyBar/Frame/Fill")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(bossFill->fillAmount, 1.0f);
    Tick(60);
    EXPECT_LE(world.Find("HUD/PlayerBar/Frame/Delay")->GetComponent<engine::Image>()->fillAmount, 0.5f);
}

}  // namespace
