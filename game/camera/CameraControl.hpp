#pragma once
// CameraControl: drives the battle camera. It sits on the virtual camera's object beside its
// three extensions and
//  - binds the confiner to the arena of each battle scene that loads (the object tagged "Bounce"),
//  - shakes the camera through two impulse sources on the camera-shake channel (the ordinary
//    list a normal shake, the heavy-attack list the strong one),
//  - blends the camera's vertical offset and zoom between a resting pair and a close-up pair
//    when a fighter asks (CameraZoom 1 in, 2 out), on game time: a pause holds the blend, slow
//    motion slows it. A request starts from wherever the camera stands, so one that arrives
//    mid-blend carries on smoothly; overlapping blends all write until they end.
#include "engine/core/Component.hpp"

namespace engine {
class CameraOffset;
class Confiner2D;
class ImpulseSource;
class Recomposer;
class VirtualCamera;
}  // namespace engine

namespace game {

class VoidEvent;

class CameraControl : public engine::Component {
    RIPOSTE_COMPONENT(CameraControl)
public:
    /// The virtual camera (the rules take its extensions from this component's own object).
    engine::VirtualCamera* virtualCamera = nullptr;
    /// Impulse of the normal shake.
    engine::ImpulseSource* impulseSource = nullptr;
    /// Impulse of the strong shake after a heavy attack.
    engine::ImpulseSource* strongImpulseSource = nullptr;
    /// Game seconds of one zoom blend.
    float zoomDuration = 0.0f;
    /// Vertical camera offset of the close-up, world units.
    float maxOffsetY = 0.0f;
    /// Vertical camera offset at rest, world units.
    float minOffsetY = 0.0f;
    /// Zoom scale of the close-up (multiplies the lens size).
    float maxZoomScale = 0.0f;
    /// Zoom scale at rest.
    float minZoomScale = 0.0f;
    /// The camera-shake channel.
    VoidEvent* cameraShakeEvent = nullptr;
    /// The after-loaded channel: a playable scene has loaded.
    VoidEvent* afterLoadedEvent = nullptr;

    /// 1: blend to the close-up pair; 2: back to the resting pair; anything else: nothing.
    void CameraZoom(int type);
    void OnCameraShakeEvent();
    void OnCameraStrongShakeEvent();
    void OnAfterLoadedEvent() { GetNewCameraBounce(); }
    /// Binds the confiner to the first active object tagged "Bounce" (its collider); none: no change.
    void GetNewCameraBounce();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine WaitCameraZoom(int type);

    engine::Confiner2D* confiner2D_ = nullptr;
    engine::CameraOffset* cameraOffset2D_ = nullptr;
    engine::Recomposer* recomposer2D_ = nullptr;
};

}  // namespace game
