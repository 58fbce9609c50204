#pragma once
// RenderDevice: the drawing surface of a frame, over an SDL renderer. Two kinds exist: the
// window's accelerated renderer, and a headless software renderer over an XRGB8888 surface
// that needs no display and gives the same pixels on every machine (screenshots, picture tests).
//
// Coordinates are output pixels, y down, origin at the top-left corner. Sprites become textures
// on first use and stay for the device's life; text textures live while they are drawn.
#include "engine/core/Math.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteTiles.hpp"
#include "engine/render/TextureAtlas.hpp"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Sprite;

/// Where a text sits in its box (the names game programmers know from other engines).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;   // break lines at the box's width (line breaks in the text always break)
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class RenderDevice {
public:
    /// A software renderer over a new `width`×`height` XRGB8888 surface; no video subsystem.
    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);
    /// The accelerated renderer of `window` (software when no accelerated one exists).
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, bool vsync);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    /// Sprites of shapes drawn by their tiles: inside as plain colour, from the picture only at
    /// their edges (SpriteTiles). On for a window, whose renderer may be a software one that pays
    /// for every pixel read from a picture; off headless, whose software triangles would read
    /// the edges unfiltered (screenshots and picture tests keep whole pictures).
    bool drawsTiles = false;
    /// Pictures of sprites packed into a few shared textures (TextureAtlas), so that draws one
    /// after another seldom change texture. On for a window; set it before the first draw.
    bool packsPictures = false;
    /// Parts of draws that later draws of the frame cover with opaque pixels are left out
    /// (SetCovered): a software renderer pays for every pixel, and the arena's far backdrops lie
    /// mostly under the near ones. On for a window.
    bool leavesOutCovered = false;
    /// Size of the drawing surface in pixels (follows the window).
    int width() const;
    int height() const;

    /// Fills the whole output (ignores the clip).
    void Clear(Color color);
    /// Limits drawing to `rect`; an empty rect of size 0 lifts the limit.
    void SetClip(const PixelRect& rect);
    void FillRect(float x, float y, float w, float h, Color color);
    /// Draws `sprite` with its pivot at `pivotScreen`; `pixelScale` is output pixels per picture
    /// pixel (a negative x mirrors), `degrees` turns it counter-clockwise; `tint` multiplies it.
    /// Without `blend` its pixels replace what is there, alpha and all (for opaque pictures).
    /// With `drawsTiles`, a sprite of a shape is drawn by its tiles (SpriteTiles).
    void DrawSprite(const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale, float degrees, Color tint, bool blend = true);
    /// Draws the sprite's shape in the flat colour `color` (its alpha times the sprite's own), as
    /// `DrawSprite` places it: the white of a hit flash.
    void DrawSilhouette(const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale, float degrees, Color color);
    /// The output rectangle `DrawSprite` covers for an unturned sprite.
    static SDL_FRect SpriteRect(const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale);
    /// With `leavesOutCovered`, the output rectangle (whole pixels) that `DrawSprite` with these
    /// arguments surely fills with opaque pixels, whatever was there: an opaque sprite's inside,
    /// or the largest plain rectangle of a sprite drawn by its tiles. Empty otherwise.
    PixelRect CoverOf(const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale, float degrees, Color tint);
    /// Rectangles that draws still to come in this frame will cover (from CoverOf): what the
    /// draws from now on would put under them is left out — a sprite's tiles and an upright
    /// gradient fill are cut around them, a whole sprite wholly under one is skipped. The span
    /// must stay valid until the next call; an empty one draws everything again.
    void SetCovered(std::span<const PixelRect> rects);
    /// Fills the quadrilateral `corners` (output pixels, in order around it) with colours blended
    /// between the corners' own, replacing what is there (opaque colours: a gradient backdrop).
    void FillQuad(const Vec2 (&corners)[4], const Color (&colors)[4]);
    /// A straight line of `width` pixels from `a` to `b` (output pixels), blended over what is there.
    void DrawLine(Vec2 a, Vec2 b, float width, Color color);
    /// Draws the part `src` of the picture (pixels, top-left origin) into `dst`, axis-aligned.
    void DrawSpriteRect(const Sprite& sprite, const SDL_FRect& src, const SDL_FRect& dst, Color tint);
    /// Draws `utf8` inside the box (x, y, w, h) in the given style.
    void DrawText(std::string_view utf8, const TextStyle& style, float x, float y, float w, float h);

    /// Draws handed to SDL since the device was made, and how many of them changed the texture
    /// or the blending from the draw before: what a software renderer pays for most besides
    /// pixels (each change costs llvmpipe about as much as thousands of them). And the output
    /// pixels drawn (those of a turned picture as its upright rectangle's).
    struct DrawCounts {
        long draws = 0, changes = 0;
        double leftOut = 0;       // output pixels not drawn because later draws cover them
        double fromPictures = 0;  // read from a picture: each costs llvmpipe about four plain ones
        double plain = 0;         // in plain colours
    };
    const DrawCounts& drawCounts() const { return counts_; }

    /// Frame bookkeeping: text textures not drawn since the previous call are released; with
    /// `packsPictures`, a text drawn in two frames running moves into the pictures' atlas (after
    /// the frame, so the atlas never changes under a frame being drawn).
    void EndFrame();
    /// Shows the frame (window); nothing headless.
    void Present();
    /// Writes what has been drawn so far as a PNG; false with `error` set when it fails.
    bool SavePng(const std::string& path, std::string& error);

