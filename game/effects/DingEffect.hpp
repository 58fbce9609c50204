#pragma once
// DingEffect: the marker of a frozen fighter. Wired to the fighter's `Data.OnFrozen` it shows
// itself at the frozen fighter plus `Offset`; `HideDing` (on `BreakFrozen`) hides it. The marker
// starts hidden. Kept as a child of the fighter it marks, it stays with that fighter.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Transform;
}

namespace game {

class DingEffect : public engine::Component {
    RIPOSTE_COMPONENT(DingEffect)
public:
    /// World-space offset of the marker from the fighter it marks, world units.
    engine::Vec3 Offset;

    /// Shows the marker at `owner`'s world position plus `Offset` (moves it when already shown).
    void ShowDing(engine::Transform* owner);
    /// Hides the marker.
    void HideDing();

    void Start() override;

private:
    // Shown before its first frame (saved inactive, then frozen at once): the first frame must
    // not hide it again.
    bool shown_ = false;
};

}  // namespace game
