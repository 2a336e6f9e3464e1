/*
 * Decides per frame whether to run a detection pass, track, or do nothing, from the frame number,
 * the known faces and motion against the previous frame. Both entry points store the current frame
 * last, since storing it earlier would make the motion test compare the frame with itself.
 */
#include <cstring>

#include "scan.h"
#include "tracking.h"

namespace vfd {

namespace {

constexpr uint32_t kDetectionInterval = 10; // frames between passes while tracking

// The previous frame starts zeroed, so the first frame is compared with black.
bool motion(const IMAGE3_S &frame, const VFD_ALGO_PARA_S &algo) {
    return VXA_VFD_IsMotionAll(frame.pu8D1, algo.preFrame->pu8Data, algo.maxWidth,
                               algo.maxHeight) != 0;
}

void keepAsPrevious(const IMAGE3_S &frame, VFD_ALGO_PARA_S &algo) {
    std::memcpy(algo.preFrame->pu8Data, frame.pu8D1,
                static_cast<size_t>(algo.maxWidth) * algo.maxHeight);
}

// Frame numbers are counted as unsigned, so the rules stay regular across
// the counter's wrap.
uint32_t frameNumber(int frame) { return static_cast<uint32_t>(frame); }

} // namespace

int VXA_VFD_VideoDetect(const IMAGE3_S *pSrc, VFD_ALGO_PARA_S *m_hPara,
                        const VXA_VFD_PARA_S *m_Para, int frame) {
    const bool facesKnown = m_hPara->m_lastRect.total != 0;
    // With known faces frame 4 runs a pass and frame 5 does not; a skipped frame leaves m_rtOut as
    // it was.
    if (facesKnown ? (frameNumber(frame) & 1) == 0 : motion(*pSrc, *m_hPara)) {
        VXA_VFD_DetectImageFace(pSrc, m_hPara, m_Para);
    }
    keepAsPrevious(*pSrc, *m_hPara);
    return 0;
}

int VXA_VFD_TrackingFace(const IMAGE3_S *pSrc, VFD_ALGO_PARA_S *m_hPara,
                         const VXA_VFD_PARA_S *m_Para, int frame) {
    if (pSrc == nullptr) {
        return -1;
    }
    if (m_hPara->m_lastRect.total != 0) {
        // The interval is tested before tracking, so frame 20 runs a pass even while tracking is
        // on, and frame 23 follows the faces.
        if (frameNumber(frame) % kDetectionInterval == 0) {
            VXA_VFD_DetectImageFace(pSrc, m_hPara, m_Para);
            VXA_VFD_SetTrackResult(m_hPara);
        } else if (m_hPara->isEnableTrack != VXA_FALSE) {
            VXA_VFD_TrackingImageFace(pSrc, m_hPara);
        } else if (motion(*pSrc, *m_hPara)) {
            VXA_VFD_DetectImageFace(pSrc, m_hPara, m_Para);
            VXA_VFD_SetTrackResult(m_hPara);
        }
    } else if (motion(*pSrc, *m_hPara)) {
        VXA_VFD_DetectImageFace(pSrc, m_hPara, m_Para);
        // No earlier faces exist to match against, so identities start afresh here instead of
        // being carried over.
        VXA_VFD_InitDetectResult(m_hPara);
    }
    keepAsPrevious(*pSrc, *m_hPara);
    return 0;
}

} // namespace vfd
