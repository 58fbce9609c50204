// The balance run: a sweep plays the same seeds at every value, so one value swept twice gives
// the same table; a field that is not a number of the content is refused before any fight.
#include "app/Balance.hpp"

#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

app::BalanceRun Sweep(const std::string& field, std::vector<double> values) {
    app::BalanceRun run;
    run.content = RIPOSTE_SOURCE_CONTENT;
    run.fights = 2;
    run.threads = 2;
    run.seed = 11;
    run.gameSeconds = 20.0;
    run.profiles = {"casual", "expert"};
    run.sweepField = field;
    run.sweepValues = std::move(values);
    return run;
}

// The table without its first line (the wall time it took).
std::string Table(const app::BalanceRun& run) {
    std::string out;
    EXPECT_EQ(app::RunBalance(run, out), app::kExitOk);
    return out.substr(out.find('\n') + 1);
}

TEST(Balance, OneValueSweptTwiceGivesTheSameTableAndEachValueItsOwnLine) {
    const std::string health = "templates/boss.json/components/Data/maxHealth,templates/boss.json/components/Data/currentHealth";
    const std::string table = Table(Sweep(health, {200, 200}));
    // Two values × two profiles, and the lines of the first value again in the second.
    const size_t casual = table.find("       200  casual");
    ASSERT_NE(casual, std::string::npos) << table;
    const size_t expert = table.find("       200  expert");
    ASSERT_NE(expert, std::string::npos) << table;
    const std::string first = table.substr(casual, table.find('\n', expert) - casual);
    EXPECT_NE(table.find(first, table.find('\n', expert)), std::string::npos) << table;
    EXPECT_EQ(Table(Sweep(health, {200})), table.substr(0, table.find('\n', expert) + 1));
}

TEST(Balance, ASweepOfAFieldThatIsNotANumberOfTheContentIsRefused) {
    for (const char* field : {"templates/boss.json/components/Data", "templates/boss.json/components/Data/mana",
                              "templates/nobody.json/components/Data/maxHealth", "templates/boss.json/children/NoBox/components/Attack/Damage"}) {
        std::string out;
        EXPECT_EQ(app::RunBalance(Sweep(field, {1}), out), app::kExitUsage) << field;
        EXPECT_TRUE(out.empty()) << field;
    }
}

}  // namespace
