// Questions about one tracked target that the analysts share: is it in a
// rule's zone, how fast and which way has it moved, how large is it.
#ifndef DTCA_ANALYST_GEOMETRY_H
#define DTCA_ANALYST_GEOMETRY_H

#include <cstdint>

#include "qcvcore.h"
#include "result/targets.h"

namespace dtca {

// Direction bands of get_object_direction.
constexpr int32_t kBandBackward = 0; // around 180 degrees
constexpr int32_t kBandSide = 1;     // around 90 and 270 degrees
constexpr int32_t kBandForward = 2;  // around 0 degrees

// 1 when a and b (degrees) lie within tolerance of each other around the circle.
int32_t isacoordant_angle_range(int32_t a, int32_t b, int32_t tolerance);
void set_bit_value(int32_t index, uint32_t *word);
// Mean actual speed over the points of age n onward (at most six).
int32_t get_object_velocity(TRACKED_TARGET &target, int32_t n);
// Mean actual area of the (up to) five newest points.
int32_t get_object_actual_area(TRACKED_TARGET &target);
// Polygon points of the target at point inside rule r's zone (matched targets only).
int32_t compute_points_in_zone(const TRACKED_TARGET &target, const TRAJECTORY_POINT &point,
                               const GRAYIMAGE4U &mask, const GRAYIMAGE *labels, int32_t r);

struct ZoneTest {
    int32_t use_bottom;
    int32_t delicacy; // 0 point mode, else pixel mode
    int32_t ratio;    // percent
    int32_t use_count;
    int32_t min_count;
};
// 1 when the target counts as inside rule r's zone. labels is the
// detector's region label image (may be null).
int32_t zone_object_effective(TRACKED_TARGET &target, const GRAYIMAGE4U &mask,
                              const GRAYIMAGE *labels, int32_t r, const ZoneTest &test);
// Band of the target's recent motion from age n; its direction in degrees in out.
int32_t get_object_direction(TRACKED_TARGET &target, int32_t n, int32_t *out);

inline bool mask_has(const GRAYIMAGE4U &mask, int32_t x, int32_t y, int32_t r) {
    if (x < 0 || y < 0 || x >= mask.width || y >= mask.height || mask.data == nullptr) {
        return false;
    }
    return ((mask.data[y * mask.width + x] >> r) & 1u) != 0;
}

} // namespace dtca

#endif
