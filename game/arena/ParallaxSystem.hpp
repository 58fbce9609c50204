#pragma once
// ParallaxSystem: places every enabled ParallaxLayer for the main camera's position, in the
// LateFrame phase after the camera rig has moved the camera (and shaken it) for this frame.
#include "engine/core/Subsystem.hpp"

#include <vector>

namespace game {

class ParallaxLayer;

class ParallaxSystem : public engine::Subsystem {
public:
    explicit ParallaxSystem(engine::World& world) : Subsystem(world) {}
    /// After the camera rig (order 10).
    int Order() const override { return 20; }

    void LateFrame(float dt) override;

    // Bookkeeping of enabled layers (their OnEnable / OnDisable).
    void Add(ParallaxLayer& layer) { layers_.push_back(&layer); }
    void Remove(ParallaxLayer& layer);

private:
    std::vector<ParallaxLayer*> layers_;
};

}  // namespace game
