// The caller's side of a memory request: heap blocks for each descriptor,
// and the byte comparison that belongs with them.
#include <cstdlib>

#include "qcv_memory.h"

namespace qcv {
namespace {

int32_t block_count(const IVA_MEMREQ *mem) {
    if (mem == nullptr || mem->count <= 0) return 0;
    return mem->count < IVA_MEMREQ_MAX_BLOCKS ? mem->count : IVA_MEMREQ_MAX_BLOCKS;
}

void alloc_blocks(IVA_MEMREQ *mem) {
    for (int32_t i = 0; i < block_count(mem); ++i)
        mem->block[i].ptr = std::calloc(mem->block[i].size, 1);
}

void free_blocks(IVA_MEMREQ *mem) {
    for (int32_t i = 0; i < block_count(mem); ++i) std::free(mem->block[i].ptr);
}

} // namespace
} // namespace qcv

extern "C" {

QCV_API void QCVMEMS_alloc(IVA_MEMREQ *mem) { qcv::alloc_blocks(mem); }
QCV_API void QCVMEMS_free(IVA_MEMREQ *mem) { qcv::free_blocks(mem); }
QCV_API void QCV_SYS_MEMS_alloc(IVA_MEMREQ *mem) { qcv::alloc_blocks(mem); }
QCV_API void QCV_SYS_MEMS_free(IVA_MEMREQ *mem) { qcv::free_blocks(mem); }

QCV_API int32_t QCV_MemCompare(const uint8_t *a, const uint8_t *b, int32_t length) {
    for (int32_t i = 0; i < length; ++i)
        if (a[i] != b[i]) return -1;
    return 0;
}

} // extern "C"
