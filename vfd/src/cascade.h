// The Haar cascade: per-scale preparation and evaluation of one window.
#ifndef VFD_CASCADE_H
#define VFD_CASCADE_H

#include "records.h"

namespace vfd {

// Scales every node's rectangles to m_Scale and resolves their corner
// offsets in the frame integral.
void VXA_VFD_SetProto(float m_Scale, VFD_ALGO_PARA_S *m_hPara);
void VXA_VFD_ConfigClassfierPara(float m_iScale, VFD_ALGO_PARA_S *m_hPara, int n);

// N times the standard deviation of the box (x, y, g x g) of the frame:
// isqrt(N * squares - sum * sum) with N = g * g; -1 when that is negative.
int64_t varianceFactor(const VFD_ALGO_PARA_S &algo, int x, int y, int g);

// The value of node a for the window at integral offset p_offset: its left
// value when the feature response is below the scaled threshold, else its
// right value (16.16).
int32_t evaluateNode(const VFD_ALGO_PARA_S &algo, int a, int64_t F, int p_offset);

// 1 when the window passes every stage, 0 when stage 0 rejects it, -j when
// stage j >= 1 does.
int VXA_VFD_RunHaarCascade(const VFD_ALGO_PARA_S *m_hPara, int64_t F, int p_offset);

} // namespace vfd

#endif
