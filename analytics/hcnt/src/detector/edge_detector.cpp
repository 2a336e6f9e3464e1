#include "detector/edge_detector.h"

#include <cstring>
#include <initializer_list>

#include "imaging/gradient.h"
#include "imaging/words.h"

namespace hcnt {
namespace {

inline int32_t sign_of(int32_t v) { return v < 0 ? -1 : 1; }
inline int32_t abs_of(int32_t v) { return v < 0 ? -v : v; }

void clear_gradient_pixel(const EdgeImages &img, int32_t i) {
    img.gradient[2 * i] = 0;
    img.gradient[2 * i + 1] = 0;
    img.magnitude[i] = 0;
}

// Gradient and magnitude lose their outer ring, the edge map its two outer rings.
void clear_borders(const EdgeImages &img) {
    const int32_t w = img.width;
    const int32_t h = img.height;
    for (int32_t x = 0; x < w; ++x) {
        clear_gradient_pixel(img, x);
        clear_gradient_pixel(img, (h - 1) * w + x);
    }
    for (int32_t y = 0; y < h; ++y) {
        clear_gradient_pixel(img, y * w);
        clear_gradient_pixel(img, y * w + w - 1);
    }
    for (int32_t y : {0, 1, h - 2, h - 1}) {
        memset(img.edges + y * w, 0, static_cast<size_t>(w));
    }
    for (int32_t y = 0; y < h; ++y) {
        uint8_t *row = img.edges + y * w;
        row[0] = row[1] = row[w - 2] = row[w - 1] = 0;
    }
}

// Rows are walked through local pointers: every one-byte store may alias
// the image record, which would reload its fields for each pixel.
// The components' sizes come from the table of half differences; each is
// at most 128, so the sum exceeds 255 only as 256, which m - (m >> 8) turns
// into 255.
inline void gradient_store(int8_t *g, uint8_t *mag, int32_t x, int32_t dx, int32_t dy) {
    const uint8_t *const half = imaging::kHalfDifferences.by_difference();
    g[2 * x] = static_cast<int8_t>(dx >> 1);
    g[2 * x + 1] = static_cast<int8_t>(dy >> 1);
    const int32_t m = half[dx] + half[dy];
    mag[x] = static_cast<uint8_t>(m - (m >> 8));
}

inline void gradient_pixel(const uint8_t *s, int8_t *g, uint8_t *mag, int32_t w, int32_t x) {
    gradient_store(g, mag, x, s[x - 1] - s[x + 1], s[x - w] - s[x + w]);
}

// The gradients of the four pixels from x (a multiple of 4, all interior)
// of an aligned row, their neighbours read before any store. Flat ground is
// common: four pixels whose left and right neighbours, and whose upper and
// lower ones, are equal have no gradient, which is stored a word at a time.
inline void gradient_word(const uint8_t *s, int8_t *g, uint8_t *mag, int32_t w, int32_t x) {
    const uint32_t m = imaging::load_word(s + x);
    const uint32_t before = s[x - 1], after = s[x + 4];
    const uint32_t up = imaging::load_word(s + x - w), down = imaging::load_word(s + x + w);
    const uint32_t left = (m << 8) | before;
    const uint32_t right = (m >> 8) | (after << 24);
    if (left == right && up == down) {
        uint8_t *gw = reinterpret_cast<uint8_t *>(g + 2 * x);
        imaging::store_word(gw, 0);
        imaging::store_word(gw + 4, 0);
        imaging::store_word(mag + x, 0);
        return;
    }
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t lane = 8 * k;
        const int32_t dx = static_cast<int32_t>((left >> lane) & 0xFF) -
                           static_cast<int32_t>((right >> lane) & 0xFF);
        const int32_t dy =
            static_cast<int32_t>((up >> lane) & 0xFF) - static_cast<int32_t>((down >> lane) & 0xFF);
        gradient_store(g, mag, x + k, dx, dy);
    }
}

// Whether rows of w bytes (a multiple of 4, at least 8) of all the images
// can be walked a word at a time.
bool word_rows(const EdgeImages &img) {
    return img.width % 4 == 0 && img.width >= 8 && imaging::word_aligned(img.source) &&
           imaging::word_aligned(img.gradient) && imaging::word_aligned(img.magnitude) &&
           imaging::word_aligned(img.edges);
}

// Out of line, like suppress_row, so that each row loop has the registers
// to itself.
__attribute__((noinline)) void gradient_row(const EdgeImages &img, int32_t y) {
    const int32_t w = img.width;
    const uint8_t *s = img.source + y * w;
    int8_t *g = img.gradient + 2 * y * w;
    uint8_t *mag = img.magnitude + y * w;
    int32_t x = 1;
    if (word_rows(img)) {
        for (; x < 4; ++x) {
            gradient_pixel(s, g, mag, w, x);
        }
        for (; x + 3 <= w - 2; x += 4) {
            gradient_word(s, g, mag, w, x);
        }
    }
    for (; x <= w - 2; ++x) {
        gradient_pixel(s, g, mag, w, x);
    }
}

// m is strictly above the magnitude interpolated along the gradient on the
// side of the axial and diagonal neighbours given.
inline bool above_side(int32_t major, int32_t minor, int32_t m, int32_t axial, int32_t diagonal) {
    return major * (m - axial) > minor * (diagonal - axial);
}

// Whether pixel x of a row survives the suppression: mg and g point at the row.
inline bool is_edge(const uint8_t *mg, const int8_t *g, int32_t w, int32_t x, int32_t low) {
    const int32_t m = mg[x];
    if (m < low) {
        return false;
    }
    const int32_t gx = gradient_component(&g[2 * x]);
    const int32_t gy = gradient_component(&g[2 * x + 1]);
    const int32_t sx = sign_of(gx);
    const int32_t sy = sign_of(gy);
    const bool vertical = abs_of(gx) < abs_of(gy);
    const int32_t major = vertical ? abs_of(gy) : abs_of(gx);
    const int32_t minor = vertical ? abs_of(gx) : abs_of(gy);
    const int32_t axial = vertical ? sy * w : sx;
    const int32_t diagonal = sy * w + sx;
    return above_side(major, minor, m, mg[x + axial], mg[x + diagonal]) &&
           above_side(major, minor, m, mg[x - axial], mg[x - diagonal]);
}

inline void suppress_pixel(const uint8_t *mg, const int8_t *g, uint8_t *edges, int32_t w, int32_t x,
                           int32_t low) {
    edges[x] = is_edge(mg, g, w, x, low) ? kEdgeSuppressed : 0;
}

// Whether any byte lane of a word reaches low (1..255): the lane's low seven
// bits plus a bias carry into its top bit, never into the next lane.
struct LaneThreshold {
    uint32_t bias;
    bool above_half; // low > 128: the top bit must be set as well
    explicit LaneThreshold(int32_t low)
        : bias(static_cast<uint32_t>((low > 128 ? 256 : 128) - low) * imaging::kEachByte),
          above_half(low > 128) {}
    bool any(uint32_t v) const {
        const uint32_t sum = (v & imaging::kByteLows) + bias;
        return ((above_half ? v & sum : v | sum) & imaging::kByteTops) != 0;
    }
};

// Most magnitudes lie below low: with aligned rows, a word of them is
// cleared at once.
__attribute__((noinline)) void suppress_row(const EdgeImages &img, int32_t y, int32_t low) {
    const int32_t w = img.width;
    const uint8_t *mg = img.magnitude + y * w; // the row, its neighbours at ±w
    const int8_t *g = img.gradient + 2 * y * w;
    uint8_t *edges = img.edges + y * w;
    const bool words = low >= 1 && low <= 255 && w % 4 == 0 && w >= 8 &&
                       imaging::word_aligned(img.magnitude) && imaging::word_aligned(img.edges);
    const LaneThreshold weak(low);
    int32_t x = 2;
    if (words) {
        for (; x < 4; ++x) {
            suppress_pixel(mg, g, edges, w, x, low);
        }
        for (; x + 3 <= w - 3; x += 4) {
            if (!weak.any(imaging::load_word(mg + x))) {
                imaging::store_word(edges + x, 0);
                continue;
            }
            for (int32_t k = x; k < x + 4; ++k) {
                suppress_pixel(mg, g, edges, w, k, low);
            }
        }
    }
    for (; x <= w - 3; ++x) {
        suppress_pixel(mg, g, edges, w, x, low);
    }
}

// The gradients of a row near moving pixels, given the motion mask's row
// above it; the first and last words hold the frame's outer columns, which
// have none. Out of line, with plain pointers, so that the loop keeps them
// in registers.
__attribute__((noinline)) void moving_gradient_row(const uint8_t *s, int8_t *g, uint8_t *mag,
                                                   const uint8_t *motion_above, int32_t w) {
    const int32_t words = w / 4;
    const uint8_t *const motion_here = motion_above + w, *const motion_below = motion_here + w;
    auto column = [=](int32_t k) {
        return imaging::load_word(motion_above + 4 * k) | imaging::load_word(motion_here + 4 * k) |
               imaging::load_word(motion_below + 4 * k);
    };
    uint32_t before = 0;
    uint32_t here = column(0);
    for (int32_t k = 0; k < words; ++k) {
        const uint32_t after = k + 1 < words ? column(k + 1) : 0;
        if ((before | here | after) != 0) {
            if (k == 0 || k == words - 1) {
                for (int32_t x = k == 0 ? 1 : w - 4; x <= (k == 0 ? 3 : w - 2); ++x) {
                    gradient_pixel(s, g, mag, w, x);
                }
            } else {
                gradient_word(s, g, mag, w, 4 * k);
            }
        }
        before = here;
        here = after;
    }
}

// The moving pixels' part of the edge map. The suppression of a pixel reads
// the magnitudes of its 3 x 3 neighbourhood and its own gradient, so the
// gradients of row y are needed at words within one word and one row of a
// moving pixel; any word of the motion mask that is not zero counts.
struct MovingRows {
    const EdgeImages &img;
    const uint8_t *motion;

