#include "regions/gradfg.h"

#include <cstddef>

#include "arm926_loops.h"
#include "imaging/gradient.h"
#include "probe.h"

namespace bgfg {
namespace {

using imaging::abs32;

constexpr int32_t kLargestThreshold = 256;

// A squared gradient is at most 2 x 128^2, so a threshold beyond 256 in
// size compares as 256 does; holding it there keeps its square exact.
int32_t square_of_threshold(int32_t t) {
    const int32_t held = t > kLargestThreshold || t < -kLargestThreshold ? kLargestThreshold : t;
    return held * held;
}

GradFgThresholds thresholds_of(const GradFgParams *p) {
    int32_t t = p->mag_crl != 0 ? p->mag_crl : p->edge_threshold;
    return GradFgThresholds{square_of_threshold(t),
                            square_of_threshold(p->noise_value),
                            similarity_quantum(p->crl_coef),
                            p->min_mag_diff,
                            p->edw_factor,
                            p->edw_darkgd};
}

// Which direct neighbours exist at a pixel.
struct Around {
    bool left, right, up, down;
};

// All four, known when compiling: the pixels off the frame's border.
struct Inside {
    static constexpr bool left = true, right = true, up = true, down = true;
};

// The L1 size of a gradient, through the table by signed byte.
inline int32_t l1(const uint8_t *size, const int8_t *g) { return size[g[0]] + size[g[1]]; }

// Cosine test: dot^2 > Q * |g|^2 |b|^2 / 1024, rounded down. Q is at most
// 1024 and each squared size at most 2^15, so the product takes one long
// multiply and the quotient fits 32 bits.
bool similar(int32_t dot, uint32_t g2, uint32_t b2, uint32_t q) {
    if (dot <= 0) {
        return false;
    }
    const uint32_t prod = g2 * b2;
    const uint32_t lhs = static_cast<uint32_t>(dot) * static_cast<uint32_t>(dot);
    return lhs > static_cast<uint32_t>((static_cast<uint64_t>(q) * prod) >> 10);
}

// E = GDFG_EDW_FACTOR x m^2 / 1024. With m at most 128 the product fits 32
// bits for factors up to 2^17 in size; larger ones are taken in 64 bits.
constexpr int32_t kNarrowEdwLimit = 131071;
inline bool wide_edw(int32_t edw) { return edw > kNarrowEdwLimit || edw < -kNarrowEdwLimit; }

template <bool Wide>
inline auto edge_change_scale(int32_t edw, int32_t m) {
    if constexpr (Wide) {
        return (static_cast<int64_t>(edw) * (m * m)) >> 10;
    } else {
        return (edw * (m * m)) >> 10;
    }
}

// One step of the level, which the top two bits of a code hold.
constexpr uint8_t kCodeLevelStep = 1u << kCodeLevelShift;

template <bool Shake, bool Wide, typename Neighbours>
uint8_t code_pixel(const GradFgFrame &f, const GradFgThresholds &t, int32_t i,
                   const Neighbours &a) {
    const int8_t *b = f.bg + 2 * i;
    const int8_t *g = f.grad + 2 * i;
    if (Shake) {
        const int32_t target = l1(f.size, b);
        int32_t best = abs32(l1(f.size, g) - target);
        const int32_t offsets[4] = {-1, 1, -f.stride, f.stride};
        const bool exists[4] = {a.left, a.right, a.up, a.down};
        for (int32_t k = 0; k < 4; ++k) {
            if (!exists[k]) continue;
            const int8_t *c = f.grad + 2 * (i + offsets[k]);
            int32_t dist = abs32(l1(f.size, c) - target);
            if (dist < best) {
                best = dist;
                g = c;
            }
        }
    }
    const int32_t g0 = imaging::widen(g[0]), g1 = imaging::widen(g[1]);
    const int32_t b0 = imaging::widen(b[0]), b1 = imaging::widen(b[1]);
    const int32_t g2 = g0 * g0 + g1 * g1;
    const int32_t b2 = b0 * b0 + b1 * b1;
    const int32_t delta = imaging::widen(f.diff[i]);
    // Formed in a word, which the level steps cannot carry out of.
    int32_t code = g2 > b2 ? kCodeFrameStronger : 0;
    if (delta != 0) code |= kCodeUnmatched;
    if (g2 < t.t2 && b2 < t.t2) {
        return static_cast<uint8_t>(code);
    }
    const int32_t dot = g0 * b0 + g1 * b1;
    const bool candidate =
        !similar(dot, static_cast<uint32_t>(g2), static_cast<uint32_t>(b2), t.q) || g2 <= t.n2 ||
        b2 <= t.n2;
    if (candidate && abs32(l1(f.size, g) - l1(f.size, b)) >= t.min_l1) {
        code |= kCodeChangedEdge;
    }
    // The largest difference in size at the pixel and its neighbours, the
    // sizes read from a table by the bytes as they stand.
    const uint8_t *size = f.size;
    const int8_t *diff = f.diff + i;
    int32_t m = size[diff[0]];
    if (a.left && size[diff[-1]] > m) m = size[diff[-1]];
    if (a.right && size[diff[1]] > m) m = size[diff[1]];
    if (a.up && size[diff[-f.stride]] > m) m = size[diff[-f.stride]];
    if (a.down && size[diff[f.stride]] > m) m = size[diff[f.stride]];
    const auto e = edge_change_scale<Wide>(t.edw, m);
    // The squared difference of the gradients, |g|^2 + |b|^2 - 2 g.b.
    const int32_t d = g2 + b2 - 2 * dot;
    const int32_t top = (delta < 0 && g2 > b2 && t.dark != 0) ? 64 * d : d;
    // Each flag set on its own test, so that none is formed as a number first.
    if (g2 >= t.t2) code |= kCodeStrongFrameEdge;
    if (b2 >= t.t2) code |= kCodeStrongBackgroundEdge;
    if (top >= e) code += kCodeLevelStep;
    if (16 * d >= e) code += kCodeLevelStep;
    if (4 * d >= e) code += kCodeLevelStep;
    return static_cast<uint8_t>(code);
}

#if defined(CAMSIDE_ARM926_LOOPS)
static_assert(offsetof(GradFgFrame, stride) == 16 && offsetof(GradFgFrame, size) == 20,
              "the ARM926 loop reads a frame's pointers and stride by position");
static_assert(offsetof(GradFgThresholds, n2) == 4 && offsetof(GradFgThresholds, dark) == 20,
              "the ARM926 loop reads the thresholds by position");
static_assert(kCodeChangedEdge == 0x01 && kCodeUnmatched == 0x04 && kCodeFrameStronger == 0x08 &&
                  kCodeStrongFrameEdge == 0x10 && kCodeStrongBackgroundEdge == 0x20 &&
                  kCodeLevelStep == 0x40,
              "the ARM926 loop's code bits");

#endif

// Pixels [i, end) of a row, off the frame's border.
template <bool Shake, bool Wide>
void code_row_inside(const GradFgFrame &frame, const GradFgThresholds &thresholds, int32_t i,
                     int32_t end) {
    // Copies, which the stores of the codes cannot change.
    const GradFgFrame f = frame;
    const GradFgThresholds t = thresholds;
    for (; i < end; ++i) {
        f.codes[i] = code_pixel<Shake, Wide>(f, t, i, Inside{});
    }
}

} // namespace

// Out of line, so that the loop has the registers to itself.
__attribute__((noinline)) void code_inside_cpp(const GradFgFrame *f, const GradFgThresholds *t,
                                               int32_t i, int32_t end) {
    code_row_inside<false, false>(*f, *t, i, end);
}

namespace {

// As code_row_inside, the codes without the shake and of narrow factors
// through their own loop. Out of line, so that the loop has the registers to
// itself.
template <bool Shake, bool Wide>
__attribute__((noinline)) void code_inside(const GradFgFrame &frame,
                                           const GradFgThresholds &thresholds, int32_t i,
                                           int32_t end) {
    if constexpr (!Shake && !Wide) {
        loop::code_inside(&frame, &thresholds, i, end);
    } else {
        code_row_inside<Shake, Wide>(frame, thresholds, i, end);
    }
}

template <bool Shake, bool Wide>
void code_rect(const GradFgParams *p, const QRECT &r, const GradFgImages *images) {
    const int32_t w = images->codes->width;
    const int32_t h = images->codes->height;
    // Only the part of the rectangle inside the frame is coded.
    const int32_t x0 = r.left < 0 ? 0 : r.left, y0 = r.top < 0 ? 0 : r.top;
    const int32_t x1 = r.right > w - 1 ? w - 1 : r.right, y1 = r.bottom > h - 1 ? h - 1 : r.bottom;
    const GradFgFrame f{reinterpret_cast<const int8_t *>(images->gradient->data),
                        reinterpret_cast<const int8_t *>(images->background_gradient->data),
                        reinterpret_cast<const int8_t *>(images->difference->data),
                        images->codes->data,
                        w,
                        kByteSizes.by_byte()};
    const GradFgThresholds t = thresholds_of(p);
    for (int32_t y = y0; y <= y1; ++y) {
        const bool up = y > 0, down = y < h - 1;
        const int32_t row = y * w;
        int32_t x = x0;
        if (x == 0 && x <= x1) {
            f.codes[row] = code_pixel<Shake, Wide>(f, t, row, Around{false, w > 1, up, down});
            ++x;
        }
        const int32_t inner_end = x1 < w - 1 ? x1 : w - 2;
        if (up && down && x <= inner_end) {
            code_inside<Shake, Wide>(f, t, row + x, row + inner_end + 1);
            x = inner_end + 1;
        }
        for (; x <= inner_end; ++x) {
            f.codes[row + x] = code_pixel<Shake, Wide>(f, t, row + x, Around{true, true, up, down});
        }
        for (; x <= x1; ++x) {
            f.codes[row + x] =
                code_pixel<Shake, Wide>(f, t, row + x, Around{x > 0, false, up, down});
        }
    }
}

} // namespace

void BGFG_calc_region_gradfg(const GradFgParams *p, const QRECT *rect, const GradFgImages *images) {
    if (wide_edw(p->edw_factor)) {
        code_rect<false, true>(p, *rect, images);
    } else {
        code_rect<false, false>(p, *rect, images);
    }
}

void BGFG_calc_skrgn_gradfg(const GradFgParams *p, const QRECT *rect, const GradFgImages *images) {
    if (wide_edw(p->edw_factor)) {
        code_rect<true, true>(p, *rect, images);
    } else {
        code_rect<true, false>(p, *rect, images);
    }
}

void BGFG_calc_image_gradfg(const GradFgParams *p, const QRECT *rects, int32_t count,
                            const GradFgImages *images) {
    Probe probe("BGFG_calc_image_gradfg");
    for (int32_t k = 0; k < count; ++k) {
        if (rects[k].left != -1) {
            BGFG_calc_region_gradfg(p, &rects[k], images);
        }
    }
}

void BGFG_calc_skimg_gradfg(const GradFgParams *p, const QRECT *rects, int32_t count,
                            const GradFgImages *images) {
    Probe probe("BGFG_calc_skimg_gradfg");
    for (int32_t k = 0; k < count; ++k) {
        if (rects[k].left != -1) {
            BGFG_calc_skrgn_gradfg(p, &rects[k], images);
        }
    }
}

void BGFG_calc_region_gradfg_i(const GradFgParams *p, int32_t stride, int32_t width, int32_t height,
                               const int8_t *gradient, const int8_t *background_gradient,
                               int32_t *count) {
    const GradFgThresholds t = thresholds_of(p);
    int32_t n = 0;
    for (int32_t y = 0; y < height; ++y) {
        const int8_t *g = gradient + 2 * y * stride;
        const int8_t *b = background_gradient + 2 * y * stride;
        for (int32_t x = 0; x < width; ++x) {
            const int32_t g0 = imaging::widen(g[2 * x]), g1 = imaging::widen(g[2 * x + 1]);
            const int32_t b0 = imaging::widen(b[2 * x]), b1 = imaging::widen(b[2 * x + 1]);
            const int32_t g2 = g0 * g0 + g1 * g1;
            const int32_t b2 = b0 * b0 + b1 * b1;
            if (g2 < t.t2 && b2 < t.t2) {
                continue;
            }
            const int64_t dot = g0 * b0 + g1 * b1;
            const bool same =
                dot > 0 && 100 * dot * dot > static_cast<int64_t>(p->crl_coef) * g2 * b2;
            const bool candidate = !same || g2 <= t.n2 || b2 <= t.n2;
            n += candidate && abs32(abs32(g0) + abs32(g1) - abs32(b0) - abs32(b1)) >= t.min_l1;
        }
    }
    *count = n;
}

} // namespace bgfg
