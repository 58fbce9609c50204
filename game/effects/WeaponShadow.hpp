#pragma once
// WeaponShadow: the trail of after-images ("ghosts") behind a swung weapon. While the trail is
// on (`StartTrail` … `StopTrail`, from clip events of the attacks), it drops a copy of the
// weapon's sprite at the weapon bone every `spawnInterval` of game time; each copy stays where it
// fell, shrinks to 80 % and fades out over `fadeDuration` of game time. Ghosts come from a pool
// under a root object of their own ("<fighter>_GhostPool", so they do not move with the
// fighter), built when the component is made and grown by `dynamicExpandStep` when it runs dry:
// dropping a ghost makes no object unless the pool is empty.
#include "engine/core/Component.hpp"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class WeaponShadow : public engine::Component {
    RIPOSTE_COMPONENT(WeaponShadow)
public:
    /// Colour a ghost is dropped with: the weapon's sprite at half alpha.
    static constexpr float kGhostAlpha = 0.5f;
    /// Part of its size a ghost has shrunk to at the end of its fade.
    static constexpr float kEndScale = 0.8f;
    /// Floors the parameters are raised to when the component is made.
    static constexpr int kLeastPoolSize = 8;
    static constexpr int kLeastExpandStep = 3;
    static constexpr float kLeastFadeIntervals = 1.5f;

    /// The bone that carries the weapon; ghosts copy its world position, rotation and scale. Required.
    engine::GameObject* weaponBone = nullptr;
    /// The weapon's renderer: its sprite is copied, ghosts draw one sorting order behind it. May be empty.
    engine::SpriteRenderer* weaponVisual = nullptr;
    /// Game seconds a ghost takes to fade.
    float fadeDuration = 0.3f;
    /// Game seconds between two ghosts.
    float spawnInterval = 0.05f;
    /// Least number of ghosts built when the component is made.
    int minPoolSize = 10;
    /// Ghosts added when the pool is empty.
    int dynamicExpandStep = 5;
    /// The trail is on.
    bool isTrailActive = false;
    /// The weapon's sprite as read on the last frame.
    const engine::Sprite* currentSprite = nullptr;
    /// The idle ghosts, the longest idle first (their objects inactive). A vector rather than a
    /// queue: a few dozen entries shift cheaply, and it keeps its capacity where a deque would
    /// take and give back blocks as the trail cycles.
    std::vector<engine::SpriteRenderer*> ghostPool;
    /// The ghosts on screen, in the order they were dropped.
    std::vector<engine::SpriteRenderer*> activeGhosts;
    /// The pool's root object, at the top of the fighter's scene; it holds every ghost.
    engine::Transform* poolParent = nullptr;

    /// Switches the trail on; the first ghost drops at once. Does nothing while it is on.
    void StartTrail();
    /// Switches the trail off and puts every ghost on screen back into the pool at once.
    void StopTrail();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ValidateParameters();
    void InitializePool();
    void ExpandPool(int count);
    void CreateBoneGhost();
    engine::Routine GenerateTrail();
    engine::Routine FadeGhost(engine::SpriteRenderer* ghost);
    // After the world has freed objects: lets go of the pool if it went (its scene unloaded
    // before the fighter), whose ghosts are then freed too.
    void ForgetPoolIfGone();

    engine::GameObject* poolRoot_ = nullptr;
    uint64_t seenFreed_ = 0;
};

}  // namespace game
