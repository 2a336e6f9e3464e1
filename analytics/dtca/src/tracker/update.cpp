/*
 * Writes the frame's outcome for each tracked target into its newest trajectory point and its
 * running record. M_UpdatTargetInfo drives the stage: occlusion counts first, then for each target
 * one update path chosen by update_one, the resolution bytes, the repair of points recorded during
 * a collision, and smoothing; clamping into the image comes last. The update paths expect this
 * frame's point to be in the ring already: point_back(target, 0) is filled in, and
 * point_back(target, 1) supplies what carries over. A match index of 0 stands for no region
 * throughout.
 */
#include "tracker/update.h"

#include "engine/float_int.h"
#include "engine/scene.h"
#include "tracker/meanshift.h"
#include "tracker/position_correct.h"
#include "tracker/velocity.h"

namespace dtca {
namespace {

using namespace tracking;

// Writes a point's update kind; its other flag bits stay.
void set_kind(TRAJECTORY_POINT &p, uint16_t kind) {
    p.flags = static_cast<uint16_t>((p.flags & ~status::kUpdateMask) | kind);
}
// Plain updates clear the collision bit of the status, collision updates
// keep the other bits and set it.
uint32_t plain_status(uint32_t s, uint32_t kind) { return (s & status::kKeptOnUpdate) | kind; }
uint32_t collision_status(uint32_t s, uint32_t kind) {
    return (s & status::kKeptOnCollisionUpdate) | kind | status::kInCollision;
}

// Opposite edges move by the same offset, so the size is unchanged. The result may lie outside the
// image until clamp_trajectories runs at the end of the stage.
QRECT moved(const QRECT &r, int32_t dx, int32_t dy) {
    return QRECT{static_cast<int16_t>(r.left + dx), static_cast<int16_t>(r.top + dy),
                 static_cast<int16_t>(r.right + dx), static_cast<int16_t>(r.bottom + dy)};
}

void predicted_update(MOTION_TRACKER &m, TRACKED_TARGET &target, MOTION_TRACK_DATA &t) {
    TRAJECTORY_POINT &p = point_back(target, 0);
    const TRAJECTORY_POINT &q = point_back(target, 1);
    t.pos = t.pred_pos;
    p.direction = q.direction;
    set_kind(p, status::kPredicted);
    p.center = t.pos;
    // Needs p.center set first. With the previous centre at (100, 50) and a prediction of (104,
    // 49), the previous box shifts by (4, -1).
    p.rect = moved(q.rect, p.center.x - q.center.x, p.center.y - q.center.y);
    t.rect = p.rect;
    p.actual_area = q.actual_area;
    p.size = q.size;
    p.actual_speed = q.actual_speed;
    p.time = m.result->detector_words.stamp;
    target.status = plain_status(target.status, status::kPredicted);
    p.region_kind = 0;
    target.region_index = 0;
    target.region_set = nullptr;
}

// A region that covers the target together with other members.
void occluded_region_update(MOTION_TRACKER &m, TRACKED_TARGET &target, MOTION_TRACK_DATA &t,
                            int32_t j) {
    const DREGION_FEATURE &f = feature_of(m, j);
    const BGFG_DETECTED_REGION &region = regions_of(m).region[j];
    TRAJECTORY_POINT &p = point_back(target, 0);
    const TRAJECTORY_POINT &q = point_back(target, 1);
    // The region's own size and area include the other members, so the values kept from before the
    // collision are used; position and box still follow the whole region.
    t.size = t.kept_size;
    t.actual_area = t.kept_actual_area;
    t.last_stamp = f.stamp;
    t.pos = f.pos;
    t.rect = f.rect;
    p.time = f.stamp;
    p.size = t.kept_size;
    p.actual_area = t.kept_actual_area;
    set_kind(p, status::kFromRegion | point_flag::kCollisionMark);
    p.region_kind = region.kind;
    if (m.param->refined_tgt_display == 0) {
        p.center = t.pos;
        p.rect = t.rect;
    } else {
        // The pre-collision box at the predicted position, pushed into the
        // region's box (the right and bottom edges win).
        const int32_t w = rect_width(q.rect);
        const int32_t h = rect_height(q.rect);
        // Boxes are inclusive, hence the -1 terms. For a region spanning 100..130 and x0 = 95, a
        // width of 20 gives dx = 5 and the box 100..119. A width of 40 gives dx = 5 - 9 = -4 and
        // the box 91..130, which sticks out on the left because it cannot fit.
        int32_t x0 = t.pred_pos.x + (q.rect.left - q.center.x);
        int32_t y0 = t.pred_pos.y + (q.rect.top - q.center.y);
        int32_t dx = x0 < f.rect.left ? f.rect.left - x0 : 0;
        dx -= (x0 + dx + w - 1 > f.rect.right) ? (x0 + dx + w - 1 - f.rect.right) : 0;
        int32_t dy = y0 < f.rect.top ? f.rect.top - y0 : 0;
        dy -= (y0 + dy + h - 1 > f.rect.bottom) ? (y0 + dy + h - 1 - f.rect.bottom) : 0;
        x0 += dx;
        y0 += dy;
        p.center = QPOINT{static_cast<int16_t>(t.pred_pos.x + dx),
                          static_cast<int16_t>(t.pred_pos.y + dy)};
        p.rect = QRECT{static_cast<int16_t>(x0), static_cast<int16_t>(y0),
                       static_cast<int16_t>(x0 + w - 1), static_cast<int16_t>(y0 + h - 1)};
    }
    p.region_byte = region.head;
    target.status = collision_status(target.status, status::kFromRegion) & ~status::kAbnormal;
    target.region_index = j;
    target.region_set = &regions_of(m);
    // Applies to the running record alone. The point took its copy earlier and is brought into the
    // image with the rest of the ring.
    RectPointImgPositionCorrect(&t.rect, &t.pos, m.result->width, m.result->height, 0);
}

// Freezes the target where the previous point was while its group is on hold; the running position
// and box are not touched.
void held_update(MOTION_TRACKER &m, TRACKED_TARGET &target, MOTION_TRACK_DATA &t) {
    TRAJECTORY_POINT &p = point_back(target, 0);
    const TRAJECTORY_POINT &q = point_back(target, 1);
    const uint32_t stamp = m.result->detector_words.stamp;
    t.last_stamp = stamp;
    set_kind(p, status::kPredicted | point_flag::kCollisionMark);
    p.time = stamp;
    p.size = q.size;
    p.actual_area = q.actual_area;
    p.center = q.center;
    p.rect = q.rect;
    p.region_kind = 0;
    target.status = collision_status(target.status, status::kPredicted);
    target.region_index = 0;
    target.region_set = nullptr;
}

// Carried on by prediction with the box kept from before the collision.
void kept_box_update(MOTION_TRACKER &m, TRACKED_TARGET &target, MOTION_TRACK_DATA &t) {
    TRAJECTORY_POINT &p = point_back(target, 0);
    const TRAJECTORY_POINT &q = point_back(target, 1);
    t.last_stamp = m.result->detector_words.stamp;
    t.pos = t.pred_pos;
    p.direction = q.direction;
    set_kind(p, status::kPredicted);
    p.center = t.pos;
    // Starts from the kept box, not the previous point's: that one may be the box of the whole
    // group, as occluded_region_update stores it when refined_tgt_display is 0.
    p.rect = moved(t.kept_rect, p.center.x - t.kept_pos.x, p.center.y - t.kept_pos.y);
    t.rect = p.rect;
    p.size = t.kept_size;
    p.actual_area = t.kept_actual_area;
    p.time = m.result->detector_words.stamp;
    p.actual_speed = q.actual_speed;
    target.status = plain_status(target.status, status::kPredicted);
    p.region_kind = 0;
    target.region_set = nullptr;
    target.region_index = 0;
}

// Returns true when the update came from a region or the mean-shift result.
bool update_one(MOTION_TRACKER &m, int32_t k, TRACKED_TARGET &target) {
    // The order of the tests is the priority. Group members are settled first when collision_split
    // is on, and never reach the mean-shift test; after that a valid mean-shift result wins over a
    // matched region, and prediction is the last resort.
    MOTION_TRACK_DATA &t = track_of(m, k);
    const int32_t j = t.match_region;
    if (t.collision_group != nullptr && m.param->collision_split != 0) {
        // A region the member does not share with others: it can be used like an ordinary match.
        if (j != 0 && t.occluded == 0) {
            collision_plain_update(m, target, t, j);
            return true;
        }
        if (j != 0) {
            occluded_region_update(m, target, t, j);
            return true;
        }
        if (m.param->stable_collision != 0 && t.collision_group->hold != 0) {
            held_update(m, target, t);
        } else {
            kept_box_update(m, target, t);
        }
        return false;
    }
    if (t.ms_valid != 0) {
        UpdateTargetFromMS(target, k, regions_of(m), j, m);
        return true;
    }
    if (j != 0) {
        UpdateTargetFromRegion(target, k, regions_of(m), j, m);
        return true;
    }
    predicted_update(m, target, t);
    return false;
}

// Gives the n points before the newest one the pre-collision box size again. Each centre is first
// limited so that a box of that size fits inside the box recorded for the point, which therefore
// has to be read before it is overwritten.
void rebox_collision_points(TRACKED_TARGET &target, const MOTION_TRACK_DATA &t, int32_t n) {
    const int32_t w = rect_width(t.kept_rect);
    const int32_t h = rect_height(t.kept_rect);
    for (int32_t k = 2; k <= n + 1 && k <= 256; ++k) {
        TRAJECTORY_POINT &p = point_back(target, k - 1);
        // With a recorded span of 100..160 and w = 20 the centre may lie in 110..150, so 155
        // becomes 150. A span of 100..110 is too narrow, the limits cross (110 and 100), and the
        // centre goes to the middle, 105.
        int32_t lo_x = p.rect.left + (w >> 1), hi_x = p.rect.right - (w >> 1);
        if (hi_x < lo_x) {
            lo_x = hi_x = (p.rect.left + p.rect.right) >> 1;
        }
        int32_t lo_y = p.rect.top + (h >> 1), hi_y = p.rect.bottom - (h >> 1);
        if (hi_y < lo_y) {
            lo_y = hi_y = (p.rect.top + p.rect.bottom) >> 1;
        }
        p.center.x = static_cast<int16_t>(
            p.center.x < lo_x ? lo_x : (p.center.x > hi_x ? hi_x : p.center.x));
        p.center.y = static_cast<int16_t>(
            p.center.y < lo_y ? lo_y : (p.center.y > hi_y ? hi_y : p.center.y));
        const int32_t x0 = p.center.x + (t.kept_rect.left - t.kept_pos.x);
        const int32_t y0 = p.center.y + (t.kept_rect.top - t.kept_pos.y);
        p.rect = QRECT{static_cast<int16_t>(x0), static_cast<int16_t>(y0),
                       static_cast<int16_t>(x0 + w - 1), static_cast<int16_t>(y0 + h - 1)};
    }
}

// Runs on the frame in which a group member has split off and has a region again. Mode 1 moves the
// recorded centres, mode 2 also rebuilds their boxes, and other values switch the repair off. The
// order matters: reboxing limits the new centres, and the velocities are derived from the final
// ones.
void correct_after_split(MOTION_TRACKER &m, TRACKED_TARGET &target, MOTION_TRACK_DATA &t) {
    const int32_t mode = m.param->correct_collision_trajectory;
    if (t.match_region == 0 || t.split == 0 || m.param->collision_split == 0 ||
        (mode != 1 && mode != 2)) {
        return;
    }
    const int32_t n = t.occluded_frames;
    correct_collision_trajectory(target, t, feature_of(m, t.match_region));
    if (mode == 2 && n > 0) {
        rebox_collision_points(target, t, n);
    }
    correct_collision_velocity(m, target);
}

} // namespace

void UpdateTargetResolution(TRACKED_TARGET &target, const CLBRVANA_PARAM *calibration) {
    TRAJECTORY_POINT &p = point_back(target, 0);
    // Without a resolution map the point's bytes stay as they are.
    if (calibration == nullptr || calibration->res_map.data == nullptr) {
        return;
    }
    const GRAYIMAGE &map = calibration->res_map;
    auto sample = [&](int32_t x, int32_t y) {
        x = x < 0 ? 0 : (x >= map.width ? map.width - 1 : x);
        y = y < 0 ? 0 : (y >= map.height ? map.height - 1 : y);
        // The map stores byte pairs along a row; clearing the low bit lands on the first byte of a
        // pair, so x = 7 reads columns 6 and 7.
        return map.data + static_cast<ptrdiff_t>(y) * map.width + (x & ~1);
    };
    const uint8_t *a = sample((p.rect.left + p.rect.right) >> 1, p.rect.bottom);
    const uint8_t *b = sample(p.center.x, p.center.y);
    const int32_t w = calibration->dim_w;
    const int32_t h = calibration->dim_h;
    if (w == map.width && h == map.height) {
        p.resolution[0] = a[0];
        p.resolution[1] = a[1];
        p.resolution[2] = b[0];
        p.resolution[3] = b[1];
        return;
    }
    // A byte saturates at 255 rather than wrapping.
    auto byte = [](int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    // Multiplying before dividing keeps the precision of the integer ratio. With w twice the map
    // width, 100 becomes 200, and 150 becomes 300 and is stored as 255.
    p.resolution[0] = byte(w * a[0] / map.width);
    p.resolution[1] = byte(a[1] * h / map.height);
    p.resolution[2] = byte(w * b[0] / map.width);
    p.resolution[3] = byte(b[1] * h / map.height);
}

void correct_collision_trajectory(TRACKED_TARGET &target, MOTION_TRACK_DATA &t,
                                  const DREGION_FEATURE &matched) {
    const int32_t n = t.occluded_frames;
    if (n < 1) {
        return;
    }
    const QPOINT p = matched.pos;
    // The way from the kept position to the region is cut into n + 1 steps. With kept x = 100,
    // matched x = 140 and n = 3 the step is 10, and the points one, two and three back get 120,
    // 110 and 100.
    const float dx = static_cast<float>(p.x - t.kept_pos.x) / static_cast<float>(n + 1);
    const float dy = static_cast<float>(p.y - t.kept_pos.y) / static_cast<float>(n + 1);
    for (int32_t k = 2; k <= n + 1 && k <= 256; ++k) {
        TRAJECTORY_POINT &q = point_back(target, k - 1);
        q.center.x =
            static_cast<int16_t>(p.x - engine::saturate_to_i32(static_cast<double>(k * dx) + 0.5));
        q.center.y =
            static_cast<int16_t>(p.y - engine::saturate_to_i32(static_cast<double>(k * dy) + 0.5));
    }
}

void M_UpdatTargetInfo(MOTION_TRACKER &m) {
    // Has to come before the updates, since the repair after a split relies on occluded_frames.
    count_occluded_frames(m);
    const CLBRVANA_PARAM *calibration = m.param->scene != nullptr ? m.param->scene->clbr : nullptr;
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &target) {
        const bool from_region = update_one(m, k, target);
        UpdateTargetResolution(target, calibration);
        if (from_region) {
            correct_after_split(m, target, track_of(m, k));
        }
        smooth_trajectory(m, target);
    });
    // Waits until all targets are done, because shifted boxes and repaired history points can
    // reach beyond the image.
    clamp_trajectories(m);
}

} // namespace dtca
