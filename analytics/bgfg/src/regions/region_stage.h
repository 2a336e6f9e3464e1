// The region-extraction stage: labelling, merging, suppression and
// filtering of the foreground mask into the detected-region set.
#ifndef BGFG_REGIONS_REGION_STAGE_H
#define BGFG_REGIONS_REGION_STAGE_H

#include "params/detector_params.h"
#include "result/result.h"
#include "suppress/suppress_data.h"

namespace bgfg {

struct RegionStage {
    MM_MANAGER *mgr;
    BGFG_RESULT *result;
    RegionParams params;
    DetData *detdata;
    SuppressData suppress;
};

// False when the suppression data could not be allocated.
bool BGFG_initialize_region_extract(RegionStage *stage, DetData *detdata, BGFG_RESULT *result,
                                    MM_MANAGER *mgr);
void BGFG_config_region_extract(RegionStage *stage, const RegionParams *params);
void BGFG_start_region_extract(RegionStage *stage);
int32_t BGFG_process_region_extract(RegionStage *stage);
void BGFG_postprocess_region_extract(RegionStage *stage);
void BGFG_stop_region_extract(RegionStage *stage);
void BGFG_terminate_region_extract(RegionStage *stage);

} // namespace bgfg

#endif
