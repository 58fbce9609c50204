// The window's fights, played on a headless picture with real-looking frame lengths: each battle
// is recorded as it is played and replays to the same fight; the replay viewer seeks and plays
// to the same state; "take over here" records a fight that starts with the replayed part.
#include "app/GameWindow.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/ReplayViewer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/bot/BotFight.hpp"
#include "game/combat/Data.hpp"
#include "DamagedContent.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;
namespace ev = engine::input_events;

constexpr int kWidth = 640, kHeight = 360;

// A window frame's real length: 7 to 25 ms, never the same twice in a row.
double FrameLength(long f) { return 0.007 + 0.0045 * static_cast<double>((f * 7) % 5) + 0.0001 * static_cast<double>(f % 3); }

// The player's inputs by frame, from every kind of device: keys (walk, skills, evade), the mouse
// on the touch areas, a finger, a pad's button and stick.
std::multimap<long, SDL_Event> Script(long from) {
    std::multimap<long, SDL_Event> s;
    auto at = [&](long f, SDL_Event e) { s.emplace(from + f, e); };
    at(0, ev::Key(SDL_SCANCODE_D, true));
    at(150, ev::Key(SDL_SCANCODE_D, false));
    for (long f = 50; f < 700; f += 37) {
        const SDL_Scancode skill = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (f / 37) % 4);
        at(f, ev::Key(skill, true));
        at(f + 2, ev::Key(skill, false));
    }
    at(90, ev::Key(SDL_SCANCODE_SPACE, true));
    at(92, ev::Key(SDL_SCANCODE_SPACE, false));
    at(120, ev::MouseMotion({80, 300}));
    at(121, ev::MouseButton(SDL_BUTTON_LEFT, true, {80, 300}));
    at(160, ev::MouseButton(SDL_BUTTON_LEFT, false, {80, 300}));
    at(200, ev::Finger(SDL_FINGERDOWN, 4, {0.12f, 0.85f}));
    at(230, ev::Finger(SDL_FINGERUP, 4, {0.12f, 0.85f}));
    at(250, ev::GamepadAdded(3));
    at(260, ev::GamepadButton(3, SDL_CONTROLLER_BUTTON_A, true));
    at(262, ev::GamepadButton(3, SDL_CONTROLLER_BUTTON_A, false));
    at(280, ev::GamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    at(320, ev::GamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
    return s;
}

// Where the fighters stand, their health, the game clock: enough to tell two fights apart.
std::string StateOf(engine::World& world) {
    std::string out = fmt::format("t={:.6f} frame={}", engine::Time::time(), engine::Time::frameCount());
    world.ForEachObject([&](engine::GameObject& o) {
        if (auto* data = o.GetComponent<game::Data>())
            out += fmt::format(" | {} ({:.5f}, {:.5f}) hp {}", o.name, o.transform.position().x, o.transform.position().y,
                               data->currentHealth);
    });
    return out;
}

// Trace lines without the window's own records (which a replay of the fight has no reason to write)
// and without log lines, which tell of the machine (a pad the window could not open) as well as
// of the fight.
std::string FightTrace(const std::string& trace) {
    std::string out;
    size_t at = 0;
    while (at < trace.size()) {
        size_t end = trace.find('\n', at);
        if (end == std::string::npos) end = trace.size();
        const std::string_view line(trace.data() + at, end - at);
        const bool windowOwn = line.find("\"kind\":\"replay.") != std::string_view::npos ||
                               line.find("\"kind\":\"log\"") != std::string_view::npos;
        if (!windowOwn) out.append(line).push_back('\n');
        at = end + 1;
    }
    return out;
}

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // One folder per process too: test runs of several checkouts share the machine's /tmp.
        user_ = fs::path(::testing::TempDir()) /
                fmt::format("window-{}-{}", ::testing::UnitTest::GetInstance()->current_test_info()->name(), ::getpid());
        fs::remove_all(user_);
        setup_.opener.content = RIPOSTE_SOURCE_CONTENT;
        setup_.opener.desktopHost = true;
        setup_.opener.playerSettings = true;
        setup_.opener.userFolder = user_;
        device_ = engine::RenderDevice::CreateHeadless(kWidth, kHeight);
    }
    void TearDown() override {
        engine::Log::SetConsole(true);
        std::error_code ec;
        fs::remove_all(user_, ec);
    }

    std::unique_ptr<engine::World> Open(uint64_t seed, const char* scene) {
        std::vector<engine::LoadError> errors;
        auto world = setup_.opener.Open(seed, scene, errors);
        EXPECT_TRUE(world) << (errors.empty() ? "" : errors.front().ToString());
        return world;
    }
    // Runs `frames` window frames, feeding `script` (by the window's frame count) to the live world.
    static void Play(app::GameWindow& window, long frames, const std::multimap<long, SDL_Event>& script, long& frame) {
        for (long end = frame + frames; frame < end; ++frame) {
            auto [from, to] = script.equal_range(frame);
            for (auto it = from; it != to; ++it) window.world()->GetSubsystem<engine::InputSystem>().Inject(it->second);
            window.Frame(FrameLength(frame));
        }
    }
    // The recorded fight played again without a window, as `riposte --headless --replay` does.
    std::string Replay(const engine::InputRecording& recording, std::string* state = nullptr) {
        engine::TraceBuffer trace;
        engine::TraceScope scope(&trace);
        app::WorldOpener opener = setup_.opener;
        opener.playerSettings = false;
        opener.settings = recording.settings;
        std::vector<engine::LoadError> errors;
        auto world = opener.Make(recording.seed, errors);
        EXPECT_TRUE(world && app::WorldOpener::PlaceScene(*world, app::WorldOpener::ScenePath(world->project, recording.scene), errors));
        app::HeadlessRun run;
        run.replay = &recording;
        EXPECT_EQ(app::RunHeadless(*world, run).frames, recording.frames);
        if (state) *state = StateOf(*world);
        return trace.text;
    }
    // The first `frames` frames of a battle (into the countdown), recorded headless into `file`.
    void RecordBattle(const fs::path& file, long frames) {
        fs::create_directories(file.parent_path());
        std::unique_ptr<engine::World> world = Open(4, "scenes/battle.json");
        ASSERT_TRUE(world);
        app::HeadlessRun run;
        run.maxFrames = frames;
        run.scene = "Battle";
        run.recordPath = file.string();
        ASSERT_EQ(app::RunHeadless(*world, run).frames, frames);
    }
    std::vector<engine::LoadError> errors_;
    static engine::InputRecording Read(const std::string& path) {
        engine::InputRecording recording;
        std::string error;
        EXPECT_TRUE(engine::InputRecording::Read(path, recording, error)) << error;
        return recording;
    }

    fs::path user_;
    app::GameWindow::Setup setup_;
    std::unique_ptr<engine::RenderDevice> device_;
};

