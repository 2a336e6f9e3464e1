/*
 * Decides, once the targets have been updated for a frame, which of them live on, and opens new
 * ones for regions that no target matched. Four passes run in a fixed order: life and loss,
 * feedback to the regions and freeing, stitching of lost targets, then new targets, with an
 * optional merge at the end. The passes talk to each other through the status word of a target and
 * the track record of the same slot. Ending a target only changes its status; the slot is given
 * back by the second pass.
 */
#include "tracker/post_tracking.h"

#include <cstring>

#include "engine/scene.h"
#include "tracker/update.h"
#include "tracker/velocity.h"

namespace dtca {
namespace {

constexpr int32_t kFixedWindowPoints = 16;
// Marks that a confirmed target's static or moving state leaves on the kind
// word of its region.
constexpr uint32_t kRegionKindMoving = 0x0100;
constexpr uint32_t kRegionKindStatic = 0x0200;

const CLBRVANA_PARAM *calibration_of(const MOTION_TRACKER &m) {
    return m.param->scene != nullptr ? m.param->scene->clbr : nullptr;
}

// Strips the life bits but leaves the slot in use. pass_feedback_and_free releases it when it
// finds a life that is neither new nor confirmed.
void end_target(TRACKED_TARGET &t) { t.status &= status::kKeptOnLifeChange; }

// The range is half open: with a margin of 8 and a width of 352, x may run from 8 to 343.
bool inside_margin(const MOTION_TRACKER &m, QPOINT p) {
    const int32_t margin = m.param->stable_border_width;
    return margin <= p.x && p.x < m.result->width - margin && margin <= p.y &&
           p.y < m.result->height - margin;
}

void expire_predicted(MOTION_TRACKER &m, TRACKED_TARGET &target, const MOTION_TRACK_DATA &t) {
    // Unsigned subtraction keeps the elapsed time right when the stamp wraps: from 0xFFFFFFF0 to
    // 0x10 gives 32. A target unseen for exactly stable_occlusion_time survives, but a predicted
    // position in the margin ends it at once.
    const uint32_t unseen = m.result->detector_words.stamp - t.last_stamp;
    if (unseen > static_cast<uint32_t>(m.param->stable_occlusion_time) ||
        !inside_margin(m, t.pred_pos)) {
        end_target(target);
    }
}

void estimate_velocity(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    const int32_t mode = m.param->ecv_switch;
    // Up to 16 points the first estimator is used whatever ecv_switch says; the mode takes effect
    // from the 17th point on.
    if (target.traject_count <= kFixedWindowPoints || mode == 0) {
        CalculateObjVelocityAndDirection(m, target, calibration_of(m), 0);
    } else if (mode == 2) {
        distance_window_velocity(m, target, calibration_of(m));
    } else {
        ECV_CalculateObjVelocityAndDirection1(m, target, calibration_of(m), 0);
    }
}

// A new target has to be seen as a region in each frame it is judged, or it ends. It is confirmed
// when both its time span and its age reach their minimum; until then it simply stays new.
void judge_new(MOTION_TRACKER &m, TRACKED_TARGET &target, const MOTION_TRACK_DATA &t) {
    if ((target.status & status::kUpdateMask) != status::kFromRegion) {
        end_target(target);
        return;
    }
    const TRAJECTORY_POINT &p = point_back(target, 0);
    const int32_t span = static_cast<int32_t>(p.time - t.first_point.time);
    if ((span < 0 ? -span : span) >= m.param->stable_min_time &&
        t.age >= m.param->stable_min_frmcnt) {
        // An abnormal target that reaches both minimums gets no life bits, which leaves it with
        // the same status as end_target would.
        target.status = (target.status & status::kKeptOnLifeChange) |
                        ((target.status & status::kAbnormal) != 0 ? 0 : status::kConfirmed);
    }
}

void mark_static_or_moving(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    const TRACKER_PARAM &p = *m.param;
    const uint32_t stamp = m.result->detector_words.stamp;
    bool is_static = false;
    // One slow point out of the last two is enough, so a single fast frame does not restart the
    // clock in static_since, where 0 means not slow.
    if (point_back(target, 0).actual_speed < p.tm_static_velo_max ||
        point_back(target, 1).actual_speed < p.tm_static_velo_max) {
        if (target.static_since == 0) {
            target.static_since = stamp;
        }
        // Only a steady target has to wait. With static_since at 1000 and tm_static_time_min at
        // 500 it counts as moving until stamp 1500, while a target that is not steady turns static
        // at its first slow frame.
        const bool settling =
            (target.status & status::kSteady) != 0 &&
            stamp < target.static_since + static_cast<uint32_t>(p.tm_static_time_min);
        is_static = !settling;
    } else {
        target.static_since = 0;
    }
    target.status = (target.status & ~(status::kStatic | status::kMoving)) |
                    (is_static ? status::kStatic : status::kMoving);
}

void judge_confirmed(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    // A predicted target has no fresh measurement, so it keeps the static or moving bit of its
    // last observed frame.
    if ((target.status & status::kObservedMask) != status::kPredicted) {
        mark_static_or_moving(m, target);
    }
    if (observed(target.status)) {
        collect_historical_trajectory_information(m, target);
        calc_target_feature_variance(m, target);
    }
    if ((target.status & (status::kInCollision | status::kObservedMask)) == status::kFromRegion) {
        analyse_abnormal_trajectory(m, target);
    }
    // Read after the abnormal tests, so a bit they set in this frame already counts.
    if ((target.status & (status::kAbnormal | status::kSteady)) == 0 &&
        m.param->motion_functions == 1) {
        judge_steady_target(m, target);
    }
}

// A steady target that vanished is marked lost, keeping where and which way
// it went for matching and stitching.
void mark_lost(MOTION_TRACKER &m, TRACKED_TARGET &target, MOTION_TRACK_DATA &t) {
    // A target already marked lost returns here, so the point and direction saved in its first
    // lost frame are not overwritten in later ones.
    const uint32_t s = target.status;
    if ((s & status::kSteady) == 0 || (s & status::kInCollision) != 0 || mean_shift_update(s) ||
        (s & status::kLost) != 0) {
        return;
    }
    if ((s & status::kObservedMask) == status::kPredicted) {
        target.status |= status::kLost;
        t.lost_frames = 0;
        if (m.param->process_disappear_target != 0) {
            t.lost_point = point_back(target, 1);
            int32_t n = target.traject_count < m.param->used_traject_len
                            ? target.traject_count
                            : m.param->used_traject_len;
            n = n < kTrajectoryRing ? n : kTrajectoryRing;
            // The direction comes from the middle of the usable history instead of its end: with
            // 40 points and used_traject_len 20, n is 20 and the point 10 steps back is read.
            t.lost_point.direction = point_back(target, n >> 1).direction;
        }
    } else if (life(s) != 0 && (s & status::kUpdateMask) == status::kFromRegion) {
        t.lost_frames = 0;
        if (m.param->stitch_trajectory != 0) {
            std::memset(&t.stitch, 0, sizeof t.stitch);
        }
    }
}

// The status is read again before each step because the step before may have changed it. A target
// confirmed by judge_new is therefore judged as confirmed in the same frame, and one that has just
// ended skips both judgements.
void pass_life(MOTION_TRACKER &m) {
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &target) {
        MOTION_TRACK_DATA &t = track_of(m, k);
        if ((target.status & status::kObservedMask) == status::kPredicted) {
            expire_predicted(m, target, t);
        }
        if (observed(target.status)) {
            estimate_velocity(m, target);
        }
        if (life(target.status) == status::kNew) {
            judge_new(m, target, t);
        }
        if (life(target.status) == status::kConfirmed) {
            judge_confirmed(m, target);
        }
        mark_lost(m, target, t);
    });
}

