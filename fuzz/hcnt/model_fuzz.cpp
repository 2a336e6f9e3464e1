// The model file reader on arbitrary bytes: the bytes are the file, which
// is inflated and scanned as a linear model.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "classifier/model_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string path = "/tmp/hcnt_model_fuzz." + std::to_string(getpid());
    FILE *f = fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return 0;
    }
    fwrite(data, 1, size, f);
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
