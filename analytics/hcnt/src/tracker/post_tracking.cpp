// The last stage of a tracked frame: the life of every head target, the
// stitch search of lost moving heads and a new target for every head
// candidate that no target took.
#include "tracker/post_tracking.h"

#include "tracker/target_id.h"
#include "tracker/update.h"

namespace hcnt {
namespace {

constexpr int32_t kEcvHistory = 16;
constexpr int32_t kRefindFrames = 2; // a lost head matched in more frames is found

bool matched_now(const HCNT_TARGET &t) { return update_kind(t.status) == kUpdateMatched; }
bool predicted_now(const HCNT_TARGET &t) { return update_kind(t.status) == kUpdatePredicted; }

bool in_border_band(const QPOINT &p, int32_t band, int32_t width, int32_t height) {
    return p.x < band || p.x >= width - band || p.y < band || p.y >= height - band;
}

uint32_t stamp_span(uint32_t a, uint32_t b) {
    const int32_t d = static_cast<int32_t>(a - b);
    return static_cast<uint32_t>(d < 0 ? -static_cast<int64_t>(d) : d);
}

// A moving head's loss is noted when it goes unmatched: where it was and
// which way it went half its used trajectory ago.
void note_loss(const HCNT_TRACKER_PARAM &p, HCNT_TARGET &t, HCNT_TRACK_DATA &d) {
    t.status |= kLost;
    d.refind_count = 0;
    if (p.PROCESS_DISAPPEAR_TARGET == 0) {
        return;
    }
    const int32_t c = t.traject_count;
    int32_t used = valid_points(t);
    used = p.USED_TRAJECT_LEN < used ? p.USED_TRAJECT_LEN : used;
    d.lost_pos = t.point(c - 2).center;
    d.lost_dir = t.point(c - 1 - (used >> 1)).direction;
}

// Expiry, velocity, confirmation, trend and loss of one target.
void judge_target(HCNT_MOTION_TRACKER &m, HCNT_TARGET &t) {
    const HCNT_TRACKER_PARAM &p = *m.param;
    const HCNT_RESULT &r = *m.result;
    HCNT_TRACK_DATA &d = track_of(t);
    if (predicted_now(t) &&
        (static_cast<int32_t>(r.stamp - d.update_stamp) > p.STABLE_OCCLUSION_TIME ||
         in_border_band(d.pred_pos, p.STABLE_BORDER_WIDTH, r.width, r.height))) {
        set_life_state(t, 0);
    }
    if (matched_now(t)) {
        measure_velocity(p, t, 0, t.traject_count);
    }
    if (life_state(t.status) == kStateNew) {
        // A new head must be found in every frame until it is confirmed.
        if (!matched_now(t)) {
            set_life_state(t, 0);
        } else if (static_cast<int64_t>(stamp_span(t.newest().time, d.birth_point.time)) >=
                       p.STABLE_MIN_TIME &&
                   d.age_frames >= p.STABLE_MIN_FRMCNT) {
            set_life_state(t, kStateConfirmed);
        }
    }
    if (life_state(t.status) == kStateConfirmed && (t.status & kMovingTrend) == 0 &&
        p.line_or_zone == 1) {
        hcnt_analyse_trend(p, t);
    }
    if ((t.status & kMovingTrend) != 0 && (t.status & kLost) == 0) {
        if (predicted_now(t)) {
            note_loss(p, t, d);
        } else if (matched_now(t)) {
            d.refind_count = 0;
            if (p.STITCH_TRAJECTORY != 0) {
                clear_stitch(d);
            }
        }
    }
}

// Frees the dead; a lost head matched in three frames is found again.
void delete_dead(HCNT_TARGET_SET &set) {
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        HCNT_TARGET &t = set.slots[i];
        if (t.in_use == 0) {
            continue;
        }
        const uint32_t state = life_state(t.status);
        if (state == kStateConfirmed && (t.status & kLost) != 0 && matched_now(t)) {
            HCNT_TRACK_DATA &d = track_of(t);
            if (++d.refind_count > kRefindFrames) {
                t.status &= ~kLost;
                d.refind_count = 0;
            }
        } else if (state != kStateNew && state != kStateConfirmed) {
            HCNT_TARGET_SET_free(&set, i);
        }
    }
}

void stitch_lost_targets(HCNT_MOTION_TRACKER &m) {
    for_each_target(m.result->targets, [&](int32_t, HCNT_TARGET &t) {
        if ((t.status & kLost) == 0) {
            return;
        }
        if (predicted_now(t)) {
            hcnt_do_stitch(m, t);
        } else if (matched_now(t)) {
            clear_stitch(track_of(t));
        }
    });
}

// A new target for every region that no target took, while slots last.
void create_targets(HCNT_MOTION_TRACKER &m) {
    HCNT_RESULT &r = *m.result;
    bool full = false;
    for_each_region(r.regions, [&](int32_t j, HCNT_REGION &region) {
        if (full || feature_of(region).matched_slot != 0) {
            return;
        }
        const int32_t slot = HCNT_TARGET_SET_alloc(&r.targets);
        if (slot == 0) {
            full = true;
            return;
        }
        HCNT_TARGET &t = r.targets.slots[slot];
        HCNT_TRACK_DATA &d = track_of(t);
        t.target_id = next_target_id(m.id_counter);
        t.in_use = 1;
        t.status = kStateNew;
        d.update_stamp = feature_of(region).stamp;
        d.age_frames = 1;
        d.match_region = j;
        d.vote_dir = region.vote_dir;
        d.head_confirmed = 0;
        t.traject_count += 1;
        UpdateTargetFromRegionH(m, t, r.regions, j);
        d.birth_point = t.newest();
    });
}

} // namespace

void measure_velocity(const HCNT_TRACKER_PARAM &param, HCNT_TARGET &t, int32_t offset,
                      int32_t history) {
    if (history > kEcvHistory && param.ECV_SWITCH != 0) {
        ECV_CalculateObjVelocityAndDirection1(param, t, track_of(t).velocity, offset);
    } else {
        CalculateObjVelocityAndDirection(param, t, track_of(t).velocity, offset);
    }
}

void HCNT_PostTrackingProcess(HCNT_MOTION_TRACKER &m) {
    for_each_target(m.result->targets, [&](int32_t, HCNT_TARGET &t) { judge_target(m, t); });
    delete_dead(m.result->targets);
    if (m.param->STITCH_TRAJECTORY != 0) {
        stitch_lost_targets(m);
    }
    create_targets(m);
}

} // namespace hcnt