TEST_F(GameWindowTest, AWindowFightOfVaryingFramesReplaysToTheSameTrace) {
    engine::TraceBuffer live;
    std::string recorded;
    long frames = 0;
    {
        engine::TraceScope scope(&live);
        app::GameWindow window(Open(21, "scenes/battle.json"), setup_);
        ASSERT_TRUE(window.Start(*device_));
        ASSERT_FALSE(window.lastRecording().empty());
        Play(window, 700, Script(300), frames);  // the countdown holds the fight for 4.3 s
        recorded = window.lastRecording();
        window.Stop();
    }
    ASSERT_NE(live.text.find("\"kind\":\"hit\""), std::string::npos) << "the script fights";
    const engine::InputRecording recording = Read(recorded);
    EXPECT_EQ(recording.frames, frames);
    EXPECT_FALSE(recording.cutShort);
    EXPECT_EQ(recording.host, "desktop");
    EXPECT_EQ(recording.screenWidth, kWidth);
    ASSERT_EQ(recording.frameLengths.size(), static_cast<size_t>(frames));
    for (long f = 0; f < frames; ++f) ASSERT_EQ(recording.FrameSeconds(f), static_cast<float>(FrameLength(f))) << f;
    const auto script = Script(300);
    EXPECT_EQ(recording.events.size(), static_cast<size_t>(std::distance(script.begin(), script.lower_bound(frames))));
    EXPECT_EQ(FightTrace(Replay(recording)), FightTrace(live.text));
}

