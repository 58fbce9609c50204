#pragma once
// ClearOfFighters: the HUD keeps out of the fight's way. Each of `groups` (the touch controls, the
// ball queue) fades to `fadedAlpha` while a fighter's body (its hurt box, with `margin` world
// units around it) is under its rectangle, and comes back once the body has left. It writes only
// the alpha of those canvas groups, which multiplies with any group above them (the controls'
// opacity setting); the controls still take touches while faded. Real time, so a pause or slow
// motion does not hold a fade half-way.
#include "engine/core/CachedComponent.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

#include <vector>

namespace engine {
class BoxCollider2D;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class ClearOfFighters : public engine::Component {
    RIPOSTE_COMPONENT(ClearOfFighters)
public:
    std::vector<engine::CanvasGroup*> groups;
    float fadedAlpha = 0.3f;
    /// Real seconds of a whole fade.
    float fadeSeconds = 0.15f;
    float margin = 3.0f;

    void LateUpdate() override;

private:
    /// Screen pixels (y down) of fighter `i`'s body as drawn now, margin included; false when it
    /// has no body.
    bool BodyOnScreen(int i, engine::Vec2& lo, engine::Vec2& hi);

    engine::Ref<engine::GameObject> fighters_[2];
    engine::CachedComponent<engine::BoxCollider2D> bodies_[2];
    std::vector<engine::CachedComponent<engine::RectTransform>> rects_;  // one for each of `groups`
    float lookAgain_ = 0.0f;  // real seconds until a missing fighter is looked for again
};

}  // namespace game
