#include "classifier/features.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "classifier/classifier.h"
#include "engine/exact_float.h"
#include "engine/float_int.h"
#include "engine/pool_block.h"
#include "imaging/gradient.h"

namespace dtca {
namespace {

// The detector keeps no thin-edge image of its own; its gradient-foreground
// code marks with this bit the pixels whose current gradient reaches its
// edge threshold, which is what the edge counts need.
constexpr uint8_t kStrongFrameEdge = 0x10;
constexpr int32_t kAnimalBoxMargin = 2; // pixels around the region's own box

struct Box {
    int32_t x0, y0, x1, y1; // inclusive
};

// The newest point's rectangle kept inside the frame (empty when it lies
// outside).
Box clipped_rect(const TRAJECTORY_POINT &p, int32_t width, int32_t height) {
    Box b{p.rect.left, p.rect.top, p.rect.right, p.rect.bottom};
    b.x0 = b.x0 < 0 ? 0 : b.x0;
    b.y0 = b.y0 < 0 ? 0 : b.y0;
    b.x1 = b.x1 >= width ? width - 1 : b.x1;
    b.y1 = b.y1 >= height ? height - 1 : b.y1;
    return b;
}

uint8_t region_label(const TRACKED_TARGET &t) {
    return t.region_set->region[t.region_index & (BGFG_REGION_SLOTS - 1)].label;
}

int32_t rect_area(const TRAJECTORY_POINT &p) {
    return (p.rect.right - p.rect.left) * (p.rect.bottom - p.rect.top);
}

// trunc(size x 100 / area) in float; 0 for an empty rectangle.
int32_t density_of(int32_t scaled_size, int32_t area) {
    if (area == 0) {
        return 0;
    }
    return engine::saturate_to_i32(static_cast<float>(scaled_size) / static_cast<float>(area) *
                                   100.0f);
}

// upper / lower as a float quotient; with no lower pixel it is infinite,
// or undefined when neither part has one, so that no range test holds it.
float part_ratio(int32_t upper, int32_t lower) {
    if (lower != 0) {
        return static_cast<float>(upper) / static_cast<float>(lower);
    }
    return upper != 0 ? std::numeric_limits<float>::infinity()
                      : std::numeric_limits<float>::quiet_NaN();
}

int32_t max_of(const int32_t *v, int32_t from, int32_t to) { // [from, to]
    int32_t m = 0;
    for (int32_t i = from; i <= to; ++i) {
        m = v[i] > m ? v[i] : m;
    }
    return m;
}

// Orientation of the ellipse in whole degrees; the numerator is cut to an
// integer before the division, as stored measures expect.
int32_t orientation_of(float uxx, float uyy, float uxy, float common) {
    float num = 0.0f;
    float den = 0.0f;
    if (uyy > uxx) {
        num = std::trunc(uyy - uxx + common);
        den = 2.0f * uxy;
    } else {
        num = std::trunc(2.0f * uxy);
        den = uxx - uyy + common;
    }
    if (num == 0.0f && den == 0.0f) {
        return 0;
    }
    if (den == 0.0f) { // atan of an infinite quotient
        return (num < 0.0f) != std::signbit(den) ? -90 : 90;
    }
    return engine::saturate_to_i32(std::atan(num / den) * 180.0 / M_PI);
}

// Row counts share a word as the column words do: own pixels in the low
// half, first-direction edges in the high half. A rectangle side is below
// 2^15 pixels, so neither half carries into the other.
constexpr int32_t kEdgeHalf = 16;
constexpr uint32_t kOwnMask = 0xFFFFu;

struct RowCounts {
    uint32_t own_edge1; // packed as above
    int32_t edge2;
    int32_t own_dx; // with moments: the own pixels' sum of x - x0, below 2^29
};

// |g| > threshold for a gradient component g in [-128, 127], as one
// unsigned comparison: g + bias > span. For a threshold from 0 the values
// at or below it are those with g + threshold in [0, 2 threshold]; a
// threshold below 0 lets every value through, one of 128 or more none.
struct EdgeRange {
    uint32_t bias, span;
};

EdgeRange edge_range(int32_t threshold) {
    constexpr int32_t kAllAbove = -1, kNoneAbove = 128;
    if (threshold <= kAllAbove) {
        return EdgeRange{0x100u, 0x7Fu}; // g + 256 lies in [128, 383]
    }
    const int32_t t = threshold < kNoneAbove ? threshold : kNoneAbove;
    return EdgeRange{static_cast<uint32_t>(t), static_cast<uint32_t>(2 * t)};
}

bool above(int32_t g, EdgeRange r) { return static_cast<uint32_t>(g) + r.bias > r.span; }

// The second moments of the region's pixels about the centre (cx, cy).
struct Moments {
    int64_t n, sxx, syy, sxy;
};

// One row's own pixels, with dx counted from the row's first pixel: their
// number, sum of dx and sum of dx^2. A row of at most kMomentSpan pixels
// keeps the last below 2^32 ((w - 1) w (2w - 1) / 6 < w^3 / 3).
constexpr int32_t kMomentSpan = 2048;

struct RowSums {
    int32_t n, dx;
    uint32_t dx2;
};

// Adds a row whose first pixel lies `a` = x - cx right of the centre and dy
// below it: with x - cx = dx + a, the row gives dy^2 n, sum dy (dx + a) and
// (unless the columns give it) sum (dx + a)^2 = dx2 + 2 a dx + a^2 n, all
// exact in 64 bits.
void add_row_dy(Moments &m, const RowSums &r, int32_t a, int32_t dy) {
    m.n += r.n;
    m.syy += static_cast<int64_t>(dy) * dy * r.n;
    m.sxy += static_cast<int64_t>(dy) * (r.dx + static_cast<int64_t>(r.n) * a);
}

void add_row(Moments &m, const RowSums &r, int32_t a, int32_t dy) {
    add_row_dy(m, r, a, dy);
    m.sxx += static_cast<int64_t>(r.dx2) + 2 * static_cast<int64_t>(a) * r.dx +
             static_cast<int64_t>(a) * a * r.n;
}

// With the rows added without their dx^2 sums: sum (x - cx)^2 by column,
// from each column's own count (the low half of its word), the first
// column lying `a` right of the centre.
void add_columns(Moments &m, const uint32_t *columns, int32_t n, int32_t a) {
    for (int32_t x = 0; x < n; ++x) {
        const int64_t d = a + x;
        m.sxx += d * d * static_cast<int32_t>(columns[x] & kOwnMask);
    }
}

RowSums row_sums(const uint8_t *labels, int32_t n, uint8_t label) { // n <= kMomentSpan
    RowSums r{0, 0, 0};
    for (int32_t dx = 0; dx < n; ++dx) {
        if (labels[dx] == label) {
            r.n += 1;
            r.dx += dx;
            r.dx2 += static_cast<uint32_t>(dx * dx);
        }
    }
    return r;
}

// The moments of the label's pixels in the rectangle about `centre`, a row
// at most kMomentSpan pixels at a time.
Moments region_moments(const RegionImages &im, const Box &r, uint8_t label, QPOINT centre) {
    Moments m{0, 0, 0, 0};
    for (int32_t y = r.y0; y <= r.y1; ++y) {
        const uint8_t *row = im.labels + static_cast<size_t>(y) * static_cast<size_t>(im.width);
        for (int32_t x = r.x0; x <= r.x1; x += kMomentSpan) {
            const int32_t n = r.x1 - x + 1 < kMomentSpan ? r.x1 - x + 1 : kMomentSpan;
            add_row(m, row_sums(row + x, n, label), x - centre.x, y - centre.y);
        }
    }
    return m;
}

// One row of n pixels: its counts, with each pixel's own bit and
// first-direction edge added to its packed column word; with kMoments, the
// own pixels' sum of x as well.
template <bool kMoments>
RowCounts count_row(const uint8_t *codes, const int8_t *gradient, const uint8_t *labels, int32_t n,
                    uint8_t label, EdgeRange range, uint32_t *columns) {
    uint32_t own_edge1 = 0;
    int32_t edge2 = 0;
    // The own pixels' addresses summed, less their count times the row's
    // start, give their sum of x: the loop needs no column counter. The
    // wrapping unsigned sums are exact, the result being below 2^29.
    uintptr_t own_at = 0;
    const int8_t *g = gradient; // two components per pixel
    for (int32_t x = 0; x < n; ++x, g += 2) {
        uint32_t word = labels[x] == label ? 1u : 0u;
        if (kMoments) {
            own_at += word * reinterpret_cast<uintptr_t>(labels + x);
        }
        if ((codes[x] & kStrongFrameEdge) != 0) {
            word += above(imaging::widen(g[0]), range) ? 1u << kEdgeHalf : 0u;
            edge2 += above(imaging::widen(g[1]), range) ? 1 : 0;
        }
        own_edge1 += word;
        columns[x] += word;
    }
    const uintptr_t own = own_edge1 & kOwnMask;
    const auto own_dx = static_cast<int32_t>(own_at - own * reinterpret_cast<uintptr_t>(labels));
    return RowCounts{own_edge1, edge2, kMoments ? own_dx : 0};
}

// The counts of the rectangle's pixels; with `moments`, their moments
// about `centre` as well.
void count_pixels(const REGION_FEATURE_STATE &s, const FEATURE_PARAM &part, const RegionImages &im,
                  uint8_t label, const Box &r, CLASS_FEATURES &f, Moments *moments, QPOINT centre) {
    const int32_t third_end = r.y0 + (r.y1 - r.y0) / 3;
    const int32_t n = r.x1 - r.x0 + 1;
    // Only the rectangle's entries are read: rows are assigned, columns summed,
    // packed in the fill array while the rows are counted.
    auto *columns = reinterpret_cast<uint32_t *>(s.column_fill) + r.x0;
    std::memset(columns, 0, sizeof(uint32_t) * static_cast<size_t>(n));
    const EdgeRange range = edge_range(part.FEATURE_EDGE_THRE);
    int32_t upper = 0, lower = 0, edge1 = 0, edge2 = 0;
    for (int32_t y = r.y0; y <= r.y1; ++y) {
        const size_t i =
            static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(r.x0);
        const RowCounts c = moments != nullptr
                                ? count_row<true>(im.edge_codes + i, im.gradient + 2 * i,
                                                  im.labels + i, n, label, range, columns)
                                : count_row<false>(im.edge_codes + i, im.gradient + 2 * i,
                                                   im.labels + i, n, label, range, columns);
        if (moments != nullptr) {
            add_row_dy(*moments, RowSums{static_cast<int32_t>(c.own_edge1 & kOwnMask), c.own_dx, 0},
                       r.x0 - centre.x, y - centre.y);
        }
        const auto row1 = static_cast<int32_t>(c.own_edge1 >> kEdgeHalf);
        s.row_edge1[y] = row1;
        s.row_edge2[y] = c.edge2;
        edge1 += row1;
        edge2 += c.edge2;
        (y < third_end ? upper : lower) += static_cast<int32_t>(c.own_edge1 & kOwnMask);
    }
    for (int32_t x = 0; x < n; ++x) {
        s.column_edge1[r.x0 + x] = static_cast<int32_t>(columns[x] >> kEdgeHalf);
        s.column_fill[r.x0 + x] = static_cast<int32_t>(columns[x] & kOwnMask);
    }
    if (moments != nullptr) {
        add_columns(*moments, columns, n, r.x0 - centre.x);
    }
    f.edge1_count = edge1;
    f.edge2_count = edge2;
    f.top_ratio = part_ratio(upper, lower);
}

void profile_maxima(const REGION_FEATURE_STATE &s, const Box &r, CLASS_FEATURES &f) {
    f.max_column_fill = r.x0 < r.x1 ? max_of(s.column_fill, r.x0, r.x1 - 1) : 0;
    f.max_column_edge1 = r.x0 < r.x1 ? max_of(s.column_edge1, r.x0, r.x1 - 1) : 0;
    const int32_t top = r.y0 + (r.y1 - r.y0) / 10;
    const int32_t bottom = r.y1 - (r.y1 - top) / 10;
    f.max_row_edge1 = max_of(s.row_edge1, top, bottom);
    f.max_row_edge2 = max_of(s.row_edge2, top, bottom);
}

// Upper and lower half of the region's own box, widened.
void updown_ratio(const TRACKED_TARGET &t, const RegionImages &im, CLASS_FEATURES &f) {
    const BGFG_DETECTED_REGION &rg = t.region_set->region[t.region_index & (BGFG_REGION_SLOTS - 1)];
    TRAJECTORY_POINT box{};
    box.rect = QRECT{static_cast<int16_t>(rg.x0 - kAnimalBoxMargin),
                     static_cast<int16_t>(rg.y0 - kAnimalBoxMargin),
                     static_cast<int16_t>(rg.x1 + kAnimalBoxMargin),
                     static_cast<int16_t>(rg.y1 + kAnimalBoxMargin)};
    const Box b = clipped_rect(box, im.width, im.height);
    const int32_t mid = (b.y0 + b.y1) / 2;
    int32_t upper = 0, lower = 0;
    for (int32_t y = b.y0; y <= b.y1; ++y) {
        const uint8_t *row = im.labels + static_cast<size_t>(y) * static_cast<size_t>(im.width);
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            (y <= mid ? upper : lower) += row[x] == rg.label;
        }
    }
    f.updown_ratio = part_ratio(upper, lower);
}

// Angle of the long axis from the vertical, as the analysts read it.
int32_t ellipse_angle_of(int32_t orientation) {
    const int32_t a = orientation + 90;
    if (a > 90) {
        return orientation - 90;
    }
    return a < -90 ? orientation + 270 : a;
}

int32_t *take_counts(MM_MANAGER *mm, int32_t n) {
    const int32_t bytes = (n > 0 ? n : 1) * static_cast<int32_t>(sizeof(int32_t));
    auto *p = static_cast<int32_t *>(engine::take_block(mm, bytes));
    if (p != nullptr) {
        std::memset(p, 0, static_cast<size_t>(bytes));
    }
    return p;
}

} // namespace

