#include "engine/render/Shape.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Signed distances in pixels: negative inside, positive outside.
float RoundedBoxDistance(Vec2 p, Vec2 half, float radius) {
    radius = std::min(radius, std::min(half.x, half.y));
    float qx = std::fabs(p.x) - (half.x - radius);
    float qy = std::fabs(p.y) - (half.y - radius);
    float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    float d = Vec2::Dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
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

struct JsonReader {
    std::vector<std::string>& errors;
    const std::string& path;

    void Error(const std::string& key, const char* expected) { errors.push_back(path + "/" + key + ": expected " + expected); }
    void Number(const nlohmann::json& j, const char* key, float& out) {
        if (!j.contains(key)) return;
        if (j[key].is_number()) out = j[key].get<float>();
        else Error(key, "a number");
    }
    void Vector(const nlohmann::json& j, const char* key, Vec2& out) {
        if (!j.contains(key)) return;
        const auto& v = j[key];
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) out = {v[0].get<float>(), v[1].get<float>()};
        else Error(key, "[x, y]");
    }
    void Colour(const nlohmann::json& j, const char* key, Color& out) {
        if (j.contains(key) && !ColorFromJson(j[key], out)) Error(key, "a colour [r, g, b, a] or \"#rrggbb\"");
    }
};

}  // namespace

