// The processor, detector and analyst texts from arbitrary bytes: the first
// byte picks the text, the rest is the text. Nothing may be read past the given
// length and every path field stays terminated.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analyst/analyst.h"
#include "detector/detector_params.h"
#include "params/setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // An exact-size copy, so that a read past the end is caught.
    std::vector<char> text(data + 1, data + size);
    const int32_t length = static_cast<int32_t>(text.size());
    if (data[0] % 3 == 0) {
        hcnt::HCNT_PROC_PARA p;
        hcnt::hcnt_parse_processor_paradata(text.data(), length, &p);
    } else if (data[0] % 3 == 2) {
        hcnt::HCNT_ANALYST_PARAM p;
        hcnt::hcnt_parse_analyst_paradata(text.data(), length, &p);
    } else {
        hcnt::HCNT_DETECTOR_PARA p;
        hcnt::hcnt_parse_detector_paradata(text.data(), length, &p);
        hcnt::hcnt_check_detector_paradata(&p);
        if (strnlen(p.model.C4MDL_PATH_LIN, hcnt::kPathSize) >= hcnt::kPathSize ||
            strnlen(p.HOGMDL_PATH, hcnt::kPathSize) >= hcnt::kPathSize) {
            __builtin_trap();
        }
    }
    return 0;
}
