#include "engine/render/Sprite.hpp"

#include <atomic>
#include <utility>

namespace engine {

namespace {
uint64_t NextSpriteId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Sprite::Sprite() : id_(NextSpriteId()) {}

// A moved sprite keeps its identity with its pixels; the emptied one takes a fresh identity so
// no cache can show old pixels for it.
Sprite::Sprite(Sprite&& o) noexcept
    : name(std::move(o.name)), width(o.width), height(o.height), pixelsPerUnit(o.pixelsPerUnit), pivot(o.pivot),
      pixels(std::move(o.pixels)), id_(std::exchange(o.id_, NextSpriteId())) {}

Sprite& Sprite::operator=(Sprite&& o) noexcept {
    name = std::move(o.name);
    width = o.width;
    height = o.height;
    pixelsPerUnit = o.pixelsPerUnit;
    pivot = o.pivot;
    pixels = std::move(o.pixels);
    id_ = std::exchange(o.id_, NextSpriteId());
    return *this;
}

Sprite Sprite::FromShape(const ShapeDef& shape, std::string name) {
    Sprite s;
    s.name = std::move(name);
    s.pixelsPerUnit = shape.pixelsPerUnit > 0.0f ? shape.pixelsPerUnit : 1.0f;
    s.pixels = RasteriseShape(shape, s.width, s.height, s.pivot);
    return s;
}

}  // namespace engine
