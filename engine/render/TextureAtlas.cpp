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
    pages_.push_back(page);
    return true;
}

bool TextureAtlas::Place(int w, int h, int& index, SDL_Point& at) {
    // Rows of pictures, a new row when the picture does not fit beside the last one; only the
    // last page takes new pictures (pictures come for the life of the device, rarely many).
    if (!pages_.empty() && w <= pageSize_ && h <= pageSize_) {
        Page& page = pages_.back();
        if (page.x + w > page.width) {
            page.shelfY += page.shelfHeight;
            page.shelfHeight = 0;
            page.x = 0;
        }
        if (page.shelfY + h <= page.height && page.x + w <= page.width) {
            index = static_cast<int>(pages_.size()) - 1;
            at = {page.x, page.shelfY};
            page.x += w;
            page.shelfHeight = std::max(page.shelfHeight, h);
            return true;
        }
    }
    if (!NewPage(w, h)) return false;
    Page& page = pages_.back();
    index = static_cast<int>(pages_.size()) - 1;
    at = {0, 0};
    page.x = w;
    page.shelfHeight = h;
    return true;
}

TextureAtlas::Slot TextureAtlas::Add(const uint32_t* pixels, int width, int height) {
    Slot slot;
    if (width <= 0 || height <= 0) return slot;
    const int w = width + 2, h = height + 2;
    int index = 0;
    SDL_Point at{};
    if (!Place(w, h, index, at)) return slot;
    bordered_.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + size_t(std::clamp(y - 1, 0, height - 1)) * width;
        uint32_t* out = bordered_.data() + size_t(y) * w;
        out[0] = row[0];
        std::copy(row, row + width, out + 1);
        out[w - 1] = row[width - 1];
    }
    const Page& page = pages_[size_t(index)];
    const SDL_Rect region{at.x, at.y, w, h};
    SDL_UpdateTexture(page.texture, &region, bordered_.data(), w * 4);
    slot.texture = page.texture;
    slot.rect = {at.x + 1, at.y + 1, width, height};
    slot.textureWidth = page.width;
    slot.textureHeight = page.height;
    return slot;
}

}  // namespace engine
