/*
 * Picks the folder and holds the one Settings object opened there, until a new folder discards it.
 */
#include "engine/core/SettingsSystem.hpp"

#include "engine/core/Log.hpp"

namespace engine {

void SettingsSystem::SetFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    // Destroying the old Settings retries its unsaved changes in the old folder; references from
    // settings() end here.
    settings_.reset();
}

Settings& SettingsSystem::settings() {
    if (!settings_) {
        if (folder_.empty()) folder_ = Settings::UserFolder();
        if (folder_.empty()) {
            std::error_code ec;
            folder_ = std::filesystem::temp_directory_path(ec) / "riposte-settings";
            Log::Warningf("no data folder for the player: settings kept in {}", folder_.string());
        }
        settings_ = std::make_unique<Settings>(folder_);
    }
    return *settings_;
}

}  // namespace engine