bool abnormal_too_often(const MOTION_TRACKER &m, TRACKED_TARGET &target) {
    // The window shrinks to the points that exist, so a young target is judged on few: 2 abnormal
    // points out of 4 give 0.5, as 5 out of 10 do. Without any valid point there is no verdict and
    // no division by zero.
    int32_t k = valid_points(target);
    k = k < m.param->abnormal_analysis_time_wnd ? k : m.param->abnormal_analysis_time_wnd;
    if (k <= 0) {
        return false;
    }
    int32_t abnormal = 0;
    for (int32_t i = 0; i < k; ++i) {
        abnormal += (point_back(target, i).flags & status::kAbnormal) != 0 ? 1 : 0;
    }
    return static_cast<float>(abnormal) / static_cast<float>(k) >= m.param->abnormal_ratio;
}

void pass_feedback_and_free(MOTION_TRACKER &m) {
    TRACKED_TARGET_SET &set = targets_of(m);
    // Walks all slots instead of using for_each_target, whose stopping point hangs on the set's
    // count while slots are being freed here.
    for (int32_t k = 0; k < kTargetSlots; ++k) {
        TRACKED_TARGET &target = set.slots[k];
        if (target.in_use == 0 || life(target.status) == status::kNew) {
            continue;
        }
        if (life(target.status) != status::kConfirmed) {
            TRACKED_TARGET_SET_free(&set, k);
            continue;
        }
        MOTION_TRACK_DATA &t = track_of(m, k);
        // Region indices start at 1, so 0 means no region. The bits are added to the kind word, so
        // targets that share a region can leave both of them there.
        if (t.match_region != 0) {
            uint16_t &kind = regions_of(m).region[t.match_region].kind;
            kind = static_cast<uint16_t>(
                kind | ((target.status & status::kStatic) != 0 ? kRegionKindStatic : 0u) |
                ((target.status & status::kMoving) != 0 ? kRegionKindMoving : 0u));
        }
        // The counter moves only in frames where the lost target is seen as a region again. It
        // goes 1, 2, 3, so the third such frame clears the mark.
        if ((target.status & status::kLost) != 0 &&
            (target.status & status::kUpdateMask) == status::kFromRegion && ++t.lost_frames > 2) {
            target.status &= ~status::kLost;
            t.lost_frames = 0;
        }
        if ((target.status & (status::kAbnormal | status::kInCollision)) == status::kAbnormal &&
            abnormal_too_often(m, target)) {
            end_target(target); // freed in the next frame
        }
    }
}

