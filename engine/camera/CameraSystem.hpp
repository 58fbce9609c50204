#pragma once
// CameraSystem: runs the live virtual camera (the first enabled VirtualCamera) in the LateFrame
// phase, after the tweens, and keeps the impulses (camera shakes) that ImpulseSources sent.
// The live virtual camera drives the main render Camera; without either nothing moves.
#include "engine/camera/ImpulseSource.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Subsystem.hpp"

#include <vector>

namespace engine {

class VirtualCamera;

class CameraSystem : public Subsystem {
public:
    explicit CameraSystem(World& world) : Subsystem(world) {}
    /// After the tweens, so the camera frames where things have been moved to this frame.
    int Order() const override { return 10; }

    /// The virtual camera that drives the view: the first enabled one, or null.
    VirtualCamera* live() const { return cameras_.empty() ? nullptr : cameras_.front(); }

    /// Scales every shake started from now on (the player's shake strength, 0 … 1); at 0 no
    /// shake starts at all.
    float impulseScale = 1.0f;

    /// Starts a shake now: `velocity` gives direction and strength (world units), times
    /// `impulseScale`.
    void AddImpulse(Vec2 velocity, ImpulseShape shape, float duration, float frequency);
    /// The sum of the running impulses at the present game time, world units.
    Vec2 ImpulseDisplacement() const;
    size_t impulseCount() const { return impulses_.size(); }

    void LateFrame(float dt) override;

    // Bookkeeping of enabled virtual cameras (their OnEnable / OnDisable).
    void Add(VirtualCamera& camera) { cameras_.push_back(&camera); }
    void Remove(VirtualCamera& camera);

private:
    struct Impulse {
        Vec2 velocity;
        ImpulseShape shape;
        float duration;
        float frequency;
        double start;  // game seconds
    };
    std::vector<VirtualCamera*> cameras_;
    std::vector<Impulse> impulses_;
};

}  // namespace engine
