// The packed white-balance, HDR and noise-reduction words of the controller
// for a camera without a separate control channel.
#include <cstdio>

#include "KLMutexManager.h"
#include "KorvelISPSenseController.h"
#include "KorvelIds.h"

namespace {
constexpr int kLastBit = 31;

// First and last bit of each field.
// clang-format off
constexpr int kWBModeLow = 0,       kWBModeHigh = 3;       // white-balance mode
constexpr int kWBPresetLow = 4,     kWBPresetHigh = 7;     // manual white-balance preset
constexpr int kRedGainLow = 8,      kRedGainHigh = 15;
constexpr int kBlueGainLow = 16,    kBlueGainHigh = 31;
constexpr int kHDRValueLow = 0,     kHDRValueHigh = 3;     // HDR value in force
constexpr int kHDRRunLow = 4,       kHDRRunHigh = 7;       // HDR run mode
constexpr int kNRControlLow = 0,    kNRControlHigh = 3;
constexpr int kNRManualLow = 8,     kNRManualHigh = 15;
constexpr int kNRAutoLow = 16,      kNRAutoHigh = 23;
// clang-format on

bool bitInRange(int p_nBit) { return p_nBit >= 0 && p_nBit <= kLastBit; }

// Mask of bits low..high; a 0..31 field needs the 64-bit shift.
uint32_t fieldMask(int p_nLow, int p_nHigh) {
    return static_cast<uint32_t>(((uint64_t{1} << (p_nHigh - p_nLow + 1)) - 1) << p_nLow);
}
} // namespace

int KorvelISPSenseController::modifyAppointValue(uint32_t &p_nWord, int p_nValue, int p_nBitA,
                                                 int p_nBitB) {
    if (!bitInRange(p_nBitA) || !bitInRange(p_nBitB)) {
        ErrorPrintf("modifyAppointValue() parameter error");
        return 0;
    }
    int nLow = p_nBitA < p_nBitB ? p_nBitA : p_nBitB;
    int nHigh = p_nBitA < p_nBitB ? p_nBitB : p_nBitA;
    uint32_t nMask = fieldMask(nLow, nHigh);
    p_nWord = (p_nWord & ~nMask) | ((static_cast<uint32_t>(p_nValue) << nLow) & nMask);
    return 1;
}

int KorvelISPSenseController::getAppointValue(uint32_t p_nWord, int &p_nValue, int p_nBitA,
                                              int p_nBitB) {
    if (!bitInRange(p_nBitA) || !bitInRange(p_nBitB)) {
        ErrorPrintf("getAppointValue() parameter error");
        return 0;
    }
    int nLow = p_nBitA < p_nBitB ? p_nBitA : p_nBitB;
    int nHigh = p_nBitA < p_nBitB ? p_nBitB : p_nBitA;
    p_nValue = static_cast<int>((p_nWord & fieldMask(nLow, nHigh)) >> nLow);
    return 1;
}

int KorvelISPSenseController::setField(uint32_t &p_nWord, int p_nValue, unsigned int p_nMax,
                                       int p_nLow, int p_nHigh, const char *p_szRange) {
    if (static_cast<unsigned int>(p_nValue) > p_nMax) {
        ErrorPrintf("%s", p_szRange);
        return 0;
    }
    return modifyAppointValue(p_nWord, p_nValue, p_nLow, p_nHigh);
}

int KorvelISPSenseController::setWBmode(int p_nMode) {
    return setField(m_nWBParam, p_nMode, 1, kWBModeLow, kWBModeHigh, "p_nWBmode is out of range");
}
int KorvelISPSenseController::getWBmode(int &p_nMode) {
    return getAppointValue(m_nWBParam, p_nMode, kWBModeLow, kWBModeHigh);
}
int KorvelISPSenseController::setWBmanual(int p_nPreset) {
    return setField(m_nWBParam, p_nPreset, 5, kWBPresetLow, kWBPresetHigh,
                    "p_nWBmanual is out of range");
}
int KorvelISPSenseController::getWBmanual(int &p_nPreset) {
    return getAppointValue(m_nWBParam, p_nPreset, kWBPresetLow, kWBPresetHigh);
}
int KorvelISPSenseController::setRedGain(int p_nGain) {
    return setField(m_nWBParam, p_nGain, 100, kRedGainLow, kRedGainHigh,
                    "p_nRedGain is out of range");
}
int KorvelISPSenseController::getRedGain(int &p_nGain) {
    return getAppointValue(m_nWBParam, p_nGain, kRedGainLow, kRedGainHigh);
}
int KorvelISPSenseController::setBlueGain(int p_nGain) {
    return setField(m_nWBParam, p_nGain, 100, kBlueGainLow, kBlueGainHigh,
                    "p_nBlueGain is out of range");
}
int KorvelISPSenseController::getBlueGain(int &p_nGain) {
    return getAppointValue(m_nWBParam, p_nGain, kBlueGainLow, kBlueGainHigh);
}

