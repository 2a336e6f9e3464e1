// The one large record of a head-counting instance: frame pacing, the head
// regions of the current frame, the detector's image pointers, the tracked
// heads with their trajectory rings, the event-ID manager and the engine's
// own result list.
#ifndef HCNT_RESULT_RESULT_H
#define HCNT_RESULT_RESULT_H

#include <cstdint>

#include "qcvcore.h"
#include "tracking/target_status.h"
#include "va_records.h"

namespace hcnt {

constexpr int32_t kRegionSlots = 64; // indices 1..62 are handed out
constexpr int32_t kLastRegion = 62;
constexpr int32_t kNoFreeRegion = 63;
constexpr int32_t kTargetSlots = 64; // slot 0 is never handed out
constexpr int32_t kMaxRules = 32;
constexpr int32_t kTrajectoryRing = 256;
constexpr uint32_t kFirstEventId = 0x90000000u;
constexpr uint32_t kLastEventId = 0x9EFFFFFFu;

// Region states (bits 0-1 of a region's flags).
enum RegionState : uint16_t { kRegionOpen = 1, kRegionClosed = 2, kRegionHead = 3 };
constexpr uint16_t kRegionStateMask = 3;

// Head classes of a region.
enum HeadClass : uint8_t {
    kHeadShapeFailed = 0,
    kHeadShapePassed = 1,
    kHeadVerified = 2,
    kHeadByClassifier = 3,
};

// Target status bits, under the head tracker's names for the shared ones.
constexpr uint32_t kStateMask = tracking::status::kLifeMask;
constexpr uint32_t kStateNew = tracking::status::kNew;
constexpr uint32_t kStateConfirmed = tracking::status::kConfirmed;
constexpr uint32_t kUpdateMask = tracking::status::kObservedMask;
constexpr uint32_t kUpdateMatched = tracking::status::kFromRegion;
constexpr uint32_t kUpdatePredicted = tracking::status::kPredicted;
constexpr uint32_t kMovingTrend = tracking::status::kSteady;

// Trajectory point flags.
constexpr uint16_t kPointKept = tracking::point_flag::kKept;

// Rule bits of a target's rule flags.
constexpr uint32_t kRulePerimeter = 1;
constexpr uint32_t kRuleCountingLine = 4;

// Three buffers that modules hang on a region or a target. Clearing the
// owner zeroes their contents and keeps them attached.
struct SMDL_SPECIAL_DATA {
    struct {
        void *buffer;
        uint32_t size;
    } pair[3];
};
void SMDL_SPECIAL_DATA_clear(SMDL_SPECIAL_DATA *d);

struct HCNT_REGION {
    uint16_t flags;   // nonzero while in use; bits 0-1 the state
    uint8_t label;    // the region's index, its pixels' value in the head mask
    uint8_t vote_dir; // 1 when the opposite-direction votes won at the peak
    QRECT rect;
    uint32_t size;
    QPOINT peak;
    uint16_t peak_votes;
    uint8_t head_class;
    uint8_t peak_count;
    uint32_t pixel_count;
    uint32_t strong_count;
    QPOINT center;
    uint16_t radius;
    uint16_t peak_radius;
    uint32_t radius_votes;
    uint32_t coverage;        // of the 120 directions around the centre
    uint8_t sector_counts[4]; // below right, below left, above left, above right
    float score;
    SMDL_SPECIAL_DATA special_data;

    uint16_t state() const { return flags & kRegionStateMask; }
    void set_state(uint16_t s) { flags = static_cast<uint16_t>((flags & ~kRegionStateMask) | s); }
};

struct HCNT_REGION_SET {
    int32_t count;
    int32_t next_free; // lowest free index 1..62, or 63 when none
    HCNT_REGION regions[kRegionSlots];
};

struct HCNT_TRAJ_POINT {
    uint16_t flags;
    uint32_t time;
    uint32_t alarm_flags;
    QPOINT center;
    QRECT rect;
    int32_t size;
    int32_t speed;
    int32_t accel;
    int16_t direction;
    uint8_t region_byte;
};

struct HCNT_TARGET {
    int32_t in_use;
    uint32_t target_id;
    uint32_t status;
    int32_t class_type;
    uint32_t alarm_flags;
    uint32_t alarm_level;
    uint32_t rule_flags[kMaxRules];
    HCNT_REGION_SET *region_set;
    int32_t region_index;
    HCNT_TRAJ_POINT trajectory[kTrajectoryRing];
    int32_t traject_count;
    SMDL_SPECIAL_DATA special_data;

    HCNT_TRAJ_POINT &point(int32_t k) { return trajectory[k & (kTrajectoryRing - 1)]; }
    HCNT_TRAJ_POINT &newest() { return point(traject_count - 1); }
    const HCNT_TRAJ_POINT &newest() const {
        return trajectory[(traject_count - 1) & (kTrajectoryRing - 1)];
    }
};

struct HCNT_TARGET_SET {
    int32_t count;
    HCNT_TARGET slots[kTargetSlots];
};

// The detector's images as the stages see them (owned by the detector).
struct HCNT_IMAGES {
    GRAYIMAGE *gray_image;
    GRAYIMAGE *edge_image;
    GRAYIMAGE2 *gradient_image; // gx, gy as signed bytes per pixel
    GRAYIMAGE *magnitude_image;
    GRAYIMAGE *spare_image; // read by no stage
    GRAYIMAGE *vote_mask;
    GRAYIMAGE *head_mask;
    GRAYIMAGE *motion_mask;
    GRAYIMAGE *work_image;
};

struct HCNT_RESULT {
    int32_t width;
    int32_t height;
    int32_t started;
    uint32_t stamp;
    uint32_t prev_stamp;
    uint32_t first_stamp[2];
    int32_t not_processed;
    HCNT_REGION_SET regions;
    HCNT_IMAGES images;
    HCNT_TARGET_SET targets;
    VAEVTMGR event_ids;
    VARESULT result;
};

void HCNT_RESULT_init(HCNT_RESULT *r, int32_t width, int32_t height);
void HCNT_RESULT_term(HCNT_RESULT *r);
void HCNT_RESULT_clear(HCNT_RESULT *r);

int32_t HCNT_REGION_SET_alloc(HCNT_REGION_SET *set);
void HCNT_REGION_SET_free(HCNT_REGION_SET *set, int32_t index);
bool HCNT_REGION_SET_is_empty(const HCNT_REGION_SET *set);
void HCNT_REGION_SET_clear(HCNT_REGION_SET *set);
void HCNT_REGION_clear(HCNT_REGION *region);

int32_t HCNT_TARGET_SET_alloc(HCNT_TARGET_SET *set);
void HCNT_TARGET_SET_free(HCNT_TARGET_SET *set, int32_t index);
void HCNT_TARGET_SET_clear(HCNT_TARGET_SET *set);
void HCNT_TARGET_clear(HCNT_TARGET *target);

} // namespace hcnt

#endif
