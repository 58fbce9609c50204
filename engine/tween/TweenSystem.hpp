#pragma once
// TweenSystem: values slid over time toward a target, advanced once per frame in the LateFrame
// phase (after every LateUpdate, before the camera).
//
//   world.GetSubsystem<TweenSystem>().Move(ball.transform, slot, 0.3f);   // ease out-quad, game time
//
// Move slides an object's world position to a point; BlendColor blends a graphic's colour
// toward a colour by adding its own change each frame, so several colour tweens running on one
// graphic at once add up instead of the latest overriding the others. Several moves of one
// object all write every frame, in the order they were started (the latest wins while it runs).
//
// Tweens run on game time by default (they stand still while the time scale is 0) and end by
// themselves when their object is destroyed, or their graphic removed.
#include "engine/core/Math.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/tween/Ease.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Graphic;
class Transform;

/// Names a started tween for Kill / IsPlaying; 0 means none.
struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

struct TweenOptions {
    Ease ease = Ease::OutQuad;
    bool unscaledTime = false;  // true: real time, unaffected by slow motion and pause
};

class TweenSystem : public Subsystem {
public:
    explicit TweenSystem(World& world) : Subsystem(world) { tweens_.reserve(kRoomAtStart); }
    /// Before the camera rig, which frames what the tweens moved.
    int Order() const override { return -10; }

    /// Slides `target`'s world position from where it is now to `to` over `duration` seconds
    /// (0 or less: it arrives on the next LateFrame).
    TweenHandle Move(Transform& target, Vec2 to, float duration, TweenOptions options = {});
    /// Blends `target`'s colour from its present colour to `to` over `duration` seconds, adding
    /// its change each frame.
    TweenHandle BlendColor(Graphic& target, Color to, float duration, TweenOptions options = {});

    /// Readies `object` for tweens, so that its first one allocates nothing (object pools call
    /// it on the objects they keep).
    void Prepare(GameObject& object);
    /// Stops a tween where it stands; nothing when it has ended.
    void Kill(TweenHandle tween);
    /// Stops every tween of `target` (its position and its graphics' colours).
    void KillAll(const GameObject& target);
    bool IsPlaying(TweenHandle tween) const;
    /// Tweens running.
    size_t count() const { return tweens_.size(); }

    void LateFrame(float dt) override;

private:
    friend class TweenLink;
    enum class Kind { Move, BlendColor };
    struct Tween {
        uint64_t id;
        Kind kind;
        GameObject* object;   // kept alive-checked by the object's TweenLink
        Graphic* graphic;     // BlendColor: checked against the object's components each frame
        Vec2 fromPosition, toPosition;
        Color from, to, applied;  // applied: the blend's value as of the last frame
        float duration;
        float elapsed = 0.0f;
        TweenOptions options;
    };
    TweenHandle Add(Tween tween);
    /// The object is going away (its TweenLink is destroyed): its tweens end.
    void Forget(const GameObject* object);
    static bool HasComponent(const GameObject& object, const Graphic* graphic);

    // Room for more tweens than a fight runs at once (a whole queue of balls sliding, the
    // interface's blends), so the list never grows mid-fight.
    static constexpr size_t kRoomAtStart = 64;
    std::vector<Tween> tweens_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
