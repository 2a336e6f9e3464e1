// The controller for a camera without a separate control channel:
// construction, start-up, the parameter dispatch and the video system.
#include <cstdio>
#include <cstdlib>

#include "KorvelISPSenseController.h"
#include "ModuleParameterParser.h"

namespace {
constexpr int kConfigVersion = 23;
constexpr int kConfigVersion2 = 4;
constexpr int kIrisSpeedAnswer = 16;
constexpr int kDoorModeAnswer = 1;

enum KorvelId {
    GainModeId = 4,
    ShutterModeId = 7,
    DayNightModeId = 10,
    DTNTransitionId = 11,
    NTDTransitionId = 12,
    FixedZeroId = 14,
    IrisSpeedId = 16,
    AutoIrisId = 18,
    PowerFrequencyId = 23,
    WBModeId = 26,
    WBManualId = 27,
    RedGainId = 28,
    BlueGainId = 29,
    MirrorModeId = 30,
    HDRModeId = 32,
    HDRRunModeId = 33,
    NRModeId = 34,
    NRManualId = 35,
    NRAutoId = 36,
    TNFId = 37,
    DoorModeId = 39,
    SwitchDelayId = 57,
    DTNHourId = 58,
    DTNTensId = 59,
    NTDHourId = 60,
    NTDTensId = 61,
    TNFModeId = 62,
};

// Ids that are accepted and keep nothing; their reads leave the value as preset.
bool acceptedOnly(int p_nId) {
    switch (p_nId) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
        case 8:
        case 9:
        case DTNTransitionId:
        case NTDTransitionId:
        case 13:
        case 15:
        case 24:
        case 25:
            return true;
        default:
            return false;
    }
}

int readDecimal(const std::string &p_strText) {
    return static_cast<int>(std::strtol(p_strText.c_str(), nullptr, 10));
}
} // namespace

KorvelISPSenseController::KorvelISPSenseController(int p_nSensorType)
    : ISensorController(p_nSensorType) {
    const int ranges[][2] = {{1, 12},  {15, 15}, {18, 18}, {24, 30}, {16, 16},
                             {32, 33}, {34, 37}, {39, 39}, {57, 62}};
    for (const auto &range : ranges) m_pIdManager->addParameterId(IdKindCommon, range[0], range[1]);
    setSensorConfigVersion(kConfigVersion);
    setSensorConfigVersion2(kConfigVersion2);
}

KorvelISPSenseController::~KorvelISPSenseController() { stopDayNightThread(); }

int KorvelISPSenseController::getMirrorValue(int &) { return 0; }
int KorvelISPSenseController::getDNStatusFromSensor(int &) { return 1; }
int KorvelISPSenseController::turnPictureToDay() { return 1; }
int KorvelISPSenseController::turnPictureToNight() { return 1; }
int KorvelISPSenseController::initFactorySetting() { return 1; }
int KorvelISPSenseController::getCurrentGain(int &) { return 1; }

int KorvelISPSenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    if (p_nVideoSystem != VideoSystemPAL && p_nVideoSystem != VideoSystemNTSC) {
        ErrorPrintf("KorvelISPSenseController::setSensorVideoSystem Failed, VideoSystem = %d",
                    p_nVideoSystem);
        return 0;
    }
    // The power frequency setter accepts and keeps nothing.
    ControllerThread::pause(KorvelTime(3, 0));
    return 1;
}

