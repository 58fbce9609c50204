#pragma once
// TextureAtlas: pictures packed side by side into a few large textures. A renderer pays for
// every change of texture between two draws (a software one about as much as for drawing
// thousands of pixels), and a frame of the arena draws a hundred pictures: packed, one texture
// serves most of them and consecutive draws change nothing.
//
// Each picture is stored with a one-pixel border repeating its edge pixels, so that filtering
// at its edges reads what it reads from a texture of its own (whose edges are repeated too).
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class TextureAtlas {
public:
    /// Where a picture lies: its texture and its pixels in it.
    struct Slot {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};
        int textureWidth = 0, textureHeight = 0;
    };

    /// Pages of `pageSize` pixels a side (less when the renderer's textures are smaller).
    TextureAtlas(SDL_Renderer* renderer, int pageSize);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Stores `pixels` (`width` × `height`, 0xAABBGGRR, top row first) and says where; a picture
    /// too large for a page gets a page of its own. The slot's texture is null when no texture
    /// could be made.
    Slot Add(const uint32_t* pixels, int width, int height);
    /// Stores `pixels` in the passing part of the first page, the part kept for pictures that
    /// come and go (texts), so that they share a texture with the others. Null texture when that
    /// part is full; ClearPassing then forgets every picture stored there.
    Slot AddPassing(const uint32_t* pixels, int width, int height);
    void ClearPassing();
    /// Pages made so far.
    int pages() const { return static_cast<int>(pages_.size()); }

private:
    // Rows of pictures filled left to right, from `top` down to `bottom`.
    struct Shelves {
        int top = 0, bottom = 0;
        int y = 0, height = 0, x = 0;  // the row being filled
        bool Place(int w, int h, int width, SDL_Point& at);
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        Shelves shelves;
    };
    bool NewPage(int w, int h);
    Slot Store(int page, SDL_Point at, const uint32_t* pixels, int width, int height);

    SDL_Renderer* renderer_;
    int pageSize_;
    std::vector<Page> pages_;
    Shelves passing_;  // in the first page, below its shelves
    std::vector<uint32_t> bordered_;  // a picture with its border, kept between additions
};

}  // namespace engine
