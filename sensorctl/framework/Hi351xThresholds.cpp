// Day/night thresholds of the SoC ISP controller: the ISP level's pair for
// a camera without IR, the light level's pair for one with IR.
#include "Hi351xSenseController.h"
#include "Hi351xTable.h"

using namespace sensorctl::hi351x;

bool Hi351xSenseController::thresholdOrderHolds(int p_nCounterpartId, int p_nValue, bool p_bIsDTN,
                                                int &p_nOther) {
    if (getParameter(p_nCounterpartId, p_nOther) == 0) return true; // unknown: nothing to keep
    return p_bIsDTN ? p_nValue > p_nOther : p_nValue < p_nOther;
}

// Each pair applies only to its own arrangement; the other pair's setters
// accept and change nothing.
int Hi351xSenseController::setThreshold(bool p_bInfrared, bool p_bIsDTN, int p_nValue) {
    if (p_bInfrared != (m_nIsInfrared != 0)) return 1;
    const char *szName = p_bInfrared
                             ? (p_bIsDTN ? "setInfraredDTNThreshold" : "setInfraredNTDThreshold")
                             : (p_bIsDTN ? "setDTNThreshold" : "setNTDThreshold");
    if (static_cast<unsigned int>(p_nValue) > 100) {
        ErrorPrintf("%s   %d IsAppointRange(%d) out of range", szName, __LINE__, p_nValue);
        return 0;
    }
    int nCounterpart = p_bInfrared ? (p_bIsDTN ? kInfraredNTDThreshold : kInfraredDTNThreshold)
                                   : (p_bIsDTN ? kNTDThreshold : kDTNThreshold);
    int nOther = 0;
    if (!thresholdOrderHolds(nCounterpart, p_nValue, p_bIsDTN, nOther)) {
        if (!p_bInfrared) {
            ErrorPrintf("Error:DTN<NTD @%s", szName);
        } else if (p_bIsDTN) {
            ErrorPrintf("Error:DTN(%d)<NTD(%d) @setInfraredDTNThreshold", p_nValue, nOther);
        } else {
            ErrorPrintf("Error:DTN(%d)<NTD(%d) @setInfraredNTDThreshold \n", nOther, p_nValue);
        }
        return 0;
    }
    (p_bIsDTN ? m_nDTNThreshold : m_nNTDThreshold) = p_nValue;
    return 1;
}

int Hi351xSenseController::setDTNThreshold(int p_nValue) {
    return setThreshold(false, true, p_nValue);
}
int Hi351xSenseController::setNTDThreshold(int p_nValue) {
    return setThreshold(false, false, p_nValue);
}
int Hi351xSenseController::setInfraredDTNThreshold(int p_nValue) {
    return setThreshold(true, true, p_nValue);
}
int Hi351xSenseController::setInfraredNTDThreshold(int p_nValue) {
    return setThreshold(true, false, p_nValue);
}

int Hi351xSenseController::getDTNThreshold(int &p_nValue) {
    int nResult = ispGet(kGetDTNThresholdCommand, p_nValue, "getDTNThreshold");
    m_nDTNThreshold = p_nValue;
    return nResult;
}

int Hi351xSenseController::getNTDThreshold(int &p_nValue) {
    int nResult = ispGet(kGetNTDThresholdCommand, p_nValue, "getNTDThreshold");
    m_nNTDThreshold = p_nValue;
    return nResult;
}

int Hi351xSenseController::getInfraredDTNThreshold(int &p_nValue) {
    p_nValue = kFactoryInfraredDTN;
    return 1;
}

int Hi351xSenseController::getInfraredNTDThreshold(int &p_nValue) {
    p_nValue = kFactoryInfraredNTD;
    return 1;
}
