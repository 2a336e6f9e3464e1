/*
 * Draws into a buffer of RGB bytes, three per pixel, row by row from the top. Shapes and text
 * reach it through point, which drops pixels outside the picture, so coordinates may lie beyond
 * the edges. box and polygon are built from line, while text plots enlarged glyphs from a small
 * table. set_grey overwrites the whole buffer, so it has to run before anything is drawn over a
 * frame.
 */
#include "picture.h"

#include <cstdlib>

namespace examples {
namespace {

constexpr int32_t kGlyphWidth = 3, kGlyphHeight = 5, kTextScale = 2;

// Rows of a glyph, top first, the leftmost column in bit 2.
struct Glyph {
    char c;
    uint8_t rows[kGlyphHeight];
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}},
    {'3', {7, 1, 7, 1, 7}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}},
    {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}}, {'8', {7, 5, 7, 5, 7}},
    {'9', {7, 5, 7, 1, 7}}, {'-', {0, 0, 7, 0, 0}}, {':', {0, 2, 0, 2, 0}},
    {'#', {5, 7, 5, 7, 5}},
};
// clang-format on

const Glyph *glyph(char c) {
    for (const Glyph &g : kGlyphs) {
        if (g.c == c) return &g;
    }
    return nullptr;
}

} // namespace

// A negative side becomes 0 and leaves the buffer empty. rgb_ is sized from w_ and h_, so they
// must be declared before it in the class.
Picture::Picture(int32_t width, int32_t height)
    : w_(width > 0 ? width : 0),
      h_(height > 0 ? height : 0),
      rgb_(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 3, 0) {}

// luma must hold w_ x h_ bytes with no padding between rows.
void Picture::set_grey(const uint8_t *luma) {
    const size_t n = static_cast<size_t>(w_) * static_cast<size_t>(h_);
    for (size_t i = 0; i < n; ++i) {
        rgb_[3 * i] = rgb_[3 * i + 1] = rgb_[3 * i + 2] = luma[i];
    }
}

Colour Picture::at(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Colour{0, 0, 0};
    const uint8_t *p = &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
    return Colour{p[0], p[1], p[2]};
}

void Picture::point(int32_t x, int32_t y, Colour c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t *p = &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

void Picture::line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour c) {
    // Bresenham's walk, in 64 bits so that far-off end points cannot overflow.
    const int64_t dx = std::llabs(int64_t{x1} - x0), dy = -std::llabs(int64_t{y1} - y0);
    const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // From (0,0) to (3,1) err starts at 3 - 1 = 2 and the walk plots (0,0), (1,0), (2,1), (3,1).
    // Both steps below may happen in one pass, which makes a diagonal move.
    int64_t err = dx + dy;
    for (;;) {
        point(x0, y0, c);
        if (x0 == x1 && y0 == y1) return;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Picture::box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour c) {
    line(x0, y0, x1, y0, c);
    line(x1, y0, x1, y1, c);
    line(x1, y1, x0, y1, c);
    line(x0, y1, x0, y0, c);
}

void Picture::polygon(const int32_t *xy, int32_t n, Colour c) {
    for (int32_t i = 0; i < n; ++i) {
        // The modulo joins the last point back to the first; a single point becomes a dot.
        const int32_t j = (i + 1) % n;
        line(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], c);
    }
}

void Picture::text(int32_t x, int32_t y, const std::string &s, Colour c) {
    constexpr int32_t kAdvance = (kGlyphWidth + 1) * kTextScale;
    for (size_t k = 0; k < s.size(); ++k) {
        // A character without a glyph still takes its place, as a black cell.
        const Glyph *g = glyph(s[k]);
        const int32_t left = x + static_cast<int32_t>(k) * kAdvance;
        // Starting at -1 and running one past the glyph puts a black margin round the text, so it
        // stays readable on a bright picture.
        for (int32_t row = -1; row <= kGlyphHeight * kTextScale; ++row) {
            for (int32_t col = -1; col < kAdvance; ++col) {
                const int32_t gx = col / kTextScale, gy = row / kTextScale;
                // -1 / 2 truncates to 0, so without the row and col tests the margin would repeat
                // the glyph's edge. Row value 6 is binary 110 and inks the two left columns.
                const bool ink = g != nullptr && row >= 0 && col >= 0 && gx < kGlyphWidth &&
                                 gy < kGlyphHeight &&
                                 (g->rows[gy] >> (kGlyphWidth - 1 - gx) & 1) != 0;
                point(left + col, y + row, ink ? c : Colour{0, 0, 0});
            }
        }
    }
}

} // namespace examples
