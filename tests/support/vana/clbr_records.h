// Calibration records built by hand for the fit and query tests.
#ifndef VANA_TEST_CLBR_RECORDS_H
#define VANA_TEST_CLBR_RECORDS_H

#include <initializer_list>

#include "clbrvana.h"
#include "vana/scene_text.h"

namespace vanatest {

using Clbr = Record<CLBRVANA_PARAM, CLBRVANA_Free>;

inline Clbr clbrAlloc(int32_t w = 352, int32_t h = 288) {
    return Clbr(CLBRVANA_Alloc(w, h, nullptr));
}

inline CLBR_FDLINE upright(int16_t x, int16_t top, int16_t foot, int32_t length) {
    return {CLBR_FDLINE_UPRIGHT, {x, top, x, foot}, length};
}
inline CLBR_FDLINE segment(int16_t xs, int16_t ys, int16_t xe, int16_t ye, int32_t length) {
    return {CLBR_FDLINE_SEGMENT, {xs, ys, xe, ye}, length};
}

// Zone k of the record := a zone of that type and lines over the whole
// frame (an empty region: no pixel is painted, so every pixel keeps zone 0).
inline void setZone(CLBRVANA_PARAM &p, int k, int32_t type,
                    std::initializer_list<CLBR_FDLINE> lines) {
    CLBR_ZONE &z = p.zone[k];
    z = CLBR_ZONE{};
    z.type = type;
    for (const CLBR_FDLINE &l : lines) z.measure.fdlines.line[z.measure.fdlines.count++] = l;
    if (p.zone_count <= k) p.zone_count = k + 1;
}

} // namespace vanatest

#endif
