/*
 * Dims HUD groups that a fighter's body overlaps on screen. LateUpdate looks up missing fighters
 * by tag, turns their boxes into screen bounds through BodyOnScreen, then tests each group's
 * rectangle against those bounds and moves its alpha one step toward the target. Bounds and
 * rectangles must both be in screen pixels with y down for the test to hold.
 */
#include "game/screens/ClearOfFighters.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/reflect/Reflect.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace game {

RIPOSTE_REFLECT(ClearOfFighters, t) {
    t.Field("groups", &ClearOfFighters::groups);
    t.Field("fadedAlpha", &ClearOfFighters::fadedAlpha, engine::reflect::Between(0.0, 1.0));
    t.Field("fadeSeconds", &ClearOfFighters::fadeSeconds, engine::reflect::NonNegative());
    t.Field("margin", &ClearOfFighters::margin);
}

bool ClearOfFighters::BodyOnScreen(int i, engine::Vec2& lo, engine::Vec2& hi) {
    const engine::GameObject& fighter = *fighters_[i];
    const auto* box = bodies_[i].Of(fighter);
    auto* render = world().FindSubsystem<engine::RenderSystem>();
    if (!box || !render) return false;
    const engine::Vec2 h = box->size * 0.5f + engine::Vec2{margin, margin};
    // The body's corners on screen (y down), then their bounds.
    lo = {1e9f, 1e9f};
    hi = {-1e9f, -1e9f};
    // Two opposite corners are projected; min and max then sort them, since the corner that is
    // lower in the world has the larger y on screen.
    for (engine::Vec2 c : {engine::Vec2{-h.x, -h.y}, engine::Vec2{h.x, h.y}}) {
        const engine::Vec2 p = render->WorldToScreen(fighter.transform.TransformPoint(box->offset + c));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return true;
}

void ClearOfFighters::LateUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();
    lookAgain_ -= dt;
    const char* tags[2] = {"Player", "Enemy"};
    for (int i = 0; i < 2; ++i) {
        if (fighters_[i] || lookAgain_ > 0.0f) continue;
        fighters_[i] = world().FindWithTag(tags[i]);
    }
    // Restarted after the loop, so both tags are tried on the same frame; a fighter still missing
    // then waits a second for the next search.
    if (lookAgain_ <= 0.0f) lookAgain_ = 1.0f;
    // The bodies once a frame, for every group.
    struct Body {
        engine::Vec2 lo, hi;
    };
    Body bodies[2];
    int bodyCount = 0;
    for (int i = 0; i < 2; ++i)
        if (fighters_[i] && fighters_[i]->activeInHierarchy() && BodyOnScreen(i, bodies[bodyCount].lo, bodies[bodyCount].hi))
            ++bodyCount;
    // Crosses the alpha range in fadeSeconds: with the defaults and dt 0.015, 0.015 * 0.7 / 0.15 =
    // 0.07 a frame, so ten frames. A zero fadeSeconds gives a step of 1, which covers the range at
    // once and avoids the division.
    const float step = fadeSeconds > 0.0f ? dt * (1.0f - fadedAlpha) / fadeSeconds : 1.0f;
    rects_.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        engine::CanvasGroup* group = groups[g];
        if (!group) continue;
        bool covered = false;
        if (const auto* rect = rects_[g].Of(group->gameObject()); rect && bodyCount > 0) {
            const engine::Rect r = rect->ScreenRect();
            for (int i = 0; i < bodyCount; ++i) {
                const Body& b = bodies[i];
                if (b.lo.x < r.max().x && b.hi.x > r.min.x && b.lo.y < r.max().y && b.hi.y > r.min.y) covered = true;
            }
        }
        const float target = covered ? fadedAlpha : 1.0f;
        group->alpha = group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
    }
}

}  // namespace game
