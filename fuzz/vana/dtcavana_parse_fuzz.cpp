/*
 * Passes raw input as scene text to DTCAVANA's parser and the steps after it.
 */
#include "dtcavana.h"
#include "scene_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Built on the first call and then reused; it holds only function pointers.
    static const SceneModule<DTCAVANA_PARAM> module{DTCAVANA_Alloc, DTCAVANA_Free,
                                                    DTCAVANA_ParseString, DTCAVANA_Calculate,
                                                    DTCAVANA_PacketString};
    return fuzzScene(module, data, size);
}