    // The gradients of row y (1..height-2) near moving pixels.
    void gradient(int32_t y) const {
        const int32_t w = img.width;
        moving_gradient_row(img.source + y * w, img.gradient + 2 * y * w, img.magnitude + y * w,
                            motion + (y - 1) * w, w);
    }

    // Edge row y (2..height-3): mark on the moving pixels that survive the
    // suppression, 0 elsewhere and on the outer two columns.
    __attribute__((noinline)) void suppress(int32_t y, int32_t low, uint8_t mark) const {
        const int32_t w = img.width;
        const uint8_t *mg = img.magnitude + y * w;
        const int8_t *g = img.gradient + 2 * y * w;
        const uint8_t *moving = motion + y * w;
        uint8_t *edges = img.edges + y * w;
        const bool lanes = low >= 1 && low <= 255;
        const LaneThreshold weak(lanes ? low : 1);
        for (int32_t x = 0; x < w; x += 4) {
            if (imaging::load_word(moving + x) == 0 ||
                (lanes && !weak.any(imaging::load_word(mg + x)))) {
                imaging::store_word(edges + x, 0);
                continue;
            }
            for (int32_t k = x; k < x + 4; ++k) {
                const bool inside = k >= 2 && k <= w - 3;
                edges[k] = inside && moving[k] != 0 && is_edge(mg, g, w, k, low) ? mark : 0;
            }
        }
    }
};

// Neighbour offsets: left, upper left, up, upper right, right, lower right,
// down, lower left.
void follow_edges_stack(uint8_t *edges, const uint8_t *magnitude, int32_t seed, int32_t low,
                        int32_t stride, int32_t *stack) {
    const int32_t offsets[8] = {-1, -stride - 1, -stride, -stride + 1,
                                1,  stride + 1,  stride,  stride - 1};
    int32_t top = 0;
    stack[top++] = seed;
    while (top > 0) {
        const int32_t p = stack[--top];
        for (int32_t off : offsets) {
            const int32_t q = p + off;
            if (edges[q] == kEdgeSuppressed && magnitude[q] >= low) {
                edges[q] = kEdgeConfirmed;
                stack[top++] = q;
            }
        }
    }
}

void apply_hysteresis(const EdgeImages &img, int32_t low, int32_t high) {
    const int32_t w = img.width;
    const int32_t h = img.height;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    int32_t *stack = img.follow_stack;
    if (stack == nullptr) {
        return; // the suppressed edges stay
    }
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (y == 0 || y == h - 1 || x == 0 || x == w - 1) {
                img.edges[y * w + x] = 0;
            }
        }
    }
    for (int32_t i = 0; i < w * h; ++i) {
        if (img.edges[i] == kEdgeSuppressed && img.magnitude[i] >= high) {
            img.edges[i] = kEdgeConfirmed;
            follow_edges_stack(img.edges, img.magnitude, i, low, w, stack);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (img.edges[i] != kEdgeConfirmed) {
            img.edges[i] = 0;
        }
    }
}

} // namespace

