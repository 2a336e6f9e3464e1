/*
 * Fuzzes the CLBRVANA parser on a new 176x144 record per input, calculated twice and packed once
 * parsing succeeds.
 */
#include "clbrvana.h"
#include "scene_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const SceneModule<CLBRVANA_PARAM> module{CLBRVANA_Alloc, CLBRVANA_Free,
                                                    CLBRVANA_ParseString, CLBRVANA_Calculate,
                                                    CLBRVANA_PacketString};
    return fuzzScene(module, data, size);
}