int KorvelISPSenseController::initController(int, const ModuleConfigure &p_module) {
    ModuleParameterParser detail;
    if (readInfraredDetail(p_module, detail) == 0) return 0;
    std::string strValue;
    if (!detail.getValue("autoIris", strValue)) {
        ErrorPrintf("get autoIris from detail failed");
        return 0;
    }
    m_nAutoIris = readDecimal(strValue);
    ModuleParameterParser parameters;
    if (!parameters.parse(p_module.getParameters())) {
        ErrorPrintf("parse senseParameter failed");
        return 0;
    }
    strValue = "0";
    if (!detail.getValue("isNewInfrared", strValue))
        std::fputs("get isNewInfrared from detail failed", stdout);
    m_bIsNewInfrared = readDecimal(strValue) != 0;
    if (!detail.getValue("GPIO", strValue)) {
        ErrorPrintf("get GPIO from detail failed");
        return 0;
    }
    int nRead = m_GPIOParam.parse(strValue);
    if (nRead < 3) {
        ErrorPrintf("parse GPIO param failed,nRet=%d", nRead);
        return 0;
    }
    struct OptionalLine {
        const char *key;
        GPIOParam &line;
    };
    for (const OptionalLine &optional : {OptionalLine{"GPIOInfraredLight", m_GPIOInfraredLight},
                                         OptionalLine{"GPIODNLevel", m_GPIODNLevel}}) {
        if (!detail.getValue(optional.key, strValue)) {
            std::printf("get %s from detail failed\n", optional.key);
            continue;
        }
        optional.line.parse(strValue);
    }
    m_nTNFSupport = 0;
    if (detail.getValue("TNF", strValue)) {
        m_nTNFSupport = readDecimal(strValue);
    } else {
        std::puts("get TNF from detail failed");
    }
    m_nHDRSupport = 0;
    if (detail.getValue("HDR", strValue)) {
        m_nHDRSupport = readDecimal(strValue);
    } else {
        std::puts("get HDR from detail failed");
    }
    enterDayMode();
    return 1;
}

int KorvelISPSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    if (m_SensorStatus != InitSuccess) return 0;
    int nBase = ISensorController::setParameterToSensor(p_nId, p_nValue);
    if (nBase != -1) return nBase;
    int nOther = 0;
    if (p_nId == DTNTransitionId && getParameter(NTDTransitionId, nOther) != 0 &&
        p_nValue <= nOther) {
        ErrorPrintf("ntd=%d,dtn=%d", nOther, p_nValue);
        return 0;
    }
    if (p_nId == NTDTransitionId && getParameter(DTNTransitionId, nOther) != 0 &&
        p_nValue >= nOther) {
        ErrorPrintf("dtn=%d,ntd=%d", nOther, p_nValue);
        return 0;
    }
    const char *szFailure = nullptr;
    int nResult = setById(p_nId, p_nValue, szFailure);
    if (nResult == -1) {
        ErrorPrintf("paramid=%d error ", p_nId);
        return -1;
    }
    if (nResult == 0) {
        ErrorPrintf("%s", szFailure != nullptr ? szFailure : "set parameter failed");
        return 0;
    }
    return 1;
}

int KorvelISPSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (m_SensorStatus != InitSuccess) return 0;
    if (p_nId == FixedZeroId) {
        p_nValue = 0;
        return 1;
    }
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    const char *szFailure = nullptr;
    int nResult = getById(p_nId, p_nValue, szFailure);
    if (nResult == -1) {
        ErrorPrintf("paramid=%d error ", p_nId);
        return 0;
    }
    if (nResult == 0) {
        ErrorPrintf("%s", szFailure != nullptr ? szFailure : "get parameter failed");
        return 0;
    }
    return 1;
}

