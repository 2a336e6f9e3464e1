// Fitting every zone and painting the zone-index and resolution maps.
#include "clbr_fit.h"
#include "vana/module.h"

namespace clbrvana {
namespace {

void paintZoneMap(CLBRVANA_PARAM &p, int32_t count) {
    GRAYIMAGE4U &map = p.zone_map;
    vana::zeroPixels(map);
    const bool rescale = p.dim_w > 0 && p.dim_h > 0 && map.width > 0 && map.height > 0;
    // Pixels no region covers stay with zone 0; a later zone wins overlaps.
    for (int32_t k = 0; k < count; ++k) {
        QCV_POLYGON region = p.zone[k].region;
        if (rescale) QCV_POLYGON_XformZoom(&region, p.dim_w, p.dim_h, map.width, map.height);
        FillRegionWithValue(&map, &region, static_cast<uint32_t>(k), QCV_FILL_SET);
    }
}

// A zone whose field depth has no x term (cx of 0, every type-0 zone) has
// one resolution per row: each run of its pixels in a row is computed once.
void paintResolution(CLBRVANA_PARAM &p, int32_t count) {
    GRAYIMAGE &map = p.res_map;
    if (!map.data || map.width <= 0 || map.height <= 0) return;
    for (int32_t y = 0; y < map.height; ++y) {
        uint8_t *row = map.data + int64_t{y} * map.width;
        const auto sceneY = static_cast<int32_t>(int64_t{y} * p.dim_h / map.height);
        int64_t rowZone = -1; // the zone of the byte below, when it has no x term
        uint8_t r = 0;
        for (int32_t x = 0; x < map.width; x += 2) {
            const int64_t k = zoneAt(p, x, y);
            if (k < 0 || k >= count) {
                r = 0;
                rowZone = -1;
            } else if (k != rowZone) {
                const auto zone = static_cast<int32_t>(k);
                const auto sceneX = static_cast<int32_t>(int64_t{x} * p.dim_w / map.width);
                r = pointResolution(p, zone, sceneX, sceneY);
                rowZone = fieldDepth(p, zone).cx == 0 ? k : -1;
            }
            row[x] = r;
            if (x + 1 < map.width) // an odd row ends in half a pair
                row[x + 1] = r;
        }
    }
}

} // namespace
} // namespace clbrvana

using namespace clbrvana;

extern "C" {

void CLBR_GetVersion(uint32_t, uint32_t *version) {
    if (version) *version = CLBRVANA_VERSION;
}

void CLBR_Configure(CLBRVANA_PARAM *p, uint32_t algcfg) {
    if (p) p->algcfg = algcfg;
}

void CLBR_GetConfig(const CLBRVANA_PARAM *p, uint32_t *algcfg) {
    if (p && algcfg) *algcfg = p->algcfg;
}

int32_t CLBR_Calculate(CLBRVANA_PARAM *p, uint32_t mode) {
    if (!p) return CLBR_ERR_NO_ZONE;
    p->enacode = 0;
    if (p->zone_count <= 0) return CLBR_ERR_NO_ZONE;
    if (mode > 1) return CLBR_OK;
    const int32_t count = zoneCount(*p);
    for (int32_t k = 0; k < count; ++k)
        if (const int32_t r = fitZone(p->zone[k]); r != CLBR_OK) return r;
    if (mode == 1) return CLBR_OK;
    paintZoneMap(*p, count);
    paintResolution(*p, count);
    return CLBR_OK;
}

} // extern "C"
