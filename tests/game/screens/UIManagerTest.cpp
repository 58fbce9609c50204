// The battle interface: the phone layout, the pause panel, guide page and volume slider in step
// with the mixer, the health bars with their delayed bars, and the two touch permissions.
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/channels/DataEvent.hpp"
#include "game/channels/FloatEventSO.hpp"
#include "game/channels/VoidEvent.hpp"
#include "game/combat/Data.hpp"
#include "game/screens/MasterUIManager.hpp"
#include "game/screens/StatBar.hpp"
#include "game/touch/TouchStatus.hpp"
#include "game/screens/UIManager.hpp"
#include "game/settings/GameSettings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Time;
namespace input_events = engine::input_events;

// The length of one world tick in these tests. The health bar test counts game time in it (12
// ticks make 0.2 s) and uses it as the largest step a delayed bar can take.
constexpr float kFrame = 1.0f / 60.0f;

// A HUD wired by hand, with the volume loop closed as in the game. Opening the pause panel raises
// pause; the audio router answers on syncVolume with the mixer's level in decibels; UIManager
// turns that into a slider value; the slider's callback sends it on through volume, and the router
// writes it back to the mixer. A fault at any step shows up as a wrong slider value or mixer
// level.
struct BattleInterface : ::testing::Test {
    engine::World world;
    game::VoidEvent pause;
    game::DataEvent health;
    // The two carry different units: volume takes the slider's 0 to 1 towards the mixer,
    // syncVolume brings decibels back. The mapping is (dB + 80) / 100, so -30 dB is 0.5 on the
    // slider.
    game::FloatEventSO volume, syncVolume;
    engine::AudioMixer mixer;
    // Borrowed: the world's HostSystem owns the host, so the pointer is good only while the world
    // lives.
    engine::RecordingHost* host = nullptr;
    std::vector<std::string> log;

    // These initialisers call into world, and members are built in the order they are declared, so
    // world has to stay above them.
    GameObject& hud = world.CreateObject("HUD");
    GameObject& pausePanel = world.CreateObject("PausePanel", &hud);
    GameObject& guidePanel = world.CreateObject("GuidePanel", &hud);
    GameObject& gameOverPanel = world.CreateObject("GameOverPanel", &hud);
    GameObject& mobileTouch = world.CreateObject("MobileTouch", &hud);
    GameObject& spawnerMobile = world.CreateObject("SpawnerMobile", &hud);
    GameObject& spawnerWin = world.CreateObject("Spawner", &hud);
    GameObject& skillNum = world.CreateObject("SkillNum", &hud);
    engine::Slider* slider = nullptr;
    // Each fighter has two images: the fill jumps to the new health at once, the delay sinks after
    // it.
    engine::Image *playerFill = nullptr, *playerDelay = nullptr, *enemyFill = nullptr, *enemyDelay = nullptr;
    game::UIManager* ui = nullptr;
    game::TouchStatus* status = nullptr;
    // One entry per slider change, telling whether the pause panel was already active then; the
    // length therefore also counts the changes.
    std::vector<bool> panelShownWhenSliderMoved;

    // The fill amount is not set here; the health bar test counts on it standing at 1 until the
    // first word about that fighter.
    engine::Image& Fill(const char* name, GameObject& bar) {
        auto& image = world.CreateObject(name, &bar).AddComponent<engine::Image>();
        image.type = engine::ImageType::Filled;
        return image;
    }

