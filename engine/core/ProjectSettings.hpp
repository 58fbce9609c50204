#pragma once
// The project's settings, loaded from content/project.json at start-up: the scene list with
// build indices, the tags, the 32 physics layers and which layers collide, and the input
// actions the game's controls are made from.
#include "engine/core/Math.hpp"

#include <array>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A set of physics layers, one bit per layer index.
struct LayerMask {
    uint32_t bits = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u); }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask All() { return {0xffffffffu}; }
};

struct SceneEntry {
    std::string name;       // "Battle"
    std::string path;       // content path of the scene file ("scenes/battle.json")
    int buildIndex = -1;
};

class ProjectSettings {
public:
    static constexpr int kLayerCount = 32;

    std::vector<SceneEntry> scenes;
    std::vector<std::string> tags{"Untagged"};
    std::array<std::string, kLayerCount> layers{"Default"};
    /// Set when triggers answer ray and circle queries too.
    bool queriesHitTriggers = true;
    /// Set when a ray that starts inside a collider hits it (at distance 0).
    bool queriesStartInColliders = true;
    /// Gravity of the physics world in world units per second² (a fighter is about 32 units tall).
    Vec2 gravity{0.0f, -9.81f * 32.0f};
    /// Content path of the input action definition the game's controls read.
    std::string inputActions = "input/PlayerInputControl.json";

    ProjectSettings() { collides_.fill(0xffffffffu); }

    /// Layer index of `name`, or −1.
    int NameToLayer(std::string_view name) const;
    std::string_view LayerToName(int layer) const;
    /// The mask of the named layers; unknown names are left out.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    bool IsTag(std::string_view tag) const;
    const SceneEntry* FindScene(std::string_view name) const;
    const SceneEntry* SceneAt(int buildIndex) const;

    /// Whether bodies on layers `a` and `b` touch (the matrix is symmetric). All pairs collide
    /// until the project says otherwise.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    /// The layers that layer `a` collides with.
    LayerMask CollisionMask(int a) const { return {a >= 0 && a < kLayerCount ? collides_[a] : 0u}; }

private:
    std::array<uint32_t, kLayerCount> collides_{};
};

}  // namespace engine
