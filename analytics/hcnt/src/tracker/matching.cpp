// Match coefficients of every region-target pair and the choice of one
// target per region.
#include <cstring>

#include "tracker/track_records.h"

namespace hcnt {
namespace {

// The masked status is compared as a whole, so all three bits of kPredictedMover must be set and
// any other bit under the mask must be clear.
constexpr uint32_t kPredictedMoverMask = tracking::status::kOutputMask;
constexpr uint32_t kPredictedMover = kMovingTrend | kUpdatePredicted | kStateConfirmed;
constexpr float kMoverBonus = 1.0f;
constexpr int32_t kNearestDirectionLimit = 3; // pixels

// The weighted coefficient of one pair; 0 when a minimum test fails.
float pair_coefficient(const HCNT_TRACKER_PARAM &p, const HCNT_REGION &region,
                       const HCNT_REGION_FEATURE &f, HCNT_TARGET &t) {
    const HCNT_TRACK_DATA &d = track_of(t);
    const float dc =
        tracking::CalculateDistanceCoefficient(f.pos, d.pred_pos, f.max_match_distance);
    if (dc < p.DIST_COEF_MIN) {
        return 0.0f;
    }
    // This frame's entry is already open but not yet filled, so the latest known direction is at
    // count - 2: with 5 points, entry 4 is the new one and entry 3 is read.
    if (p.DIRECTION_DISTANCE_LIMIT != 0 && t.traject_count > 2 &&
        HCNT_CalculateDirectionDistanceCoefficient(d.pos, f.pos, f,
                                                   t.point(t.traject_count - 2).direction) == 0) {
        return 0.0f;
    }
    const float ac = tracking::CalculateAreaCoefficient(static_cast<int32_t>(region.size), d.size);
    if (ac < p.AREA_COEF_MIN) {
        return 0.0f;
    }
    const float hc = tracking::OBJHIST_CalcMatchCoef(f.hist, d.hist);
    if (hc < p.HIST_COEF_MIN) {
        return 0.0f;
    }
    float coef;
    // A confirmed moving head whose position was only predicted gets its own set of weights.
    if ((t.status & kPredictedMoverMask) == kPredictedMover) {
        coef = dc * p.PREDICT_TARGET_DIST_WET + ac * p.PREDICT_TARGET_AREA_WET +
               hc * p.PREDICT_TARGET_HIST_WET;
    } else {
        coef = dc * p.DIST_WEIGHT + ac * p.AREA_WEIGHT + hc * p.HIST_WEIGHT;
    }
    // Favours steadily moving heads over others. With coefficients 0.8, 0.9 and 0.7 and weights
    // 0.5, 0.3 and 0.2 the sum is 0.40 + 0.27 + 0.14 = 0.81, and a matched mover rises to 1.81.
    // Results may therefore exceed 1.
    if (p.WET_STBALE_TGT != 0 && coef > p.MIN_MATCH_COEF_LOW && (t.status & kMovingTrend) != 0) {
        if (update_kind(t.status) == kUpdateMatched) {
            coef += kMoverBonus;
        } else if (p.PROCESS_DISAPPEAR_TARGET != 0 && (t.status & kLost) != 0) {
            // A lost head gains only when the region lies consistently with the direction noted at
            // its loss; a result of 0 or below leaves the coefficient as it was.
            const float along = tracking::determine_predicted_target_direction_consistency(
                p.MAX_DIRECT_DIFF, f.pos, d.lost_pos, d.lost_dir);
            if (along > 0.0f) {
                coef += along;
            }
        }
    }
    return coef < 0.0f ? 0.0f : coef;
}

// The target slot with the largest positive coefficient for region r (the
// lowest slot on ties), or 0 with best 0 when none is positive.
int32_t best_target(const HCNT_MOTION_TRACKER &m, int32_t r, float *best) {
    int32_t slot = 0;
    *best = m.match_coef[0][r] > 0.0f ? m.match_coef[0][r] : 0.0f;
    for (int32_t t = 1; t < kTargetSlots; ++t) {
        if (m.match_coef[t][r] > *best) {
            *best = m.match_coef[t][r];
            slot = t;
        }
    }
    return slot;
}

// The comparison is strict and best is this target's own value for the calling region, so that
// region never counts as a better one.
bool fits_another_region_better(const HCNT_MOTION_TRACKER &m, int32_t t, float best) {
    for (int32_t r = 1; r <= kLastRegion; ++r) {
        if (m.match_coef[t][r] > best) {
            return true;
        }
    }
    return false;
}

} // namespace

int32_t HCNT_CalculateDirectionDistanceCoefficient(const QPOINT &from, const QPOINT &to,
                                                   const HCNT_REGION_FEATURE &f, int32_t dir) {
    // An eighth of the match distance, but at least 3 pixels: 40 gives 5, while 16 gives 2 and is
    // raised to 3.
    int32_t near = f.max_match_distance >> 3;
    near = near > kNearestDirectionLimit ? near : kNearestDirectionLimit;
    return tracking::direction_or_near(from, to, near, dir);
}

void HCNT_CalculateMatchCoefficient(HCNT_MOTION_TRACKER &m) {
    // Pairs not visited below must read 0, meaning no match; otherwise slots freed since the last
    // frame would keep old coefficients.
    memset(m.match_coef, 0, sizeof m.match_coef);
    const HCNT_TRACKER_PARAM &p = *m.param;
    for_each_region(m.result->regions, [&](int32_t r, HCNT_REGION &region) {
        HCNT_REGION_FEATURE &f = feature_of(region);
        // Has to be set before the inner loop, since pair_coefficient reads it for both the
        // distance and the direction test.
        f.max_match_distance = tracking::calc_max_match_distance(
            p.MAX_DISTANCE_MOTION, p.DIS_CRL_SIZE, p.DIS_CRL_COEF, f.rect);
        for_each_target(m.result->targets, [&](int32_t slot, HCNT_TARGET &t) {
            // Heads and regions with different vote_dir values are never paired; their coefficient
            // stays 0.
            if (track_of(t).vote_dir == region.vote_dir) {
                m.match_coef[slot][r] = pair_coefficient(p, region, f, t);
            }
        });
    });
}

void HCNT_MatchRegionToObject(HCNT_MOTION_TRACKER &m) {
    HCNT_RESULT &res = *m.result;
    const float high = m.param->MIN_MATCH_COEF_HIGH;
    for_each_region(res.regions, [&](int32_t r, HCNT_REGION &region) {
        // A region gives way once. If its best target scores 0.9 here but 1.2 with another region,
        // that entry is zeroed and the next best target, say at 0.7, is tried against the minimum.
        // That second choice is kept even if it too fits another region better, which bounds the
        // loop to two rounds.
        bool retry = true;
        for (;;) {
            float best = 0.0f;
            const int32_t t = best_target(m, r, &best);
            // A region with no positive coefficient names no target, even
            // under a minimum of 0 or below.
            if (!(best > 0.0f) || best < high) {
                return;
            }
            if (retry && fits_another_region_better(m, t, best)) {
                m.match_coef[t][r] = 0.0f;
                retry = false;
                continue;
            }
            feature_of(region).matched_slot = t;
            // The target's other coefficients stay in place, so a region visited later can choose
            // the same target. match_region then names the later region, while both regions carry
            // a matched_slot and neither gets a new target in create_targets.
            track_of(res.targets.slots[t]).match_region = r;
            return;
        }
    });
}

} // namespace hcnt
