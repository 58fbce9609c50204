#pragma once
// SpriteTiles: a shape's picture cut into squares of `kTile` pixels, sorted by what drawing
// them needs. Inside the shape every pixel is its fill (ShapeFill), so those squares can be drawn
// as plain colour blended between their corners; around the shape nothing shows, so those are
// skipped; only the squares along its soft edge and outline need the picture itself. A software
// renderer pays for every pixel it reads from a picture, and the arena's backdrops are mostly
// inside (the mountains, the hill, the haze), so drawing by tiles is what makes a frame cheap.
//
// Each square is judged with its one-pixel ring, so that filtering a scaled picture, which mixes
// neighbouring pixels, reads nothing else than what the square's judgement saw.
#include "engine/render/Shape.hpp"

#include <cstdint>
#include <vector>

namespace engine {

struct SpriteTiles {
    // Picture pixels. A square along the edge is drawn from the picture whole, so smaller squares
    // read fewer picture pixels (on a software renderer, each costs about four plain ones) for
    // more corners: 4 reads a sixth fewer than 8 in the arena's battle frame, 2 no fewer for
    // its corners.
    static constexpr int kTile = 4;
    // Pictures smaller than this a side are drawn whole: too little inside to spare.
    static constexpr int kSmallestSide = 24;

    /// Picture pixels, top-left origin (as the picture's rows are stored).
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        constexpr bool operator==(const Rect&) const = default;
    };

    /// Squares drawn as the shape's fill, merged into rectangles.
    std::vector<Rect> plain;
    /// Squares drawn from the picture, merged into rectangles.
    std::vector<Rect> edges;
    /// The largest rectangle of plain squares (empty when there are none): with an opaque fill,
    /// what a drawing of the sprite by its tiles surely covers.
    Rect inside;
    /// Drawing by tiles spares enough of the picture to be worth its extra corners; when false,
    /// draw the picture whole.
    bool useful = false;
    /// The picture less `inside`, in the up to eight other cells of the three by three grid that
    /// `inside`'s sides cut it into (cells meet corner to corner, so they meet exactly even
    /// turned). A picture drawn smaller than the squares could pay for: `inside` as plain colour,
    /// these from the picture. Empty when `inside` is under a quarter of the picture.
    std::vector<Rect> around;

    /// The tiles of `pixels` (`width` × `height`, straight-alpha 0xAABBGGRR, top row first), the
    /// picture of `shape`. Squares of one kind along a row make one rectangle, and rectangles
    /// of the same span in successive rows one taller rectangle; drawn unturned, their sides
    /// fall on the same output columns and rows, so no pixel falls between two or under both.
    static SpriteTiles Of(const ShapeDef& shape, const std::vector<uint32_t>& pixels, int width, int height);
};

}  // namespace engine
