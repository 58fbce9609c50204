#pragma once
// The animation subsystem: advances every enabled animator on an active object once per frame, in
// the Animate phase (after the routines, before LateUpdate), by the frame's game time.
#include "engine/core/Subsystem.hpp"

#include <cstddef>
#include <vector>

namespace engine {

class Animator;

class AnimationSystem : public Subsystem {
public:
    explicit AnimationSystem(World& world) : Subsystem(world) {}

    /// Animators join when enabled and leave when disabled (Animator does both itself).
    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t count() const { return animators_.size() - holes_; }

    /// Advances every animator by `dt` game seconds (already scaled by the time scale).
    void Animate(float dt) override;

private:
    std::vector<Animator*> animators_;  // in the order they were enabled; null where one left
    std::size_t holes_ = 0;
    bool animating_ = false;
};

}  // namespace engine
