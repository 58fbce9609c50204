#pragma once
// The colour override that the fighters' look effects (translucency, stone, after-images) write
// on sprite renderers. The override ("_Color") multiplies the renderer's own colour, so white
// shows a sprite as it is and the renderer's colour and sprite are never touched.
#include "engine/core/Math.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Every sprite renderer at and below `root` whose object is active now, in tree order, and one
/// property block per renderer filled from that renderer's current overrides.
void GatherSpriteRenderers(const engine::GameObject& root, std::vector<engine::SpriteRenderer*>& renderers,
                           std::vector<engine::MaterialPropertyBlock>& blocks);

/// Sets "_Color" on `renderer` through `block`: the renderer's current overrides are read into
/// `block` first, so the other properties it holds survive.
void WriteSpriteColor(engine::SpriteRenderer& renderer, engine::MaterialPropertyBlock& block, engine::Color color);

}  // namespace game
