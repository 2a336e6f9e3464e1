// The engine's parameters before and during configuration: the scene holder,
// the parameter holder with its four advanced texts, and the processor block.
#ifndef HCNT_PARAMS_SETUP_H
#define HCNT_PARAMS_SETUP_H

#include <cstdint>

#include "clbrvana.h"
#include "engine/float_int.h"
#include "hcnt.h"
#include "hcntvana.h"
#include "va_records.h"

namespace hcnt {

constexpr int32_t kTextCount = HCNT_TEXT_COUNT;
constexpr int32_t kTextCapacity = 8192;
enum TextSlot : int32_t {
    kProcessorText = HCNT_TEXT_PROCESSOR,
    kDetectorText = HCNT_TEXT_DETECTOR,
    kTrackerText = HCNT_TEXT_TRACKER,
    kAnalystText = HCNT_TEXT_ANALYST
};
constexpr int32_t kDefaultFrameDuration = 40; // ms

struct HCNTSCN {
    HCNTVANA_PARAM *scene;
    CLBRVANA_PARAM *clbr;
};

struct HCNT_PARAM_HOLDER {
    HCNTSCN *scene;
    int32_t frame_dura; // ms per frame
    int32_t function_mask;
    ADVPARA texts;
};

struct HCNT_PROC_PARA {
    int32_t OUTPUT_ALLTGTS;
    int32_t OUTPUT_PREDICTED;
    int32_t PROC_INTERVAL; // ms in the text; frames after configuration
    int32_t TRAJECT_DIST;  // pixels
    int32_t FRM_DURA;
};

// Advance values that the scene does not give.
constexpr int32_t kNotGiven = HCNTVANA_NOT_GIVEN;

HCNTSCN *HCNTSCN_alloc(int32_t width, int32_t height, MM_MANAGER *mgr);
void HCNTSCN_free(HCNTSCN *holder, MM_MANAGER *mgr);
void HCNTSCN_clone(const HCNTSCN *src, HCNTSCN *dst);

void HCNT_DefaultParaScene(HCNTSCN *holder, MM_MANAGER *mgr);
void HCNT_DefaultParaVAPARA(HCNT_PARAM_HOLDER *holder, MM_MANAGER *mgr);
void HCNT_InitParaAdvance(QDATBUF *texts, const char *const *paths, MM_MANAGER *mgr);

void hcnt_parse_processor_paradata(const char *text, int32_t length, HCNT_PROC_PARA *block);

// A scene's Advance value replaces a block field unless it is not given
// (floats by their integer part; a value beyond the integer range is given).
inline void overlay(int32_t given, int32_t *field) {
    if (given != kNotGiven) {
        *field = given;
    }
}

inline void overlay(float given, float *field) {
    if (engine::saturate_to_i32(given) != kNotGiven) {
        *field = given;
    }
}

// The scene's Advance values apply only when its Advance enable is set.
inline bool advance_enabled(const HCNTSCN *holder) {
    return holder != nullptr && holder->scene != nullptr && holder->scene->advance.enable != 0;
}

// A frame duration of 0 or below is refused: the previous value stays.
inline int32_t sane_frame_duration(int32_t given, int32_t previous) {
    return given > 0 ? given : previous;
}

inline const char *text_of(const QDATBUF &t) { return reinterpret_cast<const char *>(t.data); }

} // namespace hcnt

#endif
