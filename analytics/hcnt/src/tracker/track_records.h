// The head tracker's working records: one per region slot (rebuilt every
// frame), one per target slot (lives with the target), and the motion
// tracker that holds both pools and the match matrix. The records hang on
// pair 1 of the regions' and targets' special data; every stage reaches
// them only through that pair.
#ifndef HCNT_TRACKER_TRACK_RECORDS_H
#define HCNT_TRACKER_TRACK_RECORDS_H

#include <cstdint>

#include "result/result.h"
#include "tracker/tracker_params.h"
#include "tracker/velocity.h"
#include "tracking/tracker_maths.h"

namespace hcnt {

using tracking::OBJHIST;

constexpr int32_t kTrackerPair = 1;                 // special-data pair of the tracker's records
constexpr int32_t kStitchWindow = 99;               // frames a stitch search may last
constexpr int32_t kNoStitchSlot = 64;               // "no candidate" in the stitch history
constexpr uint32_t kLost = tracking::status::kLost; // a moving head went unmatched
// Trajectory point flags: the update kind.
constexpr uint16_t kPointMatched = tracking::status::kFromRegion;
constexpr uint16_t kPointPredicted = tracking::status::kPredicted;

struct HCNT_REGION_FEATURE {
    OBJHIST hist; // grey histogram of the region's own pixels
    QPOINT pos;   // centroid of the labelled pixels, at least (1, 1)
    QRECT rect;
    int32_t max_match_distance; // pixels
    uint32_t stamp;
    int32_t matched_slot; // target slot matched in this frame; 0 none
    int32_t unused;
};
static_assert(sizeof(HCNT_REGION_FEATURE) == 156, "region feature layout");

struct HCNT_TRACK_DATA {
    QPOINT pos;      // after the last update
    QPOINT pred_pos; // predicted for this frame, rounded
    float disp_x;    // predicted displacement since the previous frame, pixels
    float disp_y;
    float pred_fx; // predicted position, unrounded
    float pred_fy;
    int32_t match_region; // region matched in this frame; 0 none
    QRECT rect;
    int32_t size;          // pixels
    uint32_t update_stamp; // stamp of the last update from a region
    int32_t age_frames;    // 1 at creation, one more every tracked frame
    HCNT_TRAJ_POINT birth_point;
    uint8_t vote_dir; // of the region that created the target
    uint8_t head_confirmed;
    OBJHIST hist;
    QPOINT lost_pos; // kept when a moving head was lost
    int16_t lost_dir;
    int32_t refind_count; // matched frames since a lost head was found again
    TrackVelocity velocity;
    // Size sums of the moving-trend test, over the matched points so far.
    uint32_t trend_stamp;
    int32_t trend_count;
    int32_t trend_sum_w;
    int32_t trend_sum_h;
    // Stitch search of a lost head.
    float stitch_coef[kTargetSlots];
    int32_t stitch_history[kStitchWindow + 1]; // best candidate per frame, oldest first
    int32_t stitch_len;
    int32_t stitch_active;
    int32_t stitch_decided;
    int32_t stitch_winner;
};
static_assert(sizeof(HCNT_TRACK_DATA) == 932, "track data layout");

struct HCNT_MOTION_TRACKER {
    MM_MANAGER *mgr;
    HCNT_RESULT *result;
    const HCNT_TRACKER_PARAM *param;
    float match_coef[kTargetSlots][kRegionSlots]; // [target slot][region index]
    uint32_t id_counter;                          // the last ID handed out
    HCNT_TRACK_DATA *track_pool;                  // one per target slot
    HCNT_REGION_FEATURE *feature_pool;            // one per region slot
};

inline HCNT_TRACK_DATA &track_of(HCNT_TARGET &t) {
    return *static_cast<HCNT_TRACK_DATA *>(t.special_data.pair[kTrackerPair].buffer);
}
inline HCNT_REGION_FEATURE &feature_of(HCNT_REGION &r) {
    return *static_cast<HCNT_REGION_FEATURE *>(r.special_data.pair[kTrackerPair].buffer);
}

inline uint32_t update_kind(uint32_t status) { return status & kUpdateMask; }
inline uint32_t life_state(uint32_t status) { return status & kStateMask; }
// A change of life state keeps bits 4-15 and clears the upper half.
inline void set_life_state(HCNT_TARGET &t, uint32_t state) {
    t.status = (t.status & tracking::status::kKeptOnLifeChange) | state;
}
inline int32_t valid_points(const HCNT_TARGET &t) {
    return t.traject_count < kTrajectoryRing ? t.traject_count : kTrajectoryRing;
}

// Visits the in-use targets in slot order until as many as the set counts
// (read before every visit, so a freed target shortens the walk) are seen.
template <class Visit>
void for_each_target(HCNT_TARGET_SET &set, Visit visit) {
    int32_t seen = 0;
    for (int32_t i = 0; i < kTargetSlots && seen < set.count; ++i) {
        if (set.slots[i].in_use != 0) {
            ++seen;
            visit(i, set.slots[i]);
        }
    }
}

// Visits the regions in use, indices 1..62, until the set's count is seen.
template <class Visit>
void for_each_region(HCNT_REGION_SET &set, Visit visit) {
    int32_t seen = 0;
    for (int32_t r = 1; r <= kLastRegion && seen < set.count; ++r) {
        if (set.regions[r].flags != 0) {
            ++seen;
            visit(r, set.regions[r]);
        }
    }
}

// 1 when the step from -> to lies within 45 degrees of dir, or is no longer
// than an eighth of the region's match distance (at least 3 pixels); else 0.
int32_t HCNT_CalculateDirectionDistanceCoefficient(const QPOINT &from, const QPOINT &to,
                                                   const HCNT_REGION_FEATURE &f, int32_t dir);

// The frame's stages, in their order.
void HCNT_FeatureExtraction(HCNT_MOTION_TRACKER &m);
void HCNT_PredictOldObject(HCNT_MOTION_TRACKER &m);
void HCNT_CalculateMatchCoefficient(HCNT_MOTION_TRACKER &m);
void HCNT_MatchRegionToObject(HCNT_MOTION_TRACKER &m);
void HCNT_UpdatTargetInfo(HCNT_MOTION_TRACKER &m);
void HCNT_PostTrackingProcess(HCNT_MOTION_TRACKER &m);

} // namespace hcnt

#endif
