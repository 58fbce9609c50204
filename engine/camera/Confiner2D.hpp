#pragma once
// Confiner2D: a virtual-camera extension that keeps the whole view inside a bounding shape (the
// arena), so the camera never shows past the walls. The shape is a BoxCollider2D; its world
// bounds are cached the first time they are needed, so after moving the shape or pointing the
// confiner at another one, call InvalidateCache() for the change to take effect. Between those
// calls the shape itself is never touched, so a shape that went with its scene is harmless.
// A shape that is not a box (or none) leaves the view unconfined.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;

class Confiner2D : public Component {
    RIPOSTE_COMPONENT(Confiner2D)
public:
    /// The bounds; read when the cache is built.
    Collider2D* boundingShape2D = nullptr;

    /// Drops the cached bounds; the next camera update reads the shape again.
    void InvalidateCache() { cached_ = false; }

    /// Moves `centre` so that a view of half extents `half` (world units) stays inside the
    /// bounds; an axis on which the view is wider than the bounds is centred on them.
    Vec2 Confine(Vec2 centre, Vec2 half);

private:
    bool cached_ = false;
    bool bounded_ = false;  // the cache holds bounds (the shape was a box)
    Vec2 min_, max_;
};

}  // namespace engine
