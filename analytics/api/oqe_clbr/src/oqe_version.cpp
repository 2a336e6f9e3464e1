// The version text of a version word, and the public libraries' versions.
#include <cstdio>

#include "oqe_clbr.h"

extern "C" {

OQE_CLBR_API int32_t OQECORE_FormatVersion(uint32_t version, char *buffer) {
    if (buffer == nullptr) return 0;
    // "V15.31.127" and its terminator is the longest text.
    constexpr size_t kLongest = 11;
    return std::snprintf(buffer, kLongest, "V%u.%u.%u", (version >> 12) & 0xFu,
                         (version >> 7) & 0x1Fu, version & 0x7Fu);
}

OQE_CLBR_API int32_t OQE_CLBR_GetSceneVersion(char *buffer) {
    OQECORE_FormatVersion(OQE_SCENE_VERSION, buffer);
    return 1;
}

OQE_CLBR_API int32_t OQE_CLBR_GetAlgoVersion(char *buffer) {
    return OQE_CLBR_GetSceneVersion(buffer);
}

} // extern "C"
