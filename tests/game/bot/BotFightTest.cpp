// Whole bot fights in the shipped battle scene: the same seed gives the same fight, the report
// says what the trace says (and what the fighters' health says), a fight ends at the first death
// once its animation has played out, and a recorded bot fight replays to the same trace.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputRecording.hpp"
#include "engine/input/InputReplay.hpp"
#include "game/bot/BotFight.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <unistd.h>
#include <sstream>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct FightRun {
    game::FightReport report;
    std::string trace;
};

// One bot fight of the battle scene for at most `seconds` of game time, traced; optionally
// recorded to `recordPath`, or fed the inputs of `replay`.
FightRun Fight(uint64_t seed, double seconds, const std::string& recordPath = "",
          const engine::InputRecording* replay = nullptr, const std::string& scene = "scenes/battle.json",
          const std::string& profile = "") {
    engine::Log::SetConsole(false);
    FightRun run;
    engine::TraceBuffer trace;
    engine::TraceScope scope(&trace);
    {
        game::BotFight fight;
        engine::World world(seed);
        std::vector<engine::LoadError> errors;
        EXPECT_TRUE(engine::LoadProjectSettings(world.GetSubsystem<engine::Assets>(), "project.json", world.project, errors));
        EXPECT_TRUE(fight.Open(world, scene, errors, replay ? replay->bot : profile)) << (errors.empty() ? "" : errors[0].ToString());
        std::unique_ptr<engine::InputRecorder> recorder;
        if (!recordPath.empty()) {
            engine::InputRecording header;
            header.scene = "battle";
            header.autoplay = true;
            header.bot = fight.profile();
            recorder = std::make_unique<engine::InputRecorder>(world, recordPath, header);
        }
        if (replay) world.GetSubsystem<engine::InputReplay>().Play(*replay);
        const long limit = replay ? replay->frames : game::FrameLimit(seconds, kFrame);
        long frames = 0;
        while (frames < limit && (replay || engine::Time::time() + 1e-9 < seconds)) {
            world.Tick(kFrame);
            ++frames;
            if (fight.Over() && !replay) break;
        }
        if (recorder) {
            EXPECT_TRUE(recorder->Finish()) << recorder->error();
        }
        run.report = fight.Finish(frames);
    }
    run.trace = trace.text;
    return run;
}

nlohmann::ordered_json WithoutWallTime(const game::FightReport& report) {
    nlohmann::ordered_json j = report.ToJson();
    j.erase("wall_ms_per_frame");
    return j;
}

long Count(const std::string& trace, const std::string& piece) {
    long n = 0;
    for (size_t at = trace.find(piece); at != std::string::npos; at = trace.find(piece, at + 1)) ++n;
    return n;
}

TEST(BotFight, OneSeedGivesOneFightAndAnotherSeedAnother) {
    const FightRun a = Fight(5, 40.0);
    const FightRun b = Fight(5, 40.0);
    EXPECT_EQ(WithoutWallTime(a.report).dump(), WithoutWallTime(b.report).dump());
    EXPECT_EQ(a.trace, b.trace);
    // The bot really played: it fired from the queue and the boss went through its states.
    EXPECT_FALSE(a.report.player.moves.empty());
    EXPECT_GT(a.report.bossStates.states.at("combo"), 0);
    EXPECT_NE(WithoutWallTime(Fight(6, 40.0).report).dump(), WithoutWallTime(a.report).dump());
}

TEST(BotFight, TheReportAgreesWithTheTraceAndWithTheFightersHealth) {
    const FightRun run = Fight(3, 60.0);
    const game::FightReport& r = run.report;
    // Health lost is the damage the trace's hits carried.
    EXPECT_EQ(r.boss.maxHealth - r.boss.health, static_cast<float>(r.player.damageDealt));
    EXPECT_EQ(r.player.maxHealth - r.player.health, static_cast<float>(r.boss.damageDealt));
    EXPECT_EQ(r.player.damageDealt, r.boss.damageTaken);
    // Every count is one line of the trace.
    std::istringstream lines(run.trace);
    long landed = 0, consumed = 0, states = 0, combos = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        const std::string kind = j["kind"];
        if (kind == "hit" && j["attacker"] == "Player" && j["outcome"] == "damage") ++landed;
        if (kind == "balls.consume" && j["move"] != 0) ++consumed;
        if (kind == "boss.state") ++states;
        if (kind == "combo.start") ++combos;
    }
    long moves = 0, byBalls = 0, entered = 0, started = 0;
    for (const auto& [code, n] : r.player.moves) moves += n;
    for (const auto& [count, n] : r.player.movesByBalls) byBalls += n;
    for (const auto& [state, n] : r.bossStates.states) entered += n;
    for (const auto& [combo, n] : r.bossStates.combos) started += n;
    EXPECT_EQ(r.player.hitsLanded, landed);
    EXPECT_EQ(moves, consumed);
    EXPECT_EQ(byBalls, consumed);
    EXPECT_EQ(entered, states);
    EXPECT_EQ(started, combos);
    EXPECT_EQ(r.boss.freezes, Count(run.trace, "\"kind\":\"freeze\",\"object\":\"WuKong2\""));
    EXPECT_GT(consumed, 0);
}

