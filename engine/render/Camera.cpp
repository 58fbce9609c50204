/*
 * Enters a camera in its world's RenderSystem while it is enabled, and asks that system for the
 * main one.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

RIPOSTE_REFLECT(Camera, t) {
    t.Field("orthographicSize", &Camera::orthographicSize, reflect::Positive());
    t.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main(World& world) {
    auto* render = world.FindSubsystem<RenderSystem>();
    return render ? render->mainCamera() : nullptr;
}

void Camera::OnEnable() { world().GetSubsystem<RenderSystem>().Add(*this); }

void Camera::OnDisable() {
    // Looked up with a null check, so disabling does nothing in a world without a RenderSystem.
    if (auto* render = world().FindSubsystem<RenderSystem>()) render->Remove(*this);
}

}  // namespace engine
