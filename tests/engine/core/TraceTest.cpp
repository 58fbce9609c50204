/*
 * Checks the trace from both ends: what a trace call writes, and what the reader makes of such a
 * line. TraceScope makes a buffer or a file the current sink for its lifetime, and each
 * RIPOSTE_TRACE call inside it adds one JSON object and a newline, with the clock first, then the
 * kind, then the fields in call order. The expected text is compared whole, so a change to field
 * order or number format shows up here. TraceRecord then reads single lines back and must refuse
 * malformed ones.
 */
#include "engine/core/Trace.hpp"
#include "engine/core/TraceRecord.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <limits>

using engine::Trace;
using engine::TraceBuffer;
using engine::TraceScope;

TEST(Trace, RecordsCarryTheClockThenKindAndFieldsAsValidJson) {
    engine::World world;
    // Two ticks of 0.25 s give frame 2 and time 0.5000, and a quarter second is exact in binary,
    // so no rounding can blur the text.
    world.Tick(0.25f);
    world.Tick(0.25f);
    TraceBuffer buffer;
    TraceScope scope(&buffer);
    // Holds a quote, a backslash and a newline, each of which must be escaped to keep the record
    // on one line.
    const std::string name = "Boss \"big\"\\\n";
    RIPOSTE_TRACE("probe", "name", name, "view", std::string_view("v"), "count", 3, "rate", 0.5f, "on", true,
                  "at", engine::Vec2(1.5f, -2.0f), "bad", std::numeric_limits<double>::infinity());
    // Whole floats lose their fraction (-2.0f becomes -2), a vector becomes an array, and infinity
    // becomes null because JSON has no number for it.
    EXPECT_EQ(buffer.text,
              "{\"frame\":2,\"time\":0.5000,\"real\":0.5000,\"kind\":\"probe\",\"name\":\"Boss \\\"big\\\"\\\\\\n\","
              "\"view\":\"v\",\"count\":3,\"rate\":0.5,\"on\":true,\"at\":[1.5,-2],\"bad\":null}\n");
    auto j = nlohmann::json::parse(buffer.text);
    EXPECT_EQ(j["name"], name);
}

TEST(Trace, OffEvaluatesNoArgumentAndWritesNothing) {
    int evaluated = 0;
    auto costly = [&] {
        ++evaluated;
        return std::string("expensive");
    };
    ASSERT_FALSE(Trace::enabled());
    RIPOSTE_TRACE("probe", "value", costly());
    EXPECT_EQ(evaluated, 0);

    TraceBuffer buffer;
    {
        // The inner block ends the scope before the checks below, which need the earlier sink
        // back.
        TraceScope scope(&buffer);
        RIPOSTE_TRACE("probe", "value", costly());
        EXPECT_EQ(evaluated, 1);
    }
    EXPECT_FALSE(Trace::enabled()) << "the scope puts back the sink it found";
    RIPOSTE_TRACE("probe", "value", costly());
    EXPECT_EQ(evaluated, 1);
    EXPECT_EQ(std::count(buffer.text.begin(), buffer.text.end(), '\n'), 1);
}

// The trace is written after the scale is clamped, so -3 appears as 0. The world has not ticked,
// so both lines carry frame 0.
TEST(Trace, TimeScaleWritesAreTraced) {
    engine::World world;
    TraceBuffer buffer;
    TraceScope scope(&buffer);
    engine::Time::SetTimeScale(0.1f);
    engine::Time::SetTimeScale(-3.0f);  // kept at 0, and traced as kept
    EXPECT_EQ(buffer.text,
              "{\"frame\":0,\"time\":0.0000,\"real\":0.0000,\"kind\":\"timescale\",\"scale\":0.1}\n"
              "{\"frame\":0,\"time\":0.0000,\"real\":0.0000,\"kind\":\"timescale\",\"scale\":0}\n");
}

