#pragma once
// WorldOpener: makes a world ready to play one scene of the game — the content folder, the
// project settings, the desktop host when asked, the scene and, for a scene whose buttons lead
// on, the persistent scene beside it — as `riposte --scene NAME` does. The window opens each
// battle in a world of its own with it (a fight of its own, recorded from its first frame), and
// the replay viewer opens a recorded fight's world the same way, so both start alike.
#include "engine/reflect/LoadContext.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "engine/core/World.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

class WorldOpener {
public:
    std::string content;        // the content folder
    bool desktopHost = false;   // the desktop game's host answers the publisher elements
    /// The player's data folder (stored settings, replays); empty: the system's (SDL's pref path).
    std::filesystem::path userFolder;
    /// The world plays with the player's stored settings and controls (GameSettings::Load,
    /// InputRebinding::Apply), as the window's do; else with `settings` (a replay's own, its
    /// controls set by InputReplay), which it never stores.
    bool playerSettings = false;
    std::vector<std::pair<std::string, float>> settings;
    /// The world is drawn in the player's window (or page): its scenes know it from their first
    /// Awake, before the window attaches (the first launch's privacy prompt decides there).
    bool window = false;

    /// The content path of a scene named as the command line names it: a scene of the build by
    /// name in any case ("battle"), else the file scenes/NAME.json (the sandboxes).
    static std::string ScenePath(const engine::ProjectSettings& project, const std::string& name);
    /// The name the build gives the scene at content path `path`; `path` itself when none.
    static std::string SceneName(const engine::ProjectSettings& project, const std::string& path);

    /// A world of `seed` on the content with its project settings read (no scene yet); null
    /// after reporting into `errors` when the project file does not load.
    std::unique_ptr<engine::World> Make(uint64_t seed, std::vector<engine::LoadError>& errors) const;
    /// Gives a world with its project settings read what Make does after reading them: the data
    /// folder, the host, the settings and controls, and whether it is seen in a window.
    void Prepare(engine::World& world) const;
    /// Places the scene at content path `path` in `world` now (and the persistent scene beside a
    /// scene that holds a Teleport); false after reporting into `errors`.
    static bool PlaceScene(engine::World& world, const std::string& path, std::vector<engine::LoadError>& errors);
    /// The persistent scene beside the scene just placed, when that one holds a Teleport (its
    /// buttons lead on); true when none is needed or it loaded.
    static bool AddPersistentScene(engine::World& world, std::vector<engine::LoadError>& errors);
    /// Gives `world` the settings `values` before its scenes are placed, untraced (the run they
    /// come from traced none either) and unstored.
    static void ApplySettings(engine::World& world, const std::vector<std::pair<std::string, float>>& values);
    /// Make and PlaceScene together; null when either fails.
    std::unique_ptr<engine::World> Open(uint64_t seed, const std::string& path, std::vector<engine::LoadError>& errors) const;
};

}  // namespace app
