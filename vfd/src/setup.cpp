/*
 * Builds the run-time environment of a configuration in dependent steps. VXA_CreateRtEnv makes the
 * records, masks, cascade copy, integral tables and empty window arrays; buildRuntime then has the
 * windows collected and adds row offsets and edge buffers. The steps return false as soon as an
 * allocation fails and leave the clean-up to buildRuntime, which releases everything at once. This
 * relies on pointers being null until they are allocated.
 */
#include "setup.h"

#include <cstdlib>
#include <cstring>

#include "cascade_table.h"
#include "roi.h"
#include "windows.h"

namespace vfd {

namespace {

// The memory is zeroed, and a count of 0 still asks for one element, so null can only mean
// failure. The result is stored even then, which leaves p null for the release functions.
template <typename T>
bool allocate(T *&p, size_t count) {
    p = static_cast<T *>(std::calloc(count > 0 ? count : 1, sizeof(T)));
    return p != nullptr;
}

size_t pixels(const VFD_ALGO_PARA_S &algo) {
    return static_cast<size_t>(algo.maxWidth) * algo.maxHeight;
}

// A zeroed image of the frame's size.
bool createImage(GRAY_IMAGE_S *&image, const VFD_ALGO_PARA_S &algo) {
    // When the pixels cannot be allocated, the image record stays attached to its pointer, where
    // destroyImage finds it.
    return allocate(image, 1) && VXA_CreatePruningMask(image, algo.maxWidth, algo.maxHeight);
}

// Offset and count are in 32-bit words, not in elements of T, and the bits are copied without
// conversion. A row of four coordinates therefore counts as 4.
template <typename T>
void copySection(T *dst, int offset, int count) {
    std::memcpy(dst, Tcascade + offset, static_cast<size_t>(count) * sizeof(int32_t));
}

} // namespace

bool VXA_CreateImgBuffer(SAT_BUFF_S *dst, int iW, int iH, VXA_BOOL isSqSum) {
    dst->s32W = dst->s32P = iW;
    dst->s32H = iH;
    dst->s32SP = iW + 1;
    // The table has one row and one column more than the image: 320 x 240 pixels need 321 * 241 =
    // 77361 cells. The stride s32SP must agree with the row offsets built in VXA_CreateQtbs.
    const size_t cells = static_cast<size_t>(iW + 1) * (iH + 1);
    // Cleared before allocating, so the pointer is null when no squares are wanted or the first
    // table fails.
    dst->u32SqSum = nullptr;
    return allocate(dst->u32Sum, cells) && (isSqSum == VXA_FALSE || allocate(dst->u32SqSum, cells));
}

bool VXA_CreatePruningMask(GRAY_IMAGE_S *dst, int iW, int iH) {
    dst->s32W = iW;
    dst->s32H = iH;
    return allocate(dst->pu8Data, static_cast<size_t>(iW) * iH);
}

bool VXA_FillCasBuff(CASBUFF_S *cBuf) {
    static_assert(
        sizeof(VXA_INT4_S) == 4 * sizeof(int32_t) && sizeof(VXA_UINT2_S) == 2 * sizeof(int32_t),
        "table rows are copied as plain words");
    cBuf->iCWsize = Tcascade[0];
    cBuf->iNumOfClassifier = Tcascade[1];
    cBuf->iNumOfStages = Tcascade[2];
    const int nodes = kCascadeNodes;
    const int stages = kCascadeStages;
    // The chain stops at the first failure. The later pointers are then still null from the zeroed
    // CASBUFF_S, so VXA_DestroyCasBuffer can handle the partial record.
    const bool ok = allocate(cBuf->fStageThres, stages) &&
                    allocate(cBuf->fStageTreesNodes, stages) && allocate(cBuf->rect0, nodes) &&
                    allocate(cBuf->rect1, nodes) && allocate(cBuf->rect2, nodes) &&
                    allocate(cBuf->rect_p0, nodes) && allocate(cBuf->rect_p1, nodes) &&
                    allocate(cBuf->rect_p2, nodes) && allocate(cBuf->rw1, nodes) &&
                    allocate(cBuf->rw2, nodes) && allocate(cBuf->prepared, nodes) &&
                    allocate(cBuf->r0w1, nodes) && allocate(cBuf->r1w1, nodes) &&
                    allocate(cBuf->r2w1, nodes) && allocate(cBuf->fFeatureThres, nodes) &&
                    allocate(cBuf->fFeatureVal, nodes);
    if (!ok) {
        return false;
    }
    copySection(cBuf->rect0, table::kRect0, 4 * nodes);
    copySection(cBuf->rect1, table::kRect1, 4 * nodes);
    copySection(cBuf->rect2, table::kRect2, 4 * nodes);
    copySection(cBuf->rw1, table::kWeight1, nodes);
    copySection(cBuf->rw2, table::kWeight2, nodes);
    copySection(cBuf->fFeatureThres, table::kNodeThreshold, nodes);
    // Each entry holds two words, hence twice the node count. The arrays not copied here, such as
    // rect_p0 and prepared, stay zero.
    copySection(cBuf->fFeatureVal, table::kNodeValues, 2 * nodes);
    copySection(cBuf->fStageThres, table::kStageThreshold, stages);
    copySection(cBuf->fStageTreesNodes, table::kStageTrees, stages);
    return true;
}

// The record must come in with maxWidth and maxHeight set and its buffer pointers null, because a
// failure here makes buildRuntime release pointers this function may not have reached.
bool VXA_CreateRtEnv(const VXA_VFD_PARA_S *pPara, VFD_ALGO_PARA_S *pAlgoPara) {
    VFD_ALGO_PARA_S &algo = *pAlgoPara;
    algo.fr = 0;
    algo.m_uMinFaceSize = static_cast<VXA_U32>(pPara->s32Sizemin);
    algo.m_uMaxFaceSize = static_cast<VXA_U32>(pPara->s32Sizemax);
    algo.isEnableTrack = VXA_FALSE;
    std::memset(&algo.m_fiOut, 0, sizeof algo.m_fiOut);
    std::memset(&algo.m_trace, 0, sizeof algo.m_trace);
    std::memset(&algo.m_IDState, 0, sizeof algo.m_IDState);
    std::memset(&algo.m_lastRect, 0, sizeof algo.m_lastRect);

    if (!allocate(algo.m_rtOut, 1) || !allocate(algo.casBuff, 1) || !allocate(algo.imgBuff, 1) ||
        !allocate(algo.pruningBuff, 1) || !allocate(algo.winset, 1) ||
        !createImage(algo.pruningMask, algo)) {
        return false;
    }
    // A mask exists only for an enabled polygon; inRegion later takes a null mask as no polygon
    // region.
    if (polygonEnabled(pPara->stROI[0]) && !createImage(algo.roi_mask1, algo)) {
        return false;
    }
    if (polygonEnabled(pPara->stROI[1]) && !createImage(algo.roi_mask2, algo)) {
        return false;
    }
    // The masks must be complete before VXA_CreateWinsetBuffer counts the windows inside them.
    // Filled later, they would admit more windows in VXA_CollectWinSet than the arrays were sized
    // for.
    if (algo.roi_mask1 != nullptr || algo.roi_mask2 != nullptr) {
        VXA_SetAllRoiMask(pPara, pAlgoPara);
    }
    return createImage(algo.preFrame, algo) && VXA_FillCasBuff(algo.casBuff) &&
           VXA_CreateImgBuffer(algo.imgBuff, algo.maxWidth, algo.maxHeight, VXA_TRUE) &&
           VXA_CreateImgBuffer(algo.pruningBuff, algo.maxWidth, algo.maxHeight, VXA_FALSE) &&
           VXA_CreateWinsetBuffer(pPara, pAlgoPara);
}

// Entry y is the offset of row y in a summed table, with its stride of maxWidth + 1. For a width
// of 320, sumTb[2] is 642.
bool VXA_CreateQtbs(VFD_ALGO_PARA_S *pAlgoPara) {
    QUICKTABLE_S &qtb = pAlgoPara->QTb;
    qtb.quiMul = nullptr;
    if (!allocate(qtb.sumTb, static_cast<size_t>(pAlgoPara->maxHeight) + 1)) {
        return false;
    }
    // One entry beyond the last row, so that a window's bottom edge reads it.
    for (int y = 0; y <= pAlgoPara->maxHeight; ++y) {
        qtb.sumTb[y] = y * (pAlgoPara->maxWidth + 1);
    }
    return true;
}

bool VXA_CreateCanny(VFD_ALGO_PARA_S *pAlgoPara) {
    VXA_CANNY_S *&canny = pAlgoPara->hCanny;
    const size_t n = pixels(*pAlgoPara);
    if (!allocate(canny, 1)) {
        return false;
    }
    canny->u32Width = static_cast<uint32_t>(pAlgoPara->maxWidth);
    canny->u32Height = static_cast<uint32_t>(pAlgoPara->maxHeight);
    // The pixel buffers hold one element per frame pixel, while columnSums holds three rows of
    // maxWidth elements.
    return allocate(canny->dx, n) && allocate(canny->dy, n) && allocate(canny->mag, n) &&
           allocate(canny->flag_stack, n) && allocate(canny->smooth, n) &&
           allocate(canny->columnSums, 3 * static_cast<size_t>(pAlgoPara->maxWidth));
}

bool buildRuntime(const VXA_VFD_PARA_S *pPara, VFD_ALGO_PARA_S *pAlgoPara) {
    if (!VXA_CreateRtEnv(pPara, pAlgoPara)) {
        releaseRuntime(pAlgoPara);
        return false;
    }
    // Collecting writes into the arrays sized by VXA_CreateRtEnv, so it may run only after that
    // step succeeded.
    VXA_CollectWinSet(pPara, pAlgoPara);
    if (!VXA_CreateQtbs(pAlgoPara) || !VXA_CreateCanny(pAlgoPara)) {
        releaseRuntime(pAlgoPara);
        return false;
    }
    return true;
}

} // namespace vfd
