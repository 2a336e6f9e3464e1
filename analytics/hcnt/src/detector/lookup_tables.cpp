/*
 * Fills three heap tables with floating-point maths when the holder count is zero, and frees them
 * when the count is back at zero. Acquire and release work on the same count and global pointers.
 * An acquire that cannot get a table goes through release, whose free-at-zero branch also handles
 * a partial build, so between calls the pointers are either all set or all null.
 */
#include "detector/lookup_tables.h"

#include <cmath>
#include <cstdlib>

namespace hcnt {

uint16_t *lut256_length2 = nullptr;
uint16_t *lut256_angle2 = nullptr;
VecXY *lut360_vecxy2 = nullptr;
int32_t lut_refcnt = 0;

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

uint16_t *build_length_table() {
    uint16_t *t = static_cast<uint16_t *>(malloc(256 * 256 * sizeof(uint16_t)));
    if (t == nullptr) {
        return nullptr;
    }
    for (int32_t j = 0; j < 256; ++j) {
        for (int32_t i = 0; i < 256; ++i) {
            // The largest entry, at i = j = 255, is 46159, so the scaled lengths fit in 16 bits.
            t[j * 256 + i] =
                static_cast<uint16_t>(128.0 * sqrt(static_cast<double>(i * i + j * j)));
        }
    }
    return t;
}

uint16_t *build_angle_table() {
    uint16_t *t = static_cast<uint16_t *>(malloc(256 * 256 * sizeof(uint16_t)));
    if (t == nullptr) {
        return nullptr;
    }
    for (int32_t dy = -128; dy < 128; ++dy) {
        for (int32_t dx = -128; dx < 128; ++dx) {
            int32_t a = static_cast<int32_t>(
                atan2(static_cast<double>(dy), static_cast<double>(dx)) * kDegreesPerRadian);
            // The cast has already cut toward zero: (20, -1) gives -2.86, then -2, stored as 358,
            // while (127, -1) gives -0.45 and is stored as 0.
            if (a < 0) {
                a += 360;
            }
            t[(dy + 128) * 256 + (dx + 128)] = static_cast<uint16_t>(a);
        }
    }
    return t;
}

VecXY *build_vector_table() {
    VecXY *t = static_cast<VecXY *>(malloc(360 * sizeof(VecXY)));
    if (t == nullptr) {
        return nullptr;
    }
    for (int32_t a = 0; a < 360; ++a) {
        const double r = a / kDegreesPerRadian;
        t[a].x = static_cast<int16_t>(1024.0 * cos(r));
        t[a].y = static_cast<int16_t>(1024.0 * sin(r));
    }
    return t;
}

} // namespace

bool acquire_lookup_tables() {
    if (lut_refcnt == 0) {
        if (lut256_length2 == nullptr) {
            lut256_length2 = build_length_table();
        }
        if (lut256_angle2 == nullptr) {
            lut256_angle2 = build_angle_table();
        }
        if (lut360_vecxy2 == nullptr) {
            lut360_vecxy2 = build_vector_table();
        }
    }
    if (lut256_length2 == nullptr || lut256_angle2 == nullptr || lut360_vecxy2 == nullptr) {
        release_lookup_tables(); // with no holder, frees what was built
        return false;
    }
    ++lut_refcnt;
    return true;
}

void release_lookup_tables() {
    // A failed acquire arrives here uncounted, so the count must not drop below zero.
    if (lut_refcnt > 0) {
        --lut_refcnt;
    }
    if (lut_refcnt == 0) {
        free(lut256_length2);
        free(lut256_angle2);
        free(lut360_vecxy2);
        lut256_length2 = nullptr;
        lut256_angle2 = nullptr;
        lut360_vecxy2 = nullptr;
    }
}

} // namespace hcnt
