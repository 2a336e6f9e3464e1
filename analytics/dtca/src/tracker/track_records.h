// The motion tracker's working records: one feature record per detected
// region slot, one track record per target slot, and the collision groups.
// All are allocated once and hung on the slots' special-data pair 1.
#ifndef DTCA_TRACKER_TRACK_RECORDS_H
#define DTCA_TRACKER_TRACK_RECORDS_H

#include <cstdint>

#include "result/targets.h"
#include "tracking/tracker_maths.h"

namespace dtca {

using tracking::OBJHIST;

constexpr int32_t kGroupMembers = 8;
constexpr int32_t kGroups = 8;

struct COLLISION_GROUP;

struct DREGION_FEATURE {
    OBJHIST hist;
    QPOINT pos; // centroid, or bottom centre of the box
    QRECT rect;
    int32_t max_match_distance;
    uint32_t stamp;
    uint16_t kind;
    int32_t matched_slot;     // target slot of the match, -1 for a collision region, 0 none
    int32_t collision_region; // the region covers colliding targets
    int32_t split_region;     // one part of a splitting group
    COLLISION_GROUP *collision_group;
    int32_t merge_gap;
    int32_t merge_claims;
};

struct COLLISION_GROUP {
    int32_t count;
    BGFG_DETECTED_REGION *region; // region of the latest collision; 0 while held apart
    uint32_t ids[kGroupMembers];
    TRACKED_TARGET *slots[kGroupMembers];
    int32_t leave[kGroupMembers]; // leaves at the start of the next frame; not compacted
    int32_t region_area;
    int32_t max_size;
    int32_t min_size;
    int32_t sum_size;
    int32_t split_size;
    int32_t hold;
    int32_t hold_frames;
    int32_t match_state;
    int32_t split_regions[kGroupMembers];
    QRECT box;
};

struct COLLISION_GROUP_SET {
    int32_t count; // groups in use are the first count records
    COLLISION_GROUP groups[kGroups];
};

struct MOTION_TRACK_DATA {
    QPOINT pos;
    QPOINT pred_pos;
    float disp_x, disp_y;
    float pred_fx, pred_fy;
    float match_coef;
    int32_t match_region;
    QRECT rect;
    int32_t size;
    int32_t actual_area;
    uint32_t first_stamp;
    uint32_t last_stamp;
    int32_t age;
    TRAJECTORY_POINT first_point;
    uint32_t ms_flags;
    OBJHIST hist;
    TRAJECTORY_POINT lost_point;
    int32_t lost_frames;
    float velocity[2];        // pixels per second
    float actual_velocity[2]; // calibrated distance per millisecond
    int32_t moving;
    int32_t unit_distance;
    // collision
    int32_t occluded;
    int32_t was_occluded;
    int32_t split;
    int32_t occluded_frames;
    COLLISION_GROUP *collision_group;
    int32_t kept_size;
    int32_t kept_actual_area;
    QPOINT kept_pos;
    QRECT kept_rect;
    int32_t kept_dir;
    // mean-shift assistance: 0 off, 1 the first frame of a search, one more
    // per frame it continues
    int32_t ms_valid;
    QRECT ms_box;
    QPOINT ms_pos;
    int32_t ms_size;
    OBJHIST ms_hist;
    float ms_score;
    // the box of the last matched region, where a search starts
    QRECT reg_rect;
    QPOINT reg_pos;
    int32_t reg_size;
};

} // namespace dtca

#endif
