// Building and releasing the run-time environment of a configuration.
#ifndef VFD_SETUP_H
#define VFD_SETUP_H

#include "records.h"

namespace vfd {

// Builds every buffer of a configuration, in the order the scans need them:
// lists and records, masks, previous frame, cascade, integrals, window sets,
// row offsets and edge-detector buffers. False when memory ran out; what was
// built is then released again.
bool buildRuntime(const VXA_VFD_PARA_S *pPara, VFD_ALGO_PARA_S *pAlgoPara);

// The steps of buildRuntime.
bool VXA_CreateRtEnv(const VXA_VFD_PARA_S *pPara, VFD_ALGO_PARA_S *pAlgoPara);
bool VXA_CreateQtbs(VFD_ALGO_PARA_S *pAlgoPara);
bool VXA_CreateCanny(VFD_ALGO_PARA_S *pAlgoPara);

bool VXA_CreateImgBuffer(SAT_BUFF_S *dst, int iW, int iH, VXA_BOOL isSqSum);
bool VXA_CreatePruningMask(GRAY_IMAGE_S *dst, int iW, int iH);
bool VXA_FillCasBuff(CASBUFF_S *cBuf);

// Frees every buffer of the configuration and leaves the record's pointers
// NULL; the record itself, its size and the frame counter copy stay.
void releaseRuntime(VFD_ALGO_PARA_S *pAlgoPara);

// releaseRuntime, then the record itself.
void VXA_DestroyRtEnv(VFD_ALGO_PARA_S *pAlgoPara);

} // namespace vfd

#endif
