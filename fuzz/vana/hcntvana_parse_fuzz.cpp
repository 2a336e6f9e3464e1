/*
 * Exercises HCNTVANA's parse, calculate and packet functions on arbitrary scene text.
 */
#include "hcntvana.h"
#include "scene_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const SceneModule<HCNTVANA_PARAM> module{HCNTVANA_Alloc, HCNTVANA_Free,
                                                    HCNTVANA_ParseString, HCNTVANA_Calculate,
                                                    HCNTVANA_PacketString};
    // Input over 1 MiB returns 0 before a record is allocated.
    return fuzzScene(module, data, size);
}