    BattleInterface() {
        world.GetSubsystem<engine::UISystem>();  // made up front: the slider's event system needs it
        // The listener holds this fixture's address, so the destructor has to take it off again.
        engine::Log::SetListener([this](engine::LogLevel, std::string_view m, const GameObject*) { log.emplace_back(m); });
        host = static_cast<engine::RecordingHost*>(
            &world.GetSubsystem<engine::HostSystem>().SetHost(std::make_unique<engine::RecordingHost>()));
        // Starts at 0 dB, unlike the stored -30 dB set next, so a later reading of -30 proves that
        // the stored setting was applied.
        mixer.Expose("MasterVolume", 0.0f);
        // The router gives the mixer the stored master volume as it wakes.
        game::GameSettings::Of(world).Set(game::setting_keys::kMasterVolume, -30.0f);
        // The HUD stays inactive while components are added, so that they wake only at
        // SetActive(true) below, with their channels, panels and images already assigned. Waking
        // them earlier would have them start on null fields.
        hud.SetActive(false);
        mobileTouch.SetActive(false);
        spawnerMobile.SetActive(false);
        pausePanel.SetActive(false);
        guidePanel.SetActive(false);
        gameOverPanel.SetActive(false);

        slider = &world.CreateObject("Volume", &pausePanel).AddComponent<engine::Slider>();
        // The scene wires the slider to the volume channel, which the audio router hears.
        slider->onValueChanged.Add([this](float v) {
            // Noted before the value is passed on, so the entry describes the panel at the moment
            // the slider moved.
            panelShownWhenSliderMoved.push_back(pausePanel.activeSelf());
            volume.RaisedEvent(v);
        });
        auto& router = hud.AddComponent<game::AudioManager>();
        router.pauseEvent = &pause;
        router.volumeEvent = &volume;
        router.syncVolumeEvent = &syncVolume;
        router.mixer = &mixer;

        GameObject& playerBar = world.CreateObject("PlayerBar", &hud);
        auto& pb = playerBar.AddComponent<game::PlayerStatBar>();
        pb.healthDelayImage = playerDelay = &Fill("Delay", playerBar);
        pb.healthImage = playerFill = &Fill("Fill", playerBar);
        GameObject& enemyBar = world.CreateObject("EnemyBar", &hud);
        auto& eb = enemyBar.AddComponent<game::EnemyStatBar>();
        eb.healthDelayImage = enemyDelay = &Fill("Delay", enemyBar);
        eb.healthImage = enemyFill = &Fill("Fill", enemyBar);

        ui = &hud.AddComponent<game::UIManager>();
        ui->playerStatBar = &pb;
        ui->enemyStatBar = &eb;
        ui->pausePanel = &pausePanel;
        ui->guidePanel = &guidePanel;
        ui->volumeSlider = slider;
        ui->mobileTouch = &mobileTouch;
        ui->spawnerMobile = &spawnerMobile;
        ui->spawnerWin = &spawnerWin;
        ui->skillNumOnWindows = &skillNum;
        ui->pauseEvent = &pause;
        ui->dataEvent = &health;
        ui->syncVolumeEvent = &syncVolume;

        status = &hud.AddComponent<game::TouchStatus>();
        status->uiManager = ui;
        status->pausePanel = &pausePanel;
        status->gameOverPanel = &gameOverPanel;
        status->guidePanel = &guidePanel;
        hud.SetActive(true);
        world.Tick(kFrame);
    }
    // This body runs before the members are destroyed, and log goes before world; with the
    // listener still set, a message logged during the world's teardown would be written to a dead
    // vector. The time scale is global and would leak into the next test.
    ~BattleInterface() override {
        engine::Log::SetListener({});
        Time::SetTimeScale(1.0f);
    }

    // Press and release each get a frame of their own, so a call advances the world by two ticks.
    void Key(SDL_Scancode key) {
        auto& input = world.GetSubsystem<engine::InputSystem>();
        input.Inject(input_events::Key(key, true));
        world.Tick(kFrame);
        input.Inject(input_events::Key(key, false));
        world.Tick(kFrame);
    }
    float MixerLevel() const {
        // 99 is no level these tests expect, so a read that fills in nothing fails the comparison.
        float db = 99.0f;
        mixer.GetFloat("MasterVolume", db);
        return db;
    }
    // The tests expect one such call for each opening of the pause panel and none for closing it.
    int Adverts() const { return host->CountOf("ShowAD_YS"); }
};

// The fixture hides the two touch objects and leaves the other two shown, so all four checks need
// UIManager to have changed something.
TEST_F(BattleInterface, ThePhoneLayoutIsAlwaysApplied) {
    EXPECT_TRUE(mobileTouch.activeSelf());
    EXPECT_TRUE(spawnerMobile.activeSelf());
    EXPECT_FALSE(spawnerWin.activeSelf());
    EXPECT_FALSE(skillNum.activeSelf());
    EXPECT_TRUE(ui->onMobilePhone);
    EXPECT_FALSE(ui->onComputer);
}

