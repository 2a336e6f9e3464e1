// Gradient-histogram cell features of the moving part of the working area.
#include "feature.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "vxa_cpc2_utils.h"

namespace cpc2 {
namespace {

// Unit vectors of the 9 orientations, scaled by 1000. The last horizontal
// value is -934, not -940: trained templates depend on it.
constexpr int32_t kHorizontal[kOrientations] = {1000, 940, 766, 500, 174, -174, -500, -766, -934};
constexpr int32_t kVertical[kOrientations] = {0, 342, 643, 866, 985, 985, 866, 643, 342};

constexpr int32_t kClip = 3277;       // 0.4, the clip of a normalised value
constexpr double kMovingShare = 0.05; // share of changed pixels that marks motion

// Cell rows and columns whose motion and features are computed.
int32_t cellRowEnd(const FeatureModule &f) {
    return std::min(f.area.verFeatureE + 1, f.verBlock - 2);
}
int32_t cellColumnEnd(const FeatureModule &f, int32_t row) {
    return std::min(f.area.horFeatureE[row], f.horBlock - 2);
}

uint32_t boxSum(const uint32_t *integral, int32_t stride, int32_t x0, int32_t y0, int32_t x1,
                int32_t y1) {
    return integral[y1 * stride + x1] - integral[y1 * stride + x0] - integral[y0 * stride + x1] +
           integral[y0 * stride + x0];
}

// Tracking-image columns (rows) of cell boundaries: (int)(8 * cell * scale),
// clamped to the motion integral, for cells 0 .. count + 4.
bool mapCellBounds(float scale, int32_t last, int32_t count, PlainBuffer<int32_t> &bounds) {
    if (!bounds.assign(count + 5, 0)) return false;
    for (int32_t cell = 0; cell < count + 5; ++cell)
        bounds[cell] =
            std::min(static_cast<int32_t>(static_cast<float>(cell * kCellSize) * scale), last);
    return true;
}

// Changed pixels a box of w x h tracking pixels must exceed: more than 5 %.
// Only a few box sizes occur, so the last one is remembered.
struct MovingLimit {
    uint32_t of(int32_t w, int32_t h) {
        if (w != lastW || h != lastH) {
            lastW = w;
            lastH = h;
            // s > x for an integer s exactly when s > floor(x).
            limit = static_cast<uint32_t>(w * kMovingShare * h * 255);
        }
        return limit;
    }
    int32_t lastW = -1, lastH = -1;
    uint32_t limit = 0;
};

// A cell moves when more than 5 % of the tracking pixels under the 4x4 cells
// starting at it changed.
void markMotion(FeatureModule &f, const Common &c) {
    std::fill(f.motion.begin(), f.motion.end(), 0);
    MovingLimit moving;
    for (int32_t cy = f.area.verFeatureB; cy < cellRowEnd(f); ++cy) {
        const int32_t y0 = f.motionRows[cy], y1 = f.motionRows[cy + 4];
        for (int32_t cx = f.area.horFeatureB[cy]; cx < cellColumnEnd(f, cy); ++cx) {
            const int32_t x0 = f.motionColumns[cx], x1 = f.motionColumns[cx + 4];
            const uint32_t s = boxSum(c.integralImg.data(), c.trackImgW, x0, y0, x1, y1);
            if (s > moving.of(x1 - x0, y1 - y0)) f.motion[cy * f.cellStride + cx] = s;
        }
    }
}

// One pixel's gradient votes into the four cells around it, weighted by its
// place in its cell. The spare column and row of the planes take the votes
// that fall off the grid.
void votePixel(FeatureModule &f, const uint8_t *img, int32_t stride, int32_t x, int32_t y) {
    const uint8_t *p = img + y * stride + x;
    const int32_t dx = static_cast<int32_t>(p[1]) - p[-1];
    const int32_t dy = static_cast<int32_t>(p[stride]) - p[-stride];
    const int32_t mag = std::abs(dx) + std::abs(dy);
    if (mag == 0) return;
    int32_t best;
    const int32_t o = gradientOrientation(dx, dy, &best);
    const int32_t fx = x & 7, fy = y & 7;
    int32_t *cell = &f.hist[o * f.cellPlane + (y >> 3) * f.cellStride + (x >> 3)];
    cell[0] += (mag * (8 - fx) * (8 - fy)) >> 3;
    cell[1] += (mag * fx * (8 - fy)) >> 3;
    cell[f.cellStride] += (mag * (8 - fx) * fy) >> 3;
    cell[f.cellStride + 1] += (mag * fx * fy) >> 3;
}

void buildHistograms(FeatureModule &f, const Common &c) {
    const uint8_t *img = c.scaledImg.data();
    for (int32_t y = f.area.ystart; y <= f.area.yend; ++y) {
        const uint32_t *motionRow = &f.motion[(y >> 3) * f.cellStride];
        for (int32_t x = f.area.xstart[y]; x <= f.area.xend[y];) {
            if (motionRow[x >> 3] == 0) {
                x += kCellSize;
                continue;
            }
            votePixel(f, img, c.widthScal, x, y);
            ++x;
        }
    }
}

// Block energy of every cell of the window: the squared contrast-insensitive
// sums, in 64 bits and saturated.
void buildNorms(FeatureModule &f) {
    for (int32_t row = f.windowRow0; row <= f.windowRow1; ++row) {
        for (int32_t col = f.windowCol0; col <= f.windowCol1; ++col) {
            const int32_t cell = row * f.cellStride + col;
            int64_t energy = 0;
            for (int32_t o = 0; o < kOrientations; ++o) {
                const int64_t s = static_cast<int64_t>(f.hist[o * f.cellPlane + cell]) +
                                  f.hist[(o + kOrientations) * f.cellPlane + cell];
                energy += (s * s) >> 2;
            }
            f.norm[cell] = static_cast<int32_t>(std::min<int64_t>(energy, INT32_MAX));
        }
    }
}

void clearHistograms(FeatureModule &f) {
    const size_t width = static_cast<size_t>(f.windowCol1 - f.windowCol0 + 1) * sizeof(int32_t);
    for (int32_t o = 0; o < kSignedOrientations; ++o)
        for (int32_t row = f.windowRow0; row <= f.windowRow1; ++row)
            memset(&f.hist[o * f.cellPlane + row * f.cellStride + f.windowCol0], 0, width);
}

uint32_t blockNormaliser(const FeatureModule &f, int32_t cell) {
    const int64_t sum = static_cast<int64_t>(f.norm[cell]) + f.norm[cell + 1] +
                        f.norm[cell + f.cellStride] + f.norm[cell + f.cellStride + 1];
    const uint32_t clipped = static_cast<uint32_t>(std::min<int64_t>(sum, UINT32_MAX));
    return static_cast<uint32_t>(VXA_CPC2_isqrt(static_cast<VXA_S32>(clipped))) + 1;
}

// min(v * 8192 / n, 0.4 * 8192) for values v >= 0, by one block's
// normaliser n. The target has no divide instruction: the quotient comes
// from a reciprocal and is corrected to the exact floor.
class Normaliser {
public:
    explicit Normaliser(uint32_t n) : n_(n), reciprocal_(UINT32_MAX / n) {}
    int32_t operator()(int32_t v) const {
        const uint64_t scaled = static_cast<uint64_t>(v) << 13;
        if (scaled >= static_cast<uint64_t>(kClip) * n_) return kClip;
        // scaled < 3277 * 65536 here, so it fits 32 bits.
        const uint32_t numerator = static_cast<uint32_t>(scaled);
        uint32_t q = static_cast<uint32_t>((static_cast<uint64_t>(numerator) * reciprocal_) >> 32);
        while (numerator - q * n_ >= n_) ++q;
        return static_cast<int32_t>(q);
    }

private:
    uint32_t n_;
    uint32_t reciprocal_;
};

void computeFeature(FeatureModule &f, int32_t x, int32_t y, int32_t *out) {
    const int32_t centre = (y + 1) * f.cellStride + (x + 1);
    // The four 2x2 blocks that hold the centre cell.
    const Normaliser n[4] = {Normaliser(blockNormaliser(f, centre)),
                             Normaliser(blockNormaliser(f, centre - f.cellStride)),
                             Normaliser(blockNormaliser(f, centre - 1)),
                             Normaliser(blockNormaliser(f, centre - f.cellStride - 1))};
    int32_t texture[4] = {0, 0, 0, 0};
    for (int32_t o = 0; o < kSignedOrientations; ++o) {
        const int32_t v = f.hist[o * f.cellPlane + centre];
        int32_t sum = 0;
        for (int32_t b = 0; b < 4; ++b) {
            const int32_t h = n[b](v);
            sum += h;
            texture[b] += h;
        }
        out[o] = sum >> 1;
    }
    for (int32_t o = 0; o < kOrientations; ++o) {
        const int32_t v =
            f.hist[o * f.cellPlane + centre] + f.hist[(o + kOrientations) * f.cellPlane + centre];
        int32_t sum = 0;
        for (int32_t b = 0; b < 4; ++b) sum += n[b](v);
        out[kSignedOrientations + o] = sum >> 1;
    }
    for (int32_t b = 0; b < 4; ++b) out[kSignedOrientations + kOrientations + b] = texture[b] >> 2;
}

void buildFeatures(FeatureModule &f) {
    for (int32_t y = f.area.verFeatureB; y < cellRowEnd(f); ++y) {
        for (int32_t x = f.area.horFeatureB[y]; x < cellColumnEnd(f, y); ++x) {
            if (f.motion[y * f.cellStride + x] == 0) continue;
            const int32_t at = y * f.featureWidth + x;
            computeFeature(f, x, y, &f.features[at * kFeatureStride]);
            f.hasFeature[at] = 1;
        }
    }
}

// The working area's cells with a ring of one (two below and right, where
// votes and normalisers reach), inside the planes.
void setWindow(FeatureModule &f) {
    std::fill(f.hist.begin(), f.hist.end(), 0);
    std::fill(f.norm.begin(), f.norm.end(), 0);
    const WorkArea &a = f.area;
    f.windowRow0 = f.windowCol0 = 0;
    f.windowRow1 = f.windowCol1 = -1;
    if (a.yend < a.ystart || a.verFeatureE < a.verFeatureB) return;
    const int32_t firstCol = a.horFeatureB[a.verFeatureB], lastCol = a.horFeatureE[a.verFeatureB];
    f.windowRow0 = std::max(a.verFeatureB - 1, 0);
    f.windowRow1 = std::min(a.verFeatureE + 2, f.verBlock);
    f.windowCol0 = std::max(firstCol - 1, 0);
    f.windowCol1 = std::min(lastCol + 2, f.horBlock);
}

} // namespace

int32_t gradientOrientation(int32_t dx, int32_t dy, int32_t *best) {
    int32_t o = 0;
    int32_t top = kHorizontal[0] * dx + kVertical[0] * dy;
    if (top <= 0) {
        if (top < 0) o = kOrientations;
        top = -top;
    }
    for (int32_t k = 1; k < kOrientations; ++k) {
        const int32_t dot = kHorizontal[k] * dx + kVertical[k] * dy;
        if (dot > top) {
            top = dot;
            o = k;
        } else if (-dot > top) {
            top = -dot;
            o = k + kOrientations;
        }
    }
    *best = top;
    return o;
}

bool createFeature(FeatureModule &f, int32_t w, int32_t h) {
    f.imgWidth = w;
    f.imgHeight = h;
    f.horBlock = w >> 3;
    f.verBlock = h >> 3;
    f.cellStride = f.horBlock + 1;
    f.cellPlane = f.cellStride * (f.verBlock + 1);
    f.featureWidth = std::max(f.horBlock - 2, 0);
    f.featureHeight = std::max(f.verBlock - 2, 0);
    const size_t cells = static_cast<size_t>(f.featureWidth) * f.featureHeight;
    // One entry per cell row in horFeatureB/E: the working area may reach
    // the last rows.
    return f.area.xstart.assign(h, 0) && f.area.xend.assign(h, 0) &&
           f.area.horFeatureB.assign(f.verBlock + 1, 0) &&
           f.area.horFeatureE.assign(f.verBlock + 1, 0) &&
           f.hist.assign(static_cast<size_t>(kSignedOrientations) * f.cellPlane, 0) &&
           f.norm.assign(f.cellPlane, 0) && f.motion.assign(f.cellPlane, 0) &&
           f.features.assign(cells * kFeatureStride, 0) && f.hasFeature.assign(cells, 0);
}

bool configFeature(FeatureModule &f, const Common &c) {
    f.imgWidth = c.widthScal;
    f.imgHeight = c.heightScal;
    if (!mapCellBounds(c.diffScaleX, c.trackImgW - 1, f.horBlock, f.motionColumns) ||
        !mapCellBounds(c.diffScaleY, c.trackImgH - 1, f.verBlock, f.motionRows)) {
        return false;
    }
    int32_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    for (int32_t i = 0; i < c.paraIn.s32RulePointNum; ++i) {
        const VXA_POINT_S p = c.rulePointScal[i];
        xmin = i == 0 ? p.s16X : std::min<int32_t>(xmin, p.s16X);
        xmax = i == 0 ? p.s16X : std::max<int32_t>(xmax, p.s16X);
        ymin = i == 0 ? p.s16Y : std::min<int32_t>(ymin, p.s16Y);
        ymax = i == 0 ? p.s16Y : std::max<int32_t>(ymax, p.s16Y);
    }
    const int32_t x0 = std::max(xmin - f.extend, 0), y0 = std::max(ymin - f.extend, 0);
    const int32_t x1 = std::min(xmax + f.extend, f.imgWidth);
    const int32_t y1 = std::min(ymax + f.extend, f.imgHeight);
    WorkArea &a = f.area;
    a.ystart = y0 + 1;
    a.yend = y1 - 1;
    for (int32_t y = a.ystart; y <= a.yend; ++y) {
        a.xstart[y] = x0 + 1;
        a.xend[y] = x1 - 1;
    }
    a.verFeatureB = a.ystart >> 3;
    a.verFeatureE = a.yend >> 3;
    if (a.yend < a.ystart) { // a flat polygon: nothing to work on
        a.verFeatureB = 0;
        a.verFeatureE = -1;
    }
    for (int32_t b = a.verFeatureB; b <= a.verFeatureE; ++b) {
        int32_t first = INT_MIN, last = INT_MAX;
        for (int32_t r = std::max(8 * b, a.ystart); r <= std::min(8 * b + 7, a.yend); ++r) {
            first = std::max(first, a.xstart[r] >> 3);
            last = std::min(last, a.xend[r] >> 3);
        }
        a.horFeatureB[b] = first;
        a.horFeatureE[b] = last;
    }
    setWindow(f);
    return true;
}

void processFeature(FeatureModule &f, const Common &c) {
    if (f.windowRow1 >= f.windowRow0 && f.windowCol1 >= f.windowCol0) clearHistograms(f);
    std::fill(f.hasFeature.begin(), f.hasFeature.end(), 0);
    markMotion(f, c);
    buildHistograms(f, c);
    buildNorms(f);
    buildFeatures(f);
}

} // namespace cpc2
