/*
 * Turns a shape described in JSON into the pixels of a sprite. ShapeFromJson reads the description
 * and reports problems to its LoadContext. MeasureShape works out the picture's size and pivot,
 * and RasteriseShape starts from those same numbers, then gives each pixel a signed distance to
 * the shape's edge and turns it into coverage, with ShapeFill supplying the colour. They all take
 * the shape's box from ShapeBox and pad it by kMargin, so a change to either must suit measuring,
 * filling and drawing alike.
 */
#include "engine/render/Shape.hpp"

#include "engine/reflect/Reflect.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

RIPOSTE_ENUM(ShapeKind, {"RoundedRect", ShapeKind::RoundedRect}, {"Capsule", ShapeKind::Capsule},
             {"Circle", ShapeKind::Circle}, {"Polygon", ShapeKind::Polygon});

namespace {

// Signed distances in pixels: negative inside, positive outside.
float RoundedBoxDistance(Vec2 p, Vec2 half, float radius) {
    // A radius beyond half the shorter side would turn the inner box inside out: with half sizes
    // 10 and 4, a radius of 6 is cut to 4.
    radius = std::min(radius, std::min(half.x, half.y));
    float qx = std::fabs(p.x) - (half.x - radius);
    float qy = std::fabs(p.y) - (half.y - radius);
    float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    // Inside the inner box `outside` is 0 and the nearer side decides: half sizes 10 and 4, radius
    // 0 and p at (9, 0) give max(-1, -4) = -1.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Keeps the smallest squared distance to an edge and takes the root once at the end. `v` must not
// be empty, as v[0] is read at once.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    float d = Vec2::Dot(p - v[0], p - v[0]);
    bool inside = false;
    // `j` trails `i` and starts at the last corner, which brings in the closing edge.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        // Clamping keeps the nearest point on the edge itself, not on its endless line. The 1e-12
        // floor avoids 0 / 0 when two neighbouring corners coincide.
        float t = Mathf::Clamp01(Vec2::Dot(w, e) / std::max(Vec2::Dot(e, e), 1e-12f));
        Vec2 b = w - e * t;
        d = std::min(d, Vec2::Dot(b, b));
        // Even-odd crossing test for the sign.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

constexpr float kMargin = 1.0f;  // pixels of room for the half-pixel soft edge

float PixelsPerUnit(const ShapeDef& shape) { return shape.pixelsPerUnit > 0.0f ? shape.pixelsPerUnit : 1.0f; }

// A polygon with fewer than three corners counts as none: its box then comes from `size`, and
// RasteriseShape leaves it wholly transparent.
bool IsPolygon(const ShapeDef& shape) { return shape.kind == ShapeKind::Polygon && shape.points.size() >= 3; }

// The shape's box in world units: its bottom-left corner (polygons) and its size.
void ShapeBox(const ShapeDef& shape, Vec2& boxMin, Vec2& boxSize) {
    boxMin = {};
    boxSize = shape.size;
    if (!IsPolygon(shape)) return;
    // Starts from a real corner, not from zero, so a polygon lying away from the origin gets a
    // tight box.
    Vec2 lo = shape.points[0], hi = shape.points[0];
    for (Vec2 p : shape.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    boxMin = lo;
    boxSize = hi - lo;
}

// Picture pixels along one side of a box `units` long, computed in double precision and held to
// 1 … kMaxSpriteSide before it becomes an int.
int PixelsAlong(float units, float ppu) {
    const double px = std::ceil(static_cast<double>(units) * ppu + 2.0 * kMargin);
    // Written as a negation so that NaN also ends here; it would fail `px < 1.0` and reach the
    // cast to int.
    if (!(px >= 1.0)) return 1;
    return static_cast<int>(std::min(px, static_cast<double>(kMaxSpriteSide)));
}

}  // namespace

ShapeDef ShapeFromJson(const nlohmann::json& j, LoadContext& ctx) {
    ShapeDef s;
    if (!j.is_object()) {
        ctx.Error("expected a shape object");
        return s;
    }
    // "type" is let through but not read here. A new member has to be added to this list as well
    // as read below, or it is reported as unknown.
    static const char* const keys[] = {"type", "shape", "size", "cornerRadius", "points", "fill", "outline",
                                       "outlineWidth", "gradient", "pixelsPerUnit", "pivot"};
    for (auto& [key, value] : j.items())
        if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys))
            ctx.ErrorAt(key, "unknown member of a shape (expected shape, size, cornerRadius, points, fill, outline, "
                             "outlineWidth, gradient, pixelsPerUnit, pivot)");
    ctx.Read(j, "shape", s.kind);
    ctx.Read(j, "size", s.size);
    ctx.Read(j, "cornerRadius", s.cornerRadius, reflect::NonNegative());
    ctx.Read(j, "fill", s.fill);
    ctx.Read(j, "outline", s.outline);
    ctx.Read(j, "outlineWidth", s.outlineWidth, reflect::NonNegative());
    ctx.Read(j, "pivot", s.pivot);
    ctx.Read(j, "pixelsPerUnit", s.pixelsPerUnit, reflect::Positive(kMaxPixelsPerUnit));
    if (auto g = j.find("gradient"); g != j.end()) {
        LoadContext::Step step(ctx, "gradient");
        if (!g->is_object() || !g->contains("to")) {
            ctx.Error("expected { \"to\": colour, \"angle\": degrees }");
        } else {
            s.gradient = true;
            ctx.Read(*g, "to", s.gradientTo);
            ctx.Read(*g, "angle", s.gradientAngle);
        }
    }
    // A polygon's box comes from its corners, so `size` is checked for the other kinds only.
    if (s.kind == ShapeKind::Polygon) {
        if (ctx.Require(j, "points", s.points) && s.points.size() < 3) ctx.ErrorAt("points", "expected at least three [x, y] corners");
    } else if (s.size.x <= 0.0f || s.size.y <= 0.0f) {
        ctx.ErrorAt("size", "expected a positive width and height");
    }
    // The picture is drawn pixel by pixel at load: a bound on its size bounds the time and memory.
    Vec2 boxMin, box;
    ShapeBox(s, boxMin, box);
    // Worked out afresh because PixelsAlong cuts at kMaxSpriteSide, which would hide a shape that
    // is too large.
    const double w = static_cast<double>(box.x) * s.pixelsPerUnit + 2.0 * kMargin;
    const double h = static_cast<double>(box.y) * s.pixelsPerUnit + 2.0 * kMargin;
    if (w > kMaxSpriteSide || h > kMaxSpriteSide || w * h > static_cast<double>(kMaxSpritePixels))
        ctx.Error(fmt::format("expected a picture of at most {} pixels a side and {} in all, this one is {:.0f} x {:.0f} "
                              "(size × pixelsPerUnit)",
                              kMaxSpriteSide, kMaxSpritePixels, std::ceil(w), std::ceil(h)));
    return s;
}


