/*
 * Allocates, clears and releases the images that the detection stages share, together with a short
 * history of stamped grey images. Initialization takes the lookup tables first, then every image
 * at the result's size, and last publishes the working images as pointers into this record. The
 * record must therefore stay in place while the result is used, and the published pointers are
 * dead after terminate. The history reorders its entries and not the pixels, so a push costs one
 * image copy and no allocation.
 */
#include "detector/common_data.h"

#include "detector/lookup_tables.h"
#include "engine/pool_release.h"

namespace hcnt {
namespace {

// The working images in the order the result publishes them.
void publish_images(HDETCOMMDATA *c, HCNT_IMAGES *out) {
    out->gray_image = &c->gray_image;
    out->edge_image = &c->edge_image;
    out->gradient_image = &c->gradient_image;
    out->magnitude_image = &c->magnitude_image;
    out->spare_image = &c->spare_image;
    out->vote_mask = &c->vote_mask;
    out->head_mask = &c->head_mask;
    out->motion_mask = &c->motion_mask;
    out->work_image = &c->work_image;
}

// The null past the last image ends the loops that walk this list. The gradient image has another
// type and is handled apart; the radius and deviation maps are left out, so HDETCOMMDATA_clear
// keeps their contents.
GRAYIMAGE *byte_images(HDETCOMMDATA *c, int32_t i) {
    GRAYIMAGE *const list[] = {&c->gray_image, &c->edge_image, &c->magnitude_image, &c->spare_image,
                               &c->vote_mask,  &c->head_mask,  &c->motion_mask,     &c->work_image};
    return i < 8 ? list[i] : nullptr;
}

} // namespace

// The record must arrive zeroed: when an image fails, terminate runs over all members, including a
// history that was never created.
bool HDETCOMMDATA_initialize(HDETCOMMDATA *c, HCNT_RESULT *result, MM_MANAGER *mm) {
    if (!acquire_lookup_tables()) {
        return false;
    }
    c->result = result;
    c->mm = mm; // set once the tables are held: terminate releases them then
    const int32_t w = result->width;
    const int32_t h = result->height;
    bool ok = GRAYIMAGE_create(&c->radius_map, w, h, mm) != nullptr &&
              GRAYIMAGE_create(&c->deviation_map, w, h, mm) != nullptr;
    for (int32_t i = 0; ok && byte_images(c, i) != nullptr; ++i) {
        ok = GRAYIMAGE_create(byte_images(c, i), w, h, mm) != nullptr;
    }
    ok = ok && GRAYIMAGE2_create(&c->gradient_image, w, h, mm) != nullptr &&
         GIMGBUFFER_Create(&c->history, kHistoryLength, w, h, mm);
    if (!ok) {
        HDETCOMMDATA_terminate(c);
        return false;
    }
    publish_images(c, &result->images);
    GRAYIMAGE_clear(&c->radius_map);
    GRAYIMAGE_clear(&c->deviation_map);
    return true;
}

void HDETCOMMDATA_clear(HDETCOMMDATA *c) {
    for (int32_t i = 0; GRAYIMAGE *img = byte_images(c, i); ++i) {
        GRAYIMAGE_clear(img);
    }
    GRAYIMAGE2_clear(&c->gradient_image);
    GIMGBUFFER_Clear(&c->history);
}

void HDETCOMMDATA_terminate(HDETCOMMDATA *c) {
    engine::release_image(&c->radius_map, c->mm);
    engine::release_image(&c->deviation_map, c->mm);
    for (int32_t i = 0; GRAYIMAGE *img = byte_images(c, i); ++i) {
        engine::release_image(img, c->mm);
    }
    engine::release_image(&c->gradient_image, c->mm);
    GIMGBUFFER_Destroy(&c->history, c->mm);
    // A manager that is set doubles as the mark that the tables are held, so a second terminate
    // does not release them twice.
    if (c->mm != nullptr) {
        release_lookup_tables();
    }
    c->mm = nullptr;
}

bool GIMGBUFFER_Create(GIMGBUFFER *b, int32_t count, int32_t width, int32_t height,
                       MM_MANAGER *mm) {
    b->count = count;
    b->images = engine::take<GRAYIMAGE>(mm, count);
    b->entries = engine::take<GIMGENTRY>(mm, count);
    bool ok = b->images != nullptr && b->entries != nullptr;
    for (int32_t i = 0; ok && i < count; ++i) {
        ok = GRAYIMAGE_create(&b->images[i], width, height, mm) != nullptr;
    }
    if (!ok) {
        GIMGBUFFER_Destroy(b, mm);
        return false;
    }
    GIMGBUFFER_Clear(b);
    return true;
}

// Ties each entry to its own image again and sets the stamps to 0; the pixels stay. Until the next
// push a lookup with any stamp returns the last entry's image.
void GIMGBUFFER_Clear(GIMGBUFFER *b) {
    if (b == nullptr || b->entries == nullptr) {
        return;
    }
    for (int32_t i = 0; i < b->count; ++i) {
        b->entries[i] = {&b->images[i], 0};
    }
}

void GIMGBUFFER_Destroy(GIMGBUFFER *b, MM_MANAGER *mm) {
    if (b->images != nullptr) {
        // The images go before the block that holds their records.
        for (int32_t i = 0; i < b->count; ++i) {
            engine::release_image(&b->images[i], mm);
        }
        engine::release_block(mm, b->images);
    }
    engine::release_block(mm, b->entries);
    b->images = nullptr;
    b->entries = nullptr;
    b->count = 0;
}

void GIMGBUFFER_PushImage(GIMGBUFFER *b, const GRAYIMAGE *image, uint32_t stamp) {
    if (b->count < 1) {
        return;
    }
    // The oldest image moves to the end: entries A, B, C become B, C, A, with A overwritten by the
    // new picture. A pointer got earlier from GIMGBUFFER_GetImage can thus change its content
    // after later pushes.
    GRAYIMAGE *reused = b->entries[0].image;
    for (int32_t i = 0; i + 1 < b->count; ++i) {
        b->entries[i] = b->entries[i + 1];
    }
    GRAYIMAGE_clone(image, reused);
    b->entries[b->count - 1] = {reused, stamp};
}

GRAYIMAGE *GIMGBUFFER_GetImage(const GIMGBUFFER *b, uint32_t stamp) {
    if (b->count < 1) {
        return nullptr;
    }
    // Searching from the newest end relies on pushes with stamps that do not fall. With stamps
    // 100, 140 and 180, a request for 150 finds 140, and one for 90 falls through to the oldest,
    // 100.
    for (int32_t i = b->count - 1; i >= 0; --i) {
        if (b->entries[i].stamp <= stamp) {
            return b->entries[i].image;
        }
    }
    return b->entries[0].image;
}

} // namespace hcnt