TEST(Trace, FileSinkWritesLinesAndNamesAnUnwritablePath) {
    const std::string path = ::testing::TempDir() + "riposte_trace_test.jsonl";
    {
        engine::TraceFile file(path);
        ASSERT_TRUE(file.ok()) << file.error();
        // Declared after the file, so the scope is undone first and the sink never points at a
        // destroyed file.
        TraceScope scope(&file);
        RIPOSTE_TRACE("a", "n", 1);
        RIPOSTE_TRACE("b");
        EXPECT_TRUE(file.Close());
    }
    std::ifstream in(path);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text,
              "{\"frame\":0,\"time\":0.0000,\"real\":0.0000,\"kind\":\"a\",\"n\":1}\n"
              "{\"frame\":0,\"time\":0.0000,\"real\":0.0000,\"kind\":\"b\"}\n");

    // A path that cannot be opened does not throw; the object reports it through ok() and error().
    engine::TraceFile bad("/nonexistent-folder/trace.jsonl");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("/nonexistent-folder/trace.jsonl: cannot write the trace"), std::string::npos) << bad.error();
}

TEST(TraceRecord, ReadsBackWhatTraceWrites) {
    TraceBuffer buffer;
    {
        TraceScope scope(&buffer);
        // Besides the usual escapes, the name carries a control character and a three-byte UTF-8
        // character, and both must survive the round trip.
        RIPOSTE_TRACE("probe", "name", std::string("Boss \"big\"\\\n\x01 \xe6\x82\x9f"), "count", -3, "rate", 0.25f,
                      "on", true, "at", engine::Vec2(1.5f, -2.0f), "bad", std::numeric_limits<double>::infinity(), "tail", "end");
    }
    std::string line = buffer.text.substr(0, buffer.text.size() - 1);
    engine::TraceRecord r;
    ASSERT_TRUE(r.Read(line)) << line;
    EXPECT_EQ(r.Str("kind"), "probe");
    EXPECT_EQ(r.Str("name"), "Boss \"big\"\\\n\x01 \xe6\x82\x9f");
    EXPECT_EQ(r.Str("tail"), "end") << "fields after an array and a null";
    EXPECT_EQ(r.Int("count"), -3);
    EXPECT_EQ(r.Number("rate"), 0.25);
    // The fallback of -1 tells a time of 0 that was read from one that is missing.
    EXPECT_EQ(r.Number("time", -1.0), 0.0);
    // Missing fields and fields of another type give the fallback.
    EXPECT_EQ(r.Str("count"), "");
    EXPECT_EQ(r.Str("nothing"), "");
    EXPECT_EQ(r.Number("name", 7.0), 7.0);
    EXPECT_EQ(r.Number("bad", 7.0), 7.0);
    EXPECT_EQ(r.Int("on"), 0);
    // A repeated key reads as its last value; \u escapes (surrogate pairs too) become UTF-8.
    ASSERT_TRUE(r.Read(R"( {"a":"x", "a" : "y\u00e9\ud83d\ude00", "n":1.5e2, "deep":[{"k":["\t"]},{}], "z":null} )"));
    // The same record is read into again, so the new line replaces the old fields.
    EXPECT_EQ(r.Str("a"), "y\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(r.Number("n"), 150.0);
    EXPECT_TRUE(r.Read("{}"));
}

TEST(TraceRecord, RefusesWhatIsNotOneJsonObject) {
    engine::TraceRecord r;
    // Covers cut-off input, text after the object, stray commas, bad escapes, a lone surrogate,
    // and numbers such as 1. and 01 that JSON forbids.
    for (const char* bad : {"", "[]", "{\"kind\":\"hit\",\"attacker\":", "{\"kind\":\"hit\"} x", "{\"kind\":\"hit\",}",
                            "{kind:1}", "{\"a\":\"\\q\"}", "{\"a\":\"\x01\"}", "{\"a\":\"\\ud800\"}", "{\"a\":1.}",
                            "{\"a\":01}", "{\"a\":tru}", "{\"a\":[1,]}", "{\"a\":\"open}"}) {
        EXPECT_FALSE(r.Read(bad)) << bad;
        // A failed read leaves no fields behind, even when "kind" was complete before the fault,
        // as in the line that ends in x.
        EXPECT_EQ(r.Str("kind"), "") << bad;
    }
}
