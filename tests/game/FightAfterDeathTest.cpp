// The battle goes on being played after a fighter has died and its object has gone: the recorded
// cases that once reached the freed fighter, and a script that keeps pressing every control
// (touch areas, ball places, buttons, keys, pause) through both deaths. Nothing may reach freed
// memory (the sanitizers watch), the dead fighter's connections end, and the log stays quiet.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputEvents.hpp"
#include "engine/input/InputRecording.hpp"
#include "engine/input/InputReplay.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/player/Character.hpp"
#include "game/touch/TouchArea.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace ev = engine::input_events;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

// The shipped battle in a headless world, played through the same input path as real devices.
struct Arena {
    engine::World world;
    engine::InputSystem& input = world.GetSubsystem<engine::InputSystem>();
    long frames = 0;
    long logLines = 0;

    explicit Arena(uint64_t seed, const fs::path& content = {}, std::string scene = "Battle") : world(seed) {
        engine::Log::SetConsole(false);
        engine::Log::SetListener([this](engine::LogLevel, std::string_view, const engine::GameObject*) { ++logLines; });
        auto& assets = world.GetSubsystem<engine::Assets>();
        if (!content.empty()) assets.SetContentRoot(content);
        std::vector<engine::LoadError> errors;
        EXPECT_TRUE(engine::LoadProjectSettings(assets, "project.json", world.project, errors));
        std::string path = "scenes/battle.json";
        auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
        for (const engine::SceneEntry& s : world.project.scenes)
            if (std::equal(s.name.begin(), s.name.end(), scene.begin(), scene.end(), same)) path = s.path;
        EXPECT_NE(world.GetSubsystem<engine::SceneManager>().LoadSceneNow(path, engine::LoadSceneMode::Single, errors), nullptr);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
    }
    ~Arena() {
        engine::Log::SetListener({});
        engine::Time::SetTimeScale(1.0f);
    }

    void Tick(long n = 1, float seconds = kFrame) {
        for (long i = 0; i < n; ++i, ++frames) world.Tick(seconds);
    }
    void Tap(Vec2 pixels) {
        const Vec2 screen = input.screenSize();
        const Vec2 at{pixels.x / screen.x, pixels.y / screen.y};
        input.Inject(ev::Finger(SDL_FINGERDOWN, 1, at));
        Tick();
        input.Inject(ev::Finger(SDL_FINGERUP, 1, at));
        Tick();
    }
    void Press(SDL_Scancode key) {
        input.Inject(ev::Key(key, true));
        Tick();
        input.Inject(ev::Key(key, false));
        Tick();
    }
    /// Window pixels of every control on screen now: touch areas (the ball places among them)
    /// and buttons.
    std::vector<Vec2> Controls() const {
        std::vector<Vec2> at;
        auto centre = [&](engine::Component* c) {
            if (auto* rect = c->gameObject().GetComponent<engine::RectTransform>()) at.push_back(rect->ScreenRect().center());
        };
        for (auto* area : world.FindObjectsOfType<game::TouchArea>()) centre(area);
        for (auto* button : world.FindObjectsOfType<engine::Selectable>()) centre(button);
        return at;
    }
    /// Puts a fighter into the zone beyond the left wall, where the arena's rule kills it.
    void Banish(const char* fighter) {
        engine::GameObject* f = world.Find(fighter);
        ASSERT_NE(f, nullptr) << fighter;
        f->transform.SetPosition(world.Find("Arena/OutsideLeft")->transform.position());
    }
    bool Alive(const char* fighter) const { return world.Find(fighter) != nullptr; }
};

// Every key the game reads: the skill keys, movement, jump, evade, dash, flower, parry, pause.
const SDL_Scancode kKeys[] = {
    SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6,
    SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_A, SDL_SCANCODE_D,
    SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_J, SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT,
    SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN,
    SDL_SCANCODE_P, SDL_SCANCODE_ESCAPE};

fs::path Fixture(const char* name) { return fs::path(RIPOSTE_TEST_FIXTURES) / "replays" / name; }

// A copy of the shipped content whose boss falls to one blow.
fs::path WeakBossContent() {
    const fs::path dir = fs::path(::testing::TempDir()) / "riposte-weak-boss";
    fs::remove_all(dir);
    engine::World world;
    fs::copy(world.GetSubsystem<engine::Assets>().contentRoot(), dir, fs::copy_options::recursive);
    const fs::path boss = dir / "templates" / "boss.json";
    std::ifstream in(boss);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, true, true);
    j["components"]["Data"]["maxHealth"] = 1;
    j["components"]["Data"]["currentHealth"] = 1;
    std::ofstream(boss) << j.dump(1);
    return dir;
}

}  // namespace

