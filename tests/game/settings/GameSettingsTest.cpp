// The player's settings: changed on the settings screen, kept across a restart (a new world on
// the same settings file) and applied as the game starts; a damaged or partly wrong file; the
// shake strength on every camera impulse.
#include "engine/audio/AudioMixer.hpp"
#include "engine/camera/CameraSystem.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/publishing/PublishingFixture.hpp"
#include "game/settings/GameSettings.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using game::GameSettings;
using publishing_test::GameRun;
using publishing_test::LogCapture;
using publishing_test::TempFolder;
namespace keys = game::setting_keys;

void Key(GameRun& run, SDL_Scancode key, int times = 1) {
    auto& input = run.world.GetSubsystem<engine::InputSystem>();
    for (int i = 0; i < times; ++i) {
        input.Inject(engine::input_events::Key(key, true));
        run.Tick();
        input.Inject(engine::input_events::Key(key, false));
        run.Tick();
    }
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Opens a content scene with the persistent scene beside it, as the game's flow has them.
void OpenInFlow(GameRun& run, std::string_view scene) {
    run.Open(scene);
    std::vector<engine::LoadError> errors;
    const engine::SceneEntry* persistent = run.world.project.FindScene("Persistent");
    ASSERT_NE(persistent, nullptr);
    ASSERT_NE(run.world.GetSubsystem<engine::SceneManager>().LoadSceneNow(persistent->path, engine::LoadSceneMode::Additive, errors), nullptr);
}

void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

float MixerLevel(GameRun& run, engine::AudioMixer* game::AudioManager::*group, std::string_view parameter) {
    float db = 99.0f;
    auto* router = run.At("AudioManager").GetComponent<game::AudioManager>();
    (router->*group)->GetFloat(parameter, db);
    return db;
}

TEST(GameSettings, ChangesOnTheScreenSurviveARestartAndApplyAsTheGameStarts) {
    TempFolder folder;
    {
        GameRun run(folder.path);
        GameSettings::Of(run.world).Load();
        OpenInFlow(run, "Menu");
        run.Tick();
        run.Press("Menu", "Buttons/Settings");
        ASSERT_TRUE(run.Shown("Menu", "Settings"));
        // The keyboard starts on the master volume; each step is a tenth of the range.
        Key(run, SDL_SCANCODE_LEFT, 2);      // master −20 dB
        Key(run, SDL_SCANCODE_DOWN);
        Key(run, SDL_SCANCODE_LEFT, 3);      // music −30 dB
        Key(run, SDL_SCANCODE_DOWN, 2);
        Key(run, SDL_SCANCODE_LEFT, 6);      // shake 40 %
        Key(run, SDL_SCANCODE_DOWN);
        Key(run, SDL_SCANCODE_LEFT, 10);     // flashes 0 %
        run.Press("Menu", "Settings/Box/Pages/General/Right/ShowTimer/Switch");  // the timer hidden
        Key(run, SDL_SCANCODE_ESCAPE);       // back: stored at once
        EXPECT_FALSE(run.Shown("Menu", "Settings"));
        EXPECT_EQ(run.world.GetSubsystem<engine::EventSystem>().currentSelectedGameObject(), &run.Part("Menu", "Buttons/Settings"));
    }
    GameRun again(folder.path);
    GameSettings& settings = GameSettings::Of(again.world);
    settings.Load();
    EXPECT_EQ(settings.Get(keys::kMasterVolume), -20.0f);
    EXPECT_EQ(settings.Get(keys::kMusicVolume), -30.0f);
    EXPECT_EQ(settings.Get(keys::kEffectsVolume), 0.0f);
    EXPECT_EQ(settings.Get(keys::kShakeStrength), 40.0f);
    EXPECT_EQ(settings.Get(keys::kFlashStrength), 0.0f);
    EXPECT_FALSE(settings.On(keys::kShowTimer));
    EXPECT_TRUE(settings.On(keys::kDamageNumbers));

    OpenInFlow(again, "Battle");
    again.Tick();
    EXPECT_FLOAT_EQ(MixerLevel(again, &game::AudioManager::mixer, "MasterVolume"), -20.0f);
    EXPECT_FLOAT_EQ(MixerLevel(again, &game::AudioManager::musicGroup, "MusicVolume"), -30.0f);
    EXPECT_FLOAT_EQ(again.world.GetSubsystem<engine::CameraSystem>().impulseScale, 0.4f);
    EXPECT_FALSE(again.Part("HUD", "Timer").activeSelf());
    engine::Time::SetTimeScale(1.0f);
}

// A file written by hand or by an older game: each bad value falls back with one warning (from
// the store or from the settings, never both), the others are kept, and the mended file warns no more.
TEST(GameSettings, BadValuesFallBackOneByOneAndTheGoodOnesAreKept) {
    TempFolder folder;
    WriteText(folder.path / "settings.json", R"({"version": 1,
        "ints": {"shakeStrength": 250, "flashStrength": 30, "fullscreen": 1, "showTimer": 7, "damageNumbers": "off", "Coin": 12},
        "floats": {"masterVolume": -12.5, "touchSize": 75.5, "touchOpacity": 60},
        "strings": {"musicVolume": "loud"}})");
    struct Case {
        std::string_view key;
        float expected;
        bool warned;
    };
    const Case cases[] = {
        {keys::kMasterVolume, -12.5f, false},   // good
        {keys::kFlashStrength, 30.0f, false},   // good
        {keys::kFullscreen, 1.0f, false},       // good
        {keys::kTouchOpacity, 60.0f, false},    // good: a whole number stored as a float
        {keys::kShakeStrength, 100.0f, true},   // out of range
        {keys::kShowTimer, 1.0f, true},         // a switch is 0 or 1
        {keys::kTouchSize, 100.0f, true},       // a percentage is whole
        {keys::kMusicVolume, 0.0f, true},       // not a number
        {keys::kDamageNumbers, 1.0f, true},     // a text among the ints: the store's own warning, no second one
        {keys::kEffectsVolume, 0.0f, true},     // missing
    };
    {
        LogCapture log;
        GameRun run(folder.path);
        GameSettings& settings = GameSettings::Of(run.world);
        settings.Load();
        for (const Case& c : cases) {
            EXPECT_EQ(settings.Get(c.key), c.expected) << c.key;
            const std::string quoted = fmt::format("\"{}\"", c.key);
            int warnings = 0;
            for (const std::string& line : log.lines) warnings += line.find(quoted) != std::string::npos;
            EXPECT_EQ(warnings, c.warned ? 1 : 0) << c.key;
        }
        EXPECT_EQ(run.settings().GetInt("Coin"), 12) << "the game's other values are left alone";
    }
    LogCapture log;
    GameRun again(folder.path);
    GameSettings::Of(again.world).Load();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    for (const Case& c : cases) EXPECT_EQ(GameSettings::Of(again.world).Get(c.key), c.expected) << c.key;
}

