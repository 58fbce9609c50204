// A fight can be checked from its trace alone: each hit's damage beside the health it took and
// where both fighters stood, the flags and the ball queue each time they change, the arguments of
// every scene-wired event, the physics step as slow motion changes it, clip events and log lines.
#include "game/bot/TracedFight.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::vector<json> Records(const std::string& trace) {
    std::vector<json> records;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) records.push_back(json::parse(line));
    return records;
}

TEST(FightTrace, EveryRuleOfAFightCanBeCheckedFromItsTrace) {
    const std::vector<json> records = Records(tests::TracedFight(3, "expert", 90.0));
    std::map<std::string, float> health;     // each fighter's health as the hits left it
    std::map<std::string, json> lastFlags;   // each fighter's last flags record
    std::string lastQueue = "none";
    std::vector<float> steps;                // physics step lengths, in turn
    std::map<std::string, int> seen;
    for (const json& r : records) {
        const std::string kind = r["kind"];
        ++seen[kind];
        if (kind == "hit" && r["outcome"] == "damage") {
            const std::string target = r["target"];
            const int attempted = r["attempted"], damage = r["damage"];
            const float left = r["health"];
            // The first hit on a fighter tells its health before; every later one must follow on.
            const float before = health.count(target) ? health[target] : left + static_cast<float>(damage);
            EXPECT_EQ(damage, std::min(attempted, static_cast<int>(std::ceil(before)))) << r.dump();
            EXPECT_FLOAT_EQ(left, std::max(0.0f, before - static_cast<float>(attempted))) << r.dump();
            health[target] = left;
            // A blow lands within reach: the fighters stand close.
            const float dx = r["attackerAt"][0].get<float>() - r["targetAt"][0].get<float>();
            EXPECT_LT(std::fabs(dx), 80.0f) << r.dump();
        } else if (kind == "flags") {
            // Written only when one of them changed.
            json flags = r;
            for (const char* k : {"frame", "time", "real"}) flags.erase(k);
            const std::string object = r["object"];
            EXPECT_NE(flags, lastFlags[object]) << r.dump();
            lastFlags[object] = flags;
        } else if (kind == "balls") {
            const std::string queue = r["queue"].get<std::string>() + (r["combo"].get<bool>() ? " +combo" : "");
            EXPECT_NE(queue, lastQueue) << r.dump();
            lastQueue = queue;
        } else if (kind == "physics.step") {
            steps.push_back(r["seconds"]);
        } else if (kind == "event" && r["operation"] == "Check") {
            // The swordsman's skillBall: the key pressed and whether the parry window was open.
            ASSERT_EQ(r["args"].size(), 2u) << r.dump();
            EXPECT_GE(r["args"][0].get<int>(), 1);
            EXPECT_LE(r["args"][0].get<int>(), 10);
            EXPECT_TRUE(r["args"][1].is_boolean()) << r.dump();
            ++seen["skillBall"];
        } else if (kind == "event" && r["operation"] == "IsPlayerAttack") {
            ASSERT_EQ(r["args"].size(), 2u) << r.dump();  // reading: the move's code and its ball count
            ++seen["reading"];
        } else if (kind == "boss.state") {
            EXPECT_EQ(r["at"].size(), 2u) << r.dump();
            EXPECT_EQ(r["target"].size(), 2u) << r.dump();
        } else if (kind == "animator.event" && r["operation"] == "AttackFinish") {
            ++seen["AttackFinish"];
        } else if (kind == "log") {
            EXPECT_FALSE(r["message"].get<std::string>().empty());
        }
    }
    // Both fighters were hurt, the swordsman fought through the queue, and slow motion shortened
    // the physics step and gave it back, in turn.
    EXPECT_EQ(health.size(), 2u);
    for (const char* kind : {"flags", "balls", "skillBall", "reading", "AttackFinish", "log"}) EXPECT_GT(seen[kind], 0) << kind;
    ASSERT_GE(steps.size(), 2u);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_FLOAT_EQ(steps[i], i % 2 == 0 ? 0.002f : 0.02f) << i;
}

}  // namespace