TEST(BotFight, AFightEndsAtTheFirstDeathOnceItsAnimationHasPlayedOut) {
    const FightRun run = Fight(1, 600.0);
    const game::FightReport& r = run.report;
    ASSERT_NE(r.outcome, game::FightReport::Outcome::Time);
    const game::FighterTally& loser = r.outcome == game::FightReport::Outcome::Player ? r.boss : r.player;
    EXPECT_EQ(loser.health, 0.0f);
    EXPECT_LT(r.gameSeconds, 600.0);
    // The death clip ran to its end: the last state change of the loser was into "death", and
    // the run went on past it.
    const std::string loserName = r.outcome == game::FightReport::Outcome::Player ? "WuKong2" : "Player";
    const std::string death = "\"kind\":\"animator.state\",\"object\":\"" + loserName + "\",\"from\":";
    const size_t last = run.trace.rfind(death);
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(run.trace.find("\"to\":\"death\"", last), std::string::npos);
    const auto at = nlohmann::json::parse(run.trace.substr(run.trace.rfind('{', last),
                                                           run.trace.find('\n', last) - run.trace.rfind('{', last)));
    EXPECT_GT(r.gameSeconds, at["time"].get<double>() + 1.0);
}

TEST(BotFight, FromTheFirstSceneTheBotGoesThroughTheMenuAndFightsFromTheRelease) {
    const FightRun run = Fight(2, 600.0, "", nullptr, "scenes/bootstrap.json");
    const game::FightReport& r = run.report;
    ASSERT_NE(r.outcome, game::FightReport::Outcome::Time);
    // In order: the menu's new game pressed, the battle loaded, the countdown's release, the
    // bot's first move, and at the end the outcome panel.
    const size_t press = run.trace.find("\"kind\":\"bot\",\"state\":\"press\",\"button\":\"NewGame\"");
    const size_t loaded = run.trace.find("\"kind\":\"scene.loaded\",\"scene\":\"scenes/battle.json\"");
    const size_t release = run.trace.find("\"kind\":\"countdown\",\"step\":\"release\"");
    const size_t firstMove = run.trace.find("\"kind\":\"balls.consume\"");
    ASSERT_NE(press, std::string::npos);
    EXPECT_LT(press, loaded);
    EXPECT_LT(loaded, release);
    EXPECT_LT(release, firstMove);
    // The fight ends on the frame the panel shows (records of that frame may follow it).
    const size_t lastLine = run.trace.rfind('{', run.trace.size() - 2);
    const long lastFrame = nlohmann::json::parse(run.trace.substr(lastLine))["frame"];
    const std::string shown = "{\"frame\":" + std::to_string(lastFrame) + ",";
    const size_t panel = run.trace.rfind("\"kind\":\"gameover.panel\"");
    ASSERT_NE(panel, std::string::npos);
    EXPECT_EQ(run.trace.compare(run.trace.rfind('{', panel), shown.size(), shown), 0) << run.trace.substr(lastLine);
    // The fight's time runs from the release to the first death, in real seconds.
    EXPECT_GT(r.fightSeconds, 10.0);
    EXPECT_LT(r.fightSeconds, r.realSeconds - 4.3);
}

TEST(BotFight, ARecordedBotFightReplaysToTheSameTraceWithTheProfileItWasPlayedWith) {
    // A file of this process's own, so parallel test runs never share it.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("riposte_bot_fight_" + std::to_string(getpid()) + ".replay")).string();
    const FightRun recorded = Fight(9, 30.0, path, nullptr, "scenes/battle.json", "skilled");
    engine::InputRecording recording;
    std::string error;
    ASSERT_TRUE(engine::InputRecording::Read(path, recording, error)) << error;
    EXPECT_TRUE(recording.autoplay);
    EXPECT_EQ(recording.bot, "skilled");
    EXPECT_FALSE(recording.events.empty());  // the bot's key presses
    const FightRun replayed = Fight(recording.seed, 30.0, "", &recording);
    EXPECT_EQ(replayed.trace, recorded.trace);
    std::filesystem::remove(path);
}

}  // namespace
