// Sizing of an engine's work pool. Each engine has a pool by image-size
// class; where its records for a frame need more than the class gives, the
// pool grows with the pixel count, so that every size an engine accepts
// runs with all it allocates at set-up.
#ifndef CAMSIDE_SHARED_ENGINE_WORK_POOL_H
#define CAMSIDE_SHARED_ENGINE_WORK_POOL_H

#include <cstdint>

#include "qcv_memory.h"

namespace engine {

// Frame coordinates are 16-bit: a wider or higher frame is refused.
constexpr int32_t kMaxFrameSide = 32767;
// A pool's size is a positive i32 of whole 64-byte units.
constexpr uint64_t kMaxWorkPool = 0x7FFFFFC0;

// What an engine's records need for a frame: a fixed part and a part per pixel.
struct WorkNeed {
    uint64_t fixed;
    uint64_t per_pixel;
};

// The larger of the class pool and the need for width x height pixels; 0
// when that passes kMaxWorkPool (the size cannot be run).
constexpr uint32_t grown_work_pool(uint64_t class_pool, int32_t width, int32_t height,
                                   WorkNeed need, uint64_t beside = 0) {
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    const uint64_t wanted = need.fixed + need.per_pixel * pixels + beside;
    const uint64_t size = wanted > class_pool ? (wanted + 63) / 64 * 64 : class_pool;
    return size > kMaxWorkPool ? 0 : static_cast<uint32_t>(size);
}

// True when width x height has sides the engines' coordinates can hold:
// positive and at most kMaxFrameSide.
constexpr bool frame_sides_fit(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= kMaxFrameSide && height <= kMaxFrameSide;
}

// True when the caller obtained every block and each is at least what the
// engine's memory request gives for the request's size: then nothing the
// engine allocates at set-up can fail. Initialize refuses other blocks
// before it allocates anything.
inline bool blocks_cover_request(const IVA_MEMREQ &given,
                                 int32_t (*memory_request)(void *, IVA_MEMREQ *)) {
    IVA_MEMREQ asked{};
    asked.funcode = given.funcode;
    asked.width = given.width;
    asked.height = given.height;
    if (memory_request(nullptr, &asked) != 0 || given.count < asked.count) {
        return false;
    }
    for (int32_t i = 0; i < asked.count; ++i) {
        if (given.block[i].ptr == nullptr || given.block[i].size < asked.block[i].size) {
            return false;
        }
    }
    return true;
}

} // namespace engine

#endif
