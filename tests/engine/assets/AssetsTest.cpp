/*
 * Exercises typed asset loading, the strict JSON reader and per-world number overrides against
 * files in the test fixtures folder. The fixture gives a test its own world, points that world's
 * asset subsystem at the folder and gathers load errors in one vector. Loads append to that
 * vector, so the loops that count errors clear it for each case. Failure texts are compared by
 * their beginnings, which leaves the tail of a message free to vary. Overrides are set before the
 * load that should show them, and a second world then reads the same file to show that they stay
 * local.
 */
#include "engine/assets/Assets.hpp"

#include "engine/core/World.hpp"

#include <gtest/gtest.h>

namespace {
struct Tuning {
    float speed = 1;
    std::string name;
};
// The order of the Field calls matters to the tests: the refusal of an unknown member lists the
// fields as "speed, name".
RIPOSTE_REFLECT(Tuning, t) {
    t.Field("speed", &Tuning::speed);
    t.Field("name", &Tuning::name);
}
RIPOSTE_ASSET(Tuning);

struct AssetsFixture : ::testing::Test {
    engine::World world;
    // This refers into the world above, so the world must stay declared first: members are
    // initialised in declaration order.
    engine::Assets& assets = world.GetSubsystem<engine::Assets>();
    std::vector<engine::LoadError> errors;
    AssetsFixture() { assets.SetContentRoot(RIPOSTE_TEST_FIXTURES); }
    std::string Errors() const {
        std::string s;
        for (auto& e : errors) s += e.ToString() + "\n";
        return s;
    }
};
}  // namespace

TEST_F(AssetsFixture, AnAssetIsLoadedOnceAndShared) {
    Tuning* a = assets.Load<Tuning>("assets/tuning.json", errors);
    ASSERT_NE(a, nullptr) << Errors();
    EXPECT_FLOAT_EQ(a->speed, 4.5f);
    EXPECT_EQ(a->name, "slow");
    // Compares addresses, not contents: a second load that built an equal copy would fail here.
    EXPECT_EQ(assets.Load<Tuning>("assets/tuning.json", errors), a);
}

TEST_F(AssetsFixture, BrokenAssetsAreRefusedWithEveryReason) {
    struct Case {
        const char* path;
        std::vector<std::string> messages;
    };
    // The first file has two faults and both must be listed, so reading may not stop at the first
    // one.
    const Case cases[] = {
        {"assets/broken_tuning.json",
         {"assets/broken_tuning.json: /colour: expected a field of Tuning (it has: speed, name), \"colour\" is none",
          "assets/broken_tuning.json: /speed: expected a number, got \"fast\""}},
        {"assets/not_json.json", {"assets/not_json.json: /speed: not valid JSON: "}},
        {"assets/unknown_type.json", {"assets/unknown_type.json: /type: expected a registered asset type, \"Teapot\" is none"}},
        {"assets/missing.json", {"assets/missing.json: no such content file"}},
    };
    for (auto& c : cases) {
        errors.clear();
        EXPECT_EQ(assets.Load<Tuning>(c.path, errors), nullptr) << c.path;
        // The file's own reasons, then the note at the place that asked for it.
        ASSERT_EQ(errors.size(), c.messages.size() + 1) << Errors();
        for (size_t i = 0; i < c.messages.size(); ++i) EXPECT_TRUE(errors[i].ToString().starts_with(c.messages[i])) << Errors();
        // Asking again reports the same reasons again.
        size_t first = errors.size();
        // The vector is deliberately not cleared before this second load. The broken tuning file
        // gives two reasons and a note, so the size goes from 3 to 6; a failure remembered as a
        // bare null would leave it at 3.
        EXPECT_EQ(assets.Load<Tuning>(c.path, errors), nullptr);
        EXPECT_EQ(errors.size(), 2 * first);
    }
}

