// Video mode: motion gating, face identities and block-matching tracking.
#ifndef VFD_TRACKING_H
#define VFD_TRACKING_H

#include "records.h"

namespace vfd {

// Frame decisions. Plain video mode runs a pass on motion while no face is
// known, else on even frames. Tracking mode runs a pass every tenth frame,
// tracks in between once every face carries its identity, and otherwise runs
// a pass on motion. Both keep the frame as the previous one.
int VXA_VFD_VideoDetect(const IMAGE3_S *pSrc, VFD_ALGO_PARA_S *m_hPara,
                        const VXA_VFD_PARA_S *m_Para, int frame);
int VXA_VFD_TrackingFace(const IMAGE3_S *pSrc, VFD_ALGO_PARA_S *m_hPara,
                         const VXA_VFD_PARA_S *m_Para, int frame);

// The face list from a pass: without identities (plain modes), with the
// first identities 0..n-1, or carrying identities over from the last faces
// and the remembered centres.
int VXA_VFD_SetDetectResult(VFD_ALGO_PARA_S *m_hPara);
int VXA_VFD_InitDetectResult(VFD_ALGO_PARA_S *m_hPara);
int VXA_VFD_SetTrackResult(VFD_ALGO_PARA_S *m_hPara);

// The identity of the remembered face whose centre is near rect's, or a new one.
VXA_U32 VXA_VFD_GetIDFromTrace(const VXA_INT4_S *rect, VFD_ALGO_PARA_S *m_hPara, int rect_idx);

// Clears the in-use value of all 16 identity slots.
int VXA_VFD_ResetIDState(ID_STATE_S *point);

// A tracking frame: every carried face is followed by block matching.
int VXA_VFD_TrackingImageFace(const IMAGE3_S *pSrc, VFD_ALGO_PARA_S *m_hPara);
int VXA_VFD_BlockMatching(VXA_INT4_S *refRect, const GRAY_IMAGE_S *pCurFrame,
                          VFD_ALGO_PARA_S *m_hPara, int r_idx);

// Sum of absolute differences of the curRect patch of cur and the refRect
// patch of ref (both with cur's stride).
VXA_U32 VXA_VFD_CalSAD(const VXA_U8 *refData, const GRAY_IMAGE_S *cur, const VXA_INT4_S *curRect,
                       const VXA_INT4_S *refRect);

// Index of the smallest of data[0] and the entries of data[1..num-1] that are
// not -1 (not costed); the first minimum wins.
VXA_U32 VXA_VFD_GetMinSADIndex(const int *data, int num);

// 1 once more than (w * h) / 64 pixels are brighter in cur than in pre by
// more than 5; 0 for a NULL image.
int VXA_VFD_IsMotionAll(const VXA_U8 *cur, const VXA_U8 *pre, int w, int h);

} // namespace vfd

#endif
