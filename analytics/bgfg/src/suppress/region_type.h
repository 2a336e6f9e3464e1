// Region typing: moving when enough of the region changed since the last
// frame; otherwise left or removed, from the changed edges of its outline.
#ifndef BGFG_SUPPRESS_REGION_TYPE_H
#define BGFG_SUPPRESS_REGION_TYPE_H

#include "suppress/suppress_data.h"

namespace bgfg {

// profiles: a row profile and a column profile.
void BGFG_determine_region_type(const TypeParams *p, ProfileEntry *const profiles[2],
                                BGFG_DETECTED_REGION_SET *set, int32_t slot);
// 1 (left) when the new-edge strength reaches the threshold share of the
// lost-edge strength.
int32_t determine_region_type_movedorleft(const OutlineFeatures *f, const TypeParams *p);

} // namespace bgfg

#endif
