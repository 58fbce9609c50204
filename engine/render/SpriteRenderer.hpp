#pragma once
// SpriteRenderer: draws a sprite at its object's place in the world. Lower sorting orders draw
// first (further back); renderers of equal order draw in the order they were enabled. A
// negative x scale anywhere up the hierarchy mirrors the sprite (the facing of a fighter).
// Clips swap its sprite by name: a sprite's name is its content path ("sprites/arm.json").
#include "engine/animation/SpriteTarget.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

namespace engine {

class Sprite;

class SpriteRenderer : public Component, public SpriteTarget {
    RIPOSTE_COMPONENT(SpriteRenderer)
public:
    static constexpr std::string_view kColorProperty = "_Color";
    /// Override that washes the sprite toward a flat colour: its alpha is how far (0 none, 1 the
    /// whole sprite in that colour, its own alpha kept). Hit flashes write it.
    static constexpr std::string_view kFlashProperty = "_Flash";

    const Sprite* sprite = nullptr;  // nothing is drawn without one
    Color color = Color::White();    // the renderer's own colour, multiplies the sprite
    int sortingOrder = 0;

    /// Copies the renderer's overrides into `block` (emptied first).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    /// Replaces the renderer's overrides with `block`.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    /// The colour drawn: `color` times the "_Color" override (white when none is set).
    Color finalColor() const { return color * block_.GetColor(kColorProperty); }
    /// The "_Flash" override (transparent when none is set).
    Color flashColor() const { return block_.GetColor(kFlashProperty, Color{1.0f, 1.0f, 1.0f, 0.0f}); }

    std::string_view spriteName() const override;
    /// Shows the sprite at content path `name` (loaded on first use; "" shows nothing).
    void SetSpriteName(std::string_view name) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPropertyBlock block_;
};

}  // namespace engine
