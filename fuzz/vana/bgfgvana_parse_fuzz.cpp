/*
 * Runs the input through the BGFGVANA parser, then calculates and packs the record if parsing
 * succeeds.
 */
#include "bgfgvana.h"
#include "scene_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Entries are positional: alloc, free, parse, calculate, packet.
    static const SceneModule<BGFGVANA_PARAM> module{BGFGVANA_Alloc, BGFGVANA_Free,
                                                    BGFGVANA_ParseString, BGFGVANA_Calculate,
                                                    BGFGVANA_PacketString};
    return fuzzScene(module, data, size);
}
