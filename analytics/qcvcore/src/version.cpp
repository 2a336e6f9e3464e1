// The library's version word.
#include "qcv_buffer.h"

extern "C" QCV_API uint32_t QCVCORE_GetVersion(void) { return QCVCORE_VERSION; }
