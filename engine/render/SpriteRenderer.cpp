#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/World.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

RIPOSTE_REFLECT(SpriteRenderer, t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void SpriteRenderer::OnEnable() { world().GetSubsystem<RenderSystem>().Add(*this); }

void SpriteRenderer::OnDisable() {
    if (auto* render = world().FindSubsystem<RenderSystem>()) render->Remove(*this);
}

}  // namespace engine
