/*
 * Detects motion as pixels that became brighter than in the previous frame; darkening does not
 * count. The whole-frame test needs a share of the pixels, while around a face a single pixel is
 * enough, with a higher threshold. Planes are read as packed rows of w bytes, and a null plane
 * counts as no motion.
 */
#include <algorithm>

#include "records.h"
#include "tracking.h"

namespace vfd {

namespace {

// Grey levels by which a pixel must brighten to count as motion: over the
// whole frame, and around a face.
constexpr int kFrameMotion = 5;
constexpr int kFaceMotion = 15;

} // namespace

int VXA_VFD_IsMotionAll(const VXA_U8 *cur, const VXA_U8 *pre, int w, int h) {
    if (cur == nullptr || pre == nullptr) {
        return 0;
    }
    const size_t pixels = static_cast<size_t>(w) * h;
    // One pixel in 64: for 640x480 this is 4800, so the 4801st brighter pixel ends the scan.
    const size_t enough = pixels >> 6;
    size_t brighter = 0;
    for (size_t i = 0; i < pixels; ++i) {
        if (cur[i] - pre[i] > kFrameMotion && ++brighter > enough) {
            return 1;
        }
    }
    return 0;
}

} // namespace vfd

using namespace vfd;

VXA_S32 VXA_VFD_IsMotion(const VXA_U8 *cur, const VXA_U8 *pre, VXA_S32 w, VXA_S32 h,
                         VXA_INT4_S rect) {
    if (cur == nullptr || pre == nullptr) {
        return 0;
    }
    // The face box grows by a quarter of its size on each side and is cut to the frame: x = 10, w
    // = 40 scans columns 0 to 59. A box wholly outside leaves the loops empty and returns 0.
    const int left = std::max(0, rect.x - (rect.w >> 2));
    const int right = std::min(w, rect.x + rect.w + (rect.w >> 2));
    const int top = std::max(0, rect.y - (rect.h >> 2));
    const int bottom = std::min(h, rect.y + rect.h + (rect.h >> 2));
    for (int y = top; y < bottom; ++y) {
        const size_t row = static_cast<size_t>(y) * w;
        for (int x = left; x < right; ++x) {
            if (cur[row + x] - pre[row + x] > kFaceMotion) {
                return 1;
            }
        }
    }
    return 0;
}

VXA_S32 VXA_VFD_IsMotionRect(const VXA_U8 *cur, const VXA_U8 *pre, VXA_HANDLE hModule) {
    const VFD_HANDLE_S *handle = static_cast<const VFD_HANDLE_S *>(hModule);
    if (handle == nullptr || handle->algo == nullptr || handle->algo->m_rtOut == nullptr) {
        return 0;
    }
    const VFD_ALGO_PARA_S &algo = *handle->algo;
    // Uses the rectangles stored with the last result, so the answer depends on that list being
    // current.
    for (int i = 0; i < algo.m_lastRect.total; ++i) {
        if (VXA_VFD_IsMotion(cur, pre, algo.maxWidth, algo.maxHeight,
                             algo.m_lastRect.rect[i].rect) != 0) {
            return 1;
        }
    }
    return 0;
}
