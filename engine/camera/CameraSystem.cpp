/*
 * Keeps the running shakes and, in each late frame, passes their sum to the live virtual camera,
 * which places the main camera. A shake's age comes from the game clock rather than from adding up
 * dt.
 */
#include "engine/camera/CameraSystem.hpp"

#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

#include <algorithm>

namespace engine {

void CameraSystem::AddImpulse(Vec2 velocity, ImpulseShape shape, float duration, float frequency) {
    // The negated comparison also turns away a NaN scale.
    if (duration <= 0.0f || !(impulseScale > 0.0f)) return;
    impulses_.push_back({velocity * impulseScale, shape, duration, frequency, Time::time()});
}

Vec2 CameraSystem::ImpulseDisplacement() const {
    const double now = Time::time();
    Vec2 sum;
    for (const Impulse& i : impulses_)
        sum += i.velocity * ImpulseSignal(i.shape, static_cast<float>(now - i.start), i.duration, i.frequency);
    return sum;
}

void CameraSystem::LateFrame(float dt) {
    const double now = Time::time();
    // Pruned before the camera check, so finished shakes go even when no camera is live.
    std::erase_if(impulses_, [now](const Impulse& i) { return now - i.start > i.duration; });
    VirtualCamera* vcam = live();
    Camera* camera = Camera::main(world());
    if (vcam && camera) vcam->Drive(*camera, ImpulseDisplacement(), dt);
}

void CameraSystem::Remove(VirtualCamera& camera) { std::erase(cameras_, &camera); }

}  // namespace engine
