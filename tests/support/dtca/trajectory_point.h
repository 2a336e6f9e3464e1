// Appending a trajectory point to a hand-built target, as target update
// would: the box, its centre, the stamp and the "updated from a region"
// kind.
#ifndef TESTS_SUPPORT_DTCA_TRAJECTORY_POINT_H
#define TESTS_SUPPORT_DTCA_TRAJECTORY_POINT_H

#include <cstring>

#include "result/targets.h"

namespace dtcatest {

inline QRECT box(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return QRECT{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
                 static_cast<int16_t>(y1)};
}

inline dtca::TRAJECTORY_POINT &append_point(dtca::TRACKED_TARGET &t, QRECT box, uint32_t time) {
    dtca::TRAJECTORY_POINT &p =
        t.trajectory[static_cast<uint32_t>(t.traject_count) & (dtca::kTrajectoryRing - 1)];
    std::memset(&p, 0, sizeof p);
    p.rect = box;
    p.center = QPOINT{static_cast<int16_t>((box.left + box.right) / 2),
                      static_cast<int16_t>((box.top + box.bottom) / 2)};
    p.time = time;
    p.flags = 0x10;
    t.traject_count += 1;
    return p;
}

} // namespace dtcatest

#endif
