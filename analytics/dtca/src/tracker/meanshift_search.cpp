// One mean-shift search: the target's kernel-weighted grey histogram from
// the previous frame is sought in the current one, then the box is refitted
// to the foreground around the result.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/float_int.h"
#include "tracker/meanshift.h"
#include "tracker/position_correct.h"

namespace dtca {
namespace {

using namespace tracking;

// Fills the unused entries of the accepted list, so refit can compare a pixel with all four
// entries without knowing the count. This relies on no region carrying the label 64.
constexpr int32_t kNoLabel = 64;
// Pixel weights below this count as nothing: 60 becomes 0, 61 stays 61.
constexpr uint32_t kMinWeight = 61;

struct Frame {
    int32_t width, height, stride; // stride of the work buffers: width / 2
};

Frame frame_of(const MOTION_TRACKER &m) {
    return {m.result->width, m.result->height, m.result->width >> 1};
}

// Rows are taken as image.width bytes apart and nothing is checked here, so the coordinates must
// already lie inside the image.
uint8_t pixel(const GRAYIMAGE &image, int32_t x, int32_t y) {
    return image.data[static_cast<ptrdiff_t>(y) * image.width + x];
}

// The box's extent limited to the work buffers.
int32_t box_w(const QRECT &b, const Frame &f) {
    // Edges are inclusive, so left 10 and right 19 give 10. Without the limit, r * stride + q
    // would run on into the next row of the work buffers.
    int32_t w = b.right - b.left + 1;
    return w < f.stride ? w : f.stride;
}
int32_t box_h(const QRECT &b, const Frame &f) {
    int32_t h = b.bottom - b.top + 1;
    return h < (f.height >> 1) ? h : (f.height >> 1);
}

// Writes a weight that falls from 255 at the box centre to 0 at the edge of the inscribed ellipse,
// plus a 0/255 mask of that ellipse. In a 21 by 21 box hx and hy are 10; five pixels beside the
// centre d is 0.25 and the weight 191. Both are indexed from the box corner, so they stay valid
// while the box moves without changing size.
void build_kernel(MMS_CONTEXT &e, const QRECT &b, const Frame &f) {
    const float hx = static_cast<float>(b.right - b.left) * 0.5f;
    const float hy = static_cast<float>(b.bottom - b.top) * 0.5f;
    for (int32_t r = 0; r < box_h(b, f); ++r) {
        for (int32_t q = 0; q < box_w(b, f); ++q) {
            const float dr = static_cast<float>(r) - hy;
            const float dq = static_cast<float>(q) - hx;
            const float d = (dr * dr) / (hy * hy) + (dq * dq) / (hx * hx);
            // A box one pixel wide has hx 0, which makes d not a number; the comparison then fails
            // and the pixel gets weight 0.
            const bool inside = d < 1.0f;
            e.kernel[r * f.stride + q] =
                inside ? static_cast<uint8_t>(engine::saturate_to_u32((1.0f - d) * 255.0)) : 0;
            e.ellipse[r * f.stride + q] = inside ? 255 : 0;
        }
    }
}

bool has_label(const GRAYIMAGE &labels, const QRECT &b) {
    for (int32_t y = b.top < 0 ? 0 : b.top; y <= b.bottom && y < labels.height; ++y) {
        for (int32_t x = b.left < 0 ? 0 : b.left; x <= b.right && x < labels.width; ++x) {
            if (pixel(labels, x, y) != 0) {
                return true;
            }
        }
    }
    return false;
}

// Clips the box to the image first, so a box partly outside is allowed. weighted_centre looks only
// at whether the count is above zero.
int32_t count_labelled(const GRAYIMAGE &labels, const QRECT &b) {
    int32_t n = 0;
    for (int32_t y = b.top < 0 ? 0 : b.top; y <= b.bottom && y < labels.height; ++y) {
        for (int32_t x = b.left < 0 ? 0 : b.left; x <= b.right && x < labels.width; ++x) {
            n += pixel(labels, x, y) != 0 ? 1 : 0;
        }
    }
    return n;
}

// All four edges move by the same step, so the size stays the same and the kernel built for the
// box still fits.
QRECT shifted(const QRECT &b, QPOINT s) {
    return QRECT{static_cast<int16_t>(b.left + s.x), static_cast<int16_t>(b.top + s.y),
                 static_cast<int16_t>(b.right + s.x), static_cast<int16_t>(b.bottom + s.y)};
}

// Leaves the candidate's histogram in e.hist. The search derives its bin weights from that
// histogram, so it must do so before the next call overwrites it.
float score_box(MOTION_TRACKER &m, const MMS_TARGET &t, const QRECT &b) {
    MMS_CONTEXT &e = m.mms;
    mms_CollectHist(*m.result->detector_result->luminance, nullptr, b, &e.hist, e.kernel);
    return mms_CalBhattacharyya(t.model, e.hist);
}

// The weighted centre of the box from the bin weights (and the foreground),
// storing the weights of the first iteration.
QPOINT weighted_centre(MOTION_TRACKER &m, const QRECT &b, int32_t n_fg, bool store) {
    MMS_CONTEXT &e = m.mms;
    const Frame f = frame_of(m);
    const GRAYIMAGE &luma = *m.result->detector_result->luminance;
    const GRAYIMAGE &labels = *m.result->detector_result->labels;
    const int32_t bw = box_w(b, f), bh = box_h(b, f);
    // A box reaching the right or lower border is pushed back inside: with a width of 352, left
    // 340 and bw 20, x0 becomes 352 - 1 - 20 = 331. The clamp to 0 comes last, so the upper left
    // border wins.
    int32_t x0 = b.left + bw >= f.width ? f.width - 1 - bw : b.left;
    int32_t y0 = b.top + bh >= f.height ? f.height - 1 - bh : b.top;
    x0 = x0 < 0 ? 0 : x0;
    y0 = y0 < 0 ? 0 : y0;
    const int32_t fg_weight = m.param->mms_fg_weight;
    uint64_t s = 0, sx = 0, sy = 0;
    for (int32_t r = 0; r < bh && y0 + r < f.height; ++r) {
        for (int32_t q = 0; q < bw && x0 + q < f.width; ++q) {
            uint32_t v = 0;
            if (e.ellipse[r * f.stride + q] != 0) {
                v = e.bin_weight[pixel(luma, x0 + q, y0 + r) >> 3];
                v = v > 255 ? 255 : v;
            }
            // Averages in the foreground weight, also for labelled pixels outside the ellipse,
            // where v is 0. With fg_weight 200, a v of 100 becomes 150 and a v of 0 becomes 100,
            // which passes kMinWeight; with fg_weight 100 the latter gives 50 and is dropped.
            if (fg_weight > 0 && n_fg > 0 && pixel(labels, x0 + q, y0 + r) != 0) {
                v = (v + static_cast<uint32_t>(fg_weight)) >> 1;
            }
            v = v > 255 ? 255 : (v < kMinWeight ? 0 : v);
            s += v;
            sx += static_cast<uint64_t>(q) * v;
            sy += static_cast<uint64_t>(r) * v;
            // These weights outlive the search: MMS_process copies them to the target's template,
            // from which take_result picks its pixels.
            if (store) {
                e.weights[r * f.stride + q] = static_cast<uint8_t>(v);
            }
        }
    }
    // With no weighted pixel there is no centre, and the division below would be by zero; the
    // corner is returned instead.
    if (s == 0) {
        return QPOINT{static_cast<int16_t>(x0), static_cast<int16_t>(y0)};
    }
    return QPOINT{static_cast<int16_t>(x0 + static_cast<int32_t>(sx / s)),
                  static_cast<int16_t>(y0 + static_cast<int32_t>(sy / s))};
}

// At most one pixel on both axes, diagonals included, counts as converged.
bool small_step(QPOINT s) { return s.x >= -1 && s.x <= 1 && s.y >= -1 && s.y <= 1; }

// The search; false when the target is lost.
bool search(MOTION_TRACKER &m, MMS_TARGET &t, QRECT *box, QPOINT *pos, float *score) {
    MMS_CONTEXT &e = m.mms;
    const TRACKER_PARAM &p = *m.param;
    const GRAYIMAGE &labels = *m.result->detector_result->labels;
    // Each round scores the box, turns the histogram ratio into bin weights, finds the weighted
    // centre and shortens the step until the score holds up. Running out of rounds is not a
    // failure: the last box and score are kept.
    for (int32_t it = 0; it < p.mms_iter_max; ++it) {
        const float b0 = score_box(m, t, *box);
        for (int32_t u = 0; u < kHistBins; ++u) {
            // 200 x sqrt(q / p), the product in 64 bits.
            const uint64_t q = static_cast<uint64_t>(t.model.bins[u]) * 40000u;
            // Grey levels more common in the model than in the box pull harder. Equal bins give
            // 40000 and a weight of 200; a model bin of 400 against 100 gives 160000 and 400,
            // which weighted_centre caps at 255. A bin empty in the box gets 0 and avoids the
            // division.
            const uint64_t ratio = e.hist.bins[u] == 0 ? 0 : q / e.hist.bins[u];
            e.bin_weight[u] =
                sqrt_int(ratio > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ratio));
        }
        const int32_t n_fg = count_labelled(labels, *box);
        // The empty histogram is tested before it is used as a divisor. The ratio test gives up
        // when the box holds more than twice the model's weight: 40000 against 90000 is 0.44, so
        // the target is lost.
        if (b0 < 0.1f || e.hist.total == 0 ||
            static_cast<float>(t.model.total) / static_cast<float>(e.hist.total) < 0.5f ||
            t.model.total < 100) {
            return false;
        }
        QPOINT target = weighted_centre(m, *box, n_fg, it == 0);
        // The step is measured from pos but applied to the box as well, which keeps their relative
        // position through the search.
        QPOINT s{static_cast<int16_t>(target.x - pos->x), static_cast<int16_t>(target.y - pos->y)};
        float b1 = score_box(m, t, shifted(*box, s));
        // Halves the step while the score drops by mms_delta_b or more. From pos 100 a target of
        // 108 is tried, then 104, 102 and 101; the last is a small step, so the box stays put with
        // its own score b0. The halving ends the loop, since the step always shrinks to one pixel.
        while (!(b1 > b0 - p.mms_delta_b)) {
            target = QPOINT{static_cast<int16_t>((target.x + pos->x) >> 1),
                            static_cast<int16_t>((target.y + pos->y) >> 1)};
            s = QPOINT{static_cast<int16_t>(target.x - pos->x),
                       static_cast<int16_t>(target.y - pos->y)};
            if (small_step(s)) {
                *score = b0; // converged without moving
                return true;
            }
            b1 = score_box(m, t, shifted(*box, s));
        }
        *score = b1;
        // The last small step ends the search and is not applied to box or pos, though the score
        // is that of the shifted box.
        if (small_step(s)) {
            return true;
        }
        *box = shifted(*box, s);
        *pos = QPOINT{static_cast<int16_t>(pos->x + s.x), static_cast<int16_t>(pos->y + s.y)};
    }
    return true;
}

int16_t clamp16(int32_t v, int32_t lo, int32_t hi) {
    return static_cast<int16_t>(v < lo ? lo : (v > hi ? hi : v));
}

// Labels of up to four regions that lie mostly inside g, largest first.
int32_t accepted_labels(MOTION_TRACKER &m, const QRECT &g, uint8_t labels[4]) {
    int32_t sizes[4] = {0, 0, 0, 0};
    int32_t count = 0;
    for (int32_t n = 0; n < 4; ++n) {
        labels[n] = kNoLabel;
    }
    BGFG_DETECTED_REGION_SET &set = regions_of(m);
    for (int32_t i = kFirstRegion; i <= kLastRegion; ++i) {
        if (set.region[i].flags == 0) {
            continue;
        }
        const QRECT &r = feature_of(m, i).rect;
        int32_t overlap = 0;
        // The overlap is compared with the region's own area, not with that of g. A 10 by 20
        // region needs more than 120 pixels: 130 gives 0.65 and is accepted, 110 gives 0.55 and is
        // not.
        if (GetMinimumRegionDistance(r, g, &overlap) != 0 ||
            !(static_cast<float>(overlap) / static_cast<float>(rect_width(r) * rect_height(r)) >
              0.6f)) {
            continue;
        }
        // Insertion by size: with 900 and 500 listed, a region of 700 goes to place 1 and 500
        // moves to place 2. On equal sizes the earlier region stays ahead.
        int32_t at = 0;
        while (at < count && sizes[at] >= set.region[i].pixels) {
            ++at;
        }
        // Four regions at least as large are already listed, so this one is left out.
        if (at >= 4) {
            continue;
        }
        for (int32_t n = 3; n > at; --n) {
            sizes[n] = sizes[n - 1];
            labels[n] = labels[n - 1];
        }
        sizes[at] = set.region[i].pixels;
        labels[at] = set.region[i].label;
        count = count < 4 ? count + 1 : 4;
    }
    return count;
}

// A side below 21 takes the mean of old side and spread: 16 and 20 give 18. Longer sides are
// blended by alpha, so a small alpha changes the box slowly. The floor of 5 is tested before the
// limit.
int32_t refit_side(int32_t side, uint32_t spread, float alpha, int32_t limit) {
    int32_t v = side < 21 ? engine::saturate_to_i32(side + spread + 0.5) >> 1
                          : engine::saturate_to_i32(alpha * spread + (1.0f - alpha) * side + 0.5);
    return v < 5 ? 5 : (v > limit ? limit : v);
}

// Refits the box to the foreground around the search result.
void refit(MOTION_TRACKER &m, MMS_TARGET &t, QRECT *box, QPOINT *pos, int32_t bw, int32_t bh) {
    const TRACKER_PARAM &p = *m.param;
    const Frame f = frame_of(m);
    const GRAYIMAGE &labels = *m.result->detector_result->labels;
    // Set before the early return, because M_MeanShiftTrackingAlgo turns it into a flag even when
    // no refit takes place.
    t.foreground = has_label(labels, *box) ? 1 : 0;
    if (p.mms_fg_weight <= 0 || t.foreground == 0) {
        return;
    }
    // Margin per side, half of the extra room and at most 20 pixels. A width of 40 with a room
    // factor of 1.5 has 20 extra pixels, so 10 on each side.
    const int32_t ex =
        std::min(20, engine::saturate_to_i32(bw * (p.mms_search_size_room - 1.0f) + 0.5) >> 1);
    const int32_t ey =
        std::min(20, engine::saturate_to_i32(bh * (p.mms_search_size_room - 1.0f) + 0.5) >> 1);
    QRECT g{static_cast<int16_t>(box->left - ex), static_cast<int16_t>(box->top - ey),
            static_cast<int16_t>(box->right + ex), static_cast<int16_t>(box->bottom + ey)};
    QPOINT centre{static_cast<int16_t>((g.left + g.right) / 2),
                  static_cast<int16_t>((g.top + g.bottom) / 2)};
    RectPointImgPositionCorrect(&g, &centre, f.width, f.height, 1);
    if (!(rect_width(g) > 4 && rect_height(g) > 4)) {
        return;
    }
    uint8_t accepted[4];
    // When no region is accepted, any labelled pixel counts; otherwise only pixels with an
    // accepted label do.
    const bool any = accepted_labels(m, g, accepted) == 0;
    uint64_t n = 0, sx = 0, sxx = 0, sy = 0, syy = 0;
    for (int32_t y = g.top; y <= g.bottom; ++y) {
        for (int32_t x = g.left; x <= g.right; ++x) {
            const uint8_t l = pixel(labels, x, y);
            if (l == 0 || (!any && l != accepted[0] && l != accepted[1] && l != accepted[2] &&
                           l != accepted[3])) {
                continue;
            }
            const uint64_t gx = static_cast<uint64_t>(x - g.left),
                           gy = static_cast<uint64_t>(y - g.top);
            n += 1;
            sx += gx;
            sxx += gx * gx;
            sy += gy;
            syy += gy * gy;
        }
    }
    // Fewer than half as many pixels as the region had when the search was seeded are too few to
    // measure by: with region_size 400 and n 150 the box keeps the searched position and size.
    if (n == 0 || static_cast<double>(n) / t.region_size < 0.5) {
        return;
    }
    const float mx = static_cast<float>(sx) / static_cast<float>(n);
    const float my = static_cast<float>(sy) / static_cast<float>(n);
    // Mean of squares minus squared mean is the variance. Shifting by 4 multiplies it by 16, so
    // the root is four standard deviations: a variance of 25 gives 400 and a spread of 20.
    const uint32_t spread_x =
        sqrt_int(engine::saturate_to_u32(static_cast<float>(sxx) / n - mx * mx) << 4);
    const uint32_t spread_y =
        sqrt_int(engine::saturate_to_u32(static_cast<float>(syy) / n - my * my) << 4);
    const int32_t w = refit_side(bw, spread_x, p.mms_update_alpha, f.width >> 1);
    const int32_t h = refit_side(bh, spread_y, p.mms_update_alpha, f.height >> 1);
    const int32_t cx = g.left + static_cast<int32_t>(engine::saturate_to_u32(mx + 0.5));
    const int32_t cy = g.top + static_cast<int32_t>(engine::saturate_to_u32(my + 0.5));
    // The box is cut at the borders while pos keeps the measured centre. With cx 5 and w 20, x0 is
    // 0 rather than -5 and the right edge is 19.
    const int32_t x0 = std::max(0, cx - (w >> 1));
    const int32_t y0 = std::max(0, cy - (h >> 1));
    *box = QRECT{static_cast<int16_t>(x0), static_cast<int16_t>(y0),
                 static_cast<int16_t>(x0 + w >= f.width ? f.width - 1 : x0 + w - 1),
                 static_cast<int16_t>(y0 + h >= f.height ? f.height - 1 : y0 + h - 1)};
    *pos = QPOINT{static_cast<int16_t>(cx), static_cast<int16_t>(cy)};
}

} // namespace

