// The fight report counts what the trace says happened, and passes every record on.
#include "engine/core/Trace.hpp"
#include "game/bot/FightReport.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stands downstream of the report and keeps each record with a newline after it, so the forwarded
// text can be compared byte for byte.
struct Tee : engine::TraceSink {
    std::string text;
    void Write(std::string_view record) override { (text += record) += '\n'; }
};

// Pastes one trace line together. `fields` goes in straight after the kind, so it must bring its
// own leading comma. Frame and time stay fixed at 1 and 0.5 while `real` varies, so durations
// measured in the tests can come only from the real clock.
std::string Record(double real, const std::string& kind, const std::string& fields) {
    return "{\"frame\":1,\"time\":0.5,\"real\":" + std::to_string(real) + ",\"kind\":\"" + kind + "\"" + fields + "}";
}

// Feeds a short scripted fight through the report, then checks three things: the records came out
// unchanged and in order, the tallies match, and the JSON form carries the same numbers.
TEST(FightReport, CountsHitsMovesStatesAndSlowMotionFromTheRecords) {
    Tee next;
    game::FightReport report(&next);
    const std::string lines[] = {
        Record(0.0, "boss.state", R"(,"object":"Boss","from":"none","to":"idle")"),
        Record(0.1, "boss.state", R"(,"object":"Boss","from":"idle","to":"combo")"),
        Record(0.1, "combo.start", R"(,"object":"Boss","combo":7)"),
        Record(0.2, "balls.consume", R"(,"object":"Queue","count":3,"ball":"slash","move":1)"),
        Record(0.3, "hit", R"(,"attacker":"Player","target":"Boss","outcome":"damage","damage":30)"),
        Record(0.4, "hit", R"(,"attacker":"Player","target":"Boss","outcome":"ignored","damage":0)"),
        Record(0.5, "hit", R"(,"attacker":"Boss","target":"Player","outcome":"parried","damage":0)"),
        Record(0.5, "timescale", R"(,"scale":0.1)"),
        Record(0.8, "timescale", R"(,"scale":1)"),
        Record(0.9, "balls.consume", R"(,"object":"Queue","count":1,"ball":"slash","move":6)"),
        Record(1.0, "hit", R"(,"attacker":"Player","target":"Boss","outcome":"damage","damage":12)"),
        Record(1.1, "hit", R"(,"attacker":"Boss","target":"Player","outcome":"stone","damage":0)"),
        Record(1.1, "knock_out", R"(,"object":"Boss")"),
        Record(1.2, "freeze", R"(,"object":"Boss")"),
        Record(1.3, "perfect_dodge", R"(,"object":"Player")"),
        Record(1.4, "balls.consume", R"(,"object":"Queue","count":1,"ball":"mystery","move":0)"),
        Record(1.5, "hit", R"(,"attacker":"Boss","target":"Player","outcome":"damage","damage":15)"),
        Record(1.6, "animator.trigger", R"(,"object":"Boss","trigger":"slash")"),
        Record(2.0, "timescale", R"(,"scale":0.1)"),
    };
    // Built with the same line endings as Tee, so the comparison covers records the report does
    // not tally too, such as animator.trigger.
    std::string expected;
    for (const std::string& line : lines) {
        report.Write(line);
        (expected += line) += '\n';
    }
    // No record carries the remaining health, so the test fills it in by hand; Finish must leave
    // it as it is.
    report.player.health = 85;
    // The last timescale record, at 2.0, slowed time and nothing restored it, so the end time 2.5
    // has to close that stretch.
    report.Finish("Player", "Boss", 2.5);

    EXPECT_EQ(next.text, expected);
    EXPECT_EQ(report.player.health, 85);
    // 30 + 12: the ignored hit adds nothing here and is counted under hitsIgnored instead.
    EXPECT_EQ(report.player.damageDealt, 42);
    EXPECT_EQ(report.player.hitsLanded, 2);
    EXPECT_EQ(report.player.hitsIgnored, 1);
    // A parry is credited to the target of the blow: the Boss attacked, the Player parried.
    EXPECT_EQ(report.player.parries, 1);
    EXPECT_EQ(report.player.perfectDodges, 1);
    EXPECT_EQ(report.player.damageTaken, 15);
    EXPECT_EQ(report.boss.damageTaken, 42);
    EXPECT_EQ(report.boss.damageDealt, 15);
    EXPECT_EQ(report.boss.knockOuts, 1);
    EXPECT_EQ(report.boss.freezes, 1);
    // The "mystery" record consumed a ball but has move 0, so it appears in neither this map nor
    // the next; counted there, it would make the one-ball entry 2.
    EXPECT_EQ((std::map<int, int>{{1, 1}, {6, 1}}), report.player.moves);
    EXPECT_EQ((std::map<int, int>{{1, 1}, {3, 1}}), report.player.movesByBalls);
    // A hit names no move, so its damage goes to the latest move consumed: 30 at 0.3 follows move
    // 1 at 0.2, and 12 at 1.0 follows move 6 at 0.9.
    EXPECT_EQ((std::map<int, int>{{1, 30}, {6, 12}}), report.player.damageByMove);
    EXPECT_EQ((std::map<int, int>{{7, 1}}), report.bossStates.combos);
    // States are counted on entry, by the "to" field; "none" and the "from" side leave no entry.
    EXPECT_EQ((std::map<std::string, int>{{"idle", 1}, {"combo", 1}}), report.bossStates.states);
    // 0.5 → 0.8, then 2.0 until the end at 2.5.
    EXPECT_NEAR(report.slowMotionSeconds, 0.8, 1e-6);

    // JSON object keys are strings, so the integer keys of the maps are looked up below as "6",
    // "3" and "7".
    const auto j = report.ToJson();
    for (const char* key : {"seed", "outcome", "frames", "game_seconds", "real_seconds", "wall_ms_per_frame", "slow_motion_seconds"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["outcome"], "time");
    EXPECT_EQ(j["player"]["moves"]["6"], 1);
    EXPECT_EQ(j["player"]["moves_by_balls"]["3"], 1);
    EXPECT_EQ(j["boss"]["states"]["combo"], 1);
    EXPECT_EQ(j["boss"]["combos"]["7"], 1);
    for (const char* key : {"health", "max_health", "damage_dealt", "damage_taken", "hits_landed", "hits_ignored", "parries"}) {
        EXPECT_TRUE(j["player"].contains(key)) << key;
        EXPECT_TRUE(j["boss"].contains(key)) << key;
    }
    EXPECT_TRUE(j["player"].contains("perfect_dodges"));
    EXPECT_TRUE(j["boss"].contains("freezes"));
    EXPECT_TRUE(j["boss"].contains("knock_outs"));
}

// The report is built without a next sink here, so Write must also work with nowhere to pass
// records on to.
TEST(FightReport, OtherFightersAndBrokenLinesCountForNobody) {
    game::FightReport report;
    report.Write(Record(0.1, "hit", R"(,"attacker":"Dummy","target":"Boss","outcome":"damage","damage":9)"));
    // Parsing this line fails; Write has to swallow the failure and go on counting the records
    // after it.
    report.Write("{\"kind\":\"hit\",\"attacker\":");  // cut short
    report.Write(Record(0.2, "boss.state", R"(,"object":"Other","from":"idle","to":"run")"));
    // The fighters' names reach the report only now, after all the records, so who counts as
    // player and boss is settled at the end.
    report.Finish("Player", "Boss", 1.0);
    EXPECT_EQ(report.player.damageDealt, 0);
    // The two sides of a hit are tallied separately: the unknown attacker is credited nowhere, yet
    // the Boss still took the 9.
    EXPECT_EQ(report.boss.damageTaken, 9);
    EXPECT_TRUE(report.bossStates.states.empty());
    EXPECT_EQ(report.slowMotionSeconds, 0.0);
}

}  // namespace
