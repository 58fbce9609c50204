#pragma once
// Sprite: a picture with a resolution (pixels per world unit) and a pivot, made once from a
// shape definition. Sprites live for the whole run; renderers and images point at them.
//
// A sprite of content knows its size and pivot at once and rasterises its pixels the first time
// they are drawn (a headless run never does); the pixels are kept for the process by shape, so
// every world shares one copy.
#include "engine/render/Shape.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite {
public:
    std::string name;
    int width = 0;                // pixels
    int height = 0;               // pixels
    float pixelsPerUnit = 1.0f;
    Vec2 pivot;                   // pixels from the picture's bottom-left corner
    /// Straight-alpha RGBA packed as 0xAABBGGRR, top row first: a made picture's pixels (empty
    /// for a sprite of content until Pixels() rasterises it).
    std::vector<uint32_t> pixels;

    /// The picture's pixels, rasterised on the first call for a sprite of content.
    const std::vector<uint32_t>& Pixels() const;
    /// The shape the picture is made of; null for a made picture.
    const ShapeDef* shape() const { return shape_.get(); }
    /// Every pixel is fully opaque but the soft rim (the two outermost on each side): an
    /// unrounded rectangle of opaque colours. Such a picture can hide what lies under it.
    bool opaqueInside() const { return opaqueInside_; }
    /// Picture pixels of soft rim on each side, outside the part opaqueInside speaks of.
    static constexpr float kRimPixels = 2.0f;

    /// Rasterises `shape` (anti-aliased) into a new sprite.
    static Sprite FromShape(const ShapeDef& shape, std::string name = {});
    /// A sprite file of content (a shape definition, see ShapeFromJson), rasterised when first
    /// drawn; null when it has errors.
    static std::unique_ptr<Sprite> Load(const nlohmann::json& j, LoadContext& ctx);

    /// Size in world units.
    Vec2 size() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    /// Identity for the renderers' texture caches; never reused within a run.
    uint64_t id() const { return id_; }

    Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    Sprite(Sprite&& o) noexcept;
    Sprite& operator=(Sprite&& o) noexcept;

private:
    uint64_t id_;
    // A sprite of content: its shape and the shape's text (the key of the process's pixels).
    std::shared_ptr<const ShapeDef> shape_;
    std::string shapeKey_;
    bool opaqueInside_ = false;
    mutable std::shared_ptr<const std::vector<uint32_t>> rasterised_;
};

}  // namespace engine
