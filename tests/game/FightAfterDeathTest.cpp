// The battle goes on being played after a fighter has died and its object has gone: the recorded
// cases that once reached the freed fighter, and a script that keeps pressing every control
// (touch areas, ball places, buttons, keys, pause) through both deaths. Nothing may reach freed
// memory (the sanitizers watch), the dead fighter's connections end, and the log stays quiet.
#include "BattleArena.hpp"

#include "engine/input/InputRecording.hpp"
#include "engine/input/InputReplay.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using battle_arena::Arena;
using battle_arena::kKeys;
using engine::Vec2;

fs::path Fixture(const char* name) { return fs::path(RIPOSTE_TEST_FIXTURES) / "replays" / name; }

// A copy of the shipped content with the battle as the recorded cases knew it: no countdown
// at the start, no victory banner slowing the boss's fall and the swordsman's health of then
// (120), so their inputs meet the moments they were recorded at. `weakBoss`: the boss falls to
// one blow.
fs::path RecordedContent(bool weakBoss) {
    // One folder per process: test runs of other checkouts may be copying theirs at the same time.
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ((weakBoss ? "riposte-recorded-weak-boss-" : "riposte-recorded-") + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::World world;
    fs::copy(world.GetSubsystem<engine::Assets>().contentRoot(), dir, fs::copy_options::recursive);
    auto edit = [&](const fs::path& file, auto change) {
        std::ifstream in(dir / file);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, true, true);
        change(j);
        std::ofstream(dir / file) << j.dump(1);
    };
    edit("scenes/battle.json", [](nlohmann::json& scene) {
        auto& objects = scene["objects"];
        for (auto it = objects.begin(); it != objects.end();) it = (*it)["name"] == "Countdown" ? objects.erase(it) : it + 1;
        for (auto& o : objects) {
            if (o["name"] != "WuKong2") continue;
            auto& onDie = o["components"]["Data"]["OnDie"];
            for (auto it = onDie.begin(); it != onDie.end();) it = (*it)["operation"] == "SetupBattlewinFont" ? onDie.erase(it) : it + 1;
        }
    });
    edit("templates/player.json", [](nlohmann::json& player) {
        player["components"]["Data"]["maxHealth"] = 120;
        player["components"]["Data"]["currentHealth"] = 120;
    });
    if (weakBoss)
        edit("templates/boss.json", [](nlohmann::json& boss) {
            boss["components"]["Data"]["maxHealth"] = 1;
            boss["components"]["Data"]["currentHealth"] = 1;
        });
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
    const fs::path recorded = RecordedContent(false), weak = RecordedContent(true);
    for (const Case& c : {Case{"tap-after-death.replay", "Player", false}, Case{"touch-after-player-death.replay", "Player", false},
                          Case{"skill-after-boss-death.replay", "WuKong2", true}}) {
        SCOPED_TRACE(c.file);
        engine::InputRecording recording;
        std::string error;
        ASSERT_TRUE(engine::InputRecording::Read(Fixture(c.file).string(), recording, error)) << error;
        Arena arena(recording.seed, c.weakBoss ? weak : recorded, recording.scene);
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
    fs::remove_all(recorded);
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
            arena.Resume();  // the round ends unpaused, so the fight goes on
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