// Adds up the weights of the box's pixels per grey bin. The weights are indexed from the box
// corner with a stride of half the image width, as build_kernel lays them out. A null mask lets
// all pixels count.
void mms_CollectHist(const GRAYIMAGE &image, const GRAYIMAGE *mask, const QRECT &box,
                     MMS_HIST *hist, const uint8_t *weights) {
    int32_t x0 = box.left, y0 = box.top;
    int32_t bw = box.right + 1 - x0, bh = box.bottom + 1 - y0;
    // Done before x0 is raised to 0. With a width of 352, a box from 340 to 360 is cut to 11
    // columns, 340 to 350.
    if (box.right + 1 >= image.width) {
        bw = image.width - 1 - x0;
    }
    if (y0 + bh >= image.height) {
        bh = image.height - 1 - y0;
    }
    x0 = x0 < 0 ? 0 : x0;
    y0 = y0 < 0 ? 0 : y0;
    std::memset(hist, 0, sizeof *hist);
    const int32_t stride = image.width >> 1;
    // The weight buffer covers only half the frame in each direction, so larger boxes are read
    // just that far.
    const int32_t rows = std::min(bh, image.height >> 1);
    const int32_t cols = std::min(bw, stride);
    for (int32_t r = 0; r < rows && y0 + r < image.height; ++r) {
        for (int32_t q = 0; q < cols && x0 + q < image.width; ++q) {
            uint32_t v = weights[r * stride + q];
            if (mask != nullptr && pixel(*mask, x0 + q, y0 + r) == 0) {
                v = 0;
            }
            // Dropping three bits maps 256 grey levels to 32 bins, so level 200 falls into bin 25.
            // Bins and total grow by the same v, which the normalisation in mms_CalBhattacharyya
            // depends on.
            hist->bins[pixel(image, x0 + q, y0 + r) >> 3] += v;
            hist->total += v;
            hist->weighted += v != 0 ? 1 : 0;
        }
    }
    hist->pixels = bw > 0 && bh > 0 ? static_cast<uint32_t>(bw * bh) : 0;
}

