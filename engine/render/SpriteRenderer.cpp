/*
 * Exposes the renderer's fields to reflection, turns sprite names into sprites through the world's
 * Assets, and joins or leaves the RenderSystem as the component is enabled or disabled.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/assets/Assets.hpp"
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

std::string_view SpriteRenderer::spriteName() const { return sprite ? std::string_view(sprite->name) : std::string_view(); }

void SpriteRenderer::SetSpriteName(std::string_view name) {
    // "asset:sprites/arm.json" loads as "sprites/arm.json"; a bare "asset:" becomes empty and
    // clears the sprite.
    if (name.starts_with("asset:")) name.remove_prefix(6);
    sprite = name.empty() ? nullptr : world().GetSubsystem<Assets>().Load<Sprite>(name);
}

void SpriteRenderer::OnEnable() { world().GetSubsystem<RenderSystem>().Add(*this); }

void SpriteRenderer::OnDisable() {
    // The lookup may give null, in which case there is nothing to leave.
    if (auto* render = world().FindSubsystem<RenderSystem>()) render->Remove(*this);
}

}  // namespace engine
