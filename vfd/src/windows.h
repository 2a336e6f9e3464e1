// The scale series and the scan windows of every scale.
#ifndef VFD_WINDOWS_H
#define VFD_WINDOWS_H

#include "records.h"

namespace vfd {

// Counts the kept windows of every scale and allocates each group's array;
// false when memory ran out.
bool VXA_CreateWinsetBuffer(const VXA_VFD_PARA_S *pPara, VFD_ALGO_PARA_S *pAlgoPara);

// Stores the kept windows of every scale into the arrays allocated above.
void VXA_CollectWinSet(const VXA_VFD_PARA_S *pPara, VFD_ALGO_PARA_S *pAlgoPara);

// Frees every group's window array (not the record).
void VXA_DestroyWinSetBuffer(WINSET32F_S *winset);

} // namespace vfd

#endif
