#include "engine/render/RenderDevice.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// A picture's squares pay for their extra corners only on a picture drawn this much larger than
// its pixels: smaller, their triangles cost a software renderer more than the picture's own
// pixels, and the picture is drawn by its inside and the few cells around it instead.
constexpr float kTileMagnification = 2.0f;
// Output pixels a picture's inside must cover to be drawn apart from the cells around it: the
// plain draw between two draws from the atlas changes the texture twice, each change costing
// llvmpipe about 1.7 µs, and a pixel drawn plain instead of read from a picture spares it about
// 2.3 ns (the two meet near 1500 pixels).
constexpr float kInsideLeast = 2048.0f;
// Pages of the pictures' atlas: the arena's pictures fit in one.
constexpr int kAtlasPage = 2048;
// A covered part smaller than this (output pixels) is drawn rather than cut around: each cut
// adds up to four rectangles, and a software renderer pays about as much for one as for a
// thousand pixels.
constexpr float kWorthCutting = 2048.0f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

// An SDL stream that appends what is written to the std::string in data1.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

// Writes `bytes` to `path`, every step checked (a full disk shows only when the file is closed).
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!ok) error = std::strerror(errno);
    if (std::fclose(file) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// Horizontal and vertical placement factors (0 start, 0.5 middle, 1 end) of an anchor.
float HorizontalFactor(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
float VerticalFactor(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

// The smallest rectangle holding every pixel of `surface` that is not wholly clear (empty when
// none is): a set text's ink. The surface is one TTF sets, 32 bits a pixel with alpha.
SDL_Rect InkOf(SDL_Surface* surface) {
    const uint32_t alpha = surface->format->Amask;
    if (surface->format->BytesPerPixel != 4 || alpha == 0) return {0, 0, surface->w, surface->h};
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if (row[x] & alpha) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
    }
    return x1 < 0 ? SDL_Rect{} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) {
        Log::Errorf("render: cannot make a {}x{} surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Errorf("render: cannot make a software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, surface));
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        Log::Warningf("render: no accelerated renderer ({}), drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Errorf("render: cannot make a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    auto device = std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr));
    device->drawsTiles = true;
    device->packsPictures = true;
    device->leavesOutCovered = true;
    return device;
}

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
    // Untextured shapes blend only with the draw blend mode set on the renderer.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() {
    for (auto* pictures : {&sprites_, &silhouettes_})
        for (auto& [id, picture] : *pictures)
            if (picture.owned) SDL_DestroyTexture(picture.texture);
    atlas_.reset();
    for (auto& [key, text] : texts_)
        if (!text.inAtlas) SDL_DestroyTexture(text.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int RenderDevice::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderDevice::Clear(Color color) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    SDL_RenderClear(renderer_);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

void RenderDevice::SetClip(const PixelRect& rect) {
    if (rect.w <= 0 || rect.h <= 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::FillRect(float x, float y, float w, float h, Color color) {
    if (color.a <= 0.0f || w <= 0.0f || h <= 0.0f) return;
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_FRect r{x, y, w, h};
    // An opaque colour blends to itself: writing it straight is the same picture, cheaper.
    const bool opaque = color.a >= 1.0f;
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    Count(nullptr, Shown(r));
    SDL_RenderFillRectF(renderer_, &r);
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

const RenderDevice::Picture* RenderDevice::PictureOf(const Sprite& sprite) {
    auto it = sprites_.find(sprite.id());
    if (it == sprites_.end()) it = sprites_.emplace(sprite.id(), MakePicture(sprite, sprite.Pixels())).first;  // a failed one is not retried
    return it->second.texture ? &it->second : nullptr;
}

const RenderDevice::Picture* RenderDevice::SilhouetteOf(const Sprite& sprite) {
    auto it = silhouettes_.find(sprite.id());
    if (it == silhouettes_.end()) {
        std::vector<uint32_t> white = sprite.Pixels();
        for (uint32_t& p : white) p |= 0x00ffffffu;  // ABGR8888: every colour channel full, alpha kept
        it = silhouettes_.emplace(sprite.id(), MakePicture(sprite, white)).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

RenderDevice::Picture RenderDevice::MakePicture(const Sprite& sprite, const std::vector<uint32_t>& pixels) {
    Picture picture;
    if (sprite.width <= 0 || sprite.height <= 0 || pixels.size() != size_t(sprite.width) * sprite.height) return picture;
    if (packsPictures) {
        if (!atlas_) atlas_ = std::make_unique<TextureAtlas>(renderer_, kAtlasPage);
        const TextureAtlas::Slot slot = atlas_->Add(pixels.data(), sprite.width, sprite.height);
        picture.texture = slot.texture;
        picture.rect = slot.rect;
        picture.textureWidth = float(slot.textureWidth);
        picture.textureHeight = float(slot.textureHeight);
        return picture;
    }
    picture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
    if (!picture.texture) {
        Log::Errorf("render: cannot make a texture for sprite \"{}\": {}", sprite.name, SDL_GetError());
        return picture;
    }
    SDL_UpdateTexture(picture.texture, nullptr, pixels.data(), sprite.width * 4);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    picture.rect = {0, 0, sprite.width, sprite.height};
    picture.textureWidth = float(sprite.width);
    picture.textureHeight = float(sprite.height);
    picture.owned = true;
    return picture;
}

SDL_FRect RenderDevice::SpriteRect(const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale) {
    const bool mirrored = pixelScale.x < 0.0f;
    const float sx = std::fabs(pixelScale.x), sy = std::fabs(pixelScale.y);
    // The pivot inside the drawn rectangle (y down); a horizontal flip mirrors it too.
    const float px = (mirrored ? sprite.width - sprite.pivot.x : sprite.pivot.x) * sx;
    const float py = (sprite.height - sprite.pivot.y) * sy;
    return {pivotScreen.x - px, pivotScreen.y - py, sprite.width * sx, sprite.height * sy};
}

void RenderDevice::DrawSprite(const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale, float degrees, Color tint, bool blend) {
    if (tint.a <= 0.0f) return;
    const Picture* picture = PictureOf(sprite);
    if (!picture) return;
    if (const TileDraw tiles = TilesAt(sprite, std::min(std::fabs(pixelScale.x), std::fabs(pixelScale.y)), degrees); tiles.tiles) {
        DrawTiles(sprite, tiles, *picture, PlaceTiles(sprite, pivotScreen, pixelScale), tint, blend);
        return;
    }
    Tint(picture->texture, tint);
    if (!blend) SDL_SetTextureBlendMode(picture->texture, SDL_BLENDMODE_NONE);
    Copy(*picture, sprite, pivotScreen, pixelScale, degrees);
    if (!blend) SDL_SetTextureBlendMode(picture->texture, SDL_BLENDMODE_BLEND);
}

RenderDevice::TileDraw RenderDevice::TilesAt(const Sprite& sprite, float magnification, float degrees) {
    // Unturned only: turned, the rectangles' sides would no longer meet exactly.
    if (!drawsTiles || std::fmod(degrees, 360.0f) != 0.0f) return {};
    const SpriteTiles& tiles = TilesOf(sprite);
    if (magnification >= kTileMagnification) return tiles.useful ? TileDraw{tiles.plain, tiles.edges, &tiles} : TileDraw{};
    // Shown smaller, a square's few output pixels would not pay for its corners; the inside
    // alone pays when it is large enough for the changes of texture its own draw brings.
    const float insidePixels = float(tiles.inside.w) * float(tiles.inside.h) * magnification * magnification;
    if (tiles.around.empty() || insidePixels < kInsideLeast) return {};
    return {std::span<const SpriteTiles::Rect>(&tiles.inside, 1), tiles.around, &tiles};
}

RenderDevice::TilePlacement RenderDevice::PlaceTiles(const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale) {
    // Into the sprite's rectangle, mirrored there when x is negative.
    const SDL_FRect box = SpriteRect(sprite, pivotScreen, pixelScale);
    TilePlacement at;
    at.origin = {pixelScale.x < 0.0f ? box.x + box.w : box.x, box.y};
    at.scale = pixelScale;
    at.part = {0, 0, float(sprite.width), float(sprite.height)};
    return at;
}

PixelRect RenderDevice::CoverOf(const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale, float degrees, Color tint) {
    if (!leavesOutCovered || tint.a < 1.0f || std::fmod(degrees, 360.0f) != 0.0f || !PictureOf(sprite)) return {};
    Box inside;
    if (sprite.opaqueInside()) {
        // Opaque within its soft rim, drawn whole or by tiles.
        const SDL_FRect r = SpriteRect(sprite, pivotScreen, pixelScale);
        const float rimX = Sprite::kRimPixels * std::fabs(pixelScale.x), rimY = Sprite::kRimPixels * std::fabs(pixelScale.y);
        inside = {r.x + rimX, r.y + rimY, r.x + r.w - rimX, r.y + r.h - rimY};
    } else if (const TileDraw tiles = TilesAt(sprite, std::min(std::fabs(pixelScale.x), std::fabs(pixelScale.y)), degrees);
               tiles.tiles && tiles.tiles->inside.w > 0 && ShapeFill(*sprite.shape()).opaque()) {
        // The plain rectangles are drawn in the fill's opaque colours.
        const TilePlacement at = PlaceTiles(sprite, pivotScreen, pixelScale);
        const SpriteTiles::Rect& t = tiles.tiles->inside;
        const float xa = at.origin.x + t.x * at.scale.x, xb = at.origin.x + (t.x + t.w) * at.scale.x;
        const float ya = at.origin.y + t.y * at.scale.y, yb = at.origin.y + (t.y + t.h) * at.scale.y;
        inside = {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
    } else {
        return {};
    }
    // The pixels whose centres lie inside.
    const int x0 = int(std::ceil(inside.x0)), y0 = int(std::ceil(inside.y0));
    const int x1 = int(std::floor(inside.x1)), y1 = int(std::floor(inside.y1));
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void RenderDevice::SetCovered(std::span<const PixelRect> rects) { covered_ = leavesOutCovered ? rects : std::span<const PixelRect>{}; }

bool RenderDevice::Uncovered(const Box& box, std::vector<Box>& pieces) {
    pieces.assign(1, box);
    bool cut = false;
    for (const PixelRect& c : covered_) {
        for (size_t i = 0; i < pieces.size();) {
            const Box p = pieces[i];
            const float x0 = std::max(p.x0, float(c.x)), x1 = std::min(p.x1, float(c.x + c.w));
            const float y0 = std::max(p.y0, float(c.y)), y1 = std::min(p.y1, float(c.y + c.h));
            const float area = (x1 - x0) * (y1 - y0);
            const bool whole = x0 == p.x0 && x1 == p.x1 && y0 == p.y0 && y1 == p.y1;
            if (x0 >= x1 || y0 >= y1 || (!whole && area < kWorthCutting)) {
                ++i;
                continue;
            }
            // What is left of the piece: the bands above and below the covered part, and the
            // parts beside it. Cuts fall on whole pixels, so each pixel lands in one piece.
            counts_.leftOut += area;
            cut = true;
            pieces[i] = pieces.back();
            pieces.pop_back();
            if (p.y0 < y0) pieces.push_back({p.x0, p.y0, p.x1, y0});
            if (y1 < p.y1) pieces.push_back({p.x0, y1, p.x1, p.y1});
            if (p.x0 < x0) pieces.push_back({p.x0, y0, x0, y1});
            if (x1 < p.x1) pieces.push_back({x1, y0, p.x1, y1});
        }
    }
    return cut;
}

bool RenderDevice::WhollyCovered(const Box& box) {
    for (const PixelRect& c : covered_)
        if (box.x0 >= c.x && box.y0 >= c.y && box.x1 <= c.x + c.w && box.y1 <= c.y + c.h) {
            counts_.leftOut += (box.x1 - box.x0) * (box.y1 - box.y0);
            return true;
        }
    return false;
}

void RenderDevice::DrawSilhouette(const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale, float degrees, Color color) {
    if (color.a <= 0.0f) return;
    const Picture* picture = SilhouetteOf(sprite);
    if (!picture) return;
    Tint(picture->texture, color);
    Copy(*picture, sprite, pivotScreen, pixelScale, degrees);
}

void RenderDevice::Copy(const Picture& picture, const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale, float degrees) {
    const bool mirrored = pixelScale.x < 0.0f;
    const SDL_FRect dst = SpriteRect(sprite, pivotScreen, pixelScale);
    if (!covered_.empty() && std::fmod(degrees, 360.0f) == 0.0f && WhollyCovered({dst.x, dst.y, dst.x + dst.w, dst.y + dst.h})) return;
    const SDL_FPoint centre{pivotScreen.x - dst.x, pivotScreen.y - dst.y};
    // SDL turns clockwise on a y-down screen: a counter-clockwise world turn is its negative.
    Count(picture.texture, Shown(dst));
    SDL_RenderCopyExF(renderer_, picture.texture, &picture.rect, &dst, -degrees, &centre, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

const SpriteTiles& RenderDevice::TilesOf(const Sprite& sprite) {
    auto it = tiles_.find(sprite.id());
    if (it == tiles_.end()) {
        SpriteTiles tiles;
        if (const ShapeDef* shape = sprite.shape()) tiles = SpriteTiles::Of(*shape, sprite.Pixels(), sprite.width, sprite.height);
        it = tiles_.emplace(sprite.id(), std::move(tiles)).first;
    }
    return it->second;
}

void RenderDevice::DrawTiles(const Sprite& sprite, const TileDraw& tiles, const Picture& picture, const TilePlacement& at,
                             Color tint, bool blend) {
    // A rectangle's corners, cut to the part of the picture drawn (a filled image shows part).
    float us[4], vs[4];
    auto corners = [&](const SpriteTiles::Rect& r) {
        const float u0 = std::max(float(r.x), at.part.x), u1 = std::min(float(r.x + r.w), at.part.x + at.part.w);
        const float v0 = std::max(float(r.y), at.part.y), v1 = std::min(float(r.y + r.h), at.part.y + at.part.h);
        if (u0 >= u1 || v0 >= v1) return false;
        us[0] = us[3] = u0;
        us[1] = us[2] = u1;
        vs[0] = vs[1] = v0;
        vs[2] = vs[3] = v1;
        return true;
    };
    // Output x follows the picture's u alone and y its v alone, so rectangles that meet in the
    // picture meet exactly on the output.
    auto place = [&](int i) { return SDL_FPoint{at.origin.x + us[i] * at.scale.x, at.origin.y + vs[i] * at.scale.y}; };
    const ShapeFill fill(*sprite.shape());
    const SDL_Color tinted{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    const float h = float(sprite.height);
    SDL_FPoint at4[4];
    // Pushes each rectangle's four corners (`push(i)` for corner i of us, vs and at4), or the
    // corners of the pieces left of it beside the covered rectangles.
    auto each = [&](std::span<const SpriteTiles::Rect> rects, auto&& push) {
        for (const SpriteTiles::Rect& r : rects) {
            if (!corners(r)) continue;
            for (int i = 0; i < 4; ++i) at4[i] = place(i);
            const Box box{std::min(at4[0].x, at4[1].x), std::min(at4[0].y, at4[2].y), std::max(at4[0].x, at4[1].x),
                          std::max(at4[0].y, at4[2].y)};
            if (covered_.empty() || !Uncovered(box, pieces_)) {
                for (int i = 0; i < 4; ++i) push(i);
                continue;
            }
            // A cut's picture coordinates follow from its output ones along the rectangle.
            const float u0 = us[0], u1 = us[1], v0 = vs[0], v1 = vs[2];
            const float x0 = at4[0].x, x1 = at4[1].x, y0 = at4[0].y, y1 = at4[2].y;
            auto uAt = [&](float x) { return x == x0 ? u0 : x == x1 ? u1 : u0 + (x - x0) / (x1 - x0) * (u1 - u0); };
            auto vAt = [&](float y) { return y == y0 ? v0 : y == y1 ? v1 : v0 + (y - y0) / (y1 - y0) * (v1 - v0); };
            for (const Box& piece : pieces_) {
                const float xs[4] = {piece.x0, piece.x1, piece.x1, piece.x0}, ys[4] = {piece.y0, piece.y0, piece.y1, piece.y1};
                for (int i = 0; i < 4; ++i) {
                    at4[i] = {xs[i], ys[i]};
                    us[i] = uAt(xs[i]);
                    vs[i] = vAt(ys[i]);
                }
                for (int i = 0; i < 4; ++i) push(i);
            }
        }
    };
    plainCorners_.clear();
    edgeCorners_.clear();
    each(tiles.plain, [&](int i) {
        const Color colour = fill.At({us[i], h - vs[i]}) * tint;
        plainCorners_.push_back({at4[i], {Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a)}, {0, 0}});
    });
    each(tiles.edges, [&](int i) {
        edgeCorners_.push_back({at4[i], tinted, {(picture.rect.x + us[i]) / picture.textureWidth, (picture.rect.y + vs[i]) / picture.textureHeight}});
    });
    // Two triangles a rectangle, split along the same diagonal (what a software renderer draws
    // fastest: it takes such a pair for one rectangle).
    const size_t quads = std::max(plainCorners_.size(), edgeCorners_.size()) / 4;
    for (size_t q = quadIndices_.size() / 6; q < quads; ++q)
        for (int i : {0, 1, 2, 0, 2, 3}) quadIndices_.push_back(static_cast<int>(q * 4) + i);
    if (!plainCorners_.empty()) {
        // An opaque fill blends to itself: written straight, the same picture for less.
        const bool straight = !blend || (fill.opaque() && tint.a >= 1.0f);
        if (straight) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        Count(nullptr, Shown(plainCorners_));
        SDL_RenderGeometry(renderer_, nullptr, plainCorners_.data(), static_cast<int>(plainCorners_.size()), quadIndices_.data(),
                           static_cast<int>(plainCorners_.size() / 4 * 6));
        if (straight) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    if (!edgeCorners_.empty()) {
        SDL_Texture* texture = picture.texture;
        Tint(texture, Color::White());  // the tint is in the corners' colour
        if (!blend) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        Count(texture, Shown(edgeCorners_));
        SDL_RenderGeometry(renderer_, texture, edgeCorners_.data(), static_cast<int>(edgeCorners_.size()), quadIndices_.data(),
                           static_cast<int>(edgeCorners_.size() / 4 * 6));
        if (!blend) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

void RenderDevice::FillQuad(const Vec2 (&corners)[4], const Color (&colors)[4]) {
    auto vertex = [](Vec2 p, Color c) { return SDL_Vertex{{p.x, p.y}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}, {0, 0}}; };
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = vertex(corners[i], colors[i]);
    std::vector<SDL_Vertex>& cut = plainCorners_;
    cut.clear();
    // An upright rectangle is cut around what later draws cover; its colours at a cut's corners
    // blend between the corners' as the two triangles do for a gradient (linear across it).
    const bool upright = (corners[0].y == corners[1].y && corners[1].x == corners[2].x && corners[2].y == corners[3].y &&
                          corners[3].x == corners[0].x) ||
                         (corners[0].x == corners[1].x && corners[1].y == corners[2].y && corners[2].x == corners[3].x &&
                          corners[3].y == corners[0].y);
    const float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
    const float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
    const bool cutAround = upright && x0 < x1 && y0 < y1 && !covered_.empty() && Uncovered({x0, y0, x1, y1}, pieces_);
    if (cutAround) {
        auto colourAt = [&](float x, float y) {
            Color c{0, 0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                const float wx = corners[i].x == x0 ? (x1 - x) / (x1 - x0) : (x - x0) / (x1 - x0);
                const float wy = corners[i].y == y0 ? (y1 - y) / (y1 - y0) : (y - y0) / (y1 - y0);
                c = {c.r + colors[i].r * wx * wy, c.g + colors[i].g * wx * wy, c.b + colors[i].b * wx * wy, c.a + colors[i].a * wx * wy};
            }
            return c;
        };
        for (const Box& piece : pieces_)
            for (const Vec2 p : {Vec2{piece.x0, piece.y0}, Vec2{piece.x1, piece.y0}, Vec2{piece.x1, piece.y1}, Vec2{piece.x0, piece.y1}})
                cut.push_back(vertex(p, colourAt(p.x, p.y)));
    }
    const size_t quads = std::max<size_t>(1, cut.size() / 4);
    for (size_t q = quadIndices_.size() / 6; q < quads; ++q)
        for (int i : {0, 1, 2, 0, 2, 3}) quadIndices_.push_back(static_cast<int>(q * 4) + i);
    if (cutAround && cut.empty()) return;  // wholly covered
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (cut.empty()) cut.assign(v, v + 4);  // drawn whole, as one piece
    Count(nullptr, Shown(cut));
    SDL_RenderGeometry(renderer_, nullptr, cut.data(), static_cast<int>(cut.size()), quadIndices_.data(), static_cast<int>(cut.size() / 4 * 6));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderDevice::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 d = b - a;
    const float length = std::hypot(d.x, d.y);
    if (length <= 0.0f || width <= 0.0f || color.a <= 0.0f) return;
    // A quad around the segment: SDL's own lines are one pixel wide whatever the output's size.
    const Vec2 n{-d.y / length * width * 0.5f, d.x / length * width * 0.5f};
    const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
    const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    Count(nullptr, double(length) * width);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void RenderDevice::DrawSpriteRect(const Sprite& sprite, const SDL_FRect& src, const SDL_FRect& dst, Color tint) {
    if (tint.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
    const Picture* picture = PictureOf(sprite);
    if (!picture) return;
    SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
               static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    // Within the picture, as SDL holds a part of a texture of its own (its neighbours in the
    // atlas are not the picture's).
    const SDL_Rect whole{0, 0, sprite.width, sprite.height};
    if (!SDL_IntersectRect(&s, &whole, &s)) return;
    if (const TileDraw tiles = TilesAt(sprite, std::min(dst.w / s.w, dst.h / s.h), 0.0f); tiles.tiles) {
        TilePlacement at;
        at.scale = {dst.w / s.w, dst.h / s.h};
        at.origin = {dst.x - s.x * at.scale.x, dst.y - s.y * at.scale.y};
        at.part = {float(s.x), float(s.y), float(s.w), float(s.h)};
        DrawTiles(sprite, tiles, *picture, at, tint, true);
        return;
    }
    Tint(picture->texture, tint);
    s.x += picture->rect.x;
    s.y += picture->rect.y;
    Count(picture->texture, Shown(dst));
    SDL_RenderCopyF(renderer_, picture->texture, &s, &dst);
}

const RenderDevice::CachedText* RenderDevice::TextureOfText(std::string_view utf8, const TextStyle& style, int wrapWidth) {
    // The key is written into a buffer kept between draws: finding a text drawn before allocates nothing.
    std::string& key = textKey_;
    key.clear();
    fmt::format_to(std::back_inserter(key), "{}\x1f{}\x1f{}\x1f{}\x1f{}", utf8, style.pixelSize, style.bold, wrapWidth,
                   static_cast<int>(HorizontalFactor(style.alignment) * 2));
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = true;
        return it->second.texture ? &it->second : nullptr;
    }
    CachedText made;
    if (TTF_Font* font = fonts_.Get(utf8, style.pixelSize, style.bold)) {
        float h = HorizontalFactor(style.alignment);
        TTF_SetFontWrappedAlign(font, h == 0.0f ? TTF_WRAPPED_ALIGN_LEFT : h == 1.0f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
        std::string text(utf8);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrapWidth);
        if (surface) {
            made.width = surface->w;
            made.height = surface->h;
            // Only the ink becomes a texture: a line set in a wide box is mostly clear pixels,
            // which a software renderer would blend one by one for nothing.
            const SDL_Rect ink = InkOf(surface);
            if (ink.w > 0) {
                const int bytes = surface->format->BytesPerPixel;
                auto* first = static_cast<uint8_t*>(surface->pixels) + ink.y * surface->pitch + ink.x * bytes;
                SDL_Surface* inked = SDL_CreateRGBSurfaceWithFormatFrom(first, ink.w, ink.h, surface->format->BitsPerPixel, surface->pitch,
                                                                        surface->format->format);
                if (inked) {
                    made.texture = SDL_CreateTextureFromSurface(renderer_, inked);
                    made.ink = ink;
                    made.rect = {0, 0, ink.w, ink.h};
                    if (packsPictures) {
                        // Its pixels as the atlas keeps them, for when it moves there.
                        made.pixels.resize(size_t(ink.w) * ink.h);
                        SDL_ConvertPixels(ink.w, ink.h, surface->format->format, first, surface->pitch, SDL_PIXELFORMAT_ABGR8888,
                                          made.pixels.data(), ink.w * 4);
                    }
                    SDL_FreeSurface(inked);
                }
            }
            SDL_FreeSurface(surface);
            if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        }
    }
    auto& slot = texts_[key] = made;
    return slot.texture ? &slot : nullptr;
}

void RenderDevice::DrawText(std::string_view utf8, const TextStyle& style, float x, float y, float w, float h) {
    if (utf8.empty() || style.color.a <= 0.0f || style.pixelSize <= 0) return;
    int wrapWidth = style.wrap ? std::max(1, static_cast<int>(w)) : 0;
    const CachedText* text = TextureOfText(utf8, style, wrapWidth);
    if (!text) return;
    // Whole pixels keep the glyphs sharp.
    SDL_FRect dst{std::round(x + (w - text->width) * HorizontalFactor(style.alignment)) + text->ink.x,
                  std::round(y + (h - text->height) * VerticalFactor(style.alignment)) + text->ink.y,
                  static_cast<float>(text->ink.w), static_cast<float>(text->ink.h)};
    Tint(text->texture, style.color);
    Count(text->texture, Shown(dst));
    SDL_RenderCopyF(renderer_, text->texture, &text->rect, &dst);
}

double RenderDevice::Shown(const SDL_FRect& r) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const float x0 = std::max(r.x, 0.0f), x1 = std::min(r.x + r.w, float(w));
    const float y0 = std::max(r.y, 0.0f), y1 = std::min(r.y + r.h, float(h));
    return x1 > x0 && y1 > y0 ? double(x1 - x0) * (y1 - y0) : 0.0;
}

double RenderDevice::Shown(const std::vector<SDL_Vertex>& quads) const {
    double area = 0;
    for (size_t i = 0; i + 3 < quads.size(); i += 4) {
        const SDL_FPoint a = quads[i].position, c = quads[i + 2].position;
        area += Shown(SDL_FRect{std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)});
    }
    return area;
}

void RenderDevice::Count(SDL_Texture* texture, double pixels) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (texture) SDL_GetTextureBlendMode(texture, &blend);
    else SDL_GetRenderDrawBlendMode(renderer_, &blend);
    ++counts_.draws;
    (texture ? counts_.fromPictures : counts_.plain) += pixels;
    if (texture != lastTexture_ || blend != lastBlend_) ++counts_.changes;
    lastTexture_ = texture;
    lastBlend_ = blend;
}

void RenderDevice::EndFrame() {
    bool full = false;
    for (auto it = texts_.begin(); it != texts_.end();) {
        CachedText& text = it->second;
        if (!text.used) {
            if (text.texture && !text.inAtlas) SDL_DestroyTexture(text.texture);
            it = texts_.erase(it);
            continue;
        }
        text.used = false;
        ++it;
        // A text that stays (a label, not a running clock) moves into the atlas, where it shares
        // a texture with the pictures drawn around it.
        if (++text.frames < 2 || text.inAtlas || !text.texture || text.pixels.empty() || !atlas_ || full) continue;
        const TextureAtlas::Slot slot = atlas_->AddPassing(text.pixels.data(), text.ink.w, text.ink.h);
        if (!slot.texture) {
            full = true;
            continue;
        }
        SDL_DestroyTexture(text.texture);
        text.texture = slot.texture;
        text.rect = slot.rect;
        text.inAtlas = true;
        text.pixels = {};
    }
    if (!full) return;
    // The atlas's room for texts is full of texts gone by: it starts again empty, and the texts
    // kept there are made anew when next drawn.
    atlas_->ClearPassing();
    for (auto it = texts_.begin(); it != texts_.end();) it = it->second.inAtlas ? texts_.erase(it) : std::next(it);
}

void RenderDevice::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

bool RenderDevice::SavePng(const std::string& path, std::string& error) {
    int w = width(), h = height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    if (!ok) error = SDL_GetError();
    // Encoded in memory and written by us: SDL_image's own file writer misses a full disk.
    std::string png;
    if (ok) {
        SDL_RWops* stream = SDL_AllocRW();
        if (!stream) {
            error = SDL_GetError();
            ok = false;
        } else {
            stream->write = AppendToString;
            stream->hidden.unknown.data1 = &png;
            if (IMG_SavePNG_RW(shot, stream, 0) != 0) {
                error = IMG_GetError();
                ok = false;
            }
            SDL_FreeRW(stream);
        }
    }
    SDL_FreeSurface(shot);
    return ok && WriteWholeFile(path, png, error);
}

}  // namespace engine