void store_point_ellipse(TRAJECTORY_POINT &p, const RegionEllipse &e) {
    p.point_ellipse[kPointMajor] = static_cast<int16_t>(e.major_axis);
    p.point_ellipse[kPointMinor] = static_cast<int16_t>(e.minor_axis);
    p.point_ellipse[kPointOrientation] = static_cast<int16_t>(e.orientation);
}

bool region_images(const TRACKED_TARGET &target, RegionImages *out) {
    if (target.region_set == nullptr) {
        return false;
    }
    // A target's region set is the one inside its detector's result.
    const auto *r = reinterpret_cast<const BGFG_RESULT *>(
        reinterpret_cast<const uint8_t *>(target.region_set) - offsetof(BGFG_RESULT, regions));
    if (r->labels == nullptr || r->labels->data == nullptr || r->gradfg_codes == nullptr ||
        r->gradfg_codes->data == nullptr || r->gradient == nullptr ||
        r->gradient->data == nullptr) {
        return false;
    }
    *out = RegionImages{r->labels->data, r->gradfg_codes->data,
                        reinterpret_cast<const int8_t *>(r->gradient->data), r->labels->width,
                        r->labels->height};
    return out->width > 0 && out->height > 0;
}

namespace {

// The ellipse of the moments, and the density of the newest point.
void ellipse_of(const Moments &m, const TRAJECTORY_POINT &p, CLASS_FEATURES &f) {
    f.density = density_of(f.scaled_size, rect_area(p));
    if (m.n == 0) {
        f.ellipse = RegionEllipse{0, 0, 0, 0};
        return;
    }
    const float count = engine::sum_to_float(m.n);
    const auto uxx = static_cast<float>(engine::sum_to_float(m.sxx) / count + 1.0 / 12.0);
    const auto uyy = static_cast<float>(engine::sum_to_float(m.syy) / count + 1.0 / 12.0);
    const float uxy = engine::sum_to_float(m.sxy) / count;
    const float common = engine::exact_sqrt((uxx - uyy) * (uxx - uyy) + 4.0f * uxy * uxy);
    const double scale = 2.0 * std::sqrt(2.0);
    const auto major = static_cast<float>(scale * engine::exact_sqrt(uxx + uyy + common));
    const float small = uxx + uyy - common; // rounding can take it just below 0
    const auto minor = static_cast<float>(scale * engine::exact_sqrt(small > 0.0f ? small : 0.0f));
    const float focal = engine::exact_sqrt((major * major - minor * minor) / 4.0f);
    f.ellipse.major_axis = engine::saturate_to_i32(major);
    f.ellipse.minor_axis = engine::saturate_to_i32(minor);
    f.ellipse.orientation = orientation_of(uxx, uyy, uxy, common);
    f.ellipse.eccentricity = engine::saturate_to_i32(2.0f * focal / major * 100.0f);
}

} // namespace