// Documents far deeper than the limit fail with a message, not on the stack.
TEST(ContentJson, DeepNestingAndRepeatedKeysAreRefusedWithTheirPath) {
    // An empty error means the text must parse; an empty path means the reported path is not
    // compared.
    struct Row {
        std::string text;
        const char* path;
        const char* error;
    };
    std::string chain = "{\"name\": \"Leaf\"}";
    // Each turn wraps the text in one object and one list, so 10000 turns around the leaf object
    // give 20001 levels.
    for (int i = 0; i < 10000; ++i) chain = "{\"name\": \"L\", \"children\": [" + chain + "]}";
    const Row rows[] = {
        {std::string(100000, '[') + std::string(100000, ']'), "", "nested deeper than 128 levels"},
        {chain, "", "nested deeper than 128 levels"},
        {R"({"a": {"b": [1, {"c": 1, "c": 2}]}})", "/a/b/1/c", "the key \"c\" is given twice in one object"},
        {R"({"a": [1, 2, 1e400]})", "/a/2", "not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {R"({"a": 1, // a comment
             "b": -1e308})", "", ""},
    };
    for (const Row& row : rows) {
        nlohmann::json out;
        std::string path, error;
        const bool ok = engine::ParseContentJson(row.text, out, path, error);
        // Success is expected exactly when the row has no error text. The failure note is cut to
        // 60 characters because the first row alone is 200000 long.
        EXPECT_EQ(ok, *row.error == '\0') << row.text.substr(0, 60);
        EXPECT_TRUE(error.starts_with(row.error)) << error;
        if (*row.path) {
            EXPECT_EQ(path, row.path);
        }
    }
}

// A sweep sets one number of a file for one world before it loads: a member, a list element by
// index or by name; anything else is refused with the place it stopped at.
TEST_F(AssetsFixture, ANumberSetForAWorldIsWhatItsLoadsSeeAndBadPathsAreRefused) {
    engine::ContentNumber speed;
    std::string why;
    ASSERT_TRUE(engine::ContentNumber::Parse("assets/tuning.json/speed", speed, why)) << why;
    // Parse takes only the file and the place in it from the text; the number is filled in
    // separately.
    speed.value = 7.25;
    ASSERT_TRUE(assets.SetNumber(speed, errors)) << Errors();
    Tuning* tuning = assets.Load<Tuning>("assets/tuning.json", errors);
    ASSERT_NE(tuning, nullptr) << Errors();
    EXPECT_FLOAT_EQ(tuning->speed, 7.25f);
    // Another world reads the file as it is.
    engine::World other;
    other.GetSubsystem<engine::Assets>().SetContentRoot(RIPOSTE_TEST_FIXTURES);
    EXPECT_FLOAT_EQ(other.GetSubsystem<engine::Assets>().Load<Tuning>("assets/tuning.json", errors)->speed, 4.5f);

    struct Case {
        const char* field;
        const char* error;  // null: set
    };
    // A refusal names the step where the walk stopped, not the whole request: asking for
    // Ghost/components reports /objects/Ghost.
    const Case cases[] = {
        {"scenes/duel.json/objects/Player/components/Duelist/maxHealth", nullptr},
        {"scenes/duel.json/objects/1/components/Duelist/maxHealth", nullptr},
        {"scenes/duel.json/objects/Ghost/components", "scenes/duel.json: /objects/Ghost: no element named \"Ghost\" in this list"},
        {"scenes/duel.json/objects/9/name", "scenes/duel.json: /objects/9: no element 9 in this list"},
        {"scenes/duel.json/objects/Player/components/Duelist/mana", "scenes/duel.json: /objects/Player/components/Duelist/mana: no member \"mana\" here"},
        {"scenes/duel.json/objects/Player/name", "scenes/duel.json: /objects/Player/name: expected a number here to set, found string"},
        {"scenes/duel.json/objects/Player/name/x", "scenes/duel.json: /objects/Player/name/x: a number or text has no members"},
        {"scenes/nothing.json/speed", "scenes/nothing.json: no such content file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        errors.clear();
        engine::ContentNumber n;
        // Parsing looks at the text alone, so even the path into a file that does not exist passes
        // here and is refused by SetNumber.
        ASSERT_TRUE(engine::ContentNumber::Parse(c.field, n, why)) << why;
        n.value = 3;
        EXPECT_EQ(assets.SetNumber(n, errors), c.error == nullptr);
        if (c.error) {
            ASSERT_FALSE(errors.empty());
            EXPECT_TRUE(errors[0].ToString().starts_with(c.error)) << Errors();
        }
    }
    // With no .json file in the text there is nothing to split the field from, so this fails
    // already at parsing.
    EXPECT_FALSE(engine::ContentNumber::Parse("maxHealth", speed, why));
}
