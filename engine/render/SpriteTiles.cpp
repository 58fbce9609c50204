/*
 * Sorts the squares of a shape's picture into empty, plain and edge by comparing its pixels with
 * ShapeFill, then turns that grid into rectangles to draw. Of judges the squares first; Merge
 * joins those of one kind into the plain and edge lists, and Largest finds the single block from
 * which the surrounding cells are cut. The helpers count in squares and convert to pixels at the
 * end, trimming the last column and row to the picture's size.
 */
#include "engine/render/SpriteTiles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

enum class Kind : uint8_t { Empty, Plain, Edge };

int Byte(float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// A pixel is the fill's when each of its channels is within one step of the fill's there.
bool IsFill(uint32_t pixel, const Color& fill) {
    // Red comes first because it is the lowest byte of 0xAABBGGRR. The tolerance absorbs rounding:
    // a fill byte of 128 accepts 127 to 129.
    const int channels[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    for (int c = 0; c < 4; ++c)
        if (std::abs(static_cast<int>((pixel >> (8 * c)) & 0xFF) - channels[c]) > 1) return false;
    return true;
}

// Runs of one kind along each row of tiles, then runs of equal span in successive rows joined.
std::vector<SpriteTiles::Rect> Merge(const std::vector<Kind>& kinds, int columns, int rows, Kind kind, int width, int height) {
    constexpr int t = SpriteTiles::kTile;
    // `open` holds the rectangles that reach down to the previous row, `next` those that reach the
    // current one, and `done` those that can grow no more.
    std::vector<SpriteTiles::Rect> done, open, next;
    for (int row = 0; row < rows; ++row) {
        next.clear();
        for (int col = 0; col < columns;) {
            if (kinds[size_t(row) * columns + col] != kind) {
                ++col;
                continue;
            }
            const int start = col;
            while (col < columns && kinds[size_t(row) * columns + col] == kind) ++col;
            SpriteTiles::Rect run{start * t, row * t, std::min(col * t, width) - start * t, std::min(row * t + t, height) - row * t};
            // Only an identical span may be joined, or the result would not be a rectangle. With
            // squares of 4, a run at x 8, width 12 in rows 2 and 3 becomes one rectangle with y 8
            // and height 8.
            auto above = std::find_if(open.begin(), open.end(), [&](const SpriteTiles::Rect& r) { return r.x == run.x && r.w == run.w; });
            if (above != open.end()) {
                run.y = above->y;
                run.h += above->h;
                open.erase(above);
            }
            next.push_back(run);
        }
        // Whatever is still in `open` found no matching run in this row, so it is finished.
        done.insert(done.end(), open.begin(), open.end());
        std::swap(open, next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

// The largest rectangle of `kind` squares: for each row, the columns' runs of that kind ending
// there are a histogram, and its largest rectangle is found with a stack of rising bars.
SpriteTiles::Rect Largest(const std::vector<Kind>& kinds, int columns, int rows, Kind kind, int width, int height) {
    constexpr int t = SpriteTiles::kTile;
    std::vector<int> bars(size_t(columns) + 1, 0), rising;
    long best = 0;
    SpriteTiles::Rect found;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) bars[col] = kinds[size_t(row) * columns + col] == kind ? bars[col] + 1 : 0;
        rising.clear();
        for (int col = 0; col <= columns; ++col) {  // bars[columns] stays 0 and empties the stack
            // A bar is measured when one no taller arrives, which fixes its right end; its left
            // end is just after the bar below it on the stack. For bars 2, 3, 1: column 2 pops the
            // 3 (area 3), then the 2, which reaches back to column 0 (area 2 x 2 = 4, the best).
            // The closing 0 pops the 1 (area 3).
            while (!rising.empty() && bars[rising.back()] >= bars[col]) {
                const int h = bars[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long area = long(col - left) * h;
                // Area is counted in whole squares, even for trimmed ones at the border, and on a
                // tie the first rectangle found stays.
                if (h > 0 && area > best) {
                    best = area;
                    const int x = left * t, y = (row + 1 - h) * t;
                    found = {x, y, std::min(col * t, width) - x, std::min((row + 1) * t, height) - y};
                }
            }
            rising.push_back(col);
        }
    }
    return found;
}

}  // namespace

SpriteTiles SpriteTiles::Of(const ShapeDef& shape, const std::vector<uint32_t>& pixels, int width, int height) {
    SpriteTiles tiles;
    // The untouched result has `useful` false and no rectangles, which tells the caller to draw
    // the picture whole.
    if (width < kSmallestSide || height < kSmallestSide || pixels.size() != size_t(width) * height) return tiles;
    const ShapeFill fill(shape);
    const int columns = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    std::vector<Kind> kinds(size_t(columns) * rows);
    long spared = 0;  // pixels not read from the picture
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            bool clear = true, plain = true;
            // The square's one-pixel ring is included, cut at the picture's border: column 1 reads
            // x 3 to 8 although the square itself is 4 to 7.
            const int x0 = std::max(0, col * kTile - 1), x1 = std::min(width, (col + 1) * kTile + 1);
            const int y0 = std::max(0, row * kTile - 1), y1 = std::min(height, (row + 1) * kTile + 1);
            for (int y = y0; y < y1 && (clear || plain); ++y) {
                for (int x = x0; x < x1; ++x) {
                    const uint32_t pixel = pixels[size_t(y) * width + x];
                    clear = clear && (pixel >> 24) == 0;
                    // Rows are stored from the top but ShapeFill counts y upwards, so in a picture
                    // 24 high row 0 is sampled at y 23.5.
                    plain = plain && IsFill(pixel, fill.At({x + 0.5f, (height - 1 - y) + 0.5f}));
                }
            }
            // Clear is tested first, so where the fill itself is fully transparent the square is
            // skipped rather than drawn as plain.
            const Kind kind = clear ? Kind::Empty : plain ? Kind::Plain : Kind::Edge;
            kinds[size_t(row) * columns + col] = kind;
            if (kind != Kind::Edge)
                spared += long(std::min(width, (col + 1) * kTile) - col * kTile) * (std::min(height, (row + 1) * kTile) - row * kTile);
        }
    }
    tiles.plain = Merge(kinds, columns, rows, Kind::Plain, width, height);
    tiles.edges = Merge(kinds, columns, rows, Kind::Edge, width, height);
    tiles.inside = Largest(kinds, columns, rows, Kind::Plain, width, height);
    tiles.useful = spared * 4 >= long(width) * height;  // a quarter of the picture or more
    const Rect& in = tiles.inside;
    // An empty `inside` fails this test, so `around` then stays empty too.
    if (long(in.w) * in.h * 4 >= long(width) * height) {
        // The grid lines of the three by three cells: width 100 with `inside` at x 20, 60 wide,
        // gives columns 0-20, 20-80 and 80-100. Where `inside` touches the picture's border a cell
        // has no width or height and is left out.
        const int xs[4] = {0, in.x, in.x + in.w, width}, ys[4] = {0, in.y, in.y + in.h, height};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                if ((row != 1 || col != 1) && xs[col] < xs[col + 1] && ys[row] < ys[row + 1])
                    tiles.around.push_back({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]});
    }
    return tiles;
}

}  // namespace engine
