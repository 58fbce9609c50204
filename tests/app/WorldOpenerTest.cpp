#include "app/WorldOpener.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The first launch: a player's window shows the privacy prompt before the menu. The start-up
// scene decides in its first Awake, while its world is being opened and before the window
// attaches, so the opener itself must say the world will be seen; a headless run goes on to the
// menu and asks no one.
TEST(WorldOpener, AWindowsFirstLaunchAsksForThePrivacyPolicyBeforeTheMenu) {
    engine::Log::SetConsole(false);
    for (const bool window : {true, false}) {
        SCOPED_TRACE(window ? "window" : "headless");
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("riposte-opener-" + std::to_string(::getpid()) + (window ? "-w" : "-h"));
        std::filesystem::remove_all(folder);
        app::WorldOpener opener;
        opener.content = RIPOSTE_SOURCE_CONTENT;
        opener.userFolder = folder;
        opener.desktopHost = true;
        opener.playerSettings = true;
        opener.window = window;
        std::vector<engine::LoadError> errors;
        std::unique_ptr<engine::World> world = opener.Open(1, "scenes/bootstrap.json", errors);
        ASSERT_TRUE(world);
        EXPECT_EQ(world->headless, !window);
        for (int frame = 0; frame < 4 * 60; ++frame) world->Tick(1.0f / 60.0f);  // 4 s of game time
        std::string scenes;
        for (engine::Scene* s : world->scenes())
            if (s != &world->persistentScene()) scenes += s->name + ";";
        if (window) EXPECT_EQ(scenes, "Policy;");
        else EXPECT_NE(scenes.find("Menu;"), std::string::npos) << scenes;
        world.reset();
        std::filesystem::remove_all(folder);
    }
    engine::Log::SetConsole(true);
}

}  // namespace
