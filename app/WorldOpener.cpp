/*
 * Turns the opener's options into a world that is ready to run. Make creates the world and reads
 * the project, Prepare applies the options, and PlaceScene loads the scene with its persistent
 * companion where one is needed; Open chains these and gives up at the first failure. The reasons
 * for a failure gather in the caller's error list. Two lookups translate between scene names and
 * paths.
 */
#include "app/WorldOpener.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/assets/ProjectFile.hpp"
#include "engine/assets/SceneManager.hpp"
#include "engine/core/SettingsSystem.hpp"
#include "engine/core/Trace.hpp"
#include "engine/host/HostSystem.hpp"
#include "engine/input/InputRebinding.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/flow/Teleport.hpp"
#include "game/publishing/DesktopHost.hpp"
#include "game/settings/GameSettings.hpp"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

// The scene that stays loaded beside the content scenes and swaps them (its loader and fade).
constexpr const char* kPersistentScene = "Persistent";

// The four-iterator form of std::equal also compares lengths, so a name does not match a longer
// one that begins with it. The casts matter because tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
    auto same = [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

}  // namespace

// The first entry that matches, ignoring case, wins. An unlisted name such as "arena" becomes
// "scenes/arena.json" without a check that the file exists.
std::string WorldOpener::ScenePath(const engine::ProjectSettings& project, const std::string& name) {
    for (const engine::SceneEntry& s : project.scenes)
        if (SameName(s.name, name)) return s.path;
    return "scenes/" + name + ".json";
}

// Paths must match exactly here, unlike names in ScenePath; an unlisted path comes back unchanged.
std::string WorldOpener::SceneName(const engine::ProjectSettings& project, const std::string& path) {
    for (const engine::SceneEntry& s : project.scenes)
        if (s.path == path) return s.name;
    return path;
}

// The content root is set before project.json is read through the same assets, and the project is
// in place before Prepare runs. On failure the half-made world is destroyed and null returned.
std::unique_ptr<engine::World> WorldOpener::Make(uint64_t seed, std::vector<engine::LoadError>& errors) const {
    auto world = std::make_unique<engine::World>(seed);
    auto& assets = world->GetSubsystem<engine::Assets>();
    assets.SetContentRoot(content);
    if (!engine::LoadProjectSettings(assets, "project.json", world->project, errors)) return nullptr;
    Prepare(*world);
    return world;
}

// The order matters: the user folder is chosen before the player's settings load, and the key
// rebindings are taken from the settings after that load. Without playerSettings the opener's own
// list is applied instead, and neither the load nor the rebinding happens.
void WorldOpener::Prepare(engine::World& world) const {
    world.headless = !window;
    if (!userFolder.empty()) world.GetSubsystem<engine::SettingsSystem>().SetFolder(userFolder);
    if (desktopHost) world.GetSubsystem<engine::HostSystem>().SetHost(std::make_unique<game::DesktopHost>(world));
    if (playerSettings) {
        game::GameSettings::Of(world).Load();
        engine::InputRebinding::Apply(world.GetSubsystem<engine::InputSystem>(), world.GetSubsystem<engine::SettingsSystem>().settings());
    } else {
        ApplySettings(world, settings);
    }
}

// The null trace scope lives until the function returns, so it covers every Set in the loop.
// Values are applied in list order.
void WorldOpener::ApplySettings(engine::World& world, const std::vector<std::pair<std::string, float>>& values) {
    engine::TraceScope quiet(nullptr);
    for (const auto& [key, value] : values) game::GameSettings::Of(world).Set(key, value);
}

// The content scene has to load first, because AddPersistentScene decides by searching the world
// for what that scene brought in.
bool WorldOpener::PlaceScene(engine::World& world, const std::string& path, std::vector<engine::LoadError>& errors) {
    auto& scenes = world.GetSubsystem<engine::SceneManager>();
    if (!scenes.LoadSceneNow(path, engine::LoadSceneMode::Single, errors)) return false;
    return AddPersistentScene(world, errors);
}

bool WorldOpener::AddPersistentScene(engine::World& world, std::vector<engine::LoadError>& errors) {
    // A scene whose buttons lead to other scenes (it holds a Teleport: the menu, battle,
    // training, guide) gets the persistent scene beside it, whose loader takes it as the current
    // scene. Sandboxes, the bootstrap scene and the publishing screens open alone.
    const engine::SceneEntry* persistent = world.project.FindScene(kPersistentScene);
    // A project without a persistent scene, or a world without a Teleport, is a success with
    // nothing to load, not an error.
    if (!persistent || !world.FindObjectOfType<game::Teleport>(true)) return true;
    // Additive keeps the content scene loaded; Single would replace it.
    return world.GetSubsystem<engine::SceneManager>().LoadSceneNow(persistent->path, engine::LoadSceneMode::Additive, errors) != nullptr;
}

// The null test comes first, so PlaceScene is not handed a missing world. If the scene fails, the
// world is destroyed here and the caller gets null rather than a partly opened one.
std::unique_ptr<engine::World> WorldOpener::Open(uint64_t seed, const std::string& path, std::vector<engine::LoadError>& errors) const {
    std::unique_ptr<engine::World> world = Make(seed, errors);
    if (!world || !PlaceScene(*world, path, errors)) return nullptr;
    return world;
}

}  // namespace app
