#pragma once
// The publishing screens as the game meets them: a world with the project's scene list, its
// stored settings in a folder of the test's own, a log that the test reads, and a clock the
// test sets. A "restart" is a new world on the same folder.
#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SettingsSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace publishing_test {

constexpr float kFrame = 1.0f / 60.0f;

/// A fresh folder, removed at the end.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string name = (std::filesystem::path(::testing::TempDir()) / "riposte-publishing-XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

/// Every line the game logs while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::Log::SetConsole(false);
        engine::Log::SetListener([this](engine::LogLevel, std::string_view m, const engine::GameObject*) { lines.emplace_back(m); });
    }
    ~LogCapture() {
        engine::Log::SetListener({});
        engine::Log::SetConsole(true);
    }
    int Count(std::string_view line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
};

/// One run of the game: its world, with the settings in `folder`.
struct GameRun {
    engine::World world;
    explicit GameRun(const std::filesystem::path& folder) {
        world.GetSubsystem<engine::SettingsSystem>().SetFolder(folder);
        std::vector<engine::LoadError> errors;
        EXPECT_TRUE(engine::LoadProjectSettings(world.GetSubsystem<engine::Assets>(), "project.json", world.project, errors));
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
    }
    /// Opens the scene of the build named `name` at once.
    void Open(std::string_view name) {
        std::vector<engine::LoadError> errors;
        const engine::SceneEntry* entry = world.project.FindScene(name);
        ASSERT_NE(entry, nullptr) << name;
        ASSERT_NE(world.GetSubsystem<engine::SceneManager>().LoadSceneNow(entry->path, engine::LoadSceneMode::Single, errors), nullptr);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
    }
    engine::Settings& settings() { return world.GetSubsystem<engine::SettingsSystem>().settings(); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    engine::GameObject& At(std::string_view path) {
        engine::GameObject* o = world.Find(path);
        if (!o) throw std::runtime_error("no object " + std::string(path));
        return *o;
    }
    /// The object at `path` from a root, inactive ones included.
    engine::GameObject& Part(std::string_view root, std::string_view path) {
        engine::GameObject* r = world.Find(root);
        engine::GameObject* o = r ? r->Find(path) : nullptr;
        if (!o) throw std::runtime_error("no part " + std::string(path));
        return *o;
    }
    /// Clicks the button at `path` below `root`, as a player would, and lets a frame pass.
    void Press(std::string_view root, std::string_view path) {
        engine::Button* b = Part(root, path).GetComponent<engine::Button>();
        if (!b) throw std::runtime_error("no button at " + std::string(path));
        b->Press();
        Tick();
    }
    bool Shown(std::string_view root, std::string_view path) { return Part(root, path).activeInHierarchy(); }
    /// The loaded scenes but the persistent one, "Menu;".
    std::string SceneNames() const {
        std::string names;
        for (engine::Scene* s : world.scenes())
            if (s != &world.persistentScene()) names += s->name + ";";
        return names;
    }
};

}  // namespace publishing_test
