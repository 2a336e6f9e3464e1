/*
 * Creates, resets and releases the stage's shared data: two work images of the frame size and the
 * flags beside them. Clearing leaves detdata, translate_vector and sharpness_result alone.
 */
#include "bgmodel/bgm_data.h"

#include <cstring>

#include "engine/pool_release.h"

namespace bgfg {

bool BGFG_BGMDATA_create(BgmData *d, int32_t width, int32_t height, MM_MANAGER *mgr) {
    bool ok = GRAYIMAGE_create(&d->raw_luminance, width, height, mgr) != nullptr;
    ok = GRAYIMAGE_create(&d->sharpness_work, width, height, mgr) != nullptr && ok;
    return ok;
}

void BGFG_BGMDATA_clear(BgmData *d) {
    d->working_ratio = 0;
    d->mean_background = 0;
    // translate_vector may keep an old value: the codebook reads it only while this is nonzero.
    d->translate_model = 0;
    d->camera_shaking = 0;
    d->update_model = 0;
    GRAYIMAGE_clear(&d->raw_luminance);
    GRAYIMAGE_clear(&d->sharpness_work);
}

void BGFG_BGMDATA_destroy(BgmData *d, MM_MANAGER *mgr) {
    engine::release_image(&d->raw_luminance, mgr);
    engine::release_image(&d->sharpness_work, mgr);
}

} // namespace bgfg