void compute_region_ellipse_params(const TRACKED_TARGET &target, CLASS_FEATURES &f) {
    RegionImages im{};
    if (!region_images(target, &im) || target.traject_count < 1) {
        return;
    }
    const TRAJECTORY_POINT &p = point_back(const_cast<TRACKED_TARGET &>(target), 0);
    const Box r = clipped_rect(p, im.width, im.height);
    ellipse_of(region_moments(im, r, region_label(target), p.center), p, f);
}

bool initialize_featmodule_rgn(REGION_FEATURE_STATE *s, int32_t width, int32_t height,
                               MM_MANAGER *mm) {
    s->height = height;
    s->width = width;
    s->mm = mm;
    s->column_fill = take_counts(mm, width);
    s->row_edge1 = take_counts(mm, height);
    s->row_edge2 = take_counts(mm, height);
    s->column_edge1 = take_counts(mm, width);
    return s->column_fill != nullptr && s->row_edge1 != nullptr && s->row_edge2 != nullptr &&
           s->column_edge1 != nullptr;
}

void terminate_featmodule_rgn(REGION_FEATURE_STATE *s) {
    for (int32_t *p : {s->column_fill, s->row_edge1, s->row_edge2, s->column_edge1}) {
        if (p != nullptr) {
            engine::release_block(s->mm, p);
        }
    }
    s->column_fill = s->row_edge1 = s->row_edge2 = s->column_edge1 = nullptr;
    s->height = 0;
}

