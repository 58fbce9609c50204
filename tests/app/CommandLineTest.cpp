/*
 * Feeds whole command lines to ParseCommandLine and checks which of three outcomes comes back:
 * run, refuse with kExitUsage and a message, or stop with kExitOk and the help text. Parse turns a
 * line of text into the argc and argv that main would receive, and the parsed values land in the
 * Options the caller passes in. The first test walks a table of lines, the second follows single
 * values into the options. No game starts here; only the parse result and the options are looked
 * at.
 */
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits a command line at spaces; '' stands for an empty argument.
app::CommandLine Parse(const std::string& line, app::Options& options) {
    // Takes the place of argv[0], the program's name, so that the first real argument is at index
    // 1.
    std::vector<std::string> words{"riposte"};
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w == "''" ? "" : w);
    // The pointers lead into the strings held by words, so they are gathered only once words is
    // complete: a later push_back could move the strings and leave the pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(CommandLine, EveryBadValueOrCombinationIsRefusedWithExitTwoAndOneShortLine) {
    struct Case {
        const char* line;
        const char* message;  // null: the game runs
    };
    // Limits are tried on both sides: seed 18446744073709551615 (2^64 − 1) is taken and one more
    // is refused. Zero is refused for --seconds but taken for --at. A malformed sweep range is
    // quoted as typed ("1:nan:1"), while one that parsed is printed from its numbers, so 1e6 comes
    // back as 1000000; 0:1e6:1 would give 1000001 values, far above the 1000 allowed. A row that
    // tests a bad value needs its other options in order, or the message could be about the
    // combination instead.
    const Case cases[] = {
        {"--headless --seconds 5 --seed 18446744073709551615", nullptr},
        {"--headless --seconds 86400 --trace t.jsonl --record r.replay", nullptr},
        {"--balance --fights 100000 --seconds 600", nullptr},
        {"--balance --threads 2", nullptr},
        {"--balance --threads 0", "--threads: expected a whole number from 1 to 1024, got \"0\""},
        {"--threads 2", "--threads requires --balance"},
        {"--frame-stats", nullptr},
        {"--frame-stats --headless", "--frame-stats needs the window"},
        {"--headless --autoplay --report json", nullptr},
        {"--headless --replay r.replay --report text", nullptr},
        {"--replay r.replay --report text", "--report needs --autoplay and --headless"},
        {"--screenshot s.png --at 0", nullptr},
        {"--seconds nan --headless", "--seconds: expected a number above 0, at most 86400, got \"nan\""},
        {"--seconds 1e18 --headless", "--seconds: expected a number above 0, at most 86400, got \"1e18\""},
        {"--seconds 1e300 --headless", "--seconds: expected a number above 0, at most 86400, got \"1e300\""},
        {"--seconds inf --headless", "--seconds: expected a number above 0, at most 86400, got \"inf\""},
        {"--seconds 0 --headless", "--seconds: expected a number above 0, at most 86400, got \"0\""},
        {"--seconds 5s --headless", "--seconds: expected a number above 0, at most 86400, got \"5s\""},
        {"--at -1 --screenshot s.png", "--at: expected a number from 0 to 86400, got \"-1\""},
        {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
        {"--seed 18446744073709551616", "--seed: expected a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""},
        {"--seed 1e3", "--seed: expected a whole number from 0 to 18446744073709551615, got \"1e3\""},
        {"--balance --fights 0", "--fights: expected a whole number from 1 to 100000, got \"0\""},
        {"--screenshot ''", "--screenshot: expected a path, got an empty one"},
        {"--headless --record ''", "--record: expected a path, got an empty one"},
        {"--trace ''", "--trace: expected a path, got an empty one"},
        {"--replay ''", "--replay: expected a path, got an empty one"},
        {"--scene ''", "--scene: expected a path, got an empty one"},
        {"--content ''", "--content: expected a folder, got an empty path"},
        {"--content /nonexistent-folder", "--content: no folder \"/nonexistent-folder\""},
        {"--fights 5", "--fights requires --balance"},
        {"--wiring battle", "--wiring requires --check"},
        {"--at 3", "--at requires --screenshot"},
        {"--record r.replay", "--record needs --headless"},
        {"--seconds 5", "--seconds needs --headless or --balance"},
        {"--report json --headless", "--report needs --autoplay and --headless"},
        {"--report json --autoplay", "--report needs --autoplay and --headless"},
        {"--report xml --headless --autoplay", "--report: xml not in {json,text}"},
        {"--replay r.replay --seed 3", "--seed excludes --replay"},
        {"--balance --trace t.jsonl", "--trace excludes --balance"},
        {"--screenshot s.png --replay r.replay", "--replay excludes --screenshot"},
        {"--bogus", "The following argument was not expected: --bogus"},
        {"--headless --autoplay --bot casual --record r.replay", nullptr},
        {"--balance --bot beginner,casual,expert", nullptr},
        {"--balance --bot ../casual", "--bot: expected a bot profile's name (letters, digits, - and _), got \"../casual\""},
        {"--bot casual", "--bot needs --autoplay or --balance"},
        {"--headless --autoplay --bot casual,expert", "--bot takes several profiles only with --balance"},
        {"--replay r.replay --bot casual", "--replay excludes --bot"},
        {"--balance --sweep templates/boss.json/components/Data/maxHealth=300:600:50", nullptr},
        {"--sweep templates/boss.json/x=1:2:1", "--sweep requires --balance"},
        {"--balance --sweep maxHealth=1:2:1", "--sweep: expected the field as a content file and a path in it "
                                              "(templates/boss.json/components/Data/maxHealth), got \"maxHealth\""},
        {"--balance --sweep templates/boss.json/x", "--sweep: expected FIELD=FROM:TO:STEP, got \"templates/boss.json/x\""},
        {"--balance --sweep templates/boss.json/x=1:2", "--sweep: expected FROM:TO:STEP as three numbers, got \"1:2\""},
        {"--balance --sweep templates/boss.json/x=1:nan:1", "--sweep: expected FROM:TO:STEP as three numbers, got \"1:nan:1\""},
        {"--balance --sweep templates/boss.json/x=1:2:0", "--sweep: the step must be above 0, got 0"},
        {"--balance --sweep templates/boss.json/x=5:2:1", "--sweep: FROM (5) must not be above TO (2)"},
        {"--balance --sweep templates/boss.json/x=0:1e6:1", "--sweep: at most 1000 values, 0:1000000:1 gives more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Fresh options for each row, so that a value parsed in one cannot reach the next.
        app::Options options;
        options.content = RIPOSTE_TEST_FIXTURES;
        const app::CommandLine result = Parse(c.line, options);
        // A row without a message must run and a row with one must not; the parser's message is
        // printed if a good line is refused.
        EXPECT_EQ(result.run, c.message == nullptr) << result.message;
        if (!c.message) continue;
        EXPECT_EQ(result.exitCode, app::kExitUsage);
        // Compares the whole text, so any change of wording in the parser has to be made in the
        // table too.
        EXPECT_EQ(result.message, c.message);
    }
}

TEST(CommandLine, ValuesArriveAndTheHelpListsTheExitCodes) {
    app::Options options;
    // Set by the caller before parsing. The line has no --content, so the value must still be
    // there afterwards.
    options.content = "default";
    app::CommandLine result = Parse("--headless --seconds 2.5 --seed 42 --scene sandbox", options);
    ASSERT_TRUE(result.run) << result.message;
    // 2.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_TRUE(options.secondsGiven);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.scene, "sandbox");
    EXPECT_EQ(options.content, "default");

    // A sweep's values are counted from FROM, so tenths do not drift past TO.
    result = Parse("--balance --bot casual,expert --sweep templates/boss.json/components/Data/maxHealth=0.1:0.5:0.1", options);
    // The same options object is used again, so values from the first line may still be in it; the
    // checks below look only at fields this line sets.
    ASSERT_TRUE(result.run) << result.message;
    // The comma-separated names arrive as separate entries, in the order given.
    EXPECT_EQ(options.bots, (std::vector<std::string>{"casual", "expert"}));
    EXPECT_EQ(options.sweepField, "templates/boss.json/components/Data/maxHealth");
    // Both ends belong to the sweep: 0.1, 0.2, 0.3, 0.4 and 0.5 make five values. Losing the last
    // one to rounding would leave four.
    ASSERT_EQ(options.sweepValues.size(), 5u);
    // Tenths have no exact binary form, so the last value is compared within a few units of the
    // last place.
    EXPECT_DOUBLE_EQ(options.sweepValues.back(), 0.5);

    // Help is the case where run is false without an error, so a caller has to take the exit code
    // from the result and not assume a failure.
    result = Parse("--help", options);
    EXPECT_FALSE(result.run);
    EXPECT_EQ(result.exitCode, app::kExitOk);
    // Searches for the exit code lines alone, so the rest of the help can change without touching
    // this test.
    EXPECT_NE(result.message.find("Exit status: 0 done, 1 failed while running"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("2 bad command line or input file"), std::string::npos);
}

}  // namespace