ShapeFill::ShapeFill(const ShapeDef& shape) : from_(shape.fill), to_(shape.gradientTo) {
    const float ppu = PixelsPerUnit(shape);
    Vec2 boxMin, boxSize;
    ShapeBox(shape, boxMin, boxSize);
    const Vec2 boxPx = boxSize * ppu;
    centre_ = Vec2{kMargin, kMargin} + boxPx * 0.5f;
    const float radians = shape.gradientAngle * 3.14159265358979f / 180.0f;
    // Angle 0 runs to the right and 90 upwards. The extent is the box's length along this
    // direction, so a 100 x 50 pixel box has 100 at angle 0 and 50 at 90.
    dir_ = {std::cos(radians), std::sin(radians)};
    // Gradient parameter 0..1 across the box along `dir_`.
    extent_ = std::fabs(dir_.x) * boxPx.x + std::fabs(dir_.y) * boxPx.y;
    gradient_ = shape.gradient && extent_ > 0.0f;
}

Color ShapeFill::At(Vec2 p) const {
    if (!gradient_) return from_;
    // The centre maps to 0.5: with an extent of 100, a point 25 pixels along the direction gets 25
    // / 100 + 0.5 = 0.75. The clamp holds margin pixels to the end colours.
    return Color::Lerp(from_, to_, Mathf::Clamp01(Vec2::Dot(p - centre_, dir_) / extent_ + 0.5f));
}

// Speaks of the fill alone, not of the outline or the soft edge. The second colour counts only
// when a gradient is in use.
bool ShapeFill::opaque() const { return from_.a >= 1.0f && (!gradient_ || to_.a >= 1.0f); }

