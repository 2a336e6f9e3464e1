// The controller's ISP tuning: the table read at start-up and the pass that
// applies the edge, DC and temporal-noise values of the matching range.
#include <cstdio>

#include "ISPParam.h"
#include "ISensorController.h"

namespace {
constexpr int kNotFound = -100; // also the remembered value before any change
constexpr int kTNFOff = -1;
constexpr int kEEKeep = -2;
constexpr int kRTM420Type = 21;
} // namespace

int ISensorController::ISPParamThreadInit() {
    ISPParamParse parser;
    m_pISPParam->clear();
    if (parser.parse() == 0) {
        ErrorPrintf("objISPParamParse.parse failed");
        return 0;
    }
    parser.getISPParam(*m_pISPParam);
    m_bISPRealTimeUpdate = parser.getRealTimeUpdate() ? 1 : 0;
    m_nISPDelayTime = parser.getDelayTime();
    return 1;
}

int ISensorController::ISPParamBody() {
    if (m_bISPRealTimeUpdate != 0) ISPParamThreadInit();
    bool bEnable = false;
    if (m_pISPParam->getEnableFlag("DN", bEnable) != 0 && bEnable) setISPParam("DN", m_nDNState);
    bEnable = false;
    if (m_pISPParam->getEnableFlag("GAIN", bEnable) != 0 && bEnable) {
        int nGain = 0;
        if (getCurrentGain(nGain) == 0) {
            ErrorPrintf("get current gain failed\n");
        } else {
            setISPParam("GAIN", nGain);
        }
    }
    // The wait paces a host that repeats passes, also after a failed read.
    ControllerThread::pause(KorvelTime(m_nISPDelayTime, 0));
    return 0;
}

int ISensorController::setISPParam(const std::string &p_strGroup, int p_nInput) {
    if (setEEParam(p_strGroup, p_nInput) == 0) std::puts("setEEParam failed");
    if (setDCParam(p_strGroup, p_nInput) == 0) std::puts("setDCParam failed");
    if (set3DNRParam(p_strGroup, p_nInput) == 0) std::puts("set3DNRParam failed");
    return 1;
}

int ISensorController::setEEParam(const std::string &p_strGroup, int p_nInput) {
    if (m_nSensorType >= 4 && m_nSensorType <= 6) return 1;
    int nValue = kNotFound;
    if (m_nTNFMode == 1 && m_nSensorType == kRTM420Type) {
        nValue = kTNFOff;
    } else {
        m_pISPParam->getParam(p_strGroup, "EE", p_nInput, nValue);
        if (nValue == kNotFound) return 1;
    }
    if (nValue == m_nLastEE) return 1;
    if (nValue != kTNFOff && nValue != kEEKeep) {
        std::printf("set ee=%d\n", nValue);
        m_pEE->setEE(nValue);
    }
    m_nLastEE = nValue;
    return 1;
}

int ISensorController::setDCParam(const std::string &p_strGroup, int p_nInput) {
    int nValue = 0;
    if (m_pISPParam->getParam(p_strGroup, "DC", p_nInput, nValue) == 0 || nValue == m_nLastDC)
        return 1;
    std::printf("set DC=%d\n", nValue);
    m_nLastDC = nValue;
    return 1;
}

int ISensorController::set3DNRParam(const std::string &p_strGroup, int p_nInput) {
    if (m_nTNFMode == 1 || m_nTNFMode == 2) return 1; // the table does not drive the filter
    int nA0 = 0;
    if (m_pISPParam->getParam(p_strGroup, "A0", p_nInput, nA0) != 0 && nA0 != m_nLastA0) {
        if (nA0 != kTNFOff && m_nLastTM != kTNFOff) {
            std::printf("set A0=%d,TM=%d\n", nA0, m_nLastTM);
        } else {
            std::puts("close TNF");
        }
        m_nLastA0 = nA0;
    }
    int nTM = 0;
    if (m_pISPParam->getParam(p_strGroup, "TM", p_nInput, nTM) == 0 || nTM == m_nLastTM) return 1;
    if (m_nLastA0 != kTNFOff && nTM != kTNFOff) {
        std::printf("set TM=%d,A0=%d\n", nTM, m_nLastA0);
    } else {
        std::puts("close TNF");
    }
    m_nLastTM = nTM;
    return 1;
}
