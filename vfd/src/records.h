// The detector's run-time record and the buffers hanging off it.
#ifndef VFD_RECORDS_H
#define VFD_RECORDS_H

#include <cstdint>

#include "vxa_vfd.h"

namespace vfd {

constexpr int kMaxFaceList = 128;   // faces kept between frames
constexpr int kMaxDetections = 512; // windows or faces of one pass
constexpr int kIdentitySlots = 16;  // remembered face centres; identity & 15
constexpr int kMaxScaleGroups = 64;

struct VXA_UINT2_S {
    int32_t x, y;
};

// Integral-cell offsets of a rectangle's corners from a window at the
// origin: top-left, top-right, bottom-left, bottom-right.
struct VXA_UINT4_P_S {
    int32_t p0, p1, p2, p3;
};

struct RECTSET_S {
    VXA_INT4_S rect[kMaxFaceList];
    VXA_U32 face_ID[kMaxFaceList];
    VXA_S32 total;
};

struct VXA_TRACK_RECT {
    VXA_INT4_S rect;
    VXA_BOOL isTrack;
};

struct TRACK_RECTSET_S {
    VXA_TRACK_RECT rect[kMaxFaceList];
    VXA_U32 face_ID[kMaxFaceList];
    VXA_S32 total;
};

struct TRACK_TRACE_S {
    VXA_POINT_S trace_point[kIdentitySlots]; // last centre, (-1, -1) when cleared
    VXA_S32 total;                           // identities handed out: the next new one
};

// Per identity slot: s16X = in use in the current frame (0 or 1), s16Y = low
// 16 bits of the frame number in which the slot was last seen.
using ID_STATE_S = VXA_POINT_S;

struct STORAGE_S {
    VXA_INT4_S rect[kMaxDetections];
    VXA_S32 total;
};

// Cell (r, c) holds the sum over rows < r and columns < c. Pixel sums wrap
// modulo 2^32 (a rectangle's four-corner difference is exact); square sums
// are 64-bit so that large windows are scored correctly.
struct SAT_BUFF_S {
    int32_t s32W, s32H, s32P, s32SP;
    uint32_t *u32Sum;
    uint64_t *u32SqSum; // NULL when squares are not kept
};

struct WINSET_GROUP_S {
    float currRatio;
    int32_t iNumOfWin;
    VXA_INT4_S *currWinSets;
};

struct WINSET32F_S {
    WINSET_GROUP_S groups[kMaxScaleGroups];
    int32_t iNumOfGroups;
    int32_t iMaxGroups;
};

// One node at the current scale, packed for the window loop: corner
// offsets of its rectangles, area of rectangle 0, weights, the weighted
// area w1 * A1 + w2 * A2, threshold and values.
struct PREPARED_NODE_S {
    VXA_UINT4_P_S corners[3];
    int32_t area0;
    int32_t weight1, weight2;
    int32_t weightedArea;
    int32_t threshold;
    int32_t left, right;
    int32_t hasThird;
};

// The cascade, per node n < iNumOfClassifier: rectangles in window
// coordinates, their corner offsets and areas at the current scale, weights,
// threshold and values (16.16 fixed point); per stage its threshold and the
// cumulative tree count.
struct CASBUFF_S {
    VXA_INT4_S *rect0, *rect1, *rect2;
    VXA_UINT4_P_S *rect_p0, *rect_p1, *rect_p2;
    int32_t *r0w1, *r1w1, *r2w1;
    int32_t *rw1, *rw2;
    int32_t *fFeatureThres;
    int32_t *fStageThres;
    VXA_UINT2_S *fFeatureVal;
    int32_t *fStageTreesNodes;
    PREPARED_NODE_S *prepared; // the nodes at the current scale, packed
    int64_t narrowLimit;       // |F| up to which 32-bit products are exact; -1: never
    int32_t iNumOfClassifier;
    int32_t iNumOfStages;
    int32_t iCWsize;
};

struct QUICKTABLE_S {
    int32_t *sumTb;  // sumTb[y] = y * (W + 1), the offset of row y in an integral
    int32_t *quiMul; // always NULL
};

struct VXA_CANNY_S {
    uint32_t u32Width, u32Height;
    int32_t *dx, *dy;
    uint32_t *mag;
    uint32_t *flag_stack; // pixel indices of strong edges still to spread
    uint8_t *smooth;      // the smoothed frame
    uint32_t *columnSums; // smoothing scratch: 3 rows of width
};

struct VFD_ALGO_PARA_S {
    RECTSET_S m_fiOut;
    TRACK_RECTSET_S m_lastRect;
    TRACK_TRACE_S m_trace;
    ID_STATE_S m_IDState[kIdentitySlots];
    VXA_U32 m_uMinFaceSize, m_uMaxFaceSize;
    STORAGE_S *m_rtOut;
    CASBUFF_S *casBuff;
    SAT_BUFF_S *imgBuff, *pruningBuff;
    GRAY_IMAGE_S *preFrame;
    GRAY_IMAGE_S *pruningMask;
    GRAY_IMAGE_S *roi_mask1, *roi_mask2;
    WINSET32F_S *winset;
    QUICKTABLE_S QTb;
    VXA_CANNY_S *hCanny;
    VXA_BOOL isEnableTrack;
    int32_t maxHeight, maxWidth;
    int32_t fr;
};

// What VXA_VFD_Create returns: [0] the run-time record, [1] the parameters.
struct VFD_HANDLE_S {
    VFD_ALGO_PARA_S *algo;
    VXA_VFD_PARA_S *para;
};

inline VXA_INT4_S VXA_INT4_S_INIT(int32_t a, int32_t b, int32_t c, int32_t d) {
    VXA_INT4_S r;
    r.x = a;
    r.y = b;
    r.w = c;
    r.h = d;
    return r;
}

inline VXA_INT4_S VXA_INT4_S_ZERO() { return VXA_INT4_S_INIT(0, 0, 0, 0); }

} // namespace vfd

#endif
