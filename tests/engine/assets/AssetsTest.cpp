#include "engine/assets/Assets.hpp"

#include "engine/core/World.hpp"

#include <gtest/gtest.h>

namespace {
struct Tuning {
    float speed = 1;
    std::string name;
};
RIPOSTE_REFLECT(Tuning, t) {
    t.Field("speed", &Tuning::speed);
    t.Field("name", &Tuning::name);
}
RIPOSTE_ASSET(Tuning);

struct AssetsFixture : ::testing::Test {
    engine::World world;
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
    EXPECT_EQ(assets.Load<Tuning>("assets/tuning.json", errors), a);
}

TEST_F(AssetsFixture, BrokenAssetsAreRefusedWithEveryReason) {
    struct Case {
        const char* path;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"assets/broken_tuning.json",
         {"assets/broken_tuning.json: /colour: expected a field of Tuning (it has: speed, name), \"colour\" is none",
          "assets/broken_tuning.json: /speed: expected a number, got \"fast\""}},
        {"assets/not_json.json", {"assets/not_json.json: not valid JSON: "}},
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
        EXPECT_EQ(assets.Load<Tuning>(c.path, errors), nullptr);
        EXPECT_EQ(errors.size(), 2 * first);
    }
}
