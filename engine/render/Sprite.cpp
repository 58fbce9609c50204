#include "engine/render/Sprite.hpp"

#include "engine/assets/Asset.hpp"

#include <atomic>
#include <utility>

namespace engine {

RIPOSTE_ASSET(Sprite);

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

std::unique_ptr<Sprite> Sprite::Load(const nlohmann::json& j, LoadContext& ctx) {
    size_t before = ctx.ErrorCount();
    ShapeDef shape = ShapeFromJson(j, ctx);
    if (ctx.ErrorCount() != before) return nullptr;
    return std::make_unique<Sprite>(FromShape(shape, ctx.file));
}

}  // namespace engine
