/*
 * Parts two fighters whose centres are too close by writing both transforms directly along x,
 * leaving velocities and heights alone. One component does the work for the pair: it reads its own
 * Fighter, cached in Awake, and looks up the opponent's through the cached target.
 */
#include "game/combat/BodySpacing.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/reflect/Reflect.hpp"
#include "game/combat/Data.hpp"
#include "game/combat/Fighter.hpp"

#include <cmath>

namespace game {

RIPOSTE_REFLECT(BodySpacing, t) {
    t.Field("minGap", &BodySpacing::minGap, engine::reflect::NonNegative());
    t.Field("share", &BodySpacing::share, engine::reflect::Between(0.0, 1.0));
    t.Field("sameHeight", &BodySpacing::sameHeight, engine::reflect::NonNegative());
}

namespace {

// Standing its ground: not rolling, dashing, frozen or down.
bool Planted(const Fighter& f) { return !f.isEvade && !f.isDead && !(f.data && f.data->isFrozen); }

}  // namespace

void BodySpacing::Awake() { self_ = gameObject().GetComponent<Fighter>(); }

void BodySpacing::FixedUpdate() {
    if (!self_ || !self_->target) return;
    Fighter* other = other_.Of(*self_->target);
    if (!other || !Planted(*self_) || !Planted(*other)) return;
    engine::Transform& a = transform();
    engine::Transform& b = other->transform();
    const engine::Vec2 pa = a.position(), pb = b.position();
    if (std::fabs(pa.y - pb.y) > sameHeight) return;
    const float dx = pa.x - pb.x;
    const float missing = minGap - std::fabs(dx);
    if (missing <= 0.0f) return;
    // Exactly on top of each other: part the way each faces away from the other's side.
    const float away = dx != 0.0f ? (dx > 0.0f ? 1.0f : -1.0f) : (a.localScale.x > 0.0f ? -1.0f : 1.0f);
    // With the defaults and centres 8 apart, 8 is missing and each fighter moves 0.5 * 0.25 * 8 =
    // 1, so the gap grows to 10. With share at most 1, a step cannot overshoot minGap.
    const float step = 0.5f * share * missing;
    a.SetPosition(pa + engine::Vec2{away * step, 0.0f});
    b.SetPosition(pb - engine::Vec2{away * step, 0.0f});
}

}  // namespace game