bool ColorFromJson(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        unsigned r, g, b, a = 255;
        int n = 0;
        if (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x%n", &r, &g, &b, &n) == 3 && n == 7) {
        } else if (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x%n", &r, &g, &b, &a, &n) == 4 && n == 9) {
        } else {
            return false;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    for (const auto& c : j)
        if (!c.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

ShapeDef ShapeFromJson(const nlohmann::json& j, std::vector<std::string>& errors, const std::string& path) {
    ShapeDef s;
    if (!j.is_object()) {
        errors.push_back(path + ": expected a shape object");
        return s;
    }
    JsonReader read{errors, path};
    if (j.contains("shape")) {
        static const std::pair<const char*, ShapeKind> kinds[] = {
            {"roundedRect", ShapeKind::RoundedRect}, {"capsule", ShapeKind::Capsule},
            {"circle", ShapeKind::Circle}, {"polygon", ShapeKind::Polygon}};
        auto it = std::find_if(std::begin(kinds), std::end(kinds), [&](auto& k) { return j["shape"] == k.first; });
        if (it == std::end(kinds)) read.Error("shape", "\"roundedRect\", \"capsule\", \"circle\" or \"polygon\"");
        else s.kind = it->second;
    }
    read.Vector(j, "size", s.size);
    read.Number(j, "cornerRadius", s.cornerRadius);
    read.Colour(j, "fill", s.fill);
    read.Colour(j, "outline", s.outline);
    read.Number(j, "outlineWidth", s.outlineWidth);
    read.Number(j, "pixelsPerUnit", s.pixelsPerUnit);
    read.Vector(j, "pivot", s.pivot);
    if (j.contains("gradient")) {
        const auto& g = j["gradient"];
        if (!g.is_object() || !g.contains("to")) {
            read.Error("gradient", "{ \"to\": colour, \"angle\": degrees }");
        } else {
            s.gradient = true;
            JsonReader inner{errors, path + "/gradient"};
            inner.Colour(g, "to", s.gradientTo);
            inner.Number(g, "angle", s.gradientAngle);
        }
    }
    if (s.kind == ShapeKind::Polygon) {
        const auto* pts = j.contains("points") ? &j["points"] : nullptr;
        if (!pts || !pts->is_array() || pts->size() < 3) {
            read.Error("points", "at least three [x, y] corners");
        } else {
            for (size_t i = 0; i < pts->size(); ++i) {
                const auto& p = (*pts)[i];
                if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                    s.points.push_back({p[0].get<float>(), p[1].get<float>()});
                else
                    read.Error("points/" + std::to_string(i), "[x, y]");
            }
        }
    }
    if (s.pixelsPerUnit <= 0.0f) read.Error("pixelsPerUnit", "a positive number");
    if (s.kind != ShapeKind::Polygon && (s.size.x <= 0.0f || s.size.y <= 0.0f)) read.Error("size", "a positive width and height");
    return s;
}

std::vector<uint32_t> RasteriseShape(const ShapeDef& shape, int& width, int& height, Vec2& pivotPx) {
    const float ppu = shape.pixelsPerUnit > 0.0f ? shape.pixelsPerUnit : 1.0f;
    const float margin = 1.0f;  // room for the half-pixel soft edge

    // The shape's box in world units, and the polygon's corners relative to its bottom-left.
    Vec2 boxMin{}, boxSize = shape.size;
    std::vector<Vec2> poly;
    if (shape.kind == ShapeKind::Polygon && shape.points.size() >= 3) {
        Vec2 lo = shape.points[0], hi = shape.points[0];
        for (Vec2 p : shape.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        boxMin = lo;
        boxSize = hi - lo;
        for (Vec2 p : shape.points) poly.push_back((p - lo) * ppu + Vec2{margin, margin});
    }
    width = std::max(1, static_cast<int>(std::ceil(boxSize.x * ppu + 2 * margin)));
    height = std::max(1, static_cast<int>(std::ceil(boxSize.y * ppu + 2 * margin)));
    Vec2 boxPx = boxSize * ppu;
    Vec2 centre = Vec2{margin, margin} + boxPx * 0.5f;
    // Polygon corners are placed around the object's origin; other shapes sit on their pivot.
    pivotPx = shape.kind == ShapeKind::Polygon && !poly.empty() ? Vec2{margin, margin} - boxMin * ppu
                                                                : Vec2{margin + shape.pivot.x * boxPx.x, margin + shape.pivot.y * boxPx.y};

    const float radians = shape.gradientAngle * 3.14159265358979f / 180.0f;
    const Vec2 dir{std::cos(radians), std::sin(radians)};
    // Gradient parameter 0..1 across the box along `dir`.
    const float extent = std::fabs(dir.x) * boxPx.x + std::fabs(dir.y) * boxPx.y;
    const float outlinePx = std::max(0.0f, shape.outlineWidth * ppu);

    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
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
                d = (p - centre).Length() - std::min(boxPx.x, boxPx.y) * 0.5f;
                break;
            case ShapeKind::Polygon:
                d = poly.empty() ? 1.0f : PolygonDistance(p, poly);
                break;
            }
            float outer = Mathf::Clamp01(0.5f - d);
            float inner = outlinePx > 0.0f ? Mathf::Clamp01(0.5f - (d + outlinePx)) : outer;
            Color fill = shape.fill;
            if (shape.gradient && extent > 0.0f) {
                float t = Vec2::Dot(p - centre, dir) / extent + 0.5f;
                fill = Color::Lerp(shape.fill, shape.gradientTo, Mathf::Clamp01(t));
            }
            // The inside and the outline ring split the pixel's coverage; add them premultiplied.
            float ring = outer - inner;
            float a = fill.a * inner + shape.outline.a * ring;
            float r = 0, g = 0, b = 0;
            if (a > 0.0f) {
                r = (fill.r * fill.a * inner + shape.outline.r * shape.outline.a * ring) / a;
                g = (fill.g * fill.a * inner + shape.outline.g * shape.outline.a * ring) / a;
                b = (fill.b * fill.a * inner + shape.outline.b * shape.outline.a * ring) / a;
            }
            pixels[static_cast<size_t>(y) * width + x] = uint32_t(ToByte(a)) << 24 | uint32_t(ToByte(b)) << 16 |
                                                         uint32_t(ToByte(g)) << 8 | ToByte(r);
        }
    }
    return pixels;
}

}  // namespace engine
