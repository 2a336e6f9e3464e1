// The framework's switch delay and day/night times under the ids that the
// binary-frame modules give them.
#include "RegisterSenseController.h"

int RegisterSenseController::getTimeParameter(int p_nId, int &p_nValue) {
    switch (p_nId - kFirstTimeId) {
        case 0:
            return getDNSwitchDelay(p_nValue);
        case 1:
            return getDTNTime_H(p_nValue);
        case 2:
            return getDTNTime_M(p_nValue);
        case 3:
            return getNTDTime_H(p_nValue);
        case 4:
            return getNTDTime_M(p_nValue);
        default:
            return -1;
    }
}

int RegisterSenseController::setTimeParameter(int p_nId, int p_nValue) {
    switch (p_nId - kFirstTimeId) {
        case 0:
            return setDNSwitchDelay(p_nValue);
        case 1:
            return setDTNTime_H(p_nValue);
        case 2:
            return setDTNTime_M(p_nValue);
        case 3:
            return setNTDTime_H(p_nValue);
        case 4:
            return setNTDTime_M(p_nValue);
        default:
            return -1;
    }
}