TEST_F(BattleInterface, PauseGuideAndVolumeRoundTrip) {
    int pauses = 0;
    // Counts openings only: the total stays at 1 when the panel closes and reaches 2 when it opens
    // again.
    pause.OnEventRaised.Add([&] { ++pauses; });
    Time::SetTimeScale(0.1f);  // paused during a parry's slow motion

    Key(SDL_SCANCODE_P);
    EXPECT_EQ(std::count(log.begin(), log.end(), "暂停"), 1);
    EXPECT_TRUE(pausePanel.activeInHierarchy());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(Adverts(), 1);
    // −30 dB reached the slider through the router's answer, before the panel showed.
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(panelShownWhenSliderMoved, std::vector<bool>{false});
    EXPECT_NEAR(MixerLevel(), -30.0f, 1e-4f);  // the re-sent level is the level that was read

    // The guide takes the pause panel's place, and the game must stay stopped through the swap
    // both ways.
    ui->ViewGuideWhenPause();
    EXPECT_FALSE(pausePanel.activeSelf());
    EXPECT_TRUE(guidePanel.activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ui->TurnOffGuide();
    EXPECT_TRUE(pausePanel.activeSelf());
    EXPECT_FALSE(guidePanel.activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // The player drags the slider; Escape closes the panel without asking for anything.
    slider->SetValue(0.3f);
    // 0.3 * 100 - 80 = -50 dB.
    EXPECT_NEAR(MixerLevel(), -50.0f, 1e-4f);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(pausePanel.activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);  // whatever it was when the panel opened
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(Adverts(), 1);

    // With the panel hidden the guide cannot be reached.
    ui->ViewGuideWhenPause();
    EXPECT_FALSE(guidePanel.activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Reopened, the slider shows the dragged level.
    slider->SetValue(1.0f);
    // Set behind the slider's back, which still stands at 1.0; only a fresh reading on reopening
    // can bring it to (-50 + 80) / 100 = 0.3.
    mixer.SetFloat("MasterVolume", -50.0f);
    // Escape opens the panel as well as closing it.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_NEAR(slider->value(), 0.3f, 1e-6f);
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(Adverts(), 2);
}

// The toggle looks at the pause panel alone. With the guide up that panel is hidden, so the next P
// opens it again, with a second host call, and the P after that closes it and restarts time while
// the guide remains. The touch permissions do count the guide, so battle touches stay off.
TEST_F(BattleInterface, ToggleFromTheGuideLeavesTheGuideShownAndBattleTouchesOff) {
    ui->TogglePausePanel();
    ui->ViewGuideWhenPause();
    world.Tick(kFrame);
    EXPECT_FALSE(status->battleCanTouch);

    Key(SDL_SCANCODE_P);  // the pause panel comes back over the guide page
    EXPECT_TRUE(pausePanel.activeSelf());
    EXPECT_TRUE(guidePanel.activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Adverts(), 2);
    Key(SDL_SCANCODE_P);
    EXPECT_FALSE(pausePanel.activeSelf());
    EXPECT_TRUE(guidePanel.activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(status->battleCanTouch);
    EXPECT_TRUE(status->UICanTouch);
}

TEST_F(BattleInterface, TouchPermissionsFollowThePanels) {
    struct Case {
        bool pause, gameOver, guide, battle;
    };
    // Battle touches are allowed only in the first row, where no panel is shown; one panel is
    // enough to block them.
    const Case cases[] = {
        {false, false, false, true}, {true, false, false, false}, {false, true, false, false},
        {false, false, true, false}, {false, true, true, false},  {true, true, true, false},
    };
    for (const Case& c : cases) {
        pausePanel.SetActive(c.pause);
        gameOverPanel.SetActive(c.gameOver);
        guidePanel.SetActive(c.guide);
        // TouchStatus works out its permissions in its update, so the panels' new state needs a
        // frame to reach them.
        world.Tick(kFrame);
        EXPECT_EQ(status->battleCanTouch, c.battle) << c.pause << c.gameOver << c.guide;
        EXPECT_EQ(status->UICanTouch, !c.battle) << c.pause << c.gameOver << c.guide;
    }
    // A panel under a hidden parent is not shown.
    gameOverPanel.SetActive(false);
    guidePanel.SetActive(false);
    pausePanel.SetActive(true);
    hud.SetActive(false);
    // Called by hand because the component sits on the HUD just hidden and gets no update from a
    // tick. The pause panel's own flag is still on here, so the answer has to come from its state
    // in the hierarchy.
    status->Update();
    EXPECT_TRUE(status->battleCanTouch);
}

TEST_F(BattleInterface, TheLatestTouchStatusIsTheInstanceUntilItGoes) {
    EXPECT_EQ(game::TouchStatus::Of(world), status);
    auto& later = world.CreateObject("Later").AddComponent<game::TouchStatus>();
    EXPECT_EQ(game::TouchStatus::Of(world), &later);
    world.Destroy(later.gameObject());
    world.Tick(kFrame);
    // There is no falling back to the earlier one, though the fixture's status is still alive.
    EXPECT_EQ(game::TouchStatus::Of(world), nullptr);
}

TEST_F(BattleInterface, HealthBarsFollowTheirOwnFighterAndTheDelayedBarsFallOnGameTime) {
    GameObject& player = world.CreateObject("Player");
    player.tag = "Player";
    auto& playerData = player.AddComponent<game::Data>();
    playerData.maxHealth = 200;
    GameObject& boss = world.CreateObject("Boss");
    boss.tag = "Enemy";
    auto& bossData = boss.AddComponent<game::Data>();
    bossData.maxHealth = 500;
    // Left untagged, and later sent at 0 of 10 health, so a bar that wrongly listened to it would
    // visibly empty.
    GameObject& dummy = world.CreateObject("Dummy");
    auto& dummyData = dummy.AddComponent<game::Data>();
    dummyData.maxHealth = 10;

    // 125 of 500 is 0.25; the player's 150 of 200 below is 0.75. Different fractions show up a bar
    // that follows the wrong fighter.
    bossData.currentHealth = 125;
    health.OnHealthChange(bossData.Health());
    EXPECT_FLOAT_EQ(enemyFill->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(playerFill->fillAmount, 1.0f);
    playerData.currentHealth = 150;
    health.OnHealthChange(playerData.Health());
    EXPECT_FLOAT_EQ(playerFill->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(enemyFill->fillAmount, 0.25f);
    dummyData.currentHealth = 0;
    health.OnHealthChange(dummyData.Health());  // tagged neither: no bar moves
    EXPECT_FLOAT_EQ(playerFill->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(enemyFill->fillAmount, 0.25f);

    // One whole bar per second of game time: 0.2 s takes the player's delayed bar to 0.8.
    for (int i = 0; i < 12; ++i) world.Tick(kFrame);
    EXPECT_NEAR(playerDelay->fillAmount, 0.8f, 1e-4f);
    EXPECT_NEAR(enemyDelay->fillAmount, 0.8f, 1e-4f);
    Time::SetTimeScale(0.0f);  // paused: the delayed bars hold
    for (int i = 0; i < 30; ++i) world.Tick(kFrame);
    EXPECT_NEAR(playerDelay->fillAmount, 0.8f, 1e-4f);
    Time::SetTimeScale(1.0f);
    // A full second is ample: the boss's delayed bar has the longer way, from 0.8 to 0.25, or
    // about 33 frames.
    for (int i = 0; i < 60; ++i) world.Tick(kFrame);
    // It stops within one frame's step below the main bar.
    EXPECT_LE(playerDelay->fillAmount, 0.75f);
    // A step is taken while the delayed bar is above the main one and is not clamped, so the last
    // may overshoot by up to 1/60: from just over 0.75 to about 0.733. The extra 1e-4 absorbs
    // rounding.
    EXPECT_GT(playerDelay->fillAmount, 0.75f - kFrame - 1e-4f);
    EXPECT_LE(enemyDelay->fillAmount, 0.25f);

    // A heal raises the main bar; the delayed bar stays where it was.
    const float delayed = playerDelay->fillAmount;
    playerData.currentHealth = 200;
    health.OnHealthChange(playerData.Health());
    // Ten frames would raise or lower a moving bar by about 0.17, so one that wrongly followed the
    // heal would be noticed.
    for (int i = 0; i < 10; ++i) world.Tick(kFrame);
    EXPECT_FLOAT_EQ(playerFill->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(playerDelay->fillAmount, delayed);
}

TEST(MasterUIManager, SettingsPanelAndSliderFollowTheMixerLevel) {
    engine::World world;
    game::FloatEventSO sync;
    auto& menu = world.CreateObject("Menu");
    auto& panel = world.CreateObject("Setting", &menu);
    panel.SetActive(false);
    // Inactive while it is wired, so that the manager wakes with its sync channel already set and
    // can listen to it.
    menu.SetActive(false);
    auto& slider = world.CreateObject("Volume", &menu).AddComponent<engine::Slider>();
    std::vector<float> told;
    slider.onValueChanged.Add([&](float v) { told.push_back(v); });
    auto& m = menu.AddComponent<game::MasterUIManager>();
    m.settingPanel = &panel;
    m.volumeSlider = &slider;
    m.syncVolumeEvent = &sync;
    menu.SetActive(true);

    m.OpenSetting();
    EXPECT_TRUE(panel.activeSelf());
    // The top, the 0 dB point and the bottom of the slider's range, giving 1.0, 0.8 and 0.0.
    for (float db : {20.0f, 0.0f, -80.0f}) sync.RaisedEvent(db);
    EXPECT_EQ(told, (std::vector<float>{1.0f, 0.8f, 0.0f}));
    m.CloseSetting();
    EXPECT_FALSE(panel.activeSelf());
    menu.SetActive(false);  // disabled: it no longer listens
    sync.RaisedEvent(-30.0f);
    // Had it still been listening, -30 dB would have moved the slider to 0.5.
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

}  // namespace
