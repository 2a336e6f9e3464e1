// The framework's switch delay and day/night times under the ids that the
// binary-frame modules give them.
#include "RegisterSenseController.h"

template <class Base>
int RegisterSenseController<Base>::getTimeParameter(int p_nId, int &p_nValue) {
    switch (p_nId - kFirstTimeId) {
        case 0:
            return this->getDNSwitchDelay(p_nValue);
        case 1:
            return this->getDTNTime_H(p_nValue);
        case 2:
            return this->getDTNTime_M(p_nValue);
        case 3:
            return this->getNTDTime_H(p_nValue);
        case 4:
            return this->getNTDTime_M(p_nValue);
        default:
            return -1;
    }
}

template <class Base>
int RegisterSenseController<Base>::setTimeParameter(int p_nId, int p_nValue) {
    switch (p_nId - kFirstTimeId) {
        case 0:
            return this->setDNSwitchDelay(p_nValue);
        case 1:
            return this->setDTNTime_H(p_nValue);
        case 2:
            return this->setDTNTime_M(p_nValue);
        case 3:
            return this->setNTDTime_H(p_nValue);
        case 4:
            return this->setNTDTime_M(p_nValue);
        default:
            return -1;
    }
}

template int RegisterSenseController<ISensorController>::getTimeParameter(int, int &);
template int RegisterSenseController<ISensorController>::setTimeParameter(int, int);
template int RegisterSenseController<IDXM520ZoomSensorController>::getTimeParameter(int, int &);
template int RegisterSenseController<IDXM520ZoomSensorController>::setTimeParameter(int, int);
