/*
 * Queues scene loads and unloads and carries them out at the end of a frame. A request passes from
 * `queued_` to `due_` in Input, and EndOfFrame sorts what is due, runs each request through Carry
 * and then raises its events. Loads go on to Place, which LoadSceneNow also calls directly,
 * without the queue. `loaded_` remembers which file each scene came from, so that a scene can be
 * unloaded by path.
 */
#include "engine/assets/SceneManager.hpp"

#include "engine/assets/SceneBuilder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace engine {

SceneManager::SceneManager(World& world) : Subsystem(world), assets_(world.GetSubsystem<Assets>()) {}

SceneOperationHandle SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const SceneEntry* entry = world().project.FindScene(name);
    // An unknown name is queued all the same, with an empty path. The error added below makes
    // Carry skip the load, so the caller learns of the failure through `completed` like any other.
    auto op = Queue(entry ? entry->path : std::string(), false, mode, 0, nullptr);
    if (!entry) op->errors.push_back({"project.json", "/scenes", fmt::format("no scene named \"{}\" in the project", name)});
    return op;
}

SceneOperationHandle SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const SceneEntry* entry = world().project.SceneAt(buildIndex);
    auto op = Queue(entry ? entry->path : std::string(), false, mode, 0, nullptr);
    if (!entry) op->errors.push_back({"project.json", "/scenes", fmt::format("no scene with build index {} in the project", buildIndex)});
    return op;
}

SceneOperationHandle SceneManager::LoadScenePathAsync(std::string_view path, LoadSceneMode mode, int priority) {
    return Queue(std::string(path), false, mode, priority, nullptr);
}

SceneOperationHandle SceneManager::UnloadSceneAsync(Scene& scene) {
    return Queue(std::string(), true, LoadSceneMode::Additive, 0, &scene);
}

SceneOperationHandle SceneManager::UnloadScenePathAsync(std::string_view path) {
    return Queue(std::string(path), true, LoadSceneMode::Additive, 0, nullptr);
}

SceneOperationHandle SceneManager::Queue(std::string path, bool unload, LoadSceneMode mode, int priority, Scene* scene) {
    auto op = std::make_shared<SceneOperation>();
    op->path = std::move(path);
    op->priority = priority;
    op->scene = scene;
    queued_.push_back(Request{op, unload, mode});
    return op;
}

void SceneManager::Input() {
    // What was asked before this frame began is carried out at its end.
    for (auto& r : queued_) due_.push_back(std::move(r));
    queued_.clear();
}

void SceneManager::EndOfFrame() {
    // The list is taken out before any event is raised. A handler that asks for another load adds
    // to `queued_`, so this loop is not disturbed and the new request waits for a later frame.
    auto due = std::move(due_);
    due_.clear();
    // Requests of equal priority keep the order they were made in: priorities 0, 5, 0 run as 5,
    // first 0, second 0. Unloads are queued with 0 and sorted along with the loads.
    std::stable_sort(due.begin(), due.end(), [](const Request& a, const Request& b) {
        return a.operation->priority > b.operation->priority;
    });
    for (auto& r : due) {
        Carry(r);
        r.operation->isDone = true;
        if (!r.unload && !r.operation->succeeded) loadRefused.Invoke(*r.operation);
        r.operation->completed.Invoke(*r.operation);
    }
}

void SceneManager::Carry(Request& request) {
    SceneOperation& op = *request.operation;
    if (request.unload) {
        Scene* scene = op.scene ? op.scene : FindLoaded(op.path);
        auto loaded = world().scenes();
        // The scene may have gone since the request was made, so its pointer is only compared with
        // the world's list until it is found there.
        bool present = scene && scene != &world().persistentScene() &&
                       std::find(loaded.begin(), loaded.end(), scene) != loaded.end();
        if (!present) {
            op.errors.push_back({op.path, "", "no such scene is loaded: nothing to unload"});
            op.scene = nullptr;
            return;
        }
        Forget(*scene);
        world().UnloadScene(*scene);
        world().FlushDestroys();
        op.scene = nullptr;
        op.succeeded = true;
        return;
    }
    // Errors already: it named a scene the project does not list.
    if (op.errors.empty()) op.scene = Place(op.path, request.mode, op.errors);
    op.succeeded = op.scene != nullptr;
    if (!op.succeeded) {
        Log::Error(fmt::format("scene {} refused, {} error(s):", op.path, op.errors.size()));
        Assets::LogErrors(op.errors);
    }
}

Scene* SceneManager::LoadSceneNow(std::string_view path, LoadSceneMode mode, std::vector<LoadError>& errors) {
    return Place(path, mode, errors);
}

// The new scene is built in full before any old one is unloaded, so a refused file leaves the
// loaded scenes as they were.
Scene* SceneManager::Place(std::string_view path, LoadSceneMode mode, std::vector<LoadError>& errors) {
    const size_t before = errors.size();
    SceneBuilder builder(world(), assets_, errors);
    std::vector<std::unique_ptr<GameObject>> roots = builder.BuildScene(path);
    if (errors.size() > before) return nullptr;

    if (mode == LoadSceneMode::Single) {
        for (Scene* s : world().scenes()) {
            if (s == &world().persistentScene()) continue;
            Forget(*s);
            world().UnloadScene(*s);
        }
        world().FlushDestroys();
    }
    // A file the project does not list is named after itself: "scenes/battle.json" becomes
    // "battle", with build index -1.
    std::string name = std::filesystem::path(path).stem().string();
    int buildIndex = -1;
    for (auto& entry : world().project.scenes)
        if (entry.path == path) {
            name = entry.name;
            buildIndex = entry.buildIndex;
        }
    Scene& scene = world().CreateScene(name, buildIndex);
    if (mode == LoadSceneMode::Single) world().SetActiveScene(scene);
    loaded_.push_back(Loaded{&scene, std::string(path)});

    // Every object is in the scene before any wakes, so Awake and OnEnable can find the others.
    std::vector<std::pair<GameObject*, bool>> placed;
    for (auto& root : roots) {
        // The wanted state is noted and the root switched off, so that placing it does not wake
        // it.
        bool active = root->activeSelf();
        root->SetActive(false);
        placed.emplace_back(&world().Place(std::move(root), &scene), active);
    }
    // Waking one root can destroy another that is still waiting its turn, so each is checked just
    // before it is switched on.
    for (auto& [root, active] : placed)
        if (active && !root->destroyed()) root->SetActive(true);
    return &scene;
}

Scene* SceneManager::FindLoaded(std::string_view path) const {
    // A scene unloaded behind our back is gone from the world's list: compare, never touch.
    auto live = world().scenes();
    for (auto& l : loaded_)
        if (l.path == path && std::find(live.begin(), live.end(), l.scene) != live.end()) return l.scene;
    return nullptr;
}

void SceneManager::Forget(Scene& scene) {
    std::erase_if(loaded_, [&](const Loaded& l) { return l.scene == &scene; });
}

}  // namespace engine
