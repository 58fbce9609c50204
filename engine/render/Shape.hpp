#pragma once
// Shape definitions: the art of the game is made of simple shapes described in content
// (rounded rectangles, capsules, circles, polygons) with a fill, an optional outline and an
// optional linear gradient. A shape is rasterised once, with anti-aliased edges, into the
// pixels of a Sprite.
#include "engine/core/Math.hpp"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

enum class ShapeKind { RoundedRect, Capsule, Circle, Polygon };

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

/// Reads a shape from JSON; every problem is appended to `errors` as "/json/path: expected …".
ShapeDef ShapeFromJson(const nlohmann::json& j, std::vector<std::string>& errors, const std::string& path = "");

/// Reads a colour: [r, g, b] or [r, g, b, a] with channels 0..1, or "#rrggbb" / "#rrggbbaa".
bool ColorFromJson(const nlohmann::json& j, Color& out);

/// Straight-alpha RGBA pixels of a shape, top row first; `width`/`height` get the picture size
/// (the shape plus a one-pixel margin for its soft edge) and `pivotPx` the pivot in pixels from
/// the picture's bottom-left corner.
std::vector<uint32_t> RasteriseShape(const ShapeDef& shape, int& width, int& height, Vec2& pivotPx);

}  // namespace engine
