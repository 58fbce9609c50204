/*
 * Hands the main camera's position to the registered layers on each LateFrame; without a main
 * camera they stay where they are.
 */
#include "game/arena/ParallaxSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/ParallaxLayer.hpp"

#include <algorithm>

namespace game {

void ParallaxSystem::LateFrame(float /*dt*/) {
    engine::Camera* camera = engine::Camera::main(world());
    if (!camera) return;
    const engine::Vec2 at = camera->transform().position();
    for (ParallaxLayer* layer : layers_) layer->Follow(at);
}

// Must not be reached from inside the LateFrame loop, whose iterators an erase invalidates.
void ParallaxSystem::Remove(ParallaxLayer& layer) { std::erase(layers_, &layer); }

}  // namespace game