void MeasureShape(const ShapeDef& shape, int& width, int& height, Vec2& pivotPx) {
    const float ppu = PixelsPerUnit(shape);
    Vec2 boxMin, boxSize;
    ShapeBox(shape, boxMin, boxSize);
    width = PixelsAlong(boxSize.x, ppu);
    height = PixelsAlong(boxSize.y, ppu);
    // The pivot uses the box before rounding: 1.2 units at 32 pixels per unit make a picture 41
    // wide, yet a pivot of 0.5 lies at 1 + 19.2 = 20.2.
    const Vec2 boxPx = boxSize * ppu;
    // Polygon corners are placed around the object's origin; other shapes sit on their pivot.
    pivotPx = IsPolygon(shape) ? Vec2{kMargin, kMargin} - boxMin * ppu
                               : Vec2{kMargin + shape.pivot.x * boxPx.x, kMargin + shape.pivot.y * boxPx.y};
}

std::vector<uint32_t> RasteriseShape(const ShapeDef& shape, int& width, int& height, Vec2& pivotPx) {
    MeasureShape(shape, width, height, pivotPx);
    const float ppu = PixelsPerUnit(shape);
    Vec2 boxMin, boxSize;
    ShapeBox(shape, boxMin, boxSize);
    // The polygon's corners relative to its box's bottom-left, in pixels.
    std::vector<Vec2> poly;
    if (IsPolygon(shape))
        for (Vec2 p : shape.points) poly.push_back((p - boxMin) * ppu + Vec2{kMargin, kMargin});
    const Vec2 boxPx = boxSize * ppu;
    const Vec2 centre = Vec2{kMargin, kMargin} + boxPx * 0.5f;
    const ShapeFill shapeFill(shape);
    const float outlinePx = std::max(0.0f, shape.outlineWidth * ppu);

    // Rows are stored top first. The cast comes before the product so that it is not computed in
    // int.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples the pixel's centre: in a picture 10 high, row 0 is at y = 9.5.
            Vec2 p{x + 0.5f, (height - 1 - y) + 0.5f};  // y up from the bottom row
            float d = 0.0f;
            switch (shape.kind) {
            case ShapeKind::RoundedRect:
                d = RoundedBoxDistance(p - centre, boxPx * 0.5f, shape.cornerRadius * ppu);
                break;
            case ShapeKind::Capsule:
                d = RoundedBoxDistance(p - centre, boxPx * 0.5f, std::min(boxPx.x, boxPx.y) * 0.5f);
                break;
            case ShapeKind::Circle:
                // The shorter side sets the diameter, so in an oblong box the circle sits in the
                // middle without filling it.
                d = (p - centre).Length() - std::min(boxPx.x, boxPx.y) * 0.5f;
                break;
            case ShapeKind::Polygon:
                d = poly.empty() ? 1.0f : PolygonDistance(p, poly);
                break;
            }
            // Coverage falls from 1 at d = -0.5 to 0 at d = 0.5, with one half exactly on the
            // edge.
            float outer = Mathf::Clamp01(0.5f - d);
            // The outline grows inwards from the edge. With 3 pixels of outline, d = -1 gives
            // outer 1 and inner 0, all ring, while d = -3 gives inner 0.5, an even split.
            float inner = outlinePx > 0.0f ? Mathf::Clamp01(0.5f - (d + outlinePx)) : outer;
            const Color fill = shapeFill.At(p);
            // The inside and the outline ring split the pixel's coverage; add them premultiplied.
            float ring = outer - inner;
            float a = fill.a * inner + shape.outline.a * ring;
            // Pixels outside keep the colour of the edge (at no opacity): filtering a scaled
            // sprite blends them into its rim, which would otherwise darken towards black.
            const Color& rim = shape.outline.a > 0.0f ? shape.outline : fill;
            float r = rim.r, g = rim.g, b = rim.b;
            // Dividing by `a` turns the premultiplied sum back into a straight colour; the test
            // keeps uncovered pixels from dividing by zero.
            if (a > 0.0f) {
                r = (fill.r * fill.a * inner + shape.outline.r * shape.outline.a * ring) / a;
                g = (fill.g * fill.a * inner + shape.outline.g * shape.outline.a * ring) / a;
                b = (fill.b * fill.a * inner + shape.outline.b * shape.outline.a * ring) / a;
            }
            // Alpha goes in the highest byte and red in the lowest, so opaque red is 0xFF0000FF.
            pixels[static_cast<size_t>(y) * width + x] = uint32_t(ToByte(a)) << 24 | uint32_t(ToByte(b)) << 16 |
                                                         uint32_t(ToByte(g)) << 8 | ToByte(r);
        }
    }
    return pixels;
}

}  // namespace engine
