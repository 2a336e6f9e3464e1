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

// Steps between observed trajectory points, accumulated for the
// steady-target judgement; each step enters once.
struct STABLE_STATS {
    uint32_t stat_stamp;
    int32_t pairs;
    int32_t size_sum, size_max, size_min, size_mean;
    int16_t size_spread;
    int32_t w_sum;
    int16_t w_max, w_min, w_mean, w_half_range;
    int32_t h_sum;
    int16_t h_max, h_min, h_mean, h_half_range;
    int32_t dx_abs_sum;
    int16_t dx_max, dx_min, dx_plus1, dx_minus1, dx_peak, dx_trough;
    int32_t net_x, mean_step_x;
    int32_t dy_abs_sum;
    int16_t dy_max, dy_min, dy_plus1, dy_minus1, dy_peak, dy_trough;
    int32_t net_y, mean_step_y;
    int16_t straight_x, straight_y;
    int16_t trend; // net displacement over path length, x 1024
    int16_t dx_pos, dx_neg, dx_zero, dy_pos, dy_neg, dy_zero;
    uint8_t trend_xpos, trend_xneg, trend_ypos, trend_yneg;
    int32_t dont_x, dont_y;
    int16_t min_dist;
    int16_t thr_x, thr_y;
    int16_t dwh_term;
    int16_t dis1_x, dis1_y;
    int16_t dis2_term;
    int32_t trend_met;
};

// The recent observed points' means, for the abnormal-trajectory tests.
struct TRAJECTORY_HISTORY {
    float dev_x, dev_y;
    float dev_vx, dev_vy;
    int32_t mean_x, mean_y;
    int32_t dev_size;
    int32_t points;
    int32_t mean_w, mean_h;
    int32_t mean_size;
    int32_t mean_dir;
    int32_t mean_dw, mean_dh; // x 256
    int32_t mean_dx, mean_dy; // x 256
    int32_t mean_speed;
    float mean_vx, mean_vy;
    int32_t mean_actual_speed;
};

constexpr int32_t kStitchLog = 100;
constexpr int32_t kNoSlot = 64;

// The search for the new target that continues a lost one.
struct STITCH_RECORD {
    float coef[kTargetSlots];
    int32_t best_log[kStitchLog]; // best slot per frame, kNoSlot for none
    uint32_t first_seen[kTargetSlots];
    int32_t log_count;
    uint32_t start_stamp;
    int32_t votes[kTargetSlots];
    int32_t active;
    int32_t decided;
    int32_t chosen;
};

// A kernel-weighted 32-bin grey histogram of a box.
struct MMS_HIST {
    uint32_t bins[tracking::kHistBins];
    uint32_t total;    // sum of the weights
    uint32_t weighted; // pixels with a nonzero weight
    uint32_t pixels;   // pixels of the box
};

// A target's mean-shift search.
struct MMS_TARGET {
    uint32_t id;
    QRECT box;
    QPOINT pos;
    MMS_HIST model;
    MMS_HIST sample;
    float score; // -1 when lost
    GRAYIMAGE *templ;
    int32_t region_size;
    int32_t foreground;
};

// Bit of ms_flags: the last mean-shift search ended on foreground.
constexpr uint32_t kMeanShiftForeground = 1;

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
    uint32_t ms_flags; // kMeanShiftForeground
    OBJHIST hist;
    TRAJECTORY_POINT lost_point;
    int32_t lost_frames;
    float velocity[2];        // pixels per second
    float actual_velocity[2]; // calibrated distance per millisecond
    int32_t moving;
    int32_t unit_distance;
    STABLE_STATS stable_stats;
    TRAJECTORY_HISTORY history;
    STITCH_RECORD stitch;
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
    MMS_TARGET ms_target;
    uint32_t ms_id;
    int32_t ms_valid;
    QRECT ms_box;
    QPOINT ms_pos;
    int32_t ms_size;
    OBJHIST ms_hist;
    float ms_score;
    int32_t ms_slot; // -1 none
    GRAYIMAGE *ms_template;
    // the box of the last matched region, where a search starts
    QRECT reg_rect;
    QPOINT reg_pos;
    int32_t reg_size;
    // region merging, for one frame
    int32_t merge_search;
    int32_t merge_pending;
    int32_t merge_parts;
    int32_t merge_accepted;
    QRECT merge_box;
    int32_t merge_sizes[4];
    int32_t merge_regions[4];
    BGFG_DETECTED_REGION merge_region;
    DREGION_FEATURE merge_feature;
    int32_t merge_count;
};

} // namespace dtca

#endif
