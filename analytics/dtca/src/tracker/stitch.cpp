// Trajectory stitching: while a steady target is lost, the new targets
// around it are logged frame by frame; one that wins a majority of the log
// hands its trajectory and state to the lost target, which keeps its
// identity, and is freed.
#include <cstddef>
#include <cstring>

#include "tracker/post_tracking.h"
#include "tracker/velocity.h"

namespace dtca {
namespace {

using namespace tracking;

// Shorter logs are kept but not put to the vote.
constexpr int32_t kMinVotingLog = 5;
constexpr int32_t kLastLogIndex = kStitchLog - 1;

void clear(STITCH_RECORD &s) { std::memset(&s, 0, sizeof s); }

// Log upkeep; false when the search stopped.
bool keep_log(MOTION_TRACKER &m, STITCH_RECORD &s) {
    if (s.log_count < 1) {
        // Zeroes the whole record, active included, so the next candidate starts a fresh search.
        clear(s);
        return false;
    }
    TRACKED_TARGET_SET &set = targets_of(m);
    for (int32_t e = 0; e < s.log_count; ++e) {
        // A candidate that is gone loses its entries, but their places stay and still count as
        // logged frames.
        if (s.best_log[e] != kNoSlot &&
            (set.slots[s.best_log[e]].in_use == 0 || life(set.slots[s.best_log[e]].status) == 0)) {
            s.best_log[e] = kNoSlot;
        }
    }
    if (s.best_log[0] != kNoSlot) {
        return true;
    }
    // Leading blanks are cut so that the log starts with a live candidate. A log of none, none, 7,
    // 7, none becomes 7, 7, none with count 3, and the search then dates from when slot 7 was
    // first seen.
    int32_t j = 1;
    while (j < s.log_count && s.best_log[j] == kNoSlot) {
        ++j;
    }
    if (j >= s.log_count) {
        clear(s);
        return false;
    }
    // Source and destination overlap, which memmove allows and memcpy does not.
    std::memmove(s.best_log, s.best_log + j, sizeof(int32_t) * static_cast<size_t>(kStitchLog - j));
    std::memset(s.best_log + (kStitchLog - j), 0, sizeof(int32_t) * static_cast<size_t>(j));
    // Reads entry 0, so it must follow the move.
    s.start_stamp = s.first_seen[s.best_log[0]];
    s.log_count -= j;
    return true;
}

float stitch_coefficient(MOTION_TRACKER &m, int32_t k, const MOTION_TRACK_DATA &lm) {
    const TRACKER_PARAM &p = *m.param;
    MOTION_TRACK_DATA &km = track_of(m, k);
    int32_t overlap = 0;
    // The overlap is a share of the lost target's rectangle. Written as a negated comparison, the
    // test also rejects the NaN of an empty rectangle with no overlap.
    if (GetMinimumRegionDistance(km.rect, lm.rect, &overlap) != 0 ||
        !(static_cast<float>(overlap) /
              static_cast<float>(rect_width(lm.rect) * rect_height(lm.rect)) >
          p.stitch_overlap_ratio)) {
        return 0.0f;
    }
    if (!(static_cast<float>(km.size) / static_cast<float>(lm.kept_size) > 0.1f)) {
        return 0.0f;
    }
    DREGION_FEATURE &f = feature_of(m, km.match_region);
    // Stored in the region's feature as a side effect, not just used here.
    f.max_match_distance =
        calc_max_match_distance(p.max_distance_motion, p.dis_crl_size, p.dis_crl_coef, f.rect);
    // Measured against the predicted position of the lost target, as it is expected to have moved
    // on meanwhile.
    const float dc = CalculateDistanceCoefficient(km.pos, lm.pred_pos, f.max_match_distance);
    const float ac = CalculateAreaCoefficient(km.size, lm.size);
    const float hc = OBJHIST_CalcMatchCoef(km.hist, lm.hist);
    // Each coefficient has its own floor, so a strong one cannot make up for a weak one in the
    // weighted sum.
    if (!(dc >= p.stitch_dist_coef_min) || !(ac >= p.stitch_area_coef_min) ||
        !(hc >= p.stitch_hist_coef_min)) {
        return 0.0f;
    }
    const float sc =
        dc * p.stitch_tgt_dist_wet + hc * p.stitch_tgt_hist_wet + ac * p.stitch_tgt_area_wet;
    return sc >= p.stitch_min_match_coef ? sc : 0.0f;
}

void score_candidates(MOTION_TRACKER &m, STITCH_RECORD &s, const MOTION_TRACK_DATA &lm) {
    const uint32_t stamp = m.result->detector_words.stamp;
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &candidate) {
        if (life(candidate.status) != status::kNew) {
            return;
        }
        const float sc = stitch_coefficient(m, k, lm);
        if (!(sc > 0.0f)) {
            return;
        }
        // Zero stands for not seen yet; the first stamp is kept through later frames, since
        // keep_log restarts the search from it.
        if (s.first_seen[k] == 0) {
            s.first_seen[k] = stamp;
        }
        s.coef[k] = sc;
        if (s.active == 0) {
            s.active = 1;
            s.start_stamp = stamp;
        }
    });
}

int32_t best_of_frame(const STITCH_RECORD &s) {
    int32_t best = kNoSlot;
    for (int32_t k = 0; k < kTargetSlots; ++k) {
        // Ties stay with the lower slot. With no candidate the result is kNoSlot, which is logged
        // as a blank frame.
        if (s.coef[k] > 1e-5f && (best == kNoSlot || s.coef[k] > s.coef[best])) {
            best = k;
        }
    }
    return best;
}

