// Integer square root, box overlaps, segment crossings and the polygon test.
#include <algorithm>
#include <cmath>

#include "vxa_cpc2_utils.h"

namespace {

// Distance between two points, truncated to whole pixels.
int32_t truncatedDistance(float ax, float ay, float bx, float by) {
    const float dx = ax - bx;
    const float dy = ay - by;
    return static_cast<int32_t>(sqrtf(dx * dx + dy * dy));
}

// Whether p lies on the segment a-b: the two legs through p add up to the
// segment's length, within the one pixel that truncation loses.
bool liesOnSegment(float px, float py, float ax, float ay, float bx, float by) {
    // For the segment (0, 0)-(10, 0), the point (5, 0) gives 10 - 5 - 5 = 0. The point (5, 4) has
    // two legs of 6.4 that truncate to 6, which gives -2, so it is rejected.
    const int32_t slack = truncatedDistance(ax, ay, bx, by) - truncatedDistance(px, py, ax, ay) -
                          truncatedDistance(px, py, bx, by);
    return slack >= -1 && slack <= 1;
}

} // namespace

extern "C" {

// Floor of the square root, found one binary digit at a time without division. The argument is
// reinterpreted as unsigned: blockNormaliser passes sums up to UINT32_MAX, which arrive here as
// negative numbers.
VXA_S32 VXA_CPC2_isqrt(VXA_S32 x) {
    uint32_t value = static_cast<uint32_t>(x);
    uint32_t root = 0;
    // The bit steps through the powers of four. For 10, bit 4 leaves value 6 and root 4; bit 1
    // then takes 5 away, leaving value 1 and root 2 + 1 = 3.
    for (uint32_t bit = 1u << 30; bit != 0; bit >>= 2) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return static_cast<VXA_S32>(root);
}

// Share of rec2 that rec1 covers, in 1/1024, so swapping the arguments can change the result. For
// two 10x10 boxes 5 pixels apart in x, w is 5 and h is 10, which gives 10 * 5120 / 100 = 512.
VXA_S32 VXA_CPC2_Detection_ComputeLap(VXA_Rect rec1, VXA_Rect rec2) {
    const int64_t area = static_cast<int64_t>(rec2.width) * rec2.height;
    // A box without area has no share to cover.
    if (rec2.width == 0 || area <= 0) return 0;
    const VXA_S32 w = std::min(rec1.x + rec1.width, rec2.x + rec2.width) - std::max(rec1.x, rec2.x);
    const VXA_S32 h =
        std::min(rec1.y + rec1.height, rec2.y + rec2.height) - std::max(rec1.y, rec2.y);
    if (w <= 0 || h <= 0) return 0;
    return static_cast<VXA_S32>((static_cast<int64_t>(h) * (static_cast<int64_t>(w) << 10)) / area);
}

// Returns 1 when two segments, each given as x, y, x, y, meet. It intersects the lines through
// them and then checks that the point lies on both segments, with the tolerance of liesOnSegment.
VXA_S32 VXA_CPC2_IfHasIntersection(const VXA_S32 *al1, const VXA_S32 *al2) {
    const float x1 = static_cast<float>(al1[0]), y1 = static_cast<float>(al1[1]);
    const float x2 = static_cast<float>(al1[2]), y2 = static_cast<float>(al1[3]);
    const float s1 = static_cast<float>(al2[0]), t1 = static_cast<float>(al2[1]);
    const float s2 = static_cast<float>(al2[2]), t2 = static_cast<float>(al2[3]);
    const float d1x = static_cast<float>(al1[2] - al1[0]);
    const float d1y = static_cast<float>(al1[3] - al1[1]);
    const float d2x = static_cast<float>(al2[2] - al2[0]);
    const float d2y = static_cast<float>(al2[3] - al2[1]);
    const float cross = d1x * d2y - d1y * d2x;
    // This also catches a segment of zero length, and collinear segments give 0 even where they
    // overlap. Past this line cross is the divisor.
    if (d1x * d2y == d1y * d2x) return 0; // parallel
    const float y = (y1 * d1x * d2y - t1 * d1y * d2x + d1y * d2y * (s1 - x1)) / cross;
    // With d1y zero the first segment is horizontal; d2y is then not zero, or the lines would have
    // been parallel.
    const float x = d1y != 0.0f ? d1x * (y - y1) / d1y + x1 : d2x * (y - t1) / d2y + s1;
    return liesOnSegment(x, y, s1, t1, s2, t2) && liesOnSegment(x, y, x1, y1, x2, y2) ? 1 : 0;
}

VXA_FLOAT vxa_track_overlap(VXA_Rect rect1, VXA_Rect rect2) {
    // The comparisons are strict, so boxes that share only an edge go on to the computation below.
    if (rect2.x + rect2.width < rect1.x || rect2.y + rect2.height < rect1.y ||
        rect1.x + rect1.width < rect2.x || rect1.y + rect1.height < rect2.y)
        return 0.0f;
    const float inter = static_cast<float>(
        (std::min(rect1.x + rect1.width, rect2.x + rect2.width) - std::max(rect1.x, rect2.x) + 1) *
        (std::min(rect1.y + rect1.height, rect2.y + rect2.height) - std::max(rect1.y, rect2.y) +
         1));
    const float areas = static_cast<float>(rect2.width * rect2.height + rect1.width * rect1.height);
    return inter / (areas - inter);
}

// Covered share of rc2 in 1/1024, like the integer version, but only the edges of rc2 are cut to
// whole pixels: x 2.7 with width 4 spans 2 to 6. The edges of rc1 keep their fractions until w and
// h are truncated.
VXA_S32 vxaComputeRcOverlap3(VXA_RECT32F_S rc1, VXA_RECT32F_S rc2) {
    if (rc2.f32Width == 0.0f) return 0;
    const auto whole = [](float v) { return static_cast<float>(static_cast<int32_t>(v)); };
    const float right = std::min(rc1.f32x + rc1.f32Width, whole(rc2.f32x + rc2.f32Width));
    const float left = std::max(rc1.f32x, whole(rc2.f32x));
    const float bottom = std::min(rc1.f32y + rc1.f32Height, whole(rc2.f32y + rc2.f32Height));
    const float top = std::max(rc1.f32y, whole(rc2.f32y));
    const int32_t w = static_cast<int32_t>(right - left);
    const int32_t h = static_cast<int32_t>(bottom - top);
    if (w <= 0 || h <= 0) return 0;
    // A box under one pixel has no share to cover.
    const int32_t area = static_cast<int32_t>(rc2.f32Height * rc2.f32Width);
    if (area <= 0) return 0;
    return static_cast<VXA_S32>((static_cast<int64_t>(h) * (static_cast<int64_t>(w) << 10)) / area);
}

// Returns 0 for a point inside and 1 for one outside, or when the polygon has no points. It counts
// the edges met by a ray from p towards larger x; an odd count means inside.
VXA_S32 CPC2InsidePolygon(const VXA_POINT_S *polygon, VXA_S32 N, VXA_POINT_S p) {
    if (N < 1) return 1;
    int32_t crossings = 0;
    for (VXA_S32 i = 1; i <= N; ++i) {
        const VXA_POINT_S p1 = polygon[i - 1];
        // The modulo closes the polygon: with N = 4 the last edge runs from point 3 to point 0.
        const VXA_POINT_S p2 = polygon[i % N];
        // The lower y bound is excluded and the upper included, so a ray through a vertex where
        // the outline continues up or down counts one edge, not two.
        if (p.s16Y <= std::min(p1.s16Y, p2.s16Y) || p.s16Y > std::max(p1.s16Y, p2.s16Y)) continue;
        if (p.s16X > std::max(p1.s16X, p2.s16X) || p1.s16Y == p2.s16Y) continue;
        // Where the edge crosses the row of p, in integers: on the edge (0, 0)-(10, 20), row 5
        // gives 5 * 10 / 20 = 2.
        const int32_t xinters =
            (p.s16Y - p1.s16Y) * (p2.s16X - p1.s16X) / (p2.s16Y - p1.s16Y) + p1.s16X;
        if (p1.s16X == p2.s16X || p.s16X <= xinters) ++crossings;
    }
    return (crossings & 1) ? 0 : 1;
}

} // extern "C"