void hcnt_canny_moving(const EdgeImages &img, int32_t low, const uint8_t *motion, uint8_t mark) {
    const int32_t w = img.width;
    const int32_t h = img.height;
    if (w < 8 || h < 5 || !word_rows(img) || !imaging::word_aligned(motion)) {
        hcnt_canny_process(img, low, low, 0);
        for (int32_t i = 0; i < w * h; ++i) {
            img.edges[i] = img.edges[i] != 0 && motion[i] != 0 ? mark : 0;
        }
        return;
    }
    for (int32_t y : {0, 1, h - 2, h - 1}) {
        memset(img.edges + y * w, 0, static_cast<size_t>(w));
    }
    const MovingRows rows{img, motion};
    for (int32_t y = 1; y <= h - 2; ++y) {
        rows.gradient(y);
        if (y - 1 >= 2) {
            rows.suppress(y - 1, low, mark);
        }
    }
}

void hcnt_canny_process(const EdgeImages &img, int32_t low, int32_t high, int32_t hysteresis) {
    if (img.width < 3 || img.height < 3) {
        memset(img.edges, 0, static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
        return;
    }
    clear_borders(img);
    // The suppression of row y - 1 needs the magnitudes of rows y - 2 .. y.
    for (int32_t y = 1; y <= img.height - 2; ++y) {
        gradient_row(img, y);
        if (y - 1 >= 2 && y - 1 <= img.height - 3) {
            suppress_row(img, y - 1, low);
        }
    }
    if (hysteresis == 1) {
        apply_hysteresis(img, low, high);
    }
}

} // namespace hcnt