int32_t folded(int32_t d) {
    d = d < 0 ? -d : d;
    return d > 180 ? 360 - d : d;
}

// Points of the lost streak: from the point before the newest back to and
// including the first one that was not predicted.
int32_t lost_streak(TRACKED_TARGET &lost) {
    const int32_t n = valid_points(lost);
    int32_t k = 0;
    // Two predicted points behind the newest and then one from a region give 3: the count includes
    // the point that ends the streak.
    for (int32_t i = 1; i < n && k < kTrajectoryRing; ++i) {
        ++k;
        if ((point_back(lost, i).flags & status::kUpdateMask) != status::kPredicted) {
            break;
        }
    }
    return k;
}

bool acceptable(MOTION_TRACKER &m, TRACKED_TARGET &lost, int32_t w, int32_t votes) {
    TRACKED_TARGET &winner = targets_of(m).slots[w];
    // The length limit protects the lost target's real history. stitch overwrites as many of its
    // newest points as the winner has, so for a streak of 3, indices 0 to 2 may be replaced while
    // the region point at index 3 stays.
    return winner.in_use != 0 && life(winner.status) == status::kNew &&
           folded(point_back(lost, 1).direction - point_back(winner, 1).direction) <= 45 &&
           winner.traject_count >= votes && valid_points(winner) <= lost_streak(lost);
}

void vote(MOTION_TRACKER &m, TRACKED_TARGET &lost, STITCH_RECORD &s) {
    // Votes are recounted from the whole log, so they must be zero on entry; do_stitch clears
    // them.
    for (int32_t e = 0; e < s.log_count; ++e) {
        if (s.best_log[e] != kNoSlot) {
            s.votes[s.best_log[e]] += 1;
        }
    }
    int32_t w = 0;
    for (int32_t k = 1; k < kTargetSlots; ++k) {
        if (s.votes[k] > s.votes[w]) {
            w = k;
        }
    }
    if (w == 0) {
        return;
    }
    if (!acceptable(m, lost, w, s.votes[w])) {
        // A refused winner is struck from the log, letting another candidate lead in later frames.
        for (int32_t e = 0; e < s.log_count; ++e) {
            s.best_log[e] = s.best_log[e] == w ? kNoSlot : s.best_log[e];
        }
        return;
    }
    // Blank frames count against the winner: 3 votes carry a log of 5, but a log of 6 needs 4.
    const bool majority = s.votes[w] > s.log_count / 2;
    s.decided = majority ? 1 : 0;
    s.chosen = majority ? w : kNoSlot;
}

void stitch(MOTION_TRACKER &m, TRACKED_TARGET &lost, MOTION_TRACK_DATA &lm, int32_t w) {
    TRACKED_TARGET &winner = targets_of(m).slots[w];
    MOTION_TRACK_DATA &wm = track_of(m, w);
    const int32_t n = valid_points(winner);
    for (int32_t i = 0; i < n; ++i) {
        // Index 0 is the newest point in both targets, so the copy aligns them at the present.
        point_back(lost, i) = point_back(winner, i);
    }
    // The target words from the region set up to the trajectory.
    lost.region_set = winner.region_set;
    lost.region_index = winner.region_index;
    lost.static_since = winner.static_since;
    lost.ellipse_angle = winner.ellipse_angle;
    lost.ellipse_major = winner.ellipse_major;
    lost.ellipse_minor = winner.ellipse_minor;
    lm.pos = wm.pos;
    lm.rect = wm.rect;
    lm.size = wm.size;
    lm.actual_area = wm.actual_area;
    lm.hist = wm.hist;
    lost.status = (winner.status & status::kKeptOnStitch) | status::kSteady | status::kConfirmed;
    winner.status &= status::kKeptOnLifeChange;
    // Everything needed from the winner has to be copied before its slot is freed.
    TRACKED_TARGET_SET_free(&targets_of(m), w);
    // Needs the log length, so the record is cleared last.
    correct_stitch_velocity(m, lost, lm.stitch.log_count);
    collect_historical_trajectory_information(m, lost);
    calc_target_feature_variance(m, lost);
    clear(lm.stitch);
}

} // namespace

void do_stitch(MOTION_TRACKER &m, TRACKED_TARGET &lost) {
    MOTION_TRACK_DATA &lm = track_of(m, static_cast<int32_t>(&lost - targets_of(m).slots));
    STITCH_RECORD &s = lm.stitch;
    if (s.active == 0) {
        clear(s);
    } else {
        // Scores and votes belong to one frame; the log and the first-seen stamps persist between
        // calls.
        std::memset(s.coef, 0, sizeof s.coef);
        std::memset(s.votes, 0, sizeof s.votes);
        keep_log(m, s); // a search that stopped may start again below
    }
    score_candidates(m, s, lm);
    // Nothing is logged until a candidate has opened the search.
    if (s.active == 0) {
        return;
    }
    const int32_t best = best_of_frame(s);
    if (s.log_count > kLastLogIndex - 1) {
        s.best_log[kLastLogIndex] = best;
        clear(s); // the search gives up after 99 frames
        return;
    }
    // A frame without a candidate is logged too, which lowers the chance of a majority.
    s.best_log[s.log_count++] = best;
    if (s.log_count < kMinVotingLog) {
        return;
    }
    vote(m, lost, s);
    if (s.decided == 1) {
        stitch(m, lost, lm, s.chosen);
    }
}

} // namespace dtca