void process_featmodule_rgn(void *state, const FEATURE_PARAM *part, TRACKED_TARGET &target,
                            CLASS_FEATURES &f) {
    auto &s = *static_cast<REGION_FEATURE_STATE *>(state);
    if (part->FEATV_TYPE != 0 || s.column_fill == nullptr || s.row_edge1 == nullptr ||
        s.row_edge2 == nullptr || s.column_edge1 == nullptr) {
        return;
    }
    RegionImages im{};
    if (target.traject_count < 1 || !region_images(target, &im) || im.width > s.width ||
        im.height > s.height) {
        return;
    }
    TRAJECTORY_POINT &p = point_back(target, 0);
    f.scaled_size = engine::saturate_to_i32(static_cast<float>(p.size) *
                                            (static_cast<float>(part->FEATURE_AREA_RATIO) / 10.0f));
    const Box r = clipped_rect(p, im.width, im.height);
    const uint8_t label = region_label(target);
    // The ellipse's moments come with the counts.
    const bool own_ellipse = part->INSECT_CLASS_ASSISTANT == 0;
    Moments m{0, 0, 0, 0};
    if (r.x0 <= r.x1 && r.y0 <= r.y1) {
        count_pixels(s, *part, im, label, r, f, own_ellipse ? &m : nullptr, p.center);
        profile_maxima(s, r, f);
    }
    if (own_ellipse) {
        ellipse_of(m, p, f);
        store_point_ellipse(p, f.ellipse);
    } else if (const CLASSIFIER_TARGET_DATA *d = classifier_data(target)) {
        f.ellipse = d->ellipse; // measured in this frame by the insect analysis
        const int32_t area = rect_area(p);
        f.density = area != 0 ? engine::saturate_to_i32(f.scaled_size * 100.0 / area) : 0;
    }
    if (part->CLASSIFIER_ANIMAL != 0) {
        updown_ratio(target, im, f);
    }
    target.ellipse_angle = ellipse_angle_of(f.ellipse.orientation);
    target.ellipse_major = f.ellipse.major_axis;
    target.ellipse_minor = f.ellipse.minor_axis;
}

} // namespace dtca
