// The detector's advanced-parameter texts from arbitrary bytes: the input
// is split at its first NUL into a system text and a detector text, which
// are parsed over the defaults, checked and converted as a configuration
// does. Nothing may read past a text or overflow.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "params/detector_params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const void *nul = memchr(data, 0, size);
    const size_t first = nul ? static_cast<size_t>(static_cast<const uint8_t *>(nul) - data) : size;
    const uint8_t *second = nul ? data + first + 1 : data + size;
    const size_t second_size = nul ? size - first - 1 : 0;
    bgfg::SystemParams sys;
    bgfg::parse_system_text(data, static_cast<int32_t>(first), &sys);
    bgfg::DetectorParams p;
    bgfg::parse_detector_text(second, static_cast<int32_t>(second_size), &p);
    bgfg::check_detector_params(&p);
    bgfg::convert_detector_params(&p);
    return 0;
}
