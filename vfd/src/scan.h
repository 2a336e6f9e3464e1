// One detection pass over the scan windows of every scale.
#ifndef VFD_SCAN_H
#define VFD_SCAN_H

#include "records.h"

namespace vfd {

// One pass: the pruning mask of the frame (edges, or skin with
// u32EnableColor), the scan, and the grouped faces in m_rtOut.
int VXA_VFD_DetectImageFace(const IMAGE3_S *pSrc, VFD_ALGO_PARA_S *m_hPara,
                            const VXA_VFD_PARA_S *m_Para);

// The frame entry of plain detection: a pass on every frame, or as motion
// gating decides in video mode (u32EnableVideo == 1); then the face list.
int VXA_VFD_DetectFace(const IMAGE3_S *pSrc, VFD_ALGO_PARA_S *m_hPara, const VXA_VFD_PARA_S *m_Para,
                       int fr);

// The scans, pruning by edge density or by skin share.
void VXA_VFD_ScanGray(const GRAY_IMAGE_S *m_PSrc, VFD_ALGO_PARA_S *m_hPara,
                      const VXA_VFD_PARA_S *m_Para);
void VXA_VFD_ScanWithColor(const GRAY_IMAGE_S *m_PSrc, VFD_ALGO_PARA_S *m_hPara,
                           const VXA_VFD_PARA_S *m_Para);

} // namespace vfd

#endif
