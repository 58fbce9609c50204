#pragma once
// A loaded scene: a name, its place in the project's scene list, and the root objects it owns.
// The world always has one scene more, "DontDestroyOnLoad", for objects that survive loads.
#include "engine/core/GameObject.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    std::string name;
    int buildIndex = -1;   // index in the project's scene list, −1 when not listed

    Scene(World& world, std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex), world_(&world) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& world() const { return *world_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// True while the scene is loaded (unloading takes effect at the end of the frame).
    bool isLoaded() const { return loaded_; }
    /// A root or a descendant by path ("Player/SlashBox"); null when absent.
    GameObject* Find(std::string_view path) const;

private:
    friend class World;
    friend class GameObject;

    World* world_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = true;
};

}  // namespace engine
