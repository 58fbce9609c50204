/*
 * Joins the ParallaxSystem while enabled; the system then calls Follow, which offsets the layer
 * from the position saved in Awake.
 */
#include "game/arena/ParallaxLayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/arena/ParallaxSystem.hpp"

namespace game {

RIPOSTE_REFLECT(ParallaxLayer, t) {
    t.Field("factor", &ParallaxLayer::factor);
    t.Field("anchor", &ParallaxLayer::anchor);
}

void ParallaxLayer::Awake() { placed_ = transform().localPosition; }

void ParallaxLayer::OnEnable() { world().GetSubsystem<ParallaxSystem>().Add(*this); }

void ParallaxLayer::OnDisable() {
    // Disabling also works in a world that has no ParallaxSystem.
    if (auto* system = world().FindSubsystem<ParallaxSystem>()) system->Remove(*this);
}

void ParallaxLayer::Follow(engine::Vec2 cameraPosition) {
    const engine::Vec2 moved = cameraPosition - anchor;
    // Starts from placed_, not the current position, so repeated calls do not add up: factor 0.2
    // and a camera 10 units from the anchor give 2.
    transform().localPosition = placed_ + engine::Vec2{moved.x * factor.x, moved.y * factor.y};
}

}  // namespace game
