/*
 * Computes the view of a virtual camera and writes it to the render camera. While enabled, the
 * component is registered with the camera system, which calls Drive. Drive moves a stored follow
 * point towards the target, then derives the centre and size from it through the extensions,
 * without feeding their results back into the follow.
 */
#include "engine/camera/VirtualCamera.hpp"

#include "engine/camera/CameraOffset.hpp"
#include "engine/camera/CameraSystem.hpp"
#include "engine/camera/Confiner2D.hpp"
#include "engine/camera/Recomposer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"

#include <cmath>

namespace engine {

RIPOSTE_REFLECT(VirtualCamera, t) {
    t.Field("follow", &VirtualCamera::follow);
    t.Field("orthographicSize", &VirtualCamera::orthographicSize, reflect::Positive());
    t.Field("damping", &VirtualCamera::damping, reflect::NonNegative());
}

namespace {

// Share of the remaining distance covered in `dt` with damping time `damping`: after `damping`
// seconds only 1 % of a jump is left.
float CatchUp(float damping, float dt) {
    constexpr float kLogNegligibleResidual = 4.6051702f;  // −ln(0.01)
    // Exponential decay makes the result independent of the frame rate: with damping 0.5, one step
    // of 0.5 s leaves 1 % of the distance, and two of 0.25 s leave 10 % of 10 %, the same.
    return damping > 0.0f ? 1.0f - std::exp(-kLogNegligibleResidual * dt / damping) : 1.0f;
}

template <class T>
T* EnabledExtension(CachedComponent<T>& cache, const GameObject& o) {
    T* t = cache.Of(o);
    // The flag is tested outside the cache, so switching an extension on or off counts at the next
    // call.
    return t && t->enabled() ? t : nullptr;
}

}  // namespace

void VirtualCamera::OnEnable() { world().GetSubsystem<CameraSystem>().Add(*this); }

void VirtualCamera::OnDisable() { world().GetSubsystem<CameraSystem>().Remove(*this); }

void VirtualCamera::Drive(Camera& camera, Vec2 shake, float dt) {
    // placed_ is not reset on disable, so a camera enabled again resumes from its last follow
    // point.
    if (!placed_) {
        followPoint_ = follow ? follow->transform.position() : transform().position();
        placed_ = true;
    } else if (follow) {
        const Vec2 target = follow->transform.position();
        followPoint_.x += (target.x - followPoint_.x) * CatchUp(damping.x, dt);
        followPoint_.y += (target.y - followPoint_.y) * CatchUp(damping.y, dt);
    }

    Vec2 centre = followPoint_;
    if (auto* offset = EnabledExtension(offset_, gameObject())) centre += Vec2{offset->offset.x, offset->offset.y};
    float size = orthographicSize;
    if (auto* recomposer = EnabledExtension(recomposer_, gameObject())) size *= recomposer->zoomScale;
    if (auto* confiner = EnabledExtension(confiner_, gameObject())) {
        const float aspect = float(RenderSystem::kAspectWidth) / RenderSystem::kAspectHeight;
        // The size is half the view's height. It must already include the zoom, or the wrong
        // extents would be confined.
        centre = confiner->Confine(centre, {size * aspect, size});
    }
    // The shake is added after confining, so the bounds do not clamp it, and it stays out of
    // followPoint_, so it does not build up.
    camera.transform().SetPosition(centre + shake);
    camera.orthographicSize = size;
}

}  // namespace engine
