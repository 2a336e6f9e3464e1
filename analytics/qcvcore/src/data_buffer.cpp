// Text and data buffers and their files.
#include <cstdio>
#include <cstring>

#include "file_replace.h"
#include "pool_bytes.h"
#include "qcv_buffer.h"

namespace qcv {
namespace {

size_t capacity(const QDATBUF &b) { return b.data == nullptr ? 0 : held(b.capacity); }

} // namespace
} // namespace qcv

using namespace qcv;

extern "C" {

QCV_API uint8_t *QDATBUF_alloc(QDATBUF *buf, int32_t cap, MM_MANAGER *mgr) {
    buf->length = 0;
    buf->position = 0;
    buf->data = static_cast<uint8_t *>(QCV_malloc(cap, mgr));
    buf->capacity = buf->data != nullptr ? cap : 0; // nothing is written through a refused buffer
    return buf->data;
}

QCV_API void QDATBUF_free(QDATBUF *buf, MM_MANAGER *mgr) {
    QCV_mfree(buf->data, mgr);
    std::memset(buf, 0, sizeof(*buf));
}

QCV_API void QDATBUF_clear(QDATBUF *buf) {
    buf->length = 0;
    buf->position = 0;
    if (buf->data != nullptr) std::memset(buf->data, 0, capacity(*buf));
}

QCV_API void QDATBUF_clone(QDATBUF *src, QDATBUF *dst) {
    const size_t n = std::min(capacity(*src), capacity(*dst));
    if (n != 0) std::memcpy(dst->data, src->data, n);
    dst->length = static_cast<int32_t>(std::min(held(src->length), capacity(*dst)));
    src->position = 0;
    dst->position = 0;
}

QCV_API int32_t read_filedata(const char *path, QDATBUF *buf) {
    std::FILE *f = path != nullptr && buf != nullptr ? std::fopen(path, "rb") : nullptr;
    if (f == nullptr) return 0;
    const size_t cap = capacity(*buf);
    buf->length = cap != 0 ? static_cast<int32_t>(std::fread(buf->data, 1, cap, f)) : 0;
    std::fclose(f);
    return 1;
}

QCV_API int32_t read_stringdata(const char *text, QDATBUF *buf) {
    if (buf == nullptr) return 0;
    const size_t used = held(buf->length);
    const size_t cap = capacity(*buf);
    if (text == nullptr || used >= cap) return 1;
    const size_t n = strnlen(text, cap - used);
    std::memcpy(buf->data + used, text, n);
    buf->length = static_cast<int32_t>(used + n);
    return 1;
}

QCV_API int32_t write_filedata(const QDATBUF *buf, const char *path) {
    if (buf == nullptr) return 0;
    const size_t n = std::min(held(buf->length), capacity(*buf));
    return replace_file(path, buf->data, n) ? 1 : 0;
}

} // extern "C"
