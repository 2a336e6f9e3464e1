/*
 * Fills the matrix of match coefficients, one row per target and one column per region.
 * M_CalculateMatchCoefficient clears the matrix, lets plain_coefficients fill the cells whose
 * target and region are both outside a collision group, and then, if collision_split is on, calls
 * split_coefficients. A plain cell comes from distance, direction, area and histogram tests in
 * turn; a pair that fails one scores 0, and the others get a weighted sum from
 * CalculateTotalCoeffient.
 */
#include "tracker/matching.h"

#include <cmath>
#include <cstring>

namespace dtca {
namespace {

using namespace tracking;

bool in_group(const MOTION_TRACK_DATA &t) { return t.collision_group != nullptr; }

// Direction of the target's newest stored point (prediction has already
// opened this frame's entry).
int32_t stored_direction(const TRACKED_TARGET &target) {
    // The mask acts as a modulo, which needs kTrajectoryRing to be a power of two. In a ring of 8,
    // a count of 10 gives 8 & 7 = 0.
    return target
        .trajectory[static_cast<uint32_t>(target.traject_count - 2) & (kTrajectoryRing - 1)]
        .direction;
}

float plain_coefficient(MOTION_TRACKER &m, int32_t k, const BGFG_DETECTED_REGION &region,
                        const DREGION_FEATURE &f) {
    const TRACKER_PARAM &p = *m.param;
    const TRACKED_TARGET &target = targets_of(m).slots[k];
    const MOTION_TRACK_DATA &t = track_of(m, k);
    // Each test is "below the minimum": a coefficient that is not a number
    // passes, as stored tunings expect.
    const float dcoef = CalculateDistanceCoefficient(f.pos, t.pred_pos, f.max_match_distance);
    if (dcoef < p.dist_coef_min) {
        return 0.0f;
    }
    // A limit of 0 switches the direction test off. The direction result can only reject the pair;
    // it is not part of the weighted sum.
    if (p.direction_distance_limit != 0 &&
        CalculateDirectionDistanceCoefficient(t.pred_pos, f.pos, f.max_match_distance,
                                              stored_direction(target)) == 0) {
        return 0.0f;
    }
    const float acoef = CalculateAreaCoefficient(region.pixels, t.size);
    if (acoef < p.area_coef_min) {
        return 0.0f;
    }
    const float hcoef = OBJHIST_CalcMatchCoef(f.hist, t.hist);
    if (hcoef < p.hist_coef_min) {
        return 0.0f;
    }
    return CalculateTotalCoeffient(p, target, t, f, dcoef, acoef, hcoef);
}

void plain_coefficients(MOTION_TRACKER &m) {
    const TRACKER_PARAM &p = *m.param;
    for_each_region(regions_of(m), [&](int32_t i, BGFG_DETECTED_REGION &region) {
        DREGION_FEATURE &f = feature_of(m, i);
        if (f.collision_group != nullptr) {
            return;
        }
        // Must be set before the target loop, because plain_coefficient reads it for both the
        // distance and the direction test.
        f.max_match_distance =
            calc_max_match_distance(p.max_distance_motion, p.dis_crl_size, p.dis_crl_coef, f.rect);
        for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &) {
            if (!in_group(track_of(m, k))) {
                m.match_coef[k][i] = plain_coefficient(m, k, region, f);
            }
        });
    });
}

} // namespace

float CalculateTotalCoeffient(const TRACKER_PARAM &p, const TRACKED_TARGET &target,
                              const MOTION_TRACK_DATA &track, const DREGION_FEATURE &feature,
                              float dcoef, float acoef, float hcoef) {
    const uint32_t s = target.status;
    float t = 0.0f;
    // The predicted-target weights need exactly these three bits within kOutputMask; one more or
    // one fewer selects the ordinary weights.
    if (target.in_use != 0 &&
        (s & status::kOutputMask) == (status::kConfirmed | status::kPredicted | status::kSteady)) {
        t = dcoef * p.predict_target_dist_wet + acoef * p.predict_target_area_wet;
        t += hcoef * p.predict_target_hist_wet;
    } else {
        t = dcoef * p.dist_weight + acoef * p.area_weight;
        t += hcoef * p.hist_weight;
    }
    if ((s & status::kClassFixed) != 0 &&
        (dcoef < p.min_match_coef_inair || acoef < p.min_match_coef_inair)) {
        t = 0.0f;
    }
    // A steady target gets a bonus on top of the sum, but only above min_match_coef_low: a sum of
    // 0.6 becomes 1.6 when the target is observed. A lost one gains the direction consistency
    // measured from the point where it was lost.
    if (p.wet_stbale_tgt != 0 && t > p.min_match_coef_low &&
        (s & (status::kSteady | status::kClassFixed)) == status::kSteady) {
        if (observed(s)) {
            t += 1.0f;
        } else if (p.process_disappear_target != 0 && (s & status::kLost) != 0) {
            const float q = determine_predicted_target_direction_consistency(
                p.max_direct_diff, feature.pos, track.lost_point.center,
                track.lost_point.direction);
            if (q > 0.0f) {
                t += q;
            }
        }
    }
    return t < 0.0f ? 0.0f : t;
}

void M_CalculateMatchCoefficient(MOTION_TRACKER &m) {
    // Cells that the later steps skip must read as 0, not as last frame's value.
    std::memset(m.match_coef, 0, sizeof m.match_coef);
    plain_coefficients(m);
    if (m.param->collision_split != 0) {
        split_coefficients(m);
    }
}

} // namespace dtca
