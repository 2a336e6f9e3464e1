// Target merging: a young target that moved along with a confirmed one is
// absorbed into it, or of two steady targets moving together the shorter
// one is dropped.
#include <cmath>

#include "tracker/post_tracking.h"

namespace dtca {
namespace {

using tracking::GetMinimumRegionDistance;

// m counts points back from the newest in both targets; the overlap area is not used.
uint32_t distance_back(TRACKED_TARGET &a, TRACKED_TARGET &b, int32_t m) {
    int32_t area = 0;
    return GetMinimumRegionDistance(point_back(a, m).rect, point_back(b, m).rect, &area);
}

void unite(QRECT *a, const QRECT &b) {
    a->left = b.left < a->left ? b.left : a->left;
    a->top = b.top < a->top ? b.top : a->top;
    a->right = b.right > a->right ? b.right : a->right;
    a->bottom = b.bottom > a->bottom ? b.bottom : a->bottom;
}

void absorb(MOTION_TRACKER &m, int32_t a, int32_t b) {
    MOTION_TRACK_DATA &ta = track_of(m, a);
    const MOTION_TRACK_DATA &tb = track_of(m, b);
    // Histogram bins, sizes and areas add up and the rectangle grows to cover both, while the
    // trajectory of a is left alone. tb refers to b's track data, so freeing b comes last.
    for (int32_t i = 0; i < tracking::kHistBins; ++i) {
        ta.hist.bin[i] += tb.hist.bin[i];
    }
    ta.size += tb.size;
    ta.actual_area += tb.actual_area;
    unite(&ta.rect, tb.rect);
    TRACKED_TARGET_SET_free(&targets_of(m), b);
}

bool moving_together(TRACKED_TARGET &a, TRACKED_TARGET &b) {
    int32_t q = 0;
    float va = 0.0f, vb = 0.0f, da = 0.0f, db = 0.0f;
    for (int32_t i = 0; i < 10; ++i) {
        const uint32_t d = distance_back(a, b, i);
        // Rectangles at distance 0 do not count as moving side by side; 8 of the 10 points must
        // lie 1 to 9 apart.
        q += d >= 1 && d <= 9 ? 1 : 0;
        va += static_cast<float>(point_back(a, i).actual_speed);
        vb += static_cast<float>(point_back(b, i).actual_speed);
        da += static_cast<float>(point_back(a, i).direction);
        db += static_cast<float>(point_back(b, i).direction);
    }
    // The gap is relative to the mean of both speeds: 10 and 9.5 give 0.05 and pass, 10 and 9 give
    // 0.105 and fail. Two targets at rest give 0 / 0, a NaN, which fails the comparison below, so
    // they are not merged.
    const double speed_gap =
        std::fabs(va / 10 - vb / 10) / ((static_cast<double>(va / 10 + vb / 10)) * 0.5);
    return (a.status & status::kInCollision) == 0 && (b.status & status::kInCollision) == 0 &&
           q >= 8 && std::fabs(da / 10 - db / 10) < 10.0f && speed_gap < 0.1;
}

} // namespace

void merge_similar_targets(MOTION_TRACKER &m) {
    const int32_t n = m.param->stable_min_frmcnt;
    TRACKED_TARGET_SET &set = targets_of(m);
    for (int32_t a = 0; a < kTargetSlots; ++a) {
        TRACKED_TARGET &ta = set.slots[a];
        // The absorbing target must be confirmed and updated from a region in its latest status; a
        // predicted one absorbs nothing.
        if (ta.in_use == 0 || life(ta.status) != status::kConfirmed ||
            (ta.status & status::kUpdateMask) != status::kFromRegion) {
            continue;
        }
        for (int32_t b = 0; b < kTargetSlots; ++b) {
            TRACKED_TARGET &tb = set.slots[b];
            // The age must equal n exactly, so older targets are left alone however close they
            // are.
            if (b == a || tb.in_use == 0 || track_of(m, b).age != n) {
                continue;
            }
            int32_t q = 0;
            for (int32_t i = 0; i < n; ++i) {
                q += distance_back(ta, tb, i) < 8 ? 1 : 0;
            }
            // One distant point is forgiven: with n = 10, nine must be closer than 8.
            if (q >= n - 1) {
                absorb(m, a, b);
            }
        }
    }
}

void merge_similar_targets2(MOTION_TRACKER &m) {
    TRACKED_TARGET_SET &set = targets_of(m);
    for (int32_t a = 0; a < kTargetSlots; ++a) {
        // Starting after a visits each pair once, which suffices because the test treats both
        // alike.
        for (int32_t b = a + 1; b < kTargetSlots; ++b) {
            TRACKED_TARGET &ta = set.slots[a];
            TRACKED_TARGET &tb = set.slots[b];
            // No partner can help an unsuitable a, so its remaining pairs are skipped.
            if (ta.in_use == 0 || (ta.status & status::kOutputMask) != status::kOutputSteady) {
                break;
            }
            if (tb.in_use == 0 || (tb.status & status::kOutputMask) != status::kOutputSteady ||
                !moving_together(ta, tb)) {
                continue;
            }
            // Equal lengths drop a. Nothing is carried over to the survivor, unlike in absorb.
            const bool drop_a = ta.traject_count <= tb.traject_count;
            TRACKED_TARGET_SET_free(&set, drop_a ? a : b);
            if (drop_a) {
                break; // the search goes on with the next a
            }
        }
    }
}

} // namespace dtca