// Gives 1 for histograms of the same shape, whatever their totals, and 0 for those sharing no bin.
// Bins 100 and 300 against themselves sum to 400, and the norm is also 400. An empty histogram
// gives 0 instead of a division by zero.
float mms_CalBhattacharyya(const MMS_HIST &a, const MMS_HIST &b) {
    float sum = 0.0f;
    for (int32_t u = 0; u < kHistBins; ++u) {
        sum += static_cast<float>(
            std::sqrt(static_cast<double>(static_cast<uint64_t>(a.bins[u]) * b.bins[u])));
    }
    const float norm = std::sqrt(static_cast<float>(b.total) * static_cast<float>(a.total));
    return norm > 0.0f ? sum / norm : 0.0f;
}

// Works on copies of box and pos, so a failed search leaves the target where it was, with score -1
// and an empty template. The kernel must be built first, since both the sample and the search use
// it.
void MMS_process(MOTION_TRACKER &m, MMS_TARGET &t) {
    MMS_CONTEXT &e = m.mms;
    const Frame f = frame_of(m);
    QRECT box = t.box;
    QPOINT pos = t.pos;
    const int32_t bw = box.right - box.left + 1;
    const int32_t bh = box.bottom - box.top + 1;
    build_kernel(e, box, f);
    mms_CollectHist(m.prev_gray, &m.prev_labels, box, &t.sample, e.kernel);
    const float change =
        t.model.total == 0 ? 0.0f
                           : static_cast<float>(t.sample.total) / static_cast<float>(t.model.total);
    // A sample total of 90 against a model total of 100 gives 0.9 and replaces the model; 150
    // gives 1.5 and leaves it alone, so a sudden change, such as an occlusion, is not learned.
    if (t.model.total == 0 || (0.7f < change && change < 1.3f)) {
        t.model = t.sample; // the model follows only gradual changes
    }
    // The buffer is shared by all targets, and the search writes only the box's extent, so another
    // target's weights would otherwise end up in this template.
    std::memset(e.weights, 0, static_cast<size_t>(f.stride) * static_cast<size_t>(f.height >> 1));
    float score = t.score;
    if (!search(m, t, &box, &pos, &score)) {
        // Lies below an mms_end_coef of zero or more, which makes M_MeanShiftTrackingAlgo end the
        // search for this target.
        t.score = -1.0f;
        std::memset(e.weights, 0,
                    static_cast<size_t>(f.stride) * static_cast<size_t>(f.height >> 1));
    } else {
        refit(m, t, &box, &pos, bw, bh);
        t.pos = pos;
        t.box = QRECT{clamp16(box.left, 0, f.width - 1), clamp16(box.top, 0, f.height - 1),
                      clamp16(box.right, 0, f.width - 1), clamp16(box.bottom, 0, f.height - 1)};
        t.score = score;
    }
    if (t.templ != nullptr && t.templ->data != nullptr) {
        // Copies the whole half-size buffer; the template must have that size, as
        // initialize_meanshift_tracker_for_motion creates it.
        std::memcpy(t.templ->data, e.weights,
                    static_cast<size_t>(f.stride) * static_cast<size_t>(f.height >> 1));
    }
}

} // namespace dtca
