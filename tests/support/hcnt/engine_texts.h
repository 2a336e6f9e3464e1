// Configures a head-counting engine from the default carrier with its
// processor and detector texts replaced.
#ifndef TESTS_SUPPORT_HCNT_ENGINE_TEXTS_H
#define TESTS_SUPPORT_HCNT_ENGINE_TEXTS_H

#include <string>

#include "api/instance.h"
#include "hcnt.h"
#include "va_runtime.h"

namespace engine_texts {

// HCNT_ConfigParameter's status.
inline int32_t configure(HCNT_INSTANCE *inst, int32_t w, int32_t h, const std::string &processor,
                         const std::string &detector) {
    VAPARA *para = VAPARA_alloc(65536, 65536, 4, hcnt::kTextCapacity, nullptr);
    HCNT_InitParaVAPARA(para, nullptr, nullptr, w, h, nullptr);
    QDATBUF_clear(&para->adv.text[0]);
    read_stringdata(processor.c_str(), &para->adv.text[0]);
    QDATBUF_clear(&para->adv.text[1]);
    read_stringdata(detector.c_str(), &para->adv.text[1]);
    const int32_t status = HCNT_ConfigParameter(inst, para);
    VAPARA_free(para, 4, nullptr);
    return status;
}

} // namespace engine_texts

#endif