void pass_stitch(MOTION_TRACKER &m) {
    if (m.param->stitch_trajectory == 0) {
        return;
    }
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &target) {
        if ((target.status & status::kLost) == 0) {
            return;
        }
        if ((target.status & status::kObservedMask) == status::kPredicted) {
            do_stitch(m, target);
        } else if (life(target.status) != 0 &&
                   (target.status & status::kUpdateMask) == status::kFromRegion) {
            // Found again, so the half-finished search is wiped and a later loss starts from an
            // empty record.
            std::memset(&track_of(m, k).stitch, 0, sizeof(STITCH_RECORD));
        }
    });
}

bool overlaps_mean_shift_target(MOTION_TRACKER &m, const DREGION_FEATURE &f) {
    bool hit = false;
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &target) {
        int32_t overlap = 0;
        // A distance of 0 is not enough by itself; the boxes must also share some area.
        if ((target.status & status::kMeanShiftMask) != 0 &&
            tracking::GetMinimumRegionDistance(f.rect, track_of(m, k).rect, &overlap) == 0 &&
            overlap != 0) {
            hit = true;
        }
    });
    return hit;
}

void create_target(MOTION_TRACKER &m, int32_t s, int32_t j) {
    TRACKED_TARGET &target = targets_of(m).slots[s];
    MOTION_TRACK_DATA &t = track_of(m, s);
    const DREGION_FEATURE &f = feature_of(m, j);
    // The new ID is stored back as the counter, so the following target continues from it.
    m.id_counter = next_target_id(m.id_counter);
    target.target_id = m.id_counter;
    target.status = status::kNew;
    target.in_use = 1;
    t.first_stamp = t.last_stamp = f.stamp;
    t.age = 1;
    t.match_region = j;
    t.match_coef = 1.0f;
    target.traject_count += 1; // opens the first point
    UpdateTargetFromRegion(target, s, regions_of(m), j, m);
    // Copied after the update has filled the point; judge_new measures the target's time span from
    // it.
    t.first_point = point_back(target, 0);
    UpdateTargetResolution(target, calibration_of(m));
    UpdateTargetPolygon8(target);
}

void pass_new_targets(MOTION_TRACKER &m) {
    BGFG_DETECTED_REGION_SET &set = regions_of(m);
    uint32_t seen = 0;
    // Has its own loop because it must be able to stop as soon as no slot is left, which
    // for_each_region does not allow.
    for (int32_t j = kFirstRegion; j <= kLastRegion && seen < set.count; ++j) {
        if (set.region[j].flags == 0) {
            continue;
        }
        ++seen;
        const DREGION_FEATURE &f = feature_of(m, j);
        if (f.matched_slot != 0 ||
            (m.param->meanshift_assistance != 0 && overlaps_mean_shift_target(m, f))) {
            continue;
        }
        // Slot 0 doubles as the failure value, which is why a matched_slot of 0 can mean that the
        // region is unmatched.
        const int32_t s = TRACKED_TARGET_SET_alloc(&targets_of(m));
        if (s == 0) {
            return; // the set is full: the remaining regions are dropped
        }
        create_target(m, s, j);
    }
}

} // namespace

// Both ends lead to the first ID: a counter of 0 gives 1, which is below the range, and 0x9DFFFFFE
// gives 0x9DFFFFFF, which is above it.
uint32_t next_target_id(uint32_t id_counter) {
    const uint32_t next = id_counter + 1;
    return next < kFirstTargetId || next > kLastTargetId ? kFirstTargetId : next;
}

void M_PostTrackingProcess(MOTION_TRACKER &m) {
    pass_life(m);
    // Freeing runs before pass_new_targets, so slots given up in this frame can be taken by new
    // regions at once.
    pass_feedback_and_free(m);
    pass_stitch(m);
    pass_new_targets(m);
    if (m.param->merge_ttarget == 1) {
        merge_similar_targets(m);
    } else if (m.param->merge_ttarget == 2) {
        merge_similar_targets2(m);
    }
}

} // namespace dtca
