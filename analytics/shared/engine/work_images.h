// Work images held by value in a stage's record, listed once: a row names
// the member and its depth, and the same list is walked to create, clear and
// release them, so the three stay in one order.
#ifndef CAMSIDE_SHARED_ENGINE_WORK_IMAGES_H
#define CAMSIDE_SHARED_ENGINE_WORK_IMAGES_H

#include <cstdint>

#include "engine/pool_release.h"
#include "qcv_image.h"

namespace engine {

// One work image of Images: an 8-bit or a 16-bit member (the other null).
template <class Images>
struct WorkImage {
    GRAYIMAGE Images::*bytes;
    GRAYIMAGE2 Images::*words;
};

template <class Images>
constexpr WorkImage<Images> byte_image(GRAYIMAGE Images::*member) {
    return {member, nullptr};
}
template <class Images>
constexpr WorkImage<Images> word_image(GRAYIMAGE2 Images::*member) {
    return {nullptr, member};
}

// Gives the image width x height pixels from the pool; false when refused.
template <class Images>
bool create_image(Images &images, const WorkImage<Images> &row, int32_t width, int32_t height,
                  MM_MANAGER *mgr) {
    if (row.bytes != nullptr) {
        return GRAYIMAGE_create(&(images.*row.bytes), width, height, mgr) != nullptr;
    }
    return GRAYIMAGE2_create(&(images.*row.words), width, height, mgr) != nullptr;
}

// Zeroes the image's pixels.
template <class Images>
void clear_image(Images &images, const WorkImage<Images> &row) {
    if (row.bytes != nullptr) {
        GRAYIMAGE_clear(&(images.*row.bytes));
    } else {
        GRAYIMAGE2_clear(&(images.*row.words));
    }
}

// Returns the image's pixels, when it got any.
template <class Images>
void release_image(Images &images, const WorkImage<Images> &row, MM_MANAGER *mgr) {
    if (row.bytes != nullptr) {
        release_image(&(images.*row.bytes), mgr);
    } else {
        release_image(&(images.*row.words), mgr);
    }
}

} // namespace engine

#endif
