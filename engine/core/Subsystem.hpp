#pragma once
// A world-wide service that takes part in the frame (physics, animators, input, audio, render).
// Each phase is called once per frame in the world's order; Order() sorts subsystems within a
// phase (lower first). A subsystem is made on first use by World::GetSubsystem<T>() and lives
// as long as the world.
namespace engine {

class World;

class Subsystem {
public:
    explicit Subsystem(World& world) : world_(&world) {}
    virtual ~Subsystem() = default;
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

    World& world() const { return *world_; }
    virtual int Order() const { return 0; }

    /// 1. Poll devices and raise input callbacks (real time).
    virtual void Input() {}
    /// 2. Deliver queued host callbacks and finished web requests.
    virtual void Messages() {}
    /// 3. After every FixedUpdate of one fixed step of `dt` game seconds (physics, triggers).
    virtual void FixedStep(float /*dt*/) {}
    /// 6. Advance by `dt` game seconds after routines resumed (animators).
    virtual void Animate(float /*dt*/) {}
    /// 7. After every LateUpdate (tweens, camera); `dt` game seconds.
    virtual void LateFrame(float /*dt*/) {}
    /// 8. Draw the frame (not called when the world runs headless).
    virtual void Render() {}
    /// 9. After pending destroys (scene loads report completion).
    virtual void EndOfFrame() {}

private:
    World* world_;
};

}  // namespace engine
