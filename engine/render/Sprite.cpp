/*
 * Makes sprites by two routes. FromShape draws the picture at once into the sprite's own pixels;
 * Load only parses and measures the shape, and Pixels() draws it on first use. Pictures drawn late
 * sit in one map for the whole process, keyed by the shape's JSON text, so sprites with equal text
 * share one block of pixels. Ids come from an atomic counter and travel with the pixels when a
 * sprite is moved.
 */
#include "engine/render/Sprite.hpp"

#include "engine/assets/Asset.hpp"

#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace engine {

RIPOSTE_ASSET(Sprite);

namespace {
uint64_t NextSpriteId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Rasterised shapes of the whole process, by their text: read-only once made, shared by every
// world and thread.
std::shared_ptr<const std::vector<uint32_t>> Rasterised(const std::string& key, const ShapeDef& shape) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const std::vector<uint32_t>>, std::less<>> cache;
    std::lock_guard lock(mutex);
    // A new key gives a null slot, filled while the lock is still held: a second thread asking for
    // the same text waits, then finds the picture done instead of drawing it again.
    auto& slot = cache[key];
    if (!slot) {
        int width = 0, height = 0;
        Vec2 pivot;
        // Size and pivot are dropped here because Load took them from MeasureShape; the two
        // functions must agree, or these pixels would not match the sprite's width and height.
        slot = std::make_shared<const std::vector<uint32_t>>(RasteriseShape(shape, width, height, pivot));
    }
    return slot;
}

bool OpaqueInside(const ShapeDef& shape) {
    // An outline without width or with zero alpha does not count, but one with alpha 0.5 makes the
    // whole test fail.
    const bool outlined = shape.outlineWidth > 0.0f && shape.outline.a > 0.0f;
    return shape.kind == ShapeKind::RoundedRect && shape.cornerRadius <= 0.0f && shape.fill.a >= 1.0f &&
           (!shape.gradient || shape.gradientTo.a >= 1.0f) && (!outlined || shape.outline.a >= 1.0f);
}

}  // namespace

Sprite::Sprite() : id_(NextSpriteId()) {}

const std::vector<uint32_t>& Sprite::Pixels() const {
    if (!shape_ || !pixels.empty()) return pixels;
    // Kept in the sprite so that later calls skip the map and its lock.
    if (!rasterised_) rasterised_ = Rasterised(shapeKey_, *shape_);
    return *rasterised_;
}

// A moved sprite keeps its identity with its pixels; the emptied one takes a fresh identity so
// no cache can show old pixels for it.
Sprite::Sprite(Sprite&& o) noexcept
    : name(std::move(o.name)), width(o.width), height(o.height), pixelsPerUnit(o.pixelsPerUnit), pivot(o.pivot),
      pixels(std::move(o.pixels)), id_(std::exchange(o.id_, NextSpriteId())), shape_(std::move(o.shape_)),
      shapeKey_(std::move(o.shapeKey_)), opaqueInside_(o.opaqueInside_), rasterised_(std::move(o.rasterised_)) {}

Sprite& Sprite::operator=(Sprite&& o) noexcept {
    name = std::move(o.name);
    width = o.width;
    height = o.height;
    pixelsPerUnit = o.pixelsPerUnit;
    pivot = o.pivot;
    pixels = std::move(o.pixels);
    id_ = std::exchange(o.id_, NextSpriteId());
    shape_ = std::move(o.shape_);
    shapeKey_ = std::move(o.shapeKey_);
    opaqueInside_ = o.opaqueInside_;
    rasterised_ = std::move(o.rasterised_);
    return *this;
}

Sprite Sprite::FromShape(const ShapeDef& shape, std::string name) {
    Sprite s;
    s.name = std::move(name);
    s.pixelsPerUnit = shape.pixelsPerUnit > 0.0f ? shape.pixelsPerUnit : 1.0f;
    s.pixels = RasteriseShape(shape, s.width, s.height, s.pivot);
    s.opaqueInside_ = OpaqueInside(shape);
    s.shape_ = std::make_shared<const ShapeDef>(shape);
    return s;
}

std::unique_ptr<Sprite> Sprite::Load(const nlohmann::json& j, LoadContext& ctx) {
    // The context may already hold errors from elsewhere, so only an increase refuses this sprite.
    size_t before = ctx.ErrorCount();
    ShapeDef shape = ShapeFromJson(j, ctx);
    if (ctx.ErrorCount() != before) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->name = ctx.file;
    s->pixelsPerUnit = shape.pixelsPerUnit > 0.0f ? shape.pixelsPerUnit : 1.0f;
    MeasureShape(shape, s->width, s->height, s->pivot);
    s->opaqueInside_ = OpaqueInside(shape);
    // The shape is moved from here, so measuring and the opacity test have to come first.
    s->shape_ = std::make_shared<const ShapeDef>(std::move(shape));
    s->shapeKey_ = j.dump();
    return s;
}

}  // namespace engine