// 1 applied, 0 refused (with the failure text), -1 an id without a row.
int KorvelISPSenseController::setById(int p_nId, int p_nValue, const char *&p_szFailure) {
    if (acceptedOnly(p_nId) || p_nId == IrisSpeedId || p_nId == AutoIrisId ||
        p_nId == PowerFrequencyId)
        return 1;
    switch (p_nId) {
        case GainModeId:
            p_szFailure = "setGainMode failed ";
            if (p_nValue == 0 || p_nValue == 1) return 1;
            ErrorPrintf("no such gain mode value(%d)", p_nValue);
            return 0;
        case ShutterModeId:
            p_szFailure = "setShutterMode failed ";
            if (p_nValue == 0 || p_nValue == 1) return 1;
            ErrorPrintf("set shutter mode(%d) failed", p_nValue);
            return 0;
        case DayNightModeId:
            p_szFailure = "setDayNightSetup failed ";
            return setDayNightMode(p_nValue);
        case WBModeId:
            p_szFailure = "setWBmode failed";
            return setWBmode(p_nValue);
        case WBManualId:
            p_szFailure = "setWBmanual failed";
            return setWBmanual(p_nValue);
        case RedGainId:
            p_szFailure = "setRedGain failed";
            return setRedGain(p_nValue);
        case BlueGainId:
            p_szFailure = "setBlueGain failed";
            return setBlueGain(p_nValue);
        case MirrorModeId:
            p_szFailure = "setMirrorMode failed";
            if (static_cast<unsigned int>(p_nValue) <= 3) return 1;
            ErrorPrintf("CommonOperator.setMirrorMode Error: value(%d)", p_nValue);
            return 0;
        case HDRModeId:
            p_szFailure = "setHDRMode failed";
            return setHDRMode(p_nValue);
        case HDRRunModeId:
            p_szFailure = "setHDRRunMode failed";
            return setHDRRunMode(p_nValue);
        case NRModeId:
            p_szFailure = "setNRMode failed";
            return setNRMode(p_nValue);
        case NRManualId:
            p_szFailure = "setNRManual failed";
            return setNRManual(p_nValue);
        case NRAutoId:
            p_szFailure = "setNRAuto failed";
            return setNRAuto(p_nValue);
        case TNFId:
            p_szFailure = "setTNF failed";
            return setTNF(p_nValue);
        case DoorModeId:
            p_szFailure = "setDoorMode failed";
            if (p_nValue == 0 || p_nValue == 1) return 1;
            ErrorPrintf("setDoorMode out of range,p_nMode=%d", p_nValue);
            return 0;
        case SwitchDelayId:
            p_szFailure = "setDNSwitchDelay failed ";
            return setDNSwitchDelay(p_nValue);
        case DTNHourId:
            p_szFailure = "setDTNTime_H failed";
            return setDTNTime_H(p_nValue);
        case DTNTensId:
            p_szFailure = "setDTNTime_M failed";
            return setDTNTime_M(p_nValue);
        case NTDHourId:
            p_szFailure = "setNTDTime_H failed";
            return setNTDTime_H(p_nValue);
        case NTDTensId:
            p_szFailure = "setNTDTime_M failed";
            return setNTDTime_M(p_nValue);
        case TNFModeId:
            p_szFailure = "setTNFMode failed";
            return setTNFMode(p_nValue);
        default:
            return -1;
    }
}

// 1 answered, 0 failed (with the failure text), -1 an id without a row.
int KorvelISPSenseController::getById(int p_nId, int &p_nValue, const char *&p_szFailure) {
    if (acceptedOnly(p_nId)) return 1;
    switch (p_nId) {
        case GainModeId:
        case ShutterModeId:
        case MirrorModeId:
        case NRModeId:
            p_nValue = 0;
            return 1;
        case DayNightModeId:
            p_szFailure = "getDayNightSetup failed ";
            return getDayNightMode(p_nValue);
        case IrisSpeedId:
            p_nValue = kIrisSpeedAnswer;
            return 1;
        case AutoIrisId:
            p_nValue = m_nAutoIris == 1 ? 1 : 0;
            return 1;
        case PowerFrequencyId:
            p_nValue = m_nPowerFrequency;
            return 1;
        case WBModeId:
            p_szFailure = "getWBmode failed";
            return getWBmode(p_nValue);
        case WBManualId:
            p_szFailure = "getWBmanual failed";
            return getWBmanual(p_nValue);
        case RedGainId:
            p_szFailure = "getRedGain failed";
            return getRedGain(p_nValue);
        case BlueGainId:
            p_szFailure = "getBlueGain failed";
            return getBlueGain(p_nValue);
        case HDRModeId:
            p_szFailure = "getHDRMode failed";
            return getHDRMode(p_nValue);
        case HDRRunModeId:
            p_szFailure = "getHDRRunMode failed";
            return getHDRRunMode(p_nValue);
        case NRManualId:
            p_szFailure = "getNRManual failed";
            return getNRManual(p_nValue);
        case NRAutoId:
            p_szFailure = "getNRAuto failed";
            return getNRAuto(p_nValue);
        case TNFId:
            p_szFailure = "getTNF failed";
            return getTNF(p_nValue);
        case DoorModeId:
            p_nValue = kDoorModeAnswer;
            return 1;
        case SwitchDelayId:
            p_szFailure = "getDNSwitchDelay failed ";
            return getDNSwitchDelay(p_nValue);
        case DTNHourId:
            p_szFailure = "getDTNTime_H failed";
            return getDTNTime_H(p_nValue);
        case DTNTensId:
            p_szFailure = "getDTNTime_M failed";
            return getDTNTime_M(p_nValue);
        case NTDHourId:
            p_szFailure = "getNTDTime_H failed";
            return getNTDTime_H(p_nValue);
        case NTDTensId:
            p_szFailure = "getNTDTime_M failed";
            return getNTDTime_M(p_nValue);
        case TNFModeId:
            p_szFailure = "getTNFMode failed";
            return getTNFMode(p_nValue);
        default:
            return -1;
    }
}
