// The stitch search of a lost moving head: over a window of frames, the new
// target that best continues it is voted for; once one has won more than half
// of the window, its points and box pass to the lost head and it is freed.
#include <cstring>

#include "tracker/post_tracking.h"

namespace hcnt {
namespace {

constexpr float kNoCoefficient = 0.00001f;
constexpr int32_t kMinVotingFrames = 5;
constexpr int32_t kMaxDirectionGap = 45; // degrees
constexpr double kMinSizeShare = 0.1;    // of the lost size; a float 1/10 lies just above
constexpr uint32_t kStitchedState = kMovingTrend | kStateConfirmed;

// Removes every entry naming a slot that is no longer alive, then the
// leading empty entries; closes the window when nothing is left.
void prune_history(HCNT_TARGET_SET &set, HCNT_TRACK_DATA &d) {
    if (d.stitch_len < 1) {
        clear_stitch(d);
        return;
    }
    for (int32_t i = 0; i < d.stitch_len; ++i) {
        int32_t &slot = d.stitch_history[i];
        if (slot != kNoStitchSlot && life_state(set.slots[slot].status) == 0) {
            slot = kNoStitchSlot;
        }
    }
    int32_t lead = 0;
    while (lead < d.stitch_len && d.stitch_history[lead] == kNoStitchSlot) {
        ++lead;
    }
    if (lead == d.stitch_len) {
        clear_stitch(d);
        return;
    }
    const int32_t kept = d.stitch_len - lead;
    memmove(d.stitch_history, d.stitch_history + lead, sizeof(int32_t) * kept);
    memset(d.stitch_history + kept, 0, sizeof(int32_t) * lead);
    d.stitch_len = kept;
}

// The stitch coefficient of a new target as the lost head's continuation;
// false when a test fails.
bool candidate_coefficient(HCNT_MOTION_TRACKER &m, const HCNT_TRACK_DATA &lost,
                           const HCNT_TRACK_DATA &n, float *coef) {
    const HCNT_TRACKER_PARAM &p = *m.param;
    int32_t overlap = 0;
    if (tracking::GetMinimumRegionDistance(n.rect, lost.rect, &overlap) != 0) {
        return false;
    }
    const float box =
        static_cast<float>(tracking::rect_width(lost.rect) * tracking::rect_height(lost.rect));
    if (!(static_cast<float>(overlap) / box > p.STITCH_OVERLAP_RATIO)) {
        return false;
    }
    if (!(static_cast<double>(static_cast<float>(n.size) / static_cast<float>(lost.size)) >
          kMinSizeShare)) {
        return false;
    }
    HCNT_REGION_FEATURE &f = feature_of(m.result->regions.regions[n.match_region]);
    f.max_match_distance = tracking::calc_max_match_distance(p.MAX_DISTANCE_MOTION, p.DIS_CRL_SIZE,
                                                             p.DIS_CRL_COEF, f.rect);
    const float dc =
        tracking::CalculateDistanceCoefficient(n.pos, lost.pred_pos, f.max_match_distance);
    const float ac = tracking::CalculateAreaCoefficient(n.size, lost.size);
    const float hc = tracking::OBJHIST_CalcMatchCoef(n.hist, lost.hist);
    if (!(dc >= p.STITCH_DIST_COEF_MIN) || !(ac >= p.STITCH_AREA_COEF_MIN) ||
        !(hc >= p.STITCH_HIST_COEF_MIN)) {
        return false;
    }
    *coef = dc * p.STITCH_TGT_DIST_WET + hc * p.STITCH_TGT_HIST_WET + ac * p.STITCH_TGT_AREA_WET;
    return *coef >= p.STITCH_MIN_MATCH_COEF;
}

// Scores every new target; a first candidate opens the window.
void score_candidates(HCNT_MOTION_TRACKER &m, HCNT_TRACK_DATA &d) {
    for_each_target(m.result->targets, [&](int32_t slot, HCNT_TARGET &n) {
        if (life_state(n.status) != kStateNew) {
            return;
        }
        float coef = 0.0f;
        if (candidate_coefficient(m, d, track_of(n), &coef)) {
            d.stitch_coef[slot] = coef;
            d.stitch_active = 1;
        }
    });
}

int32_t best_candidate(const HCNT_TRACK_DATA &d) {
    int32_t best = kNoStitchSlot;
    float top = kNoCoefficient;
    for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
        if (d.stitch_coef[slot] > top) {
            top = d.stitch_coef[slot];
            best = slot;
        }
    }
    return best;
}

// The slot named most often in the window (the lowest on ties), or
// kNoStitchSlot when none is named.
int32_t most_voted(const HCNT_TRACK_DATA &d, int32_t *votes) {
    int32_t count[kTargetSlots] = {};
    for (int32_t i = 0; i < d.stitch_len; ++i) {
        if (d.stitch_history[i] != kNoStitchSlot) {
            ++count[d.stitch_history[i]];
        }
    }
    int32_t winner = kNoStitchSlot;
    *votes = 0;
    for (int32_t slot = 0; slot < kTargetSlots; ++slot) {
        if (count[slot] > *votes) {
            *votes = count[slot];
            winner = slot;
        }
    }
    return winner;
}

int32_t direction_gap(int32_t a, int32_t b) {
    int32_t gap = a > b ? a - b : b - a;
    return gap > 180 ? 360 - gap : gap;
}

// Frames the lost head has been carried by its prediction, this one included.
int32_t predicted_frames(HCNT_TARGET &t) {
    const int32_t n = valid_points(t);
    int32_t p = 1;
    for (int32_t k = 1; k < n && p < kTrajectoryRing; ++k) {
        if ((t.point(t.traject_count - 1 - k).flags & kUpdateMask) != kPointPredicted) {
            break;
        }
        ++p;
    }
    return p;
}

// A winner must still be a new target heading the lost head's way, with no
// more points than votes or predicted frames of the lost head.
bool winner_fits(HCNT_TARGET &lost, HCNT_TARGET &w, int32_t votes) {
    if (w.in_use == 0 || life_state(w.status) != kStateNew) {
        return false;
    }
    const int32_t gap = direction_gap(w.point(w.traject_count - 2).direction,
                                      lost.point(lost.traject_count - 2).direction);
    const int32_t w_points = valid_points(w);
    return gap <= kMaxDirectionGap && w.traject_count >= votes &&
           predicted_frames(lost) >= w_points;
}

void forget_candidate(HCNT_TRACK_DATA &d, int32_t slot) {
    for (int32_t i = 0; i < d.stitch_len; ++i) {
        if (d.stitch_history[i] == slot) {
            d.stitch_history[i] = kNoStitchSlot;
        }
    }
}

// The winner's points replace the lost head's newest ones; the lost head
// takes its box, size and histogram and the winner is freed.
void apply_stitch(HCNT_MOTION_TRACKER &m, HCNT_TARGET &lost, HCNT_TRACK_DATA &d) {
    HCNT_TARGET_SET &set = m.result->targets;
    HCNT_TARGET &w = set.slots[d.stitch_winner];
    const HCNT_TRACK_DATA &n = track_of(w);
    for (int32_t i = 0; i < valid_points(w); ++i) {
        lost.point(lost.traject_count - 1 - i) = w.point(w.traject_count - 1 - i);
    }
    lost.region_set = w.region_set;
    lost.region_index = w.region_index;
    d.pos = n.pos;
    d.size = n.size;
    d.rect = n.rect;
    d.hist = n.hist;
    lost.status = (w.status & tracking::status::kKeptOnStitch) | kStitchedState;
    set_life_state(w, 0);
    HCNT_TARGET_SET_free(&set, d.stitch_winner);
    hcnt_correct_stitch_velocity(m, lost);
    clear_stitch(d);
}

} // namespace