// From the menu, new game hands the battle to a world of its own, recorded from its first frame;
// the replays folder keeps the newest 20.
TEST_F(GameWindowTest, NewGameOpensTheBattleInAWorldOfItsOwnAndRecordsIt) {
    const app::ReplayFiles files(user_);
    fs::create_directories(files.folder());
    for (int i = 0; i < 25; ++i) std::ofstream(files.folder() / fmt::format("fight-20000101-000000-{:03}.replay", i)) << "old";
    app::GameWindow window(Open(5, "scenes/menu.json"), setup_);
    ASSERT_TRUE(window.Start(*device_));
    EXPECT_TRUE(window.lastRecording().empty()) << "the menu is not recorded";
    const engine::World* menu = window.world();
    long frame = 0;
    Play(window, 30, {{5, ev::Key(SDL_SCANCODE_RETURN, true)}, {6, ev::Key(SDL_SCANCODE_RETURN, false)}}, frame);
    Play(window, 120, {}, frame);  // the loader's fade of half a second
    ASSERT_NE(window.world(), menu);
    ASSERT_FALSE(window.lastRecording().empty());
    EXPECT_EQ(files.List().size(), app::ReplayFiles::kKept);
    EXPECT_EQ(files.List().front(), window.lastRecording());
    Play(window, 500, Script(frame + 300), frame);
    const std::string live = StateOf(*window.world());
    const std::string path = window.lastRecording();
    window.Stop();
    const engine::InputRecording recording = Read(path);
    EXPECT_EQ(recording.scene, "Battle");
    std::string replayed;
    Replay(recording, &replayed);
    EXPECT_EQ(replayed, live);
}

// New game on content whose battle cannot be built: the window stays open and comes back to a
// menu of its own, where the notice tells the player and new game is selected again; nothing is
// recorded.
TEST_F(GameWindowTest, ABattleThatCannotBeOpenedLeadsBackToTheMenuWithANotice) {
    test_content::DamagedContent damaged;
    setup_.opener.content = damaged.root.string();
    app::GameWindow window(Open(5, "scenes/menu.json"), setup_);
    ASSERT_TRUE(window.Start(*device_));
    const engine::World* menu = window.world();
    long frame = 0;
    Play(window, 30, {{5, ev::Key(SDL_SCANCODE_RETURN, true)}, {6, ev::Key(SDL_SCANCODE_RETURN, false)}}, frame);
    Play(window, 120, {}, frame);  // the loader's fade of half a second
    ASSERT_TRUE(window.running());
    ASSERT_TRUE(window.world());
    EXPECT_NE(window.world(), menu);
    EXPECT_NE(window.world()->Find("Menu"), nullptr);
    EXPECT_NE(window.world()->Find("RefusedNotice"), nullptr);
    EXPECT_EQ(window.world()->GetSubsystem<engine::EventSystem>().currentSelectedGameObject(), window.world()->Find("Menu/Buttons/NewGame"));
    EXPECT_TRUE(window.lastRecording().empty());
    window.Stop();
}

