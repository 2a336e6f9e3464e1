// One frame of the sliding-window classifier.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "classifier/census_detector.h"
#include "engine/float_int.h"

namespace hcnt {
namespace {

// Scans a frame for heads at several scales and reduces the hits to a final box list.
// ObjDetProcess derives a size for each pyramid level and calls scan_level, which resamples,
// computes census codes, builds the score map and tests windows; hits from the levels collect in
// one list, which is then clustered, thinned and filtered by size. With the second model on,
// ziz_score overwrites the detector's histogram, so one detector must not process two frames at
// the same time.
constexpr float kScoreUnit = 1.0f / 2097152.0f; // scores are integers scaled by 2^21
constexpr double kSuppressShare = 0.65;

struct Geometry {
    int32_t w0, cw, ch, cells_x, cells_y, bins, step;
};

// The cell height comes from the window width as well. ObjDetInit's table check uses the same
// divisions, and ziz_score relies on the two agreeing.
Geometry geometry_of(const C4_MODEL &m) {
    return {m.window_width,
            m.window_width / m.cells_x,
            m.window_width / m.cells_y,
            m.cells_x,
            m.cells_y,
            m.bins,
            m.scan_step};
}

// Adds each block's weights at its census codes into the score map, then
// makes the map its own integral image. Sums wrap as unsigned 32-bit
// values, which keeps every window's four-read difference exact.
void score_map(const Geometry &g, const int32_t *weights, const uint8_t *census, uint32_t *map,
               int32_t w, int32_t h) {
    // Each block's weights are shifted back to the window's origin, so one map pixel gathers what
    // every block contributes at the same place inside itself. Summing one block-sized area of the
    // map then scores the whole window. The map must be zero on entry, since weights are added to
    // it.
    for (int32_t by = 0; by < g.cells_y - 1; ++by) {
        for (int32_t bx = 0; bx < g.cells_x - 1; ++bx) {
            const int32_t *wb = weights + (by * (g.cells_x - 1) + bx) * g.bins;
            // The limits keep both the map position and the shifted census read out of the two
            // outermost rows; the column loop does the same.
            for (int32_t r = 2; r < h - 2 - by * g.ch; ++r) {
                const uint8_t *c = census + (r + by * g.ch) * w + bx * g.cw;
                uint32_t *s = map + r * w;
                for (int32_t x = 2; x < w - 2 - bx * g.cw; ++x) {
                    s[x] += static_cast<uint32_t>(wb[c[x]]);
                }
            }
        }
    }
    for (int32_t y = 0; y < h; ++y) {
        uint32_t run = 0;
        for (int32_t x = 0; x < w; ++x) {
            run += map[y * w + x];
            // Adding the finished row above to the running row sum makes each entry the total of
            // everything above and to the left, itself included.
            map[y * w + x] = run + (y > 0 ? map[(y - 1) * w + x] : 0u);
        }
    }
}

int32_t window_sum(const uint32_t *I, int32_t w, int32_t x, int32_t y, const Geometry &g) {
    // The four reads cover rows y + 1 .. y + dy and columns x + 1 .. x + dx. With 6 x 6 cells that
    // is 10 x 10 pixels, the same block interior that ziz_score counts.
    const int32_t dy = 2 * g.ch - 2, dx = 2 * g.cw - 2;
    const uint32_t v =
        I[y * w + x] + I[(y + dy) * w + x + dx] - I[(y + dy) * w + x] - I[y * w + x + dx];
    return static_cast<int32_t>(v);
}

int64_t ziz_score(const C4_DETECTOR &d, const Geometry &g, const uint8_t *census, int32_t w,
                  int32_t x, int32_t y) {
    const C4_MODEL &lin = d.models->model[0];
    const C4_MODEL &ziz = d.models->model[1];
    // The work area still holds the previous window's counts.
    memset(d.histogram, 0, sizeof(int32_t) * static_cast<size_t>(lin.feature_count));
    for (int32_t by = 0; by < g.cells_y - 1; ++by) {
        for (int32_t bx = 0; bx < g.cells_x - 1; ++bx) {
            int32_t *hb = d.histogram + (by * (g.cells_x - 1) + bx) * g.bins;
            for (int32_t r = y + by * g.ch + 1; r <= y + (by + 2) * g.ch - 2; ++r) {
                for (int32_t c = x + bx * g.cw + 1; c <= x + (bx + 2) * g.cw - 2; ++c) {
                    ++hb[census[r * w + c]];
                }
            }
        }
    }
    int64_t score = ziz.bias;
    for (int32_t j = 0; j < lin.feature_count; ++j) {
        // The count picks the entry in the feature's row: with 101 levels, feature 2 counted 5
        // times reads entry 207. ObjDetInit's check on the levels keeps the count inside the row.
        score += ziz.weights[j * ziz.levels + d.histogram[j]];
    }
    return score;
}

void add_box(C4_BOX_LIST *out, int32_t x, int32_t y, float f, int32_t win, float score) {
    // Once the list is full, further hits are dropped without notice. Levels run from small heads
    // to large, so the larger ones are lost first.
    if (out->count > kMaxBoxes - 1) {
        return;
    }
    // Rounds to the nearest frame pixel: x = 10 at f = 1.25 gives 12.5 and becomes 13.
    const int32_t x0 = static_cast<int32_t>(static_cast<double>(static_cast<float>(x) * f) + 0.5);
    const int32_t y0 = static_cast<int32_t>(static_cast<double>(static_cast<float>(y) * f) + 0.5);
    out->box[out->count++] = {x0, y0, x0 + win, y0 + win, score};
}

// The vectors start at zero, which the image steps need for their unwritten borders and score_map
// for its sums. The grey buffer must stay declared first, because the others take their size from
// it during construction.
struct LevelBuffers {
    std::vector<uint8_t> grey, census;
    std::vector<int32_t> sobel;
    std::vector<uint32_t> map;
    LevelBuffers(int32_t w, int32_t h)
        : grey(static_cast<size_t>(w) * static_cast<size_t>(h)),
          census(grey.size()),
          sobel(grey.size()),
          map(grey.size()) {}
};

void scan_level(const C4_DETECTOR &d, const uint8_t *image, int32_t w, int32_t h, float f,
                int32_t win, C4_BOX_LIST *out) {
    const Geometry g = geometry_of(d.models->model[0]);
    LevelBuffers b(w, h);
    if (w * h == d.width * d.height) {
        memcpy(b.grey.data(), image, b.grey.size());
    } else {
        resample_window(image, d.width, d.height, b.grey.data(), w, h);
    }
    ImgSobel(b.grey.data(), b.sobel.data(), w, h);
    GetCTTrans(b.sobel.data(), b.census.data(), w, h);
    score_map(g, d.models->model[0].weights, b.census.data(), b.map.data(), w, h);
    // Scaling the threshold once lets the window loop compare integers and convert only the
    // survivors to float.
    const int32_t threshold = engine::saturate_to_i32(d.config.th_lin * 2097152.0f);
    for (int32_t y = 2; y < h - 2 - g.w0; y += g.step) {
        for (int32_t x = 2; x < w - 2 - g.w0; x += g.step) {
            const int32_t lin = window_sum(b.map.data(), w, x, y, g);
            if (lin <= threshold) {
                continue;
            }
            if (d.config.use_ziz == 0) {
                add_box(out, x, y, f, win, static_cast<float>(lin) * kScoreUnit);
                continue;
            }
            // The second model recounts a histogram per window, so it runs only on windows the
            // linear model let through. Its score then replaces the linear one in the box.
            const float ziz =
                static_cast<float>(ziz_score(d, g, b.census.data(), w, x, y)) * kScoreUnit;
            if (ziz > d.config.th_ziz) {
                add_box(out, x, y, f, win, ziz);
            }
        }
    }
}

double box_area(const C4_BOX &b) {
    return static_cast<double>(std::abs(b.x1 - b.x0)) * static_cast<double>(std::abs(b.y1 - b.y0));
}

// Drops every box that another covers by more than 65 % of its area.
int32_t suppress_covered(C4_BOX *boxes, int32_t n) {
    std::vector<uint8_t> marked(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            const C4_BOX &a = boxes[i], &c = boxes[j];
            const int32_t x0 = a.x0 > c.x0 ? a.x0 : c.x0, x1 = a.x1 < c.x1 ? a.x1 : c.x1;
            const int32_t y0 = a.y0 > c.y0 ? a.y0 : c.y0, y1 = a.y1 < c.y1 ? a.y1 : c.y1;
            if (x0 >= x1 || y0 >= y1) {
                continue;
            }
            const double in = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
            // The overlap is measured against each box's own area: a 50 x 50 box inside a 100 x
            // 100 one shares 2500 pixels, above 1625 but below 6500, so only the small box is
            // marked.
            marked[static_cast<size_t>(i)] |= in > kSuppressShare * box_area(a);
            marked[static_cast<size_t>(j)] |= in > kSuppressShare * box_area(c);
        }
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (marked[static_cast<size_t>(i)] == 0) {
            // Packing in place works because kept never passes i.
            boxes[kept++] = boxes[i];
        }
    }
    return kept;
}

} // namespace

