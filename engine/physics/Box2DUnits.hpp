#pragma once
// Inside the physics module only: the one conversion between world units and Box2D metres.
#include "engine/core/Math.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include <box2d/box2d.h>

namespace engine::box2d_units {

constexpr float kMetresPerUnit = 1.0f / Physics2D::kUnitsPerMetre;
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// Box2D asserts on values that are not finite. Whatever a scene or a rule computes, what reaches it
// is finite and within ±kMaxMetres (infinities are held at the bound, NaN becomes 0). Content is
// checked to far smaller values; this keeps a product that overflowed from aborting the game.
constexpr float kMaxMetres = 1.0e6f;
inline float Held(float v, float bound) {
    if (v > bound) return bound;
    if (v < -bound) return -bound;
    return v == v ? v : 0.0f;  // NaN compares false both ways
}
inline b2Vec2 ToMetres(Vec2 v) { return {Held(v.x * kMetresPerUnit, kMaxMetres), Held(v.y * kMetresPerUnit, kMaxMetres)}; }
/// An angle for Box2D, held finite the same way.
inline float ToRadians(float degrees) { return Held(degrees, 1.0e6f) * kRadiansPerDegree; }
inline Vec2 ToUnits(const b2Vec2& v) { return {v.x * Physics2D::kUnitsPerMetre, v.y * Physics2D::kUnitsPerMetre}; }

inline b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace engine::box2d_units
