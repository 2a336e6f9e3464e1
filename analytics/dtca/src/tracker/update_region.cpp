// Updates of a target from its matched region.
#include "tracker/meanshift.h"
#include "tracker/update.h"

namespace dtca {
namespace {

using namespace tracking;

void set_kind(TRAJECTORY_POINT &p, uint16_t kind) {
    p.flags = static_cast<uint16_t>((p.flags & ~status::kUpdateMask) | kind);
}

// Takes the region's measurements over unsmoothed. Position and stamp are not included; both
// callers set them beforehand.
void copy_from_region(MOTION_TRACK_DATA &t, const BGFG_DETECTED_REGION &region,
                      const DREGION_FEATURE &f) {
    t.size = region.pixels;
    t.actual_area = region.area;
    t.rect = f.rect;
    t.hist = f.hist;
}

// The newest point from the running record, and the target's bookkeeping.
void write_point(TRACKED_TARGET &target, MOTION_TRACK_DATA &t, BGFG_DETECTED_REGION_SET &set,
                 int32_t j, const DREGION_FEATURE &f) {
    const BGFG_DETECTED_REGION &region = set.region[j];
    TRAJECTORY_POINT &p = point_back(target, 0);
    set_kind(p, status::kFromRegion);
    p.time = f.stamp;
    p.region_kind = region.kind;
    p.size = t.size;
    p.actual_area = t.actual_area;
    p.rect = t.rect;
    p.center = t.pos;
    p.region_byte = region.head;
    target.region_index = j;
    // The mask drops the collision bit, so a group member that has a region of its own again
    // becomes eligible for smooth_trajectory.
    target.status = (target.status & status::kKeptOnUpdate) | status::kFromRegion;
    // Refreshes the pre-collision values on each plain region update; occluded_region_update and
    // kept_box_update fall back on them once the target is hidden.
    t.kept_size = p.size;
    t.kept_actual_area = p.actual_area;
    target.region_set = &set;
}

} // namespace

void UpdateTargetFromRegion(TRACKED_TARGET &target, int32_t slot, BGFG_DETECTED_REGION_SET &set,
                            int32_t j, MOTION_TRACKER &m) {
    const TRACKER_PARAM &p = *m.param;
    MOTION_TRACK_DATA &t = track_of(m, slot);
    const DREGION_FEATURE &f = feature_of(m, j);
    const BGFG_DETECTED_REGION &region = set.region[j];
    t.last_stamp = f.stamp;
    // The position is taken directly from the region, even when size, area, box and histogram are
    // blended below.
    t.pos = f.pos;
    // Looks at the previous point, since the newest one gets its kind only in write_point. After a
    // predicted frame the record is stale, so the region is copied instead of blended in.
    const uint16_t previous_kind = point_back(target, 1).flags & status::kUpdateMask;
    if (previous_kind == status::kFromRegion && (target.status & status::kSteady) != 0) {
        // A steady target observed last frame too: smooth toward the region.
        int32_t size = region.pixels;
        int32_t area = region.area;
        updateInt32_t(&t.size, &size, p.area_update_rate, 1);
        updateInt32_t(&t.actual_area, &area, p.area_update_rate, 1);
        updateRect(&t.rect, f.rect, p.size_update_rate, m.result->width, m.result->height);
        OBJHIST_update(f.hist, p.hist_update_rate, &t.hist);
    } else {
        copy_from_region(t, region, f);
    }
    write_point(target, t, set, j, f);
    UpdateTargetMSInfo(target, slot, set, j, m);
}

// Never blends, even for a steady target, as the record may still describe the shared region of
// the collision.
void collision_plain_update(MOTION_TRACKER &m, TRACKED_TARGET &target, MOTION_TRACK_DATA &t,
                            int32_t j) {
    BGFG_DETECTED_REGION_SET &set = regions_of(m);
    const DREGION_FEATURE &f = feature_of(m, j);
    t.last_stamp = f.stamp;
    t.pos = f.pos;
    copy_from_region(t, set.region[j], f);
    write_point(target, t, set, j, f);
    // The slot number comes from the address, so target must be an element of the tracker's slot
    // array.
    UpdateTargetMSInfo(target, static_cast<int32_t>(&target - targets_of(m).slots), set, j, m);
}

} // namespace dtca
