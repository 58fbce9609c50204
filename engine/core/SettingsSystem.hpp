#pragma once
// SettingsSystem: the world's stored settings (engine/core/Settings.hpp), opened on first use.
// The game keeps them in the player's data folder; tests and tools point a world at a folder of
// their own before anything reads a setting.
#include "engine/core/Settings.hpp"
#include "engine/core/Subsystem.hpp"

#include <filesystem>
#include <memory>

namespace engine {

class SettingsSystem : public Subsystem {
public:
    explicit SettingsSystem(World& world) : Subsystem(world) {}

    /// Where the settings file lives; takes effect at the next use (a new folder reopens them).
    void SetFolder(std::filesystem::path folder);
    /// The settings, opened on first use in the folder set, else the player's data folder
    /// (else a folder in the system's temporary folder, with a warning).
    Settings& settings();

private:
    std::filesystem::path folder_;
    std::unique_ptr<Settings> settings_;
};

}  // namespace engine
