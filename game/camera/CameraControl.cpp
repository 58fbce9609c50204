/*
 * Turns channel raises and direct calls into impulses and into writes on the camera's extensions.
 * Awake caches the extensions, OnEnable subscribes, and Start sets the resting pair and binds the
 * arena already present, so a later zoom blends away from a known state. A zoom is a routine that
 * writes offset and zoom once a frame until its duration is used up. An extension, channel or
 * impulse source may be absent; the code that needs it then skips that part.
 */
#include "game/camera/CameraControl.hpp"

#include "engine/camera/CameraOffset.hpp"
#include "engine/camera/Confiner2D.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/camera/Recomposer.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/channels/VoidEvent.hpp"

namespace game {

RIPOSTE_REFLECT(CameraControl, t) {
    t.Field("virtualCamera", &CameraControl::virtualCamera);
    t.Field("impulseSource", &CameraControl::impulseSource);
    t.Field("strongImpulseSource", &CameraControl::strongImpulseSource);
    t.Field("zoomDuration", &CameraControl::zoomDuration, engine::reflect::NonNegative());
    t.Field("maxOffsetY", &CameraControl::maxOffsetY);
    t.Field("minOffsetY", &CameraControl::minOffsetY);
    t.Field("maxZoomScale", &CameraControl::maxZoomScale, engine::reflect::Positive());
    t.Field("minZoomScale", &CameraControl::minZoomScale, engine::reflect::Positive());
    t.Field("cameraShakeEvent", &CameraControl::cameraShakeEvent);
    t.Field("afterLoadedEvent", &CameraControl::afterLoadedEvent);
    t.Operation("CameraZoom", &CameraControl::CameraZoom);
    t.Operation("OnCameraShakeEvent", &CameraControl::OnCameraShakeEvent);
    t.Operation("OnCameraStrongShakeEvent", &CameraControl::OnCameraStrongShakeEvent);
    t.Operation("OnAfterLoadedEvent", &CameraControl::OnAfterLoadedEvent);
    t.Operation("GetNewCameraBounce", &CameraControl::GetNewCameraBounce);
}

void CameraControl::Awake() {
    confiner2D_ = gameObject().GetComponent<engine::Confiner2D>();
    cameraOffset2D_ = gameObject().GetComponent<engine::CameraOffset>();
    recomposer2D_ = gameObject().GetComponent<engine::Recomposer>();
}

void CameraControl::OnEnable() {
    if (cameraShakeEvent) {
        cameraShakeEvent->OnEventRaised.Add(this, &CameraControl::OnCameraShakeEvent);
        cameraShakeEvent->OnHeavyAttackEventRaised.Add(this, &CameraControl::OnCameraStrongShakeEvent);
    }
    if (afterLoadedEvent) afterLoadedEvent->OnEventRaised.Add(this, &CameraControl::OnAfterLoadedEvent);
}

// Removes the same pairs OnEnable added, so a channel that outlives this component keeps no
// handler pointing at it.
void CameraControl::OnDisable() {
    if (cameraShakeEvent) {
        cameraShakeEvent->OnEventRaised.Remove(this, &CameraControl::OnCameraShakeEvent);
        cameraShakeEvent->OnHeavyAttackEventRaised.Remove(this, &CameraControl::OnCameraStrongShakeEvent);
    }
    if (afterLoadedEvent) afterLoadedEvent->OnEventRaised.Remove(this, &CameraControl::OnAfterLoadedEvent);
}

void CameraControl::Start() {
    if (cameraOffset2D_) cameraOffset2D_->offset = {0.0f, minOffsetY, 0.0f};
    if (recomposer2D_) recomposer2D_->zoomScale = minZoomScale;
    GetNewCameraBounce();
}

void CameraControl::OnCameraShakeEvent() {
    if (impulseSource) impulseSource->GenerateImpulse();
}

void CameraControl::OnCameraStrongShakeEvent() {
    if (strongImpulseSource) strongImpulseSource->GenerateImpulse();
}

void CameraControl::GetNewCameraBounce() {
    engine::GameObject* bounds = world().FindWithTag("Bounce");
    if (!bounds || !confiner2D_) return;
    // An object without a collider leaves the camera unconfined.
    confiner2D_->boundingShape2D = bounds->GetComponent<engine::Collider2D>();
    // Has to follow the assignment: what the confiner cached was worked out from the previous
    // shape.
    confiner2D_->InvalidateCache();
}

// Keeps no handle, so a second call leaves a running blend going; the routine that writes last in
// a frame decides what shows.
void CameraControl::CameraZoom(int type) { StartRoutine(WaitCameraZoom(type)); }

engine::Routine CameraControl::WaitCameraZoom(int type) {
    // Read once, before the loop: taking the start from the camera each frame would compound the
    // steps and bend the straight blend.
    const float y0 = cameraOffset2D_ ? cameraOffset2D_->offset.y : 0.0f;
    const float z0 = recomposer2D_ ? recomposer2D_->zoomScale : 1.0f;
    if (type != 1 && type != 2) co_return;
    const float targetY = type == 1 ? maxOffsetY : minOffsetY;
    const float targetZ = type == 1 ? maxZoomScale : minZoomScale;
    auto write = [this](float y, float z) {
        if (cameraOffset2D_) cameraOffset2D_->offset.y = y;
        if (recomposer2D_) recomposer2D_->zoomScale = z;
    };
    float timer = 0.0f;
    // A duration of 0 skips the loop, and with it the division, and the camera snaps to the target
    // below.
    while (timer < zoomDuration) {
        timer += engine::Time::deltaTime();  // game time: a pause holds the blend
        // With a duration of 0.5 and a timer of 0.25, t is 0.5 and the camera is halfway; a last
        // step to 0.52 would give 1.04, which the clamp holds at 1 so the blend cannot overshoot.
        const float t = engine::Mathf::Clamp01(timer / zoomDuration);
        write(y0 + (targetY - y0) * t, z0 + (targetZ - z0) * t);
        co_await engine::NextFrame();
    }
    // Lands exactly on the target, free of rounding from the blend.
    write(targetY, targetZ);
}

}  // namespace game
