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
    /// Pages made so far.
    int pages() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int shelfY = 0, shelfHeight = 0, x = 0;  // the row being filled, left to right
    };
    // A free place of `w` × `h` in a page, its page's index in `page`.
    bool Place(int w, int h, int& page, SDL_Point& at);
    bool NewPage(int w, int h);

    SDL_Renderer* renderer_;
    int pageSize_;
    std::vector<Page> pages_;
    std::vector<uint32_t> bordered_;  // a picture with its border, kept between additions
};

}  // namespace engine