void ObjDetProcess(C4_DETECTOR *d, const uint8_t *image, C4_BOX_LIST *out) {
    // This return and the next leave the output list as the caller passed it, its count included.
    if (d == nullptr || out == nullptr || image == nullptr) {
        printf("Please Check Input!\n");
        return;
    }
    const int32_t w0 = d->models->model[0].window_width;
    if (d->width <= w0 + 4 || d->height <= w0 + 4) {
        printf("Please Check Input!\n");
        return;
    }
    out->count = 0;
    const float q = d->config.scale_factor;
    // The frame is scaled by q^level; f is the size of a level pixel in frame pixels.
    float f = static_cast<float>(1.0 / pow(static_cast<double>(q), d->level_min));
    for (int32_t level = d->level_min; level <= d->level_max; ++level, f /= q) {
        const int32_t w =
            static_cast<int32_t>(static_cast<double>(static_cast<float>(d->width) / f) + 0.5) & ~1;
        const int32_t h =
            static_cast<int32_t>(static_cast<double>(static_cast<float>(d->height) / f) + 0.5) & ~1;
        const int32_t win =
            static_cast<int32_t>(static_cast<double>(static_cast<float>(w0) * f) + 0.5);
        // Levels only get smaller from here on, so no later one could hold a window.
        if (w <= w0 || h <= w0) {
            break;
        }
        scan_level(*d, image, w, h, f, win, out);
    }
    // The first pass demands at least three boxes per cluster, which removes isolated hits; the
    // second keeps clusters of any size and merges results that still overlap.
    int32_t n = PostProcess(out->box, out->count, 2);
    n = PostProcess(out->box, n, 0);
    if (n > 0) {
        n = suppress_covered(out->box, n);
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        const C4_BOX &b = out->box[i];
        const int32_t side = std::abs(b.x1 - b.x0) > std::abs(b.y1 - b.y0) ? std::abs(b.x1 - b.x0)
                                                                           : std::abs(b.y1 - b.y0);
        // The limits are tested again on the final boxes, since level sizes need not fall on them
        // and choose_levels works with clamped values.
        if (side >= d->config.window_min && side <= d->config.window_max) {
            out->box[kept++] = b;
        }
    }
    memset(&out->box[kept], 0, sizeof(C4_BOX) * static_cast<size_t>(kMaxBoxes - kept));
    out->count = kept;
}

} // namespace hcnt