TEST(GameSettings, AFileThatIsNoJsonGivesTheDefaultsAndAFirstStartWarnsOfNothing) {
    for (const std::string& text : {std::string("{\"version\": 1, \"ints\": {\"shakeStr"), std::string()}) {
        TempFolder folder;
        if (!text.empty()) WriteText(folder.path / "settings.json", text);
        LogCapture log;
        GameRun run(folder.path);
        GameSettings& settings = GameSettings::Of(run.world);
        settings.Load();
        for (const game::SettingSpec& spec : GameSettings::kSpecs) EXPECT_EQ(settings.Get(spec.key), spec.fallback) << spec.key;
        size_t ours = 0;
        for (const std::string& line : log.lines) ours += line.starts_with("settings:");
        EXPECT_EQ(ours, 0u) << "the store's own warning names a damaged file; the values warn of nothing more";
    }
}

TEST(GameSettings, ADragIsStoredOnceItRestsAndNothingIsStoredBeforeLoad) {
    TempFolder folder;
    GameRun run(folder.path);
    GameSettings& settings = GameSettings::Of(run.world);
    settings.Set(keys::kShakeStrength, 10.0f);
    run.Tick(30);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "settings.json")) << "a headless run keeps the player's file as it is";

    settings.Load();
    for (int p = 20; p <= 60; p += 10) {  // a slider dragged over a few frames
        settings.Set(keys::kShakeStrength, static_cast<float>(p));
        run.Tick();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path / "settings.json"));
    run.Tick(static_cast<int>(GameSettings::kStoreDelay * 60) + 2);  // real time at rest
    EXPECT_NE(ReadText(folder.path / "settings.json").find("\"shakeStrength\": 60"), std::string::npos)
        << ReadText(folder.path / "settings.json");
}

TEST(GameSettings, TheShakeStrengthScalesEveryImpulseAndZeroStartsNone) {
    engine::World world;
    world.CreateScene("Arena");
    auto& source = world.CreateObject("Shaker").AddComponent<engine::ImpulseSource>();
    source.shape = engine::ImpulseShape::Bump;
    source.defaultVelocity = {0.0f, -2.0f};
    source.duration = 1.0f;
    auto& camera = world.GetSubsystem<engine::CameraSystem>();
    for (auto [percent, count, drop] : {std::tuple{100.0f, 1u, 2.0f}, {50.0f, 1u, 1.0f}, {0.0f, 0u, 0.0f}}) {
        GameSettings::Of(world).Set(game::setting_keys::kShakeStrength, percent);
        source.GenerateImpulse();
        EXPECT_EQ(camera.impulseCount(), count) << percent;
        for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60);  // to the bump's top, half-way
        EXPECT_NEAR(camera.ImpulseDisplacement().y, -drop, 0.02f) << percent;
        for (int i = 0; i < 40; ++i) world.Tick(1.0f / 60);  // and over
    }
}

}  // namespace
