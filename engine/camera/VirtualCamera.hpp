#pragma once
// VirtualCamera: where the game's camera should look and how much it should show. The live
// virtual camera (the first enabled one) drives the render Camera (engine/render/Camera.hpp) in
// the LateFrame phase: it follows its target with damping, then the extensions on its own
// object shape the view in this order:
//
//   CameraOffset (shifts the framed point) → Recomposer (scales the lens size)
//   → Confiner2D (keeps the view inside a box) → impulses (the shakes of ImpulseSource).
//
// The follow and its damping run on game time: the camera stands still while the game is paused.
#include "engine/core/CachedComponent.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Camera;
class CameraOffset;
class Confiner2D;
class Recomposer;

class VirtualCamera : public Component {
    RIPOSTE_COMPONENT(VirtualCamera)
public:
    /// The object framed; none: the camera holds where it stands.
    Ref<GameObject> follow;
    /// Lens: world units from the centre of the view to its top edge.
    float orthographicSize = 5.0f;
    /// Seconds of game time to catch up with the target, per axis (0: locked to it).
    Vec2 damping{0.0f, 0.0f};

    /// The framed point after follow and damping, before the extensions (world units).
    Vec2 followPoint() const { return followPoint_; }

    /// Advances the follow by `dt` game seconds and writes the resulting view into `camera`.
    void Drive(Camera& camera, Vec2 shake, float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 followPoint_;
    bool placed_ = false;  // false until the first Drive: it starts on its target, undamped
    CachedComponent<CameraOffset> offset_;
    CachedComponent<Recomposer> recomposer_;
    CachedComponent<Confiner2D> confiner_;
};

}  // namespace engine
