// The model file reader on arbitrary model texts: the bytes are compressed
// into the file, so that every input reaches the scan and the checks of a
// linear model rather than stopping at the inflation.
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "classifier/model_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string path = "/tmp/hcnt_model_fuzz." + std::to_string(getpid());
    FILE *f = fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return 0;
    }
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(size)));
    uLongf packed_size = static_cast<uLongf>(packed.size());
    if (compress(packed.data(), &packed_size, data, static_cast<uLong>(size)) != Z_OK) {
        fclose(f);
        return 0;
    }
    fwrite(packed.data(), 1, packed_size, f);
    fclose(f);
    hcnt::C4_MODEL_PAIR *pair = hcnt::LoadClassifier(0, 0, nullptr, path.c_str(), 0.0f);
    if (pair != nullptr) {
        const hcnt::C4_MODEL &m = pair->model[0];
        if (m.weights == nullptr || !hcnt::model_layout_valid(m)) {
            abort();
        }
        hcnt::ReleaseClassifier(pair);
    }
    return 0;
}
