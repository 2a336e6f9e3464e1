/*
 * Gives back the heap buffers of a configuration, member buffers before the record that holds
 * their pointers. The helpers take pointers by reference and leave them null, so releaseRuntime
 * can run on a half-built environment, as buildRuntime does after a failed step, and can be
 * repeated. VXA_DestroyRtEnv also frees the configuration record itself.
 */
#include <cstdlib>

#include "setup.h"
#include "windows.h"

namespace vfd {

namespace {

// The reference makes the caller's own pointer null; free accepts null, so members that were not
// allocated need no test.
template <typename T>
void release(T *&p) {
    std::free(p);
    p = nullptr;
}

void VXA_DestroyCanny(VXA_CANNY_S *&canny) {
    if (canny != nullptr) {
        release(canny->columnSums);
        release(canny->smooth);
        release(canny->flag_stack);
        release(canny->mag);
        release(canny->dy);
        release(canny->dx);
    }
    release(canny);
}

void VXA_DestroyQtbs(QUICKTABLE_S &qtb) {
    release(qtb.sumTb);
    release(qtb.quiMul);
}

void destroyImage(GRAY_IMAGE_S *&image) {
    if (image != nullptr) {
        release(image->pu8Data);
    }
    release(image);
}

void VXA_DestroyCasBuffer(CASBUFF_S *&cBuf) {
    if (cBuf != nullptr) {
        release(cBuf->fStageThres);
        release(cBuf->fStageTreesNodes);
        release(cBuf->rect0);
        release(cBuf->rect1);
        release(cBuf->rect2);
        release(cBuf->rect_p0);
        release(cBuf->rect_p1);
        release(cBuf->rect_p2);
        release(cBuf->rw1);
        release(cBuf->rw2);
        release(cBuf->prepared);
        release(cBuf->r0w1);
        release(cBuf->r1w1);
        release(cBuf->r2w1);
        release(cBuf->fFeatureThres);
        release(cBuf->fFeatureVal);
    }
    release(cBuf);
}

void VXA_DestroyImgBuffer(SAT_BUFF_S *&buffer) {
    if (buffer != nullptr) {
        release(buffer->u32Sum);
        release(buffer->u32SqSum);
    }
    release(buffer);
}

void destroyWinset(WINSET32F_S *&winset) {
    if (winset != nullptr) {
        // The window arrays hang off the groups inside the record, so they must go while it still
        // exists.
        VXA_DestroyWinSetBuffer(winset);
    }
    release(winset);
}

} // namespace

void releaseRuntime(VFD_ALGO_PARA_S *pAlgoPara) {
    VFD_ALGO_PARA_S &algo = *pAlgoPara;
    VXA_DestroyCanny(algo.hCanny);
    VXA_DestroyQtbs(algo.QTb);
    destroyImage(algo.preFrame);
    release(algo.m_rtOut);
    VXA_DestroyCasBuffer(algo.casBuff);
    VXA_DestroyImgBuffer(algo.imgBuff);
    VXA_DestroyImgBuffer(algo.pruningBuff);
    destroyWinset(algo.winset);
    destroyImage(algo.pruningMask);
    destroyImage(algo.roi_mask1);
    destroyImage(algo.roi_mask2);
}

// The pointer comes by value: the caller's copy keeps its old address and must not be used
// afterwards.
void VXA_DestroyRtEnv(VFD_ALGO_PARA_S *pAlgoPara) {
    if (pAlgoPara != nullptr) {
        releaseRuntime(pAlgoPara);
        std::free(pAlgoPara);
    }
}

} // namespace vfd
