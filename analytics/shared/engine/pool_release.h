// Returning what a set-up took from the work pool. A set-up that fails part
// way is undone by the same release as a whole one, so each release skips
// a block or an image that was never obtained (the manager would report
// the free of a null block).
#ifndef CAMSIDE_SHARED_ENGINE_POOL_RELEASE_H
#define CAMSIDE_SHARED_ENGINE_POOL_RELEASE_H

#include "engine/pool_block.h"
#include "qcv_buffer.h"
#include "qcv_image.h"
#include "qcv_memory.h"
#include "va_runtime.h"

namespace engine {

// Any of the grey images: destroyed when it holds pixels.
template <class Image>
void release_image(Image *image, void (*destroy)(Image *, MM_MANAGER *), MM_MANAGER *mgr) {
    if (image->data != nullptr) {
        destroy(image, mgr);
    }
}

inline void release_image(GRAYIMAGE *image, MM_MANAGER *mgr) {
    release_image(image, GRAYIMAGE_destroy, mgr);
}
inline void release_image(GRAYIMAGE2 *image, MM_MANAGER *mgr) {
    release_image(image, GRAYIMAGE2_destroy, mgr);
}
inline void release_image(GRAYIMAGE4 *image, MM_MANAGER *mgr) {
    release_image(image, GRAYIMAGE4_destroy, mgr);
}
inline void release_image(GRAYIMAGE4U *image, MM_MANAGER *mgr) {
    release_image(image, GRAYIMAGE4U_destroy, mgr);
}

// True when each of the n slots got its buffer.
inline bool texts_held(const QDATBUF *slots, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (slots[i].data == nullptr) {
            return false;
        }
    }
    return true;
}

// The n text slots of a holder: the run-time's release when all were
// obtained, else each slot that holds a buffer.
inline void release_texts(QDATBUF *slots, int32_t n, MM_MANAGER *mgr) {
    if (texts_held(slots, n)) {
        ADVPARA_free(slots, n, mgr);
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (slots[i].data != nullptr) {
            QDATBUF_free(&slots[i], mgr);
        }
    }
}

} // namespace engine

#endif