// The viewer opens on the picture the player saw first, after the fight's first frame: the
// outcome titles, the victory banner and the countdown's last image are not all up at once as
// the scene writes them before its first frame, and going back to the start shows the same.
TEST_F(GameWindowTest, TheViewerOpensOnTheFightsFirstPictureAndGoesBackToIt) {
    const fs::path file = user_ / "short.replay";
    RecordBattle(file, 60);
    app::ReplayViewer viewer(setup_.opener);
    ASSERT_TRUE(viewer.Open(file.string())) << viewer.error();
    auto shown = [&](const char* object) {
        const engine::GameObject* o = viewer.world()->Find(object);
        return o && o->activeInHierarchy() && o->GetComponent<engine::Text>()->enabled();
    };
    for (const char* when : {"opened", "back at the start"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(viewer.frame(), 1);
        for (const char* object : {"Outcome/DefeatTitle", "Outcome/Banner/De", "Outcome/Banner/Sheng", "Countdown/Fight"})
            EXPECT_FALSE(shown(object)) << object;
        viewer.Seek(30);
        viewer.Seek(0);
    }
}

// Every control of the viewer lies inside the window, however narrow (a phone's browser has no
// T key to take over): a click along the row of buttons finds the fastest speed and take over.
TEST_F(GameWindowTest, TheViewersControlsFitANarrowWindow) {
    const fs::path file = user_ / "short.replay";
    RecordBattle(file, 60);
    for (const auto& [width, height] : {std::pair{640, 360}, std::pair{900, 700}, std::pair{1280, 720}}) {
        SCOPED_TRACE(width);
        app::ReplayViewer viewer(setup_.opener);
        ASSERT_TRUE(viewer.Open(file.string())) << viewer.error();
        bool fastest = false, takeOver = false;
        for (int x = 0; x < width; x += 3) {
            SDL_Event click = ev::MouseButton(SDL_BUTTON_LEFT, true, {static_cast<float>(x), static_cast<float>(height - 41)});
            viewer.HandleEvent(click, width, height);
            fastest = fastest || viewer.speed() == app::ReplayViewer::kSpeeds.back();
            takeOver = takeOver || viewer.TakeRequest() == app::ReplayViewer::Request::TakeOver;
        }
        EXPECT_TRUE(fastest);
        EXPECT_TRUE(takeOver);
    }
}

// A bot's fight recorded headless from the start (riposte --headless --autoplay --record) plays
// in the viewer with its bot, to the state the run ended in; it is watched, not taken over.
TEST_F(GameWindowTest, TheViewerPlaysABotsFightWithItsBot) {
    const fs::path file = user_ / "bot.replay";
    fs::create_directories(user_);
    std::string ended;
    {
        std::unique_ptr<engine::World> world = setup_.opener.Make(6, errors_);
        ASSERT_TRUE(world);
        game::BotFight fight;
        ASSERT_TRUE(fight.Open(*world, world->project.SceneAt(0)->path, errors_, "expert")) << errors_.size();
        ASSERT_TRUE(app::WorldOpener::AddPersistentScene(*world, errors_));
        app::HeadlessRun run;
        run.gameSeconds = 15;  // through the menu into the fight
        run.autoplay = true;
        run.bot = fight.profile();
        run.recordPath = file.string();
        ASSERT_GT(app::RunHeadless(*world, run).frames, 0);
        ended = StateOf(*world);
        ASSERT_NE(ended.find("WuKong2"), std::string::npos) << ended;
    }
    app::ReplayViewer viewer(setup_.opener);
    ASSERT_TRUE(viewer.Open(file.string())) << viewer.error();
    viewer.Seek(viewer.frames());
    EXPECT_EQ(StateOf(*viewer.world()), ended);
    SDL_Event t = ev::Key(SDL_SCANCODE_T, true);
    viewer.HandleEvent(t, kWidth, kHeight);
    EXPECT_EQ(viewer.TakeRequest(), app::ReplayViewer::Request::None);
}

// A fight whose recording a crash cut short (the end record gone, the last line half written)
// opens in the viewer with one warning line saying where it ends, and plays up to there.
TEST_F(GameWindowTest, AReplayCutShortOpensWithOneWarningSayingWhereItEnds) {
    const fs::path file = user_ / "cut.replay";
    RecordBattle(file, 60);
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    text.resize(text.rfind("{\"end\""));
    text.resize(text.size() - 4);  // into the record of the last frame
    std::ofstream(file, std::ios::trunc) << text;
    std::vector<std::string> warnings;
    engine::Log::SetListener([&](engine::LogLevel level, std::string_view line, const engine::GameObject*) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    app::ReplayViewer viewer(setup_.opener);
    const bool opened = viewer.Open(file.string());
    engine::Log::SetListener({});
    ASSERT_TRUE(opened) << viewer.error();
    EXPECT_EQ(viewer.frames(), 59);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind(file.string() + ": ends early: its run was cut short after 59 frames (", 0), 0u) << warnings[0];
}

TEST_F(GameWindowTest, TheViewerSeeksAndPlaysToTheSameStateAndTakingOverRecordsTheRest) {
    std::string recorded;
    {
        app::GameWindow window(Open(9, "scenes/battle.json"), setup_);
        ASSERT_TRUE(window.Start(*device_));
        long frame = 0;
        Play(window, 700, Script(300), frame);
        recorded = window.lastRecording();
        window.Stop();
    }
    const engine::InputRecording original = Read(recorded);

    // Seeking (forward, then back) gives what playing frame by frame gives.
    app::ReplayViewer viewer(setup_.opener);
    ASSERT_TRUE(viewer.Open(recorded)) << viewer.error();
    ASSERT_FALSE(viewer.moments().empty());
    for (const auto& m : viewer.moments()) EXPECT_LT(m.frame, viewer.frames());
    viewer.Seek(650);
    viewer.Seek(500);
    const std::string sought = StateOf(*viewer.world());
    viewer.Seek(0);
    while (viewer.frame() < 480) viewer.Step(1);
    viewer.SetSpeed(4);  // 4×: the last 20 frames in real time a quarter as long
    viewer.Play();
    double owed = 0;
    for (long f = 480; f < 500; ++f) owed += original.FrameSeconds(f);
    viewer.Advance(owed / 4 + 1e-6);
    ASSERT_EQ(viewer.frame(), 500);
    EXPECT_EQ(StateOf(*viewer.world()), sought);
    viewer.Advance(1e9);  // plays on (a few frames a call) and stops at the end
    while (viewer.playing()) viewer.Advance(1.0);
    EXPECT_EQ(viewer.frame(), viewer.frames());

    // Take over at frame 400: the new recording starts with the replay's first 400 frames.
    setup_.replay = recorded;
    app::GameWindow window(nullptr, setup_);
    ASSERT_TRUE(window.Start(*device_));
    ASSERT_TRUE(window.viewer());
    window.viewer()->Seek(400);
    SDL_Event t = ev::Key(SDL_SCANCODE_T, true);
    window.viewer()->HandleEvent(t, kWidth, kHeight);
    window.Frame(0.016);
    ASSERT_FALSE(window.viewer());
    ASSERT_TRUE(window.world());
    ASSERT_NE(window.lastRecording(), recorded);
    long frame = 400;
    Play(window, 200, {{450, ev::Key(SDL_SCANCODE_A, true)}, {470, ev::Key(SDL_SCANCODE_A, false)}, {480, ev::Key(SDL_SCANCODE_2, true)}}, frame);
    const std::string live = StateOf(*window.world());
    const std::string takenOver = window.lastRecording();
    window.Stop();
    const engine::InputRecording recording = Read(takenOver);
    EXPECT_EQ(recording.seed, original.seed);
    EXPECT_EQ(recording.frames, 400 + 200);
    EXPECT_EQ(std::vector<float>(recording.frameLengths.begin(), recording.frameLengths.begin() + 400),
              std::vector<float>(original.frameLengths.begin(), original.frameLengths.begin() + 400));
    size_t before = 0;
    while (before < original.events.size() && original.events[before].frame < 400) ++before;
    ASSERT_GE(recording.events.size(), before);
    for (size_t i = 0; i < before; ++i)
        EXPECT_EQ(engine::InputRecording::EventLine(recording.events[i].frame, recording.events[i].event),
                  engine::InputRecording::EventLine(original.events[i].frame, original.events[i].event));
    std::string replayed;
    Replay(recording, &replayed);
    EXPECT_EQ(replayed, live);
}

}  // namespace