// The HDR word is shared with the day/night thread.
int KorvelISPSenseController::setHDRField(int p_nLow, int p_nHigh, int p_nValue) {
    KLMutexManager guard(m_HDRMutex, __FILE__, __LINE__);
    return modifyAppointValue(m_nHDRParam, p_nValue, p_nLow, p_nHigh);
}

int KorvelISPSenseController::updateHDRMode(int p_nDayNight) {
    if (setHDRField(kHDRValueLow, kHDRValueHigh, p_nDayNight) != 0) return 1;
    ErrorPrintf("modifyAppointValue @setHDRMode failed");
    return 0;
}

int KorvelISPSenseController::setHDRMode(int p_nMode) {
    if (static_cast<unsigned int>(p_nMode) > 3) {
        ErrorPrintf("setHDRMode out of range,setHDRMode=%d", p_nMode);
        return 0;
    }
    int nValue = p_nMode;
    if (p_nMode == 3) {
        if (m_nDNState != 0 && m_nDNState != 1) return 0;
        nValue = m_nDNState == 1 ? 1 : 2;
    }
    if (updateHDRMode(nValue) == 0) return 0;
    m_nHDRMode = p_nMode;
    return 1;
}

int KorvelISPSenseController::getHDRMode(int &p_nMode) {
    if (m_nHDRSupport == 1) {
        p_nMode = 2;
    } else if (m_nHDRSupport == 0) {
        p_nMode = 0;
    }
    return 1;
}

int KorvelISPSenseController::setHDRRunMode(int p_nMode) {
    if (static_cast<unsigned int>(p_nMode) > 1) {
        ErrorPrintf("setHDRRunMode(%d) out of range", p_nMode);
        return 0;
    }
    return setHDRField(kHDRRunLow, kHDRRunHigh, p_nMode);
}

int KorvelISPSenseController::getHDRRunMode(int &p_nMode) {
    KLMutexManager guard(m_HDRMutex, __FILE__, __LINE__);
    return getAppointValue(m_nHDRParam, p_nMode, kHDRRunLow, kHDRRunHigh);
}

int KorvelISPSenseController::setNRControl(int p_nControl) {
    if (modifyAppointValue(m_nNRParam, p_nControl, kNRControlLow, kNRControlHigh) != 0) return 1;
    ErrorPrintf("modifyAppointValue @setNRControl failed");
    return 0;
}
int KorvelISPSenseController::getNRControl(int &p_nControl) {
    return getAppointValue(m_nNRParam, p_nControl, kNRControlLow, kNRControlHigh);
}
int KorvelISPSenseController::setNRManual(int p_nLevel) {
    if (modifyAppointValue(m_nNRParam, p_nLevel, kNRManualLow, kNRManualHigh) != 0) return 1;
    ErrorPrintf("modifyAppointValue @setNRManual failed");
    return 0;
}
int KorvelISPSenseController::getNRManual(int &p_nLevel) {
    return getAppointValue(m_nNRParam, p_nLevel, kNRManualLow, kNRManualHigh);
}
int KorvelISPSenseController::setNRAuto(int p_nLevel) {
    if (modifyAppointValue(m_nNRParam, p_nLevel, kNRAutoLow, kNRAutoHigh) != 0) return 1;
    ErrorPrintf("modifyAppointValue @setNRAuto failed");
    return 0;
}
int KorvelISPSenseController::getNRAuto(int &p_nLevel) {
    return getAppointValue(m_nNRParam, p_nLevel, kNRAutoLow, kNRAutoHigh);
}

int KorvelISPSenseController::setNRMode(int p_nMode) {
    switch (p_nMode) {
        case 0:
            return setNRControl(0);
        case 1: {
            if (setNRControl(1) == 0) return 0;
            int nLevel = 0;
            if (getParameter(sensorctl::korvel::kNRManual, nLevel) == 0) return 0;
            return setNRManual(nLevel);
        }
        case 2:
            if (setNRControl(1) == 0) return 0;
            return setNRManual(0);
        default:
            return 1;
    }
}
