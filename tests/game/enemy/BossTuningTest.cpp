// The boss's tuning comes from content: every value is checked as it is read, so --check names a
// wrong one and the field keeps the game's value.
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Data.hpp"
#include "game/enemy/WuKong2.hpp"

#include <gtest/gtest.h>

namespace {

using game::ComboStep;

// Each case gets its own World, so a value written by one can't reach the next. The JSON goes
// through engine::reflect::ReadFields, which reports a failure both by its result and in the error
// list behind the LoadContext, and the checks look at both.
TEST(BossTuning, CombosAreStepsByNameAndEveryValueIsChecked) {
    struct Case {
        const char* json;
        // Compared with starts_with, so a row may stop early: the one for "spin" ends after "jab,"
        // and does not depend on the step names listed behind it.
        const char* error;  // null: read without error
    };
    const Case cases[] = {
        {R"({"combos": [["appel", "jab"]], "runDistance": 120, "idleDecisionInterval": 1})", nullptr},
        {R"({"combos": [["slash", "jab"], ["spin"]]})", "boss.json: /combos/1/0: expected one of slash, stand, jab,"},
        {R"({"combos": [["slash"], []]})", "boss.json: /combos: expected a step or more in every combo, combo 1 has none"},
        {R"({"combos": []})", "boss.json: /combos: expected at least one combo"},
        {R"({"runDistance": -5})", "boss.json: /runDistance: expected a number from 0 to 1000, got -5"},
        {R"({"hurtSeconds": 60})", "boss.json: /hurtSeconds: expected a number from 0 to 10, got 60"},
        {R"({"Data": {"slowTimeScale": 0}})", "boss.json: /Data/slowTimeScale: expected a number from 0.01 to 1, got 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::World world;
        engine::GameObject& boss = world.CreateObject("Boss");
        auto& e = boss.AddComponent<game::WuKong2>();
        auto& data = boss.AddComponent<game::Data>();
        // A copy of the whole list, since "spin" sits in the second combo: the valid first one
        // must not be stored on its own.
        const std::vector<game::WuKong2::Combo> before = e.combos;
        std::vector<engine::LoadError> errors;
        engine::LoadContext ctx("boss.json", errors);
        nlohmann::json j = nlohmann::json::parse(c.json);
        bool ok;
        if (j.contains("Data")) {
            // Puts "/Data" into the error path while it is in scope, so it has to live until
            // ReadFields returns.
            engine::LoadContext::Step step(ctx, "Data");
            ok = engine::reflect::ReadFields(data, j["Data"], ctx);
        } else {
            ok = engine::reflect::ReadFields(e, j, ctx);
        }
        if (!c.error) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(e.combos, (std::vector<game::WuKong2::Combo>{{ComboStep::appel, ComboStep::jab}}));
            EXPECT_FLOAT_EQ(e.runDistance, 120.0f);
            EXPECT_FLOAT_EQ(e.idleDecisionInterval, 1.0f);
            continue;
        }
        EXPECT_FALSE(ok);
        // Stops the case here on a mismatch, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].ToString().starts_with(c.error)) << errors[0].ToString();
        // A wrong value leaves the game's own in place.
        EXPECT_EQ(e.combos, before);
        // These literals repeat the game's defaults and must change with them. All are checked in
        // every failing case, so an error in one field can't disturb another.
        EXPECT_FLOAT_EQ(e.runDistance, 100.0f);
        EXPECT_FLOAT_EQ(e.hurtSeconds, 0.6f);
        EXPECT_FLOAT_EQ(data.slowTimeScale, 0.1f);
    }
}

}  // namespace
