// What the head-detection stages of one instance share: the radius and
// deviation maps, the nine working images that the result publishes, and a
// short history of past grey images for the frame difference.
#ifndef HCNT_DETECTOR_COMMON_DATA_H
#define HCNT_DETECTOR_COMMON_DATA_H

#include <cstdint>

#include "qcvcore.h"
#include "result/result.h"

namespace hcnt {

constexpr int32_t kHistoryLength = 10;

struct GIMGENTRY {
    GRAYIMAGE *image;
    uint32_t stamp;
};

// Entries ordered oldest first.
struct GIMGBUFFER {
    int32_t count;
    GIMGENTRY *entries;
    GRAYIMAGE *images;
};

struct HDETCOMMDATA {
    HCNT_RESULT *result;
    MM_MANAGER *mm;
    GRAYIMAGE radius_map;    // head radius in pixels per pixel
    GRAYIMAGE deviation_map; // allowed radius deviation per pixel
    GRAYIMAGE gray_image;
    GRAYIMAGE edge_image;
    GRAYIMAGE2 gradient_image;
    GRAYIMAGE magnitude_image;
    GRAYIMAGE spare_image;
    GRAYIMAGE vote_mask;
    GRAYIMAGE head_mask;
    GRAYIMAGE motion_mask;
    GRAYIMAGE work_image;
    GIMGBUFFER history;
};

// False, with nothing held, when a table or an image cannot be had.
bool HDETCOMMDATA_initialize(HDETCOMMDATA *c, HCNT_RESULT *result, MM_MANAGER *mm);
void HDETCOMMDATA_clear(HDETCOMMDATA *c);
void HDETCOMMDATA_terminate(HDETCOMMDATA *c);

// False, with nothing held, when a block cannot be had.
bool GIMGBUFFER_Create(GIMGBUFFER *b, int32_t count, int32_t width, int32_t height, MM_MANAGER *mm);
void GIMGBUFFER_Clear(GIMGBUFFER *b);
void GIMGBUFFER_Destroy(GIMGBUFFER *b, MM_MANAGER *mm);
// Reuses the oldest image for a copy of image, which becomes the newest.
void GIMGBUFFER_PushImage(GIMGBUFFER *b, const GRAYIMAGE *image, uint32_t stamp);
// The newest entry whose stamp is not above stamp, else the oldest; null
// for an empty buffer.
GRAYIMAGE *GIMGBUFFER_GetImage(const GIMGBUFFER *b, uint32_t stamp);

} // namespace hcnt

#endif
