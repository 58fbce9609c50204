#include "engine/assets/ContentCheck.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

// The shipped content loads without a single error (riposte --check runs the same).
TEST(ContentCheck, ShippedContentIsClean) {
    engine::World world;
    engine::ContentReport report = engine::CheckContent(world);
    std::string all;
    for (auto& e : report.errors) all += e.ToString() + "\n";
    EXPECT_TRUE(report.errors.empty()) << all;
    EXPECT_GT(report.files, 20u);
    EXPECT_NE(world.project.FindScene("Battle"), nullptr);
    EXPECT_EQ(world.project.SceneAt(2)->name, "Menu");
    EXPECT_TRUE(world.project.IsTag("Outside"));
    EXPECT_FALSE(world.project.LayersCollide(world.project.NameToLayer("PlayerAttack"), world.project.NameToLayer("Player")));
}
