#include "game/effects/SpriteColor.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

namespace {

// Goes by the objects' own active flags: while a fighter wakes, its children are not yet marked
// active in the hierarchy although they are about to be.
void CollectSwitchedOn(const engine::GameObject& o, std::vector<engine::SpriteRenderer*>& out) {
    if (!o.activeSelf()) return;
    o.GetComponents(out);
    for (const auto& child : o.children()) CollectSwitchedOn(*child, out);
}

}  // namespace

void GatherSpriteRenderers(const engine::GameObject& root, std::vector<engine::SpriteRenderer*>& renderers,
                           std::vector<engine::MaterialPropertyBlock>& blocks) {
    renderers.clear();
    CollectSwitchedOn(root, renderers);
    blocks.assign(renderers.size(), {});
    for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->GetPropertyBlock(blocks[i]);
}

void WriteSpriteColor(engine::SpriteRenderer& renderer, engine::MaterialPropertyBlock& block, engine::Color color) {
    renderer.GetPropertyBlock(block);
    block.SetColor(engine::SpriteRenderer::kColorProperty, color);
    renderer.SetPropertyBlock(block);
}

}  // namespace game
