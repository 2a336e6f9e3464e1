#include "TL540N_CSenseController.h"

#include "ModuleParameterParser.h"

namespace {
constexpr int kSensorType = 23;
constexpr int kLargestManualNR = 15;
constexpr int kLargestNRMode = 4;
// Ids 20 to 29 drive the privacy masks of the selected region.
constexpr int kFirstMaskId = 20;
} // namespace

TL540N_CSenseController::TL540N_CSenseController() : HitachiImageController(kSensorType, false) {
    m_pIdManager->addParameterId(IdKindCommon, 1, 4);
    m_pIdManager->addParameterId(IdKindCommon, 6, 18);
    m_pIdManager->addParameterId(IdKindKeepDefault, 19);
    m_pIdManager->addParameterId(IdKindSetOnly, 20);
    m_pIdManager->addParameterId(IdKindSetOnly, 22, 29);
    setSensorConfigVersion(0);
    setSensorConfigVersion2(3);
    createPollThread(this, &TL540N_CSenseController::getDNbody);
}

TL540N_CSenseController::~TL540N_CSenseController() {
    stopDayNightThread();
    stopPollThread();
}

int TL540N_CSenseController::getById(int p_nId, int &p_nValue) {
    switch (p_nId) {
        case 6:
            p_nValue = m_nIsInfrared != 0 ? 0 : 2;
            return 1;
        case 17:
            p_nValue = 2;
            return 1;
        case 18:
            p_nValue = 8;
            return 1;
        case 19:
            return getRegion(p_nValue);
        default:
            return p_nId <= 16 ? getImageParameter(p_nId, p_nValue) : kNoCase;
    }
}

int TL540N_CSenseController::setById(int p_nId, int p_nValue) {
    switch (p_nId) {
        case 1:
            printInfo("set brightness %d\n", p_nValue);
            return setImageParameter(p_nId, p_nValue);
        case 17:
            return setNRMode(p_nValue);
        case 18:
            return setManualNR(p_nValue);
        case 19:
            return setRegion(p_nValue);
        default:
            if (p_nId >= kFirstMaskId) return setMaskParameter(p_nId);
            return p_nId <= 16 ? setImageParameter(p_nId, p_nValue) : kNoCase;
    }
}

int TL540N_CSenseController::setMaskParameter(int p_nId) {
    using MaskOperation = int (IDXM520ZoomSensorController::*)();
    // Ids 20 to 29 in order; id 21 has none.
    static constexpr MaskOperation kMaskOperations[] = {
        &IDXM520ZoomSensorController::setMask,       nullptr,
        &IDXM520ZoomSensorController::showMask,      &IDXM520ZoomSensorController::hideMask,
        &IDXM520ZoomSensorController::clearMask,     &IDXM520ZoomSensorController::clearAllMask,
        &IDXM520ZoomSensorController::increaseWidth, &IDXM520ZoomSensorController::decreaseWidth,
        &IDXM520ZoomSensorController::increaseHight, &IDXM520ZoomSensorController::decreaseHight,
    };
    const unsigned index = static_cast<unsigned>(p_nId - kFirstMaskId);
    if (index >= sizeof kMaskOperations / sizeof kMaskOperations[0]) return kNoCase;
    const MaskOperation operation = kMaskOperations[index];
    return operation ? (this->*operation)() : kNoCase;
}

int TL540N_CSenseController::setNRMode(int p_nMode) {
    if (static_cast<unsigned>(p_nMode) > kLargestNRMode) {
        printInfo("p_nNRMode(%d) out of range\n", p_nMode);
        return 0;
    }
    if (p_nMode == 0) return sendData(":WFF4A00");
    if (!sendData(":WFF4A01") || !sendHex(":WFF4B", static_cast<unsigned>(p_nMode - 1))) return 0;
    if (p_nMode != kLargestNRMode) return 1;
    // The manual mode takes its level from id 18.
    int level = 0;
    return current(18, level) && setManualNR(level);
}

int TL540N_CSenseController::setManualNR(int p_nLevel) {
    if (static_cast<unsigned>(p_nLevel) > kLargestManualNR) {
        printInfo("p_nManualNR(%d) out of range\n", p_nLevel);
        return 0;
    }
    return sendHex(":WFF4F", static_cast<unsigned>(p_nLevel));
}

int TL540N_CSenseController::setParameterValue(const uint8_t *p_pBytes, int p_nLength) {
    return sendRaw(p_pBytes, p_nLength);
}

int TL540N_CSenseController::getCurrentGain(int &p_nGain) {
    int value = 0;
    if (!recvData(":RFB380000", 4, value)) {
        ErrorPrintf("recvData @getDNbody failed");
        return 0;
    }
    p_nGain = value / 32;
    return 1;
}

int TL540N_CSenseController::getDNbody() { return pollDayNight("recvData @getDNbody failed"); }

int TL540N_CSenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    const char *command;
    int expected;
    if (p_nVideoSystem == VideoSystemPAL) {
        command = ":W170100", expected = 0x00;
        printInfo("_______set PAL");
    } else if (p_nVideoSystem == VideoSystemNTSC) {
        command = ":W1701FF", expected = 0xFF;
        printInfo("_______set NTSC");
    } else {
        ErrorPrintf("setSensorVideoSystem is out of range");
        return 0;
    }
    int value = -1;
    if (!recvData(":R170100", 2, value)) {
        ErrorPrintf("get video system 1 failed");
        return 0;
    }
    if (value == expected) return 1;
    printInfo("video system change!");
    if (!sendData(command)) {
        ErrorPrintf("setSensorVideoSystem failed");
        return 0;
    }
    if (!sendData(":WFCAC00")) return 0;
    sleepMs(20000);
    clearUartBuffer();
    return 1;
}

bool TL540N_CSenseController::readExtraDetail(const ModuleParameterParser &p_detail) {
    return readKey(p_detail, "GPIO", m_strGPIO, "get GPIO from detail failed");
}

bool TL540N_CSenseController::readExtraSettings() {
    const int scanned = scanGPIO(m_strGPIO, m_IrCutGPIO);
    if (scanned == 3) return true;
    ErrorPrintf("parse GPIO param failed,nRet=%d", scanned);
    return false;
}

int TL540N_CSenseController::initController(int, const ModuleConfigure &p_module) {
    if (!setUpSerial("TL540N_CSenseController", p_module)) return 0;
    clearUartBuffer();
    startPollThread();
    return 1;
}
