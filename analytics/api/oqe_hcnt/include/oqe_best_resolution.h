/*
 * Best processing size for a camera: the image width at which one target
 * of a given real size spans a given number of pixels at the working
 * distance, with the height from the source stream's aspect ratio, snapped
 * on request to a 16:9 size ladder. A pure function: no state, nothing
 * allocated.
 */
#ifndef OQE_BEST_RESOLUTION_H
#define OQE_BEST_RESOLUTION_H

#include <stdint.h>

#ifndef OQE_HCNT_API
#if defined(__GNUC__)
#define OQE_HCNT_API __attribute__((visibility("default")))
#else
#define OQE_HCNT_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OQE_RESOLUTION_PARAM {
    float distance;        /* A; the working distance is A - B */
    float format;          /* optical format of the sensor in inches, 0.3333 for 1/3" */
    float focal;           /* focal length, mm */
    int32_t pixels;        /* N, the pixels one target shall span */
    float distance_offset; /* B */
    float target_size;     /* T, the real size of one target, in the unit of A and B */
    int32_t snap;          /* nonzero: snap to the ladder 1920 x 1080 ... 64 x 36 */
    int32_t src_width;     /* the source stream */
    int32_t src_height;
} OQE_RESOLUTION_PARAM;

/*
 * Writes an even width and height and returns 1. Returns 0, printing
 * "Please check input params!" and leaving the outputs untouched, when
 * A < B, B < 1, N <= 3, the focal length is outside 1..20 mm, the format
 * outside 0.1..1, the source smaller than 80 x 60, or T not above 0 (or
 * param or an output is null).
 *
 * A format below 0.2, a focal length below 2 mm or a format that is none of
 * 1/4, 1/3.6, 1/3.2, 1/3, 1/2.7, 1/2.5, 1/2.3, 1/2, 1/1.8, 1/1.7, 1/1.6,
 * 2/3 and 1 (within 0.001) is no refusal: a message is printed and the size
 * is 0 x 0.
 *
 * Snapping takes the next larger ladder size when the size is 16:9 (within
 * 0.001) and lies strictly between two ladder sizes. Otherwise a size that
 * is a ladder size stays; any other takes the source size halved as often
 * as needed until the size lies strictly between the halved size and its
 * half in both dimensions (made even), or stays as it is when no halving
 * does. Sizes of 9 pixels or less are never snapped.
 */
OQE_HCNT_API int32_t OQE_CalcBestResolution(const OQE_RESOLUTION_PARAM *param, int32_t *width,
                                            int32_t *height);

#ifdef __cplusplus
}
#endif

#endif
