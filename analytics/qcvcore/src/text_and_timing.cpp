// The blank skipper of the text parsers and the stage timing probes, which
// on this system measure nothing.
#include "qcv_buffer.h"

extern "C" {

QCV_API char *skip_spacechar(const char *text, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (text[i] != ' ' && text[i] != '\t') return const_cast<char *>(text + i);
    return nullptr;
}

QCV_API int64_t TimeStatTimeBegin(const char * /*label*/) { return 0; }
QCV_API double TimeStatTimeEnd(const char * /*label*/, int64_t /*begin*/) { return -1.0; }
QCV_API void TimeStatSetPrint(int32_t /*on*/) {}
QCV_API void TimeStatSetStatis(int32_t /*on*/) {}
QCV_API void TimeStatClearStatis(void) {}
QCV_API void TimeStatCalculate(void) {}
QCV_API void TimeStatPrintStatis(void) {}

} // extern "C"
