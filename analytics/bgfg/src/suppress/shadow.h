// Shadow detection: the short, dark columns of a region are erased and the
// runs of object columns they separated become regions of their own.
#ifndef BGFG_SUPPRESS_SHADOW_H
#define BGFG_SUPPRESS_SHADOW_H

#include "params/detector_params.h"
#include "result/result.h"

namespace bgfg {

struct ShadowRun {
    int16_t first, last, top, bottom;
    int32_t pixels;
};
struct ShadowColumn {
    int16_t top, bottom, pixels, shadow;
};
static_assert(sizeof(ShadowRun) == 12 && sizeof(ShadowColumn) == 8, "table entry sizes");

// The work area (BGFG_SHADOW_IMAGE); tables of max(width, height) entries.
struct ShadowImage {
    int32_t width, height;
    int32_t first_column, last_column;
    ShadowRun *runs;
    ShadowColumn *columns;
};

// False when the manager could not give both tables.
bool BGFG_SHADOW_IMAGE_create(ShadowImage *s, int32_t width, int32_t height, MM_MANAGER *mgr);
void BGFG_SHADOW_IMAGE_clear(ShadowImage *s);
void BGFG_SHADOW_IMAGE_destroy(ShadowImage *s, MM_MANAGER *mgr);
// Examines the region in slot and erases, splits off or removes its shadow.
void BGFG_detect_region_shadow(const ShadowParams *p, ShadowImage *s, BGFG_DETECTED_REGION_SET *set,
                               int32_t slot);

} // namespace bgfg

#endif
