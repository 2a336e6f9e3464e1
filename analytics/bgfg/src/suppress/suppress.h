// The foreground suppression of the region stage: edge information around
// the regions, then light regions removed, every region typed, shadows cut.
#ifndef BGFG_SUPPRESS_SUPPRESS_H
#define BGFG_SUPPRESS_SUPPRESS_H

#include "suppress/suppress_data.h"

namespace bgfg {

// Runs once per frame between merging and filtering. p's whole-region mode
// word is a working word the region stage refreshes every frame.
void BGFG_suppress_regionset_m(RegionParams *p, SuppressData *d, BGFG_DETECTED_REGION_SET *set,
                               DetData *detdata);

// Grows the region in slot k of set back over its parent's pixels, measures
// and judges it into light record r. 1 light, 0 a light candidate only, 2
// otherwise.
int32_t SUPLTRGN_SR_determine(const RegionParams *p, SuppressData *d, BGFG_DETECTED_REGION_SET *set,
                              int32_t k, int32_t r);
// Splits the region in slot i along its changed edges and judges the parts.
void split_light_region(RegionParams *p, SuppressData *d, BGFG_DETECTED_REGION_SET *set, int32_t i);

// The light decision shared by sub-regions and combinations: mode bit 2
// judges by the strict test alone; bit 0 declares light when the loose test
// fails; bit 1 flags a candidate when the strict test fails.
constexpr int32_t kModeLoose = 1;      // light when the loose test fails
constexpr int32_t kModeDoubtful = 2;   // a candidate when the strict test fails
constexpr int32_t kModeStrictOnly = 4; // light and candidate when the strict test fails
struct LightVerdict {
    bool light, flag;
};
LightVerdict decide_light(int32_t mode, bool loose, bool strict);

} // namespace bgfg

#endif
