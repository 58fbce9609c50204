#pragma once
// Shape definitions: the art of the game is made of simple shapes described in content
// (rounded rectangles, capsules, circles, polygons) with a fill, an optional outline and an
// optional linear gradient. A shape is rasterised once, with anti-aliased edges, into the
// pixels of a Sprite.
#include "engine/core/Math.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

namespace engine {

enum class ShapeKind { RoundedRect, Capsule, Circle, Polygon };

/// Bounds of a picture made from a shape (content refuses larger ones; code-made ones are cut).
inline constexpr int kMaxSpriteSide = 4096;
inline constexpr long kMaxSpritePixels = 2048L * 2048L;
inline constexpr float kMaxPixelsPerUnit = 256.0f;

struct ShapeDef {
    ShapeKind kind = ShapeKind::RoundedRect;
    Vec2 size{1.0f, 1.0f};       // world units; a circle's diameter is the smaller side
    float cornerRadius = 0.0f;   // world units (rounded rectangle)
    std::vector<Vec2> points;    // polygon corners in world units, any winding; size is their bounds
    Color fill = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;   // world units, drawn inside the edge
    bool gradient = false;       // fill runs from `fill` to `gradientTo` across the shape
    Color gradientTo = Color::White();
    float gradientAngle = 90.0f; // degrees: 0 left to right, 90 bottom to top
    float pixelsPerUnit = 16.0f; // picture resolution
    Vec2 pivot{0.5f, 0.5f};      // point of the shape's box that sits on the object (0..1)
};

class LoadContext;

/// Reads a shape from the members of `j` (a sprite file); every problem goes to `ctx`:
/// { "shape": "Capsule", "size": [10, 22], "fill": "#d8d8e0", "outline": [0.2, 0.2, 0.25],
///   "outlineWidth": 0.8, "gradient": { "to": "#ffffff", "angle": 90 }, "pixelsPerUnit": 8 }
ShapeDef ShapeFromJson(const nlohmann::json& j, LoadContext& ctx);

/// The picture size and pivot RasteriseShape gives `shape`, without drawing it.
void MeasureShape(const ShapeDef& shape, int& width, int& height, Vec2& pivotPx);

/// The fill of a shape (its gradient, if any) at each point of its picture: the colour every
/// pixel wholly inside the shape and its outline has.
class ShapeFill {
public:
    explicit ShapeFill(const ShapeDef& shape);
    /// The colour at `p`, picture pixels from its bottom-left corner (y up; a pixel's centre is
    /// at +0.5).
    Color At(Vec2 p) const;
    /// Every point of the fill is fully opaque.
    bool opaque() const;

private:
    Color from_, to_;
    bool gradient_;
    Vec2 centre_, dir_;
    float extent_;
};

/// Straight-alpha RGBA pixels of a shape, top row first; `width`/`height` get the picture size
/// (the shape plus a one-pixel margin for its soft edge) and `pivotPx` the pivot in pixels from
/// the picture's bottom-left corner.
std::vector<uint32_t> RasteriseShape(const ShapeDef& shape, int& width, int& height, Vec2& pivotPx);

}  // namespace engine
