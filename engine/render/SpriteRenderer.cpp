#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

void SpriteRenderer::OnEnable() { world().GetSubsystem<RenderSystem>().Add(*this); }

void SpriteRenderer::OnDisable() {
    if (auto* render = world().FindSubsystem<RenderSystem>()) render->Remove(*this);
}

}  // namespace engine