void clear_stitch(HCNT_TRACK_DATA &d) {
    memset(d.stitch_coef, 0, sizeof d.stitch_coef);
    memset(d.stitch_history, 0, sizeof d.stitch_history);
    d.stitch_len = 0;
    d.stitch_active = 0;
    d.stitch_decided = 0;
    d.stitch_winner = 0;
}

void hcnt_do_stitch(HCNT_MOTION_TRACKER &m, HCNT_TARGET &lost) {
    HCNT_TRACK_DATA &d = track_of(lost);
    if (d.stitch_active == 0) {
        clear_stitch(d);
    } else {
        memset(d.stitch_coef, 0, sizeof d.stitch_coef);
        prune_history(m.result->targets, d);
    }
    score_candidates(m, d);
    if (d.stitch_active == 0) {
        return;
    }
    if (d.stitch_len >= kStitchWindow) {
        clear_stitch(d); // no decision within the window: start again
        return;
    }
    d.stitch_history[d.stitch_len++] = best_candidate(d);
    int32_t votes = 0;
    const int32_t winner = d.stitch_len < kMinVotingFrames ? kNoStitchSlot : most_voted(d, &votes);
    if (winner != kNoStitchSlot) {
        if (!winner_fits(lost, m.result->targets.slots[winner], votes)) {
            forget_candidate(d, winner);
        } else if (d.stitch_len / 2 < votes) {
            d.stitch_decided = 1;
            d.stitch_winner = winner;
        } else {
            d.stitch_decided = 0;
            d.stitch_winner = kNoStitchSlot;
        }
    }
    if (d.stitch_decided == 1) {
        apply_stitch(m, lost, d);
    }
}

void hcnt_correct_stitch_velocity(HCNT_MOTION_TRACKER &m, HCNT_TARGET &t) {
    const int32_t s = track_of(t).stitch_len;
    for (int32_t k = 1 - s; k <= 0; ++k) {
        measure_velocity(*m.param, t, k, t.traject_count - s);
    }
}

} // namespace hcnt
