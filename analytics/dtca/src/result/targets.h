// The tracked-target set: 64 slots (slot 0 never handed out), each target
// with a ring of its last 256 trajectory points.
#ifndef DTCA_RESULT_TARGETS_H
#define DTCA_RESULT_TARGETS_H

#include <cstdint>

#include "bgfg.h"
#include "qcvcore.h"
#include "tracking/target_status.h"

namespace dtca {

constexpr int32_t kTargetSlots = 64;
constexpr int32_t kTrajectoryRing = 256; // point k is stored at index k & 255
constexpr int32_t kRules = 32;

// Status word of a target: the bits both trackers share, and its own.
namespace status {
using tracking::status::kConfirmed;
using tracking::status::kFromRegion;
using tracking::status::kKeptOnLifeChange;
using tracking::status::kKeptOnStitch;
using tracking::status::kLifeMask;
using tracking::status::kLost;
using tracking::status::kNew;
using tracking::status::kObservedMask;
using tracking::status::kOutputMask;
using tracking::status::kOutputSteady;
using tracking::status::kPredicted;
using tracking::status::kSteady;
using tracking::status::kWord;
constexpr uint32_t kUpdateMask = 0x00F0; // the update kind, bits 4-7
// Bits 6-7 of the update kind: kMeanShift is set by a mean-shift update,
// which also counts as seen in a region.
constexpr uint32_t kMeanShiftMask = 0x00C0;
constexpr uint32_t kMeanShift = 0x0040;
constexpr uint32_t kFromMeanShift = kFromRegion | kMeanShift;
constexpr uint32_t kClassFixed = 0x0200;
constexpr uint32_t kStatic = 0x0400;
constexpr uint32_t kMoving = 0x0800;
constexpr uint32_t kInCollision = 0x1000;
constexpr uint32_t kAbnormal = 0x4000;
// Life, update kind and steadiness: how the target is being followed.
constexpr uint32_t kTrackMask = kLifeMask | kUpdateMask | kSteady;
// What an update keeps: a plain one clears the collision bit, one in a
// collision sets it afresh.
constexpr uint32_t kKeptOnUpdate = kWord & ~(kUpdateMask | kInCollision);
constexpr uint32_t kKeptOnCollisionUpdate = kWord & ~kUpdateMask;
} // namespace status

// Flags of a trajectory point beside its update kind.
namespace point_flag {
using tracking::point_flag::kKept;
constexpr uint16_t kCollisionMark = 0x1000; // updated in a collision
} // namespace point_flag

namespace target_class = tracking::target_class;

struct TRAJECTORY_POINT {
    uint16_t flags; // update kind (status bits 4-7) and point_flag bits
    uint8_t region_byte;
    uint32_t time; // frame stamp
    int32_t class_type;
    uint32_t alarm_flags;
    QPOINT center;
    QRECT rect;
    int32_t size;
    int32_t actual_area;
    int32_t speed;        // pixels per second x 1000
    int32_t actual_speed; // calibrated units per second x 1000
    int32_t accel;
    int32_t actual_accel;
    int16_t direction; // whole degrees, 0 along +x, 90 along +y
    uint16_t region_kind;
    int16_t point_ellipse[3]; // major axis, minor axis, orientation
    uint8_t resolution[4];
};

struct TRACKED_TARGET {
    int32_t in_use;
    uint32_t target_id;
    uint32_t status;
    int32_t class_type; // a tracking::target_class
    uint32_t alarm_flags;
    uint32_t alarm_level;
    uint32_t rule_flags[kRules];
    BGFG_DETECTED_REGION_SET *region_set;
    int32_t region_index;
    uint32_t static_since; // stamp at which a confirmed target was first slow
    int32_t ellipse_angle;
    int32_t ellipse_major;
    int32_t ellipse_minor;
    TRAJECTORY_POINT trajectory[kTrajectoryRing];
    int32_t traject_count;             // points ever written
    SMODULE_SPECIAL_DATA special_data; // 1 tracker, 2 classifier, 3 analysts
};

struct TRACKED_TARGET_SET {
    int32_t count;
    TRACKED_TARGET slots[kTargetSlots];
    SMODULE_SPECIAL_DATA special_data; // 1: the collision groups
};

// The point k back from the newest (0 = the newest).
inline TRAJECTORY_POINT &point_back(TRACKED_TARGET &t, int32_t k) {
    return t.trajectory[static_cast<uint32_t>(t.traject_count - 1 - k) & (kTrajectoryRing - 1)];
}
inline int32_t valid_points(const TRACKED_TARGET &t) {
    return t.traject_count < kTrajectoryRing ? t.traject_count : kTrajectoryRing;
}
inline bool observed(uint32_t s) { return (s & status::kObservedMask) == status::kFromRegion; }
inline uint32_t life(uint32_t s) { return s & status::kLifeMask; }
inline bool mean_shift_update(uint32_t s) {
    return (s & status::kMeanShiftMask) == status::kMeanShift;
}

// Zeroes the buffers of the four pairs; pointers and sizes stay.
void clear_special_data(SMODULE_SPECIAL_DATA *data);

// Takes the lowest free slot 1..63; 0 when all are taken.
int32_t TRACKED_TARGET_SET_alloc(TRACKED_TARGET_SET *set);
void TRACKED_TARGET_SET_free(TRACKED_TARGET_SET *set, int32_t index);
void TRACKED_TARGET_SET_clear(TRACKED_TARGET_SET *set);
// Zeroes every field but the special data, whose buffers are zeroed.
void TRACKED_TARGET_clear(TRACKED_TARGET *target);

// Where the target's region touches the point's rectangle: the outermost
// labelled pixels of its top and bottom rows and its left and right
// columns (8 points). 0 with the rectangle's corners when the target has no
// region set, else 1.
int32_t compute_target_polygon(const TRACKED_TARGET &target, const TRAJECTORY_POINT &point,
                               const GRAYIMAGE *labels, QPOINT out[8]);

} // namespace dtca

#endif