// The recorded cases: a touch or a tap after the player's death, skill keys after the boss's.
TEST(FightAfterDeath, TheRecordedCasesPlayToTheirEnd) {
    struct Case {
        const char* file;
        const char* fallen;
        bool weakBoss;
    };
    const fs::path weak = WeakBossContent();
    for (const Case& c : {Case{"tap-after-death.replay", "Player", false}, Case{"touch-after-player-death.replay", "Player", false},
                          Case{"skill-after-boss-death.replay", "WuKong2", true}}) {
        SCOPED_TRACE(c.file);
        engine::InputRecording recording;
        std::string error;
        ASSERT_TRUE(engine::InputRecording::Read(Fixture(c.file).string(), recording, error)) << error;
        Arena arena(recording.seed, c.weakBoss ? weak : fs::path{}, recording.scene);
        arena.world.GetSubsystem<engine::InputReplay>().Play(recording);
        // The recording's own inputs come after the death: find the frame the fighter went.
        long goneAt = -1;
        for (long f = 0; f < recording.frames; ++f) {
            arena.Tick(1, recording.frameSeconds);
            if (goneAt < 0 && !arena.Alive(c.fallen)) goneAt = f;
        }
        EXPECT_EQ(arena.frames, recording.frames);
        ASSERT_GE(goneAt, 0) << c.fallen << " never fell";
        EXPECT_LT(goneAt, recording.events.back().frame) << "the last input comes after the fall";
        EXPECT_LT(arena.logLines, 20);
    }
    fs::remove_all(weak);
}

// Presses every control in turn, round after round, while first one fighter and then the other
// is put beyond the wall; after each death every control is pressed a few rounds more.
TEST(FightAfterDeath, EveryControlKeepsBeingPressedThroughBothDeaths) {
    for (const char* first : {"Player", "WuKong2"}) {
        SCOPED_TRACE(first);
        const char* second = std::string(first) == "Player" ? "WuKong2" : "Player";
        Arena arena(3);
        auto round = [&] {
            for (Vec2 at : arena.Controls()) arena.Tap(at);
            for (SDL_Scancode key : kKeys) arena.Press(key);
            // Leave the round unpaused (the guide page first), so the fight goes on.
            for (int i = 0; i < 3 && engine::Time::timeScale() == 0.0f; ++i) {
                if (engine::GameObject* back = arena.world.Find("HUD/GuidePanel/Box/Back")) {
                    arena.Tap(back->GetComponent<engine::RectTransform>()->ScreenRect().center());
                }
                if (engine::Time::timeScale() == 0.0f) arena.Press(SDL_SCANCODE_ESCAPE);
            }
        };
        arena.Tick(300);  // past the countdown
        round();
        const size_t wiredToPlayer = arena.world.Find("HUD/MobileTouch/Jump")->GetComponent<game::TouchArea>()->touchEvent.Count();
        EXPECT_EQ(wiredToPlayer, 1u);

        long quietFrom = 0, quietLines = 0, quietTaps = 0;
        for (const char* fighter : {first, second}) {
            arena.Banish(fighter);
            for (int i = 0; i < 40 && arena.Alive(fighter); ++i) arena.Tick(30);
            ASSERT_FALSE(arena.Alive(fighter)) << fighter << " is still there";
            const long before = arena.logLines;
            quietFrom = arena.frames;
            size_t taps = 0;
            for (int r = 0; r < 3; ++r) {
                taps += arena.Controls().size();
                round();
            }
            quietLines += arena.logLines - before;
            quietTaps += static_cast<long>(taps);
        }
        // With the player gone, the touch areas call nothing; at most their own lines are logged
        // (two per tap that lands and one per lift), never a line a frame.
        for (auto* area : arena.world.FindObjectsOfType<game::TouchArea>()) {
            EXPECT_EQ(area->touchEvent.Count() + area->canceltouchEvent.Count() + area->performEvent.Count(), 0u)
                << area->gameObject().name;
        }
        EXPECT_LE(quietLines, 3 * quietTaps + 20) << "over " << arena.frames - quietFrom << " frames";
    }
}