private:
    struct CachedText {
        SDL_Texture* texture = nullptr;  // its own, or the atlas's
        SDL_Rect rect{};                 // the text's ink in the texture
        int width = 0, height = 0;       // the set text's box, clear margins and all
        SDL_Rect ink{};                  // where its ink lies in that box
        bool used = true;
        int frames = 0;                  // frames drawn one after another
        std::vector<uint32_t> pixels;    // 0xAABBGGRR, kept until the text moves into the atlas
        bool inAtlas = false;
    };

    // A sprite's picture: a texture of its own, or its place in the atlas's.
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};                    // the picture's pixels in the texture
        float textureWidth = 0, textureHeight = 0;
        bool owned = false;                 // a texture of its own, destroyed with the device
    };

    RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);
    /// The sprite's picture, made on first use; null when it cannot be made.
    const Picture* PictureOf(const Sprite& sprite);
    /// The sprite's alpha with white colour, made on first use.
    const Picture* SilhouetteOf(const Sprite& sprite);
    Picture MakePicture(const Sprite& sprite, const std::vector<uint32_t>& pixels);
    void Copy(const Picture& picture, const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale, float degrees);
    /// The tiles of a sprite, made on first use (none for a picture not made from a shape).
    const SpriteTiles& TilesOf(const Sprite& sprite);
    // The rectangles of its picture a sprite is drawn by (SpriteTiles).
    struct TileDraw {
        std::span<const SpriteTiles::Rect> plain, edges;
        const SpriteTiles* tiles = nullptr;  // null: the picture is drawn whole
    };
    /// How a sprite shown at `magnification` output pixels a picture pixel and turned by
    /// `degrees` is drawn: by its squares when they pay for their corners, by its inside and the
    /// cells around it when shown smaller, whole when turned or when neither spares enough.
    TileDraw TilesAt(const Sprite& sprite, float magnification, float degrees);
    /// Where a picture's tiles go: picture pixel (u, v) lands at origin + (u, v)·scale (a
    /// negative x mirrors), and only the part `part` (picture pixels) is drawn.
    struct TilePlacement {
        Vec2 origin, scale;
        SDL_FRect part{};
    };
    static TilePlacement PlaceTiles(const Sprite& sprite, Vec2 pivotScreen, Vec2 pixelScale);
    void DrawTiles(const Sprite& sprite, const TileDraw& tiles, const Picture& picture, const TilePlacement& at, Color tint,
                   bool blend);
    // An output rectangle by its sides.
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    /// The parts of `box` to draw: `box` less the covered rectangles that take enough of it to
    /// be worth the cut, into `pieces`; false when nothing is cut (draw `box` as it is).
    bool Uncovered(const Box& box, std::vector<Box>& pieces);
    /// True when `box` lies wholly under one covered rectangle (counted as left out).
    bool WhollyCovered(const Box& box);
    const CachedText* TextureOfText(std::string_view utf8, const TextStyle& style, int wrapWidth);
    // Counts a draw from `texture` (null: untextured) with the blending set now, of `pixels`.
    void Count(SDL_Texture* texture, double pixels);
    // The output pixels of a rectangle, or of the rectangles of a list of quads (four corners
    // each, corners 0 and 2 opposite), that lie on the output.
    double Shown(const SDL_FRect& r) const;
    double Shown(const std::vector<SDL_Vertex>& quads) const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned target of a headless device, else null
    FontLibrary fonts_;
    std::unique_ptr<TextureAtlas> atlas_;  // made at the first picture when packsPictures is on
    std::unordered_map<uint64_t, Picture> sprites_;
    std::unordered_map<uint64_t, Picture> silhouettes_;
    std::unordered_map<std::string, CachedText> texts_;
    std::string textKey_;  // the key of the text being drawn, kept between draws
    std::unordered_map<uint64_t, SpriteTiles> tiles_;
    // Corners of the tiles of one draw, kept between draws (no allocation once grown).
    std::vector<SDL_Vertex> plainCorners_, edgeCorners_;
    std::vector<int> quadIndices_;
    std::span<const PixelRect> covered_;
    std::vector<Box> pieces_;  // kept between draws
    DrawCounts counts_;
    SDL_Texture* lastTexture_ = nullptr;
    SDL_BlendMode lastBlend_ = SDL_BLENDMODE_INVALID;
};

}  // namespace engine
