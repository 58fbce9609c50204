#include "engine/assets/ContentCheck.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

#include <filesystem>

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

// The controls' input actions are a project setting: a path to no file is a fault of the
// project file, at that setting.
TEST(ContentCheck, AnInputActionsPathToNoFileIsReportedAtItsSetting) {
    engine::World world;
    world.GetSubsystem<engine::Assets>().SetContentRoot(std::filesystem::path(RIPOSTE_TEST_FIXTURES) / "project_input");
    engine::ContentReport report = engine::CheckContent(world);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].file, "project.json");
    EXPECT_EQ(report.errors[0].path, "/inputActions");
    EXPECT_NE(report.errors[0].message.find("expected a InputActionDefinition file"), std::string::npos) << report.errors[0].message;
    EXPECT_NE(report.errors[0].message.find("input/Missing.json"), std::string::npos) << report.errors[0].message;
    EXPECT_EQ(world.project.inputActions, "input/Missing.json");
}
