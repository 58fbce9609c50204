/*
 * Packs pictures into SDL textures that the atlas owns until it is destroyed. Add and AddPassing
 * both get a position from Shelves::Place and hand it to Store, which adds the border, uploads the
 * pixels and fills in the slot. Lasting pictures go to the newest page, and a new one is made when
 * it has no room; passing pictures go to a strip of the first page that ClearPassing rewinds.
 */
#include "engine/render/TextureAtlas.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace engine {

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageSize) : renderer_(renderer), pageSize_(pageSize) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) pageSize_ = std::min(pageSize_, info.max_texture_width);
        if (info.max_texture_height > 0) pageSize_ = std::min(pageSize_, info.max_texture_height);
    }
}

TextureAtlas::~TextureAtlas() {
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

namespace {

// The first page keeps this share of its rows for passing pictures.
constexpr int kPassingShare = 4;

}  // namespace

bool TextureAtlas::Shelves::Place(int w, int h, int width, SDL_Point& at) {
    // The row is closed even if the placement then fails. In a width of 100 with x at 90, a
    // picture 20 wide moves to a new row below the tallest picture of this one.
    if (x + w > width) {
        y += height;
        height = 0;
        x = 0;
    }
    if (w > width || y + h > bottom) return false;
    at = {x, y};
    x += w;
    // Nothing lies below the row being filled, so a taller picture can still deepen it.
    height = std::max(height, h);
    return true;
}

bool TextureAtlas::NewPage(int w, int h) {
    Page page;
    page.width = std::max(w, pageSize_);
    page.height = std::max(h, pageSize_);
    page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, page.width, page.height);
    if (!page.texture) {
        Log::Errorf("render: cannot make a {}x{} texture for pictures: {}", page.width, page.height, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
    page.shelves.bottom = page.height;
    if (pages_.empty()) {
        // Its lowest rows hold the passing pictures (a first picture too tall keeps them all).
        const int rows = std::min(page.height / kPassingShare, page.height - h);
        // `h` includes the border. In a page 1024 high, a first picture of 100 leaves the full 256
        // passing rows, while one of 900 leaves 124; the shelves thus keep room for the picture
        // the page was made for.
        page.shelves.bottom = page.height - rows;
        passing_ = {};
        passing_.top = passing_.y = page.shelves.bottom;
        passing_.bottom = page.height;
    }
    pages_.push_back(page);
    return true;
}

TextureAtlas::Slot TextureAtlas::Store(int index, SDL_Point at, const uint32_t* pixels, int width, int height) {
    const int w = width + 2, h = height + 2;
    bordered_.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        // Clamping makes the first two output rows copy picture row 0 and the last two the bottom
        // row, which also fills the corners.
        const uint32_t* row = pixels + size_t(std::clamp(y - 1, 0, height - 1)) * width;
        uint32_t* out = bordered_.data() + size_t(y) * w;
        out[0] = row[0];
        std::copy(row, row + width, out + 1);
        out[w - 1] = row[width - 1];
    }
    const Page& page = pages_[size_t(index)];
    const SDL_Rect region{at.x, at.y, w, h};
    SDL_UpdateTexture(page.texture, &region, bordered_.data(), w * 4);
    Slot slot;
    slot.texture = page.texture;
    // The slot leaves the border out, so callers see just the picture's own size.
    slot.rect = {at.x + 1, at.y + 1, width, height};
    slot.textureWidth = page.width;
    slot.textureHeight = page.height;
    return slot;
}

TextureAtlas::Slot TextureAtlas::Add(const uint32_t* pixels, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const int w = width + 2, h = height + 2;
    // Only the last page takes new pictures (they come for the life of the device, rarely many).
    SDL_Point at{};
    if (pages_.empty() || !pages_.back().shelves.Place(w, h, pages_.back().width, at)) {
        if (!NewPage(w, h)) return {};
        // A fresh page is at least as large as the bordered picture, so this second try finds
        // room.
        if (!pages_.back().shelves.Place(w, h, pages_.back().width, at)) return {};
    }
    return Store(static_cast<int>(pages_.size()) - 1, at, pixels, width, height);
}

TextureAtlas::Slot TextureAtlas::AddPassing(const uint32_t* pixels, int width, int height) {
    // The zero size asks for an ordinary page with the full quarter kept for passing pictures.
    if (width <= 0 || height <= 0 || (pages_.empty() && !NewPage(0, 0))) return {};
    SDL_Point at{};
    if (!passing_.Place(width + 2, height + 2, pages_.front().width, at)) return {};
    return Store(0, at, pixels, width, height);
}

void TextureAtlas::ClearPassing() {
    // Only the position is rewound and the texture is not wiped: slots given out earlier may be
    // overwritten by the next AddPassing and must not be drawn after that.
    passing_.y = passing_.top;
    passing_.height = passing_.x = 0;
}

}  // namespace engine
