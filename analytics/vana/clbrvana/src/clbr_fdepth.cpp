// Field-depth queries on a calculated calibration: real sizes from pixels.
#include <cmath>
#include <limits>

#include "clbr_fit.h"
#include "engine/float_int.h"
#include "vana/module.h"

namespace clbrvana {
namespace {

// The resolution map holds tenths of a unit of real length per pixel.
constexpr double kTenth = 0.1;

// Rejects the -1 of a point off the map as well as an index at or above the current zone count.
bool inZones(const CLBRVANA_PARAM &p, int64_t k) { return k >= 0 && k < zoneCount(p); }

// Saturates to 32 bits before clamping to 16, so the final cast cannot wrap: 40000 becomes 32767.
int16_t toCoordinate(double v) {
    const int32_t i = engine::saturate_to_i32(v);
    return static_cast<int16_t>(std::clamp<int32_t>(i, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

} // namespace
} // namespace clbrvana

using namespace clbrvana;

extern "C" {

// Both outputs are optional, and on failure those given are set to 0.
int32_t FDEPTH_get_point_resolution(const CLBRVANA_PARAM *p, int32_t x, int32_t y, double *rx,
                                    double *ry) {
    double first = 0;
    double second = 0;
    int32_t result = CLBR_ERR_NO_RESOLUTION;
    const GRAYIMAGE *map = p ? &p->res_map : nullptr;
    if (map && map->data && x >= 0 && y >= 0 && x < map->width && y < map->height) {
        // Resolutions are stored per pair of columns, so the offset goes to the even one: x = 7
        // reads bytes 6 and 7.
        const uint8_t *pair = map->data + int64_t{y} * map->width + (x & ~1);
        const int32_t column = x & ~1;
        if (pair[0] != 0) {
            // Real length per pixel of the zone coordinates, then per map pixel.
            first = pair[0] * kTenth;
            // The last column of an odd-width map has no partner byte, so its own byte serves both
            // directions.
            second = (column + 1 < map->width ? pair[1] : pair[0]) * kTenth;
            if (map->width != p->dim_w || map->height != p->dim_h) {
                // With dim_w 704 and a map 352 wide, a map pixel spans two zone columns: byte 20
                // gives 2.0, then 704 * 2.0 / 352 = 4.0.
                first = p->dim_w * first / map->width;
                second = p->dim_h * second / map->height;
            }
            result = CLBR_OK;
        }
    }
    if (rx) *rx = first;
    if (ry) *ry = second;
    return result;
}

int32_t FDEPTH_get_point_position(const CLBRVANA_PARAM *p, const QPOINT *point, int32_t, int32_t) {
    if (!p || !point || !inZones(*p, zoneAt(*p, point->x, point->y))) return CLBR_ERR_NO_ZONE;
    return CLBR_ERR_UNSUPPORTED;
}

int32_t FDEPTH_get_line_length(const CLBRVANA_PARAM *p, const QCV_LINE *line, int32_t flag,
                               int32_t *length) {
    if (!p || !line || !length) return CLBR_ERR_NO_ZONE;
    const int64_t start = zoneAt(*p, line->xs, line->ys);
    const int64_t end = zoneAt(*p, line->xe, line->ye);
    // A nonzero flag lets the ends lie in different zones, because only the end point's resolution
    // is then used.
    if (!inZones(*p, start) || !inZones(*p, end) || (flag == 0 && start != end))
        return CLBR_ERR_NO_ZONE;
    const bool atEnd = flag != 0;
    const int32_t x = atEnd ? line->xe : (line->xs + line->xe) >> 1;
    const int32_t y = atEnd ? line->ye : (line->ys + line->ye) >> 1;
    double rx = 0;
    double ry = 0;
    if (const int32_t r = FDEPTH_get_point_resolution(p, x, y, &rx, &ry); r != CLBR_OK) return r;
    // For example, a segment 3 pixels across and 4 down is 5 pixels long, and at 2.0 units per
    // pixel measures 10.
    const double dx = line->xe - line->xs;
    const double dy = line->ye - line->ys;
    *length = engine::saturate_to_i32(std::sqrt(dx * dx + dy * dy) * rx);
    return CLBR_OK;
}

int32_t FDEPTH_get_line_coordinate(const CLBRVANA_PARAM *p, QCV_LINE *line, int32_t flag,
                                   int32_t length) {
    if (!p || !line || flag != 1 || !inZones(*p, zoneAt(*p, line->xe, line->ye)))
        return CLBR_ERR_NO_ZONE;
    double rx = 0;
    double ry = 0;
    if (const int32_t r = FDEPTH_get_point_resolution(p, line->xe, line->ye, &rx, &ry);
        r != CLBR_OK)
        return r;
    // Image y grows downwards, so the top lies at a smaller y. A foot at 150, a height of 200 and
    // 10 units per pixel give 150 - 20 + 0.5, stored as 130.
    line->ys = toCoordinate(line->ye - length / rx + 0.5);
    line->xs = line->xe;
    return CLBR_OK;
}

int32_t FDEPTH_get_rect_dimension(const CLBRVANA_PARAM *p, int32_t, const QPOINT *point,
                                  double area, double ratio, int32_t *width, int32_t *height) {
    if (!point || !width || !height) return CLBR_ERR_NO_RESOLUTION;
    double rx = 0;
    double ry = 0;
    if (const int32_t r = FDEPTH_get_point_resolution(p, point->x, point->y, &rx, &ry);
        r != CLBR_OK)
        return r;
    // A negative (or undefined) area or ratio has no rectangle: the smallest one stands in.
    if (!(area >= 0) || !(ratio >= 0)) {
        *width = *height = 1;
        return CLBR_OK;
    }
    // Height times width equals the pixel area and height is ratio times width, so height is the
    // root of area times ratio. Area 800 at 2 units per pixel is 200 pixels; ratio 2 gives height
    // 20 and width 10.
    const double pixels = area / (rx * rx);
    double side = std::sqrt(pixels * ratio);
    if (!(side >= 1)) {
        *height = 1;
        // Raising the side to 1 also keeps the division below away from zero; the width then takes
        // the whole pixel area.
        side = 1;
    } else {
        *height = engine::saturate_to_i32(side + 0.5);
    }
    // Divides by the unrounded side, so rounding the height does not shift the width.
    const double across = pixels / side;
    *width = across >= 1 ? engine::saturate_to_i32(across + 0.5) : 1;
    return CLBR_OK;
}

} // extern "C"
