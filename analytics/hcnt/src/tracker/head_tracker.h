// The head tracker: the layer that the recognition layer drives, the target
// tracker that holds the parameter block, and the motion tracker that owns
// the working memory and runs the frame's stages.
#ifndef HCNT_TRACKER_HEAD_TRACKER_H
#define HCNT_TRACKER_HEAD_TRACKER_H

#include <cstdint>

#include "params/setup.h"
#include "tracker/track_records.h"

namespace hcnt {

struct HCNT_TARGET_TRACKER {
    MM_MANAGER *mgr;
    HCNT_RESULT *result;
    HCNT_TRACKER_PARAM param; // times in frames where configuration converts them
    HCNT_MOTION_TRACKER motion;
};

struct HCNT_TRACKER {
    HCNT_TARGET_TRACKER *tracker;
};

// Layer operations. Initialize takes its memory from pool 1 of mgr (null,
// with nothing held, when a block cannot be had). Process and PostProcess return 1;
// GetDbgInfo answers nothing and returns 0.
HCNT_TRACKER *HCNT_TRACKER_Initialize(HCNT_RESULT *result, MM_MANAGER *mgr);
void HCNT_TRACKER_Config(HCNT_TRACKER *layer, const HCNT_PARAM_HOLDER *holder);
void HCNT_TRACKER_Start(HCNT_TRACKER *layer);
int32_t HCNT_TRACKER_Process(HCNT_TRACKER *layer);
int32_t HCNT_TRACKER_PostProcess(HCNT_TRACKER *layer);
void HCNT_TRACKER_Stop(HCNT_TRACKER *layer);
int32_t HCNT_TRACKER_GetDbgInfo(HCNT_TRACKER *layer, char *buffer);
void HCNT_TRACKER_Terminate(HCNT_TRACKER *layer);

// Target tracker.
// False, with nothing held, when its motion tracker cannot be built.
bool hcnt_initialize_target_tracker_i(HCNT_TARGET_TRACKER &t, MM_MANAGER *mgr, HCNT_RESULT *result);
void hcnt_config_target_tracker_i(HCNT_TARGET_TRACKER &t, const HCNT_TRACKER_PARAM &block);
void hcnt_terminate_target_tracker_i(HCNT_TARGET_TRACKER &t);

// Motion tracker: pools allocated and hung on every region and target slot;
// Start clears them and the ID counter; Terminate unhangs and frees them.
// Initialize is false, with nothing held, when a pool cannot be had.
bool hcnt_initialize_motion_tracker_i(HCNT_MOTION_TRACKER &m, MM_MANAGER *mgr, HCNT_RESULT *result);
void hcnt_start_motion_tracker_i(HCNT_MOTION_TRACKER &m);
void hcnt_process_motion_tracker_i(HCNT_MOTION_TRACKER &m);
void hcnt_terminate_motion_tracker_i(HCNT_MOTION_TRACKER &m);

} // namespace hcnt

#endif
