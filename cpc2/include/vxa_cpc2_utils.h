/*
 * Stateless helpers of the people counter: resampling through tables,
 * motion images, integer geometry and the optical-flow pieces of the tracker.
 * They allocate nothing and check no arguments. Plain C.
 */
#ifndef VXA_CPC2_UTILS_H
#define VXA_CPC2_UTILS_H

#include "vxa_cpc2.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    VXA_FLOAT f32x;
    VXA_FLOAT f32y;
    VXA_FLOAT f32Width;
    VXA_FLOAT f32Height;
} VXA_RECT32F_S;

typedef struct {
    VXA_FLOAT f32X;
    VXA_FLOAT f32Y;
} VXA_POINT32F_S;

/* Nearest-neighbour tables for a scale in thousandths: rowTable[0..dstW-1]
 * source columns, colTable[0..dstH-1] source rows. */
CPC2_API void VXA_CPC2_Resize_Table(VXA_S32 scale, VXA_S32 dstH, VXA_S32 dstW, VXA_S32 *rowTable,
                                    VXA_S32 *colTable);
/* dst[y][x] = src[colTable[y]][rowTable[x]], dst stride dstW, src stride srcW. */
CPC2_API void VXA_CPC2_Coltrol_Resize(const VXA_U8 *srcImg, VXA_S32 dstH, VXA_S32 dstW,
                                      VXA_S32 srcW, const VXA_S32 *rowTable,
                                      const VXA_S32 *colTable, VXA_U8 *dstImg);
/* The two calls above bound to a configured handle's detection tables and
 * detection image. */
CPC2_API void VXA_CPC2_Resize_Table3(VXA_S32 scale, VXA_HANDLE hModule);
CPC2_API void VXA_CPC2_Control_Resize3(const VXA_U8 *image, VXA_HANDLE hModule);

/* dst = 255 where |cur - pre| > s32Thr, else 0. */
CPC2_API void vxaCurPreDiff(const VXA_U8 *pu8Cur, const VXA_U8 *pu8Pre, VXA_S32 s32W, VXA_S32 s32H,
                            VXA_S32 s32Thr, VXA_U8 *pu8Dst);
/* Inclusive integral image of the same size and stride, wrapping in 32 bits. */
CPC2_API void vxaIntergralImg(const VXA_U8 *pu8Src, VXA_S32 s32W, VXA_S32 s32H,
                              VXA_U32 *pu32DstImg);
/* floor(sqrt(x)) of x taken as unsigned. */
CPC2_API VXA_S32 VXA_CPC2_isqrt(VXA_S32 x);
/* Share of rec2 covered by rec1 in 1/1024; 0 when they do not overlap or
 * rec2 has no area. */
CPC2_API VXA_S32 VXA_CPC2_Detection_ComputeLap(VXA_Rect rec1, VXA_Rect rec2);
/* 1 when the segments (x1, y1, x2, y2) cross or touch, else 0. */
CPC2_API VXA_S32 VXA_CPC2_IfHasIntersection(const VXA_S32 *al1, const VXA_S32 *al2);
/* Intersection over union of two boxes, 0 when they do not meet. */
CPC2_API VXA_FLOAT vxa_track_overlap(VXA_Rect rect1, VXA_Rect rect2);

/* Share of rc2 covered by rc1 in 1/1024. */
CPC2_API VXA_S32 vxaComputeRcOverlap3(VXA_RECT32F_S rc1, VXA_RECT32F_S rc2);
/* 0 when p lies inside the first N vertices of polygon, 1 outside. */
CPC2_API VXA_S32 CPC2InsidePolygon(const VXA_POINT_S *polygon, VXA_S32 N, VXA_POINT_S p);
/* Moves box (two corners) by the dominant flow from pu8PreImg to pu8CurImg.
 * Returns 1, or -1 for an empty box, which is left unchanged. */
CPC2_API VXA_S32 vxaComputeOpticalFlowBox(const VXA_U8 *pu8CurImg, const VXA_U8 *pu8PreImg,
                                          VXA_S32 s32W, VXA_S32 s32H, VXA_POINT32F_S *box);
CPC2_API void vxaUniformSample(const VXA_POINT32F_S *box, VXA_FLOAT points[100][2]);
/* The s32PatchWidth x s32PatchWidth patch (at most 9) centred on position,
 * interpolated bilinearly in 1/256 steps. */
CPC2_API void vxaGetPatchAroundPt(const VXA_U8 *image, VXA_S32 s32W, VXA_S32 s32H,
                                  VXA_S32 s32PatchWidth, const VXA_FLOAT position[2],
                                  VXA_S32 *patch);
CPC2_API VXA_S32 vxaComputeLKOpticalFlow(const VXA_U8 *pu8PreImg, const VXA_U8 *pu8CurImg,
                                         VXA_S32 s32W, VXA_S32 s32H, VXA_FLOAT ptsIn[100][2],
                                         VXA_FLOAT ptsOut[100][2], VXA_S32 status[100],
                                         VXA_FLOAT err[100]);
CPC2_API VXA_S32 vxaComputeUFlow(VXA_S32 det, VXA_S32 adj[2][2], const VXA_S32 b[2],
                                 VXA_FLOAT flow[2]);
CPC2_API void vxaEstimatGlobalMotionUseBin(const VXA_FLOAT xmove[100], const VXA_FLOAT ymove[100],
                                           VXA_FLOAT fAreaRc, VXA_FLOAT gm[2]);
/* Float forms kept for callers; the library does not use them. */
CPC2_API VXA_S32 vxaComputeUFlowValue(VXA_FLOAT det, VXA_FLOAT adj[2][2], const VXA_FLOAT b[2],
                                      VXA_FLOAT flow[2]);
CPC2_API VXA_FLOAT vxaGetImgPixValue(const VXA_U8 *image, VXA_S32 s32W, VXA_S32 x, VXA_S32 y);
CPC2_API VXA_U8 vxaBilinear_interp(const VXA_U8 pixels[4], VXA_FLOAT x, VXA_FLOAT y);
CPC2_API VXA_FLOAT vxaComputeMatrixDet(VXA_FLOAT m[2][2]);

#ifdef __cplusplus
}
#endif

#endif /* VXA_CPC2_UTILS_H */
