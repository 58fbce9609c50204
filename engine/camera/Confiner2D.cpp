/*
 * Clamps a view's centre so that the view stays within a box, using world bounds that are built on
 * first use and kept until invalidated.
 */
#include "engine/camera/Confiner2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/reflect/Reflect.hpp"

#include <algorithm>

namespace engine {

RIPOSTE_REFLECT(Confiner2D, t) {
    t.Field("boundingShape2D", &Confiner2D::boundingShape2D);
    t.Operation("InvalidateCache", &Confiner2D::InvalidateCache);
}

Vec2 Confiner2D::Confine(Vec2 centre, Vec2 half) {
    if (!cached_) {
        // Set before the shape is examined, so a missing or non-box shape is not tried again until
        // InvalidateCache().
        cached_ = true;
        bounded_ = false;
        if (auto* box = dynamic_cast<BoxCollider2D*>(boundingShape2D)) {
            const Affine2 m = box->transform().LocalToWorld();
            const Vec2 h = box->size * 0.5f;
            min_ = max_ = m.Apply(box->offset - h);
            // All four corners are needed because a rotated box may have its extremes at any of
            // them.
            for (Vec2 corner : {Vec2{-h.x, h.y}, Vec2{h.x, -h.y}, h}) {
                Vec2 p = m.Apply(box->offset + corner);
                min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
                max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
            }
            bounded_ = true;
        }
    }
    if (!bounded_) return centre;
    auto axis = [](float c, float h, float lo, float hi) {
        // With bounds 0 to 20, a half extent of 5 moves centre 2 to 5; a half extent of 12 gives
        // 10.
        return hi - lo <= 2.0f * h ? (lo + hi) * 0.5f : std::clamp(c, lo + h, hi - h);
    };
    return {axis(centre.x, half.x, min_.x, max_.x), axis(centre.y, half.y, min_.y, max_.y)};
}

}  // namespace engine
