#pragma once
// SpriteTarget: what a clip's sprite track drives. The component that draws a body part (the
// sprite renderer) implements it, so clips can swap a part's picture by sprite name without the
// animation module knowing how pictures are drawn.
#include <string_view>

namespace engine {

class SpriteTarget {
public:
    virtual ~SpriteTarget() = default;
    /// Name of the sprite shown now (the rest value write-defaults returns to).
    virtual std::string_view spriteName() const = 0;
    /// Shows the sprite called `name`; called only when the name changes.
    virtual void SetSpriteName(std::string_view name) = 0;
};

}  // namespace engine
