// Text slots and the parameter carrier.
#include <algorithm>

#include "va_runtime.h"

namespace hostva {
namespace {

// Bounds each loop below: a negative count does nothing, and one above VA_ADVPARA_SLOTS reaches
// only that many slots.
int32_t slots(int32_t n) { return std::clamp(n, 0, VA_ADVPARA_SLOTS); }

} // namespace
} // namespace hostva

using hostva::slots;

extern "C" {

VA_HOST_API void ADVPARA_alloc(QDATBUF *first, int32_t n, int32_t capacity, MM_MANAGER *mgr) {
    for (int32_t i = 0; i < slots(n); ++i) QDATBUF_alloc(&first[i], capacity, mgr);
}

VA_HOST_API void ADVPARA_clear(QDATBUF *first, int32_t n, MM_MANAGER * /*mgr*/) {
    for (int32_t i = 0; i < slots(n); ++i) QDATBUF_clear(&first[i]);
}

// The capacity argument plays no part; QDATBUF_clone is handed just the two slots.
VA_HOST_API void ADVPARA_clone(QDATBUF *src, QDATBUF *dst, int32_t n, int32_t /*capacity*/) {
    for (int32_t i = 0; i < slots(n); ++i) QDATBUF_clone(&src[i], &dst[i]);
}

VA_HOST_API void ADVPARA_free(QDATBUF *first, int32_t n, MM_MANAGER *mgr) {
    for (int32_t i = 0; i < slots(n); ++i) QDATBUF_free(&first[i], mgr);
}

VA_HOST_API VAPARA *VAPARA_alloc(int32_t clbr_capacity, int32_t module_capacity, int32_t n_adv,
                                 int32_t adv_capacity, MM_MANAGER *mgr) {
    VAPARA *para = static_cast<VAPARA *>(QCV_malloc(sizeof(VAPARA), mgr));
    if (para == nullptr) return nullptr;
    // The outcome of the text allocations is not looked at, so a carrier that is not null does not
    // prove that each text has a buffer.
    QDATBUF_alloc(&para->scene.clbr_xml, clbr_capacity, mgr);
    QDATBUF_alloc(&para->scene.module_xml, module_capacity, mgr);
    ADVPARA_alloc(para->adv.text, n_adv, adv_capacity, mgr);
    return para;
}

// n_adv should be the count given to VAPARA_alloc; a smaller one leaves the later buffers
// unreturned. The carrier goes last because the slots lie inside it.
VA_HOST_API void VAPARA_free(VAPARA *para, int32_t n_adv, MM_MANAGER *mgr) {
    if (para == nullptr) return;
    QDATBUF_free(&para->scene.clbr_xml, mgr);
    QDATBUF_free(&para->scene.module_xml, mgr);
    ADVPARA_free(para->adv.text, n_adv, mgr);
    QCV_mfree(para, mgr);
}

} // extern "C"
