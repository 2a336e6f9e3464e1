// The controller for a camera without a separate control channel:
// construction, start-up, the parameter dispatch and the video system.
#include <cstdio>
#include <cstdlib>

#include "KorvelISPSenseController.h"
#include "KorvelIds.h"
#include "ModuleParameterParser.h"
#include "ParameterRows.h"

using Id = sensorctl::korvel::Id;
using sensorctl::rows::Range;
using sensorctl::rows::valueSet;

namespace {
constexpr int kConfigVersion = 23;
constexpr int kConfigVersion2 = 4;
constexpr int kIrisSpeedAnswer = 16;
constexpr int kDoorModeAnswer = 1;

int readDecimal(const std::string &p_strText) {
    return static_cast<int>(std::strtol(p_strText.c_str(), nullptr, 10));
}
} // namespace

namespace sensorctl {
namespace korvel {

// One parameter id. A read keeps the value as preset, answers a fixed value
// or calls a getter; a write accepts any value, accepts the values of a
// range (logging a refused one) or calls a setter. The failure texts are
// logged by the dispatch when the row answers 0.
struct KorvelRow {
    using Getter = int (KorvelISPSenseController::*)(int &);
    using Setter = int (KorvelISPSenseController::*)(int);

    struct Get {
        bool answers; // false, without a getter: the value is kept
        int value;
        Getter getter;
        const char *failure;
    };
    struct Set {
        rows::Range range;
        Setter setter;
        const char *failure;
    };

    int id;
    Get get;
    Set set;
};

} // namespace korvel
} // namespace sensorctl

namespace {

using sensorctl::korvel::KorvelRow;

constexpr Range kAnyValue = {INT32_MIN, INT32_MAX, nullptr};

constexpr KorvelRow::Get keep() { return {false, 0, nullptr, nullptr}; }
constexpr KorvelRow::Get answer(int p_nValue) { return {true, p_nValue, nullptr, nullptr}; }
constexpr KorvelRow::Get call(KorvelRow::Getter p_getter, const char *p_szFailure) {
    return {false, 0, p_getter, p_szFailure};
}
constexpr KorvelRow::Set accept() { return {kAnyValue, nullptr, nullptr}; }
constexpr KorvelRow::Set values(Range p_range, const char *p_szFailure) {
    return {p_range, nullptr, p_szFailure};
}
constexpr KorvelRow::Set call(KorvelRow::Setter p_setter, const char *p_szFailure) {
    return {kAnyValue, p_setter, p_szFailure};
}

} // namespace

KorvelISPSenseController::KorvelISPSenseController(int p_nSensorType)
    : ISensorController(p_nSensorType) {
    const int ranges[][2] = {{Id::kBrightness, Id::kNightToDay},
                             {Id::kNightColour, Id::kNightColour},
                             {Id::kAutoIris, Id::kAutoIris},
                             {Id::kHighlightHold, Id::kMirrorMode},
                             {Id::kIrisSpeed, Id::kIrisSpeed},
                             {Id::kHDRMode, Id::kHDRRunMode},
                             {Id::kNRMode, Id::kTNF},
                             {Id::kDoorMode, Id::kDoorMode},
                             {Id::kDNSwitchDelay, Id::kTNFMode}};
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
    if (p_nId == Id::kDayToNight && getParameter(Id::kNightToDay, nOther) != 0 &&
        p_nValue <= nOther) {
        ErrorPrintf("ntd=%d,dtn=%d", nOther, p_nValue);
        return 0;
    }
    if (p_nId == Id::kNightToDay && getParameter(Id::kDayToNight, nOther) != 0 &&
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
    if (p_nId == Id::kFixedZero) {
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

const KorvelRow *KorvelISPSenseController::rowOf(int p_nId) {
    using C = KorvelISPSenseController;
    // clang-format off
    // Not constexpr: the framework's virtual members do not convert at compile time.
    static const KorvelRow kRows[] = {
        {Id::kBrightness, keep(), accept()},
        {Id::kSaturation, keep(), accept()},
        {Id::kContrast, keep(), accept()},
        {Id::kGainMode, answer(0), values({0, 1, "no such gain mode value(%d)", valueSet({0, 1})}, "setGainMode failed ")},
        {Id::kMaxGain, keep(), accept()},
        {Id::kFixedGain, keep(), accept()},
        {Id::kShutterMode, answer(0), values({0, 1, "set shutter mode(%d) failed", valueSet({0, 1})}, "setShutterMode failed ")},
        {Id::kMaxShutterTime, keep(), accept()},
        {Id::kFixedShutterTime, keep(), accept()},
        {Id::kDayNightMode, call(&C::getDayNightMode, "getDayNightSetup failed "), call(&C::setDayNightMode, "setDayNightSetup failed ")},
        // The order of the two transitions is checked before the row.
        {Id::kDayToNight, keep(), accept()},
        {Id::kNightToDay, keep(), accept()},
        {Id::kSharpness, keep(), accept()},
        {Id::kNightColour, keep(), accept()},
        {Id::kIrisSpeed, answer(kIrisSpeedAnswer), accept()},
        {Id::kAutoIris, call(&C::getAutoIrisAnswer, nullptr), accept()},
        {Id::kPowerFrequency, call(&C::getPowerFrequency, nullptr), accept()},
        {Id::kHighlightHold, keep(), accept()},
        {Id::kPhotometryArea, keep(), accept()},
        {Id::kWBMode, call(&C::getWBmode, "getWBmode failed"), call(&C::setWBmode, "setWBmode failed")},
        {Id::kWBManual, call(&C::getWBmanual, "getWBmanual failed"), call(&C::setWBmanual, "setWBmanual failed")},
        {Id::kRedGain, call(&C::getRedGain, "getRedGain failed"), call(&C::setRedGain, "setRedGain failed")},
        {Id::kBlueGain, call(&C::getBlueGain, "getBlueGain failed"), call(&C::setBlueGain, "setBlueGain failed")},
        {Id::kMirrorMode, answer(0), values({0, 3, "CommonOperator.setMirrorMode Error: value(%d)"}, "setMirrorMode failed")},
        {Id::kHDRMode, call(&C::getHDRMode, "getHDRMode failed"), call(&C::setHDRMode, "setHDRMode failed")},
        {Id::kHDRRunMode, call(&C::getHDRRunMode, "getHDRRunMode failed"), call(&C::setHDRRunMode, "setHDRRunMode failed")},
        {Id::kNRMode, answer(0), call(&C::setNRMode, "setNRMode failed")},
        {Id::kNRManual, call(&C::getNRManual, "getNRManual failed"), call(&C::setNRManual, "setNRManual failed")},
        {Id::kNRAuto, call(&C::getNRAuto, "getNRAuto failed"), call(&C::setNRAuto, "setNRAuto failed")},
        {Id::kTNF, call(&C::getTNF, "getTNF failed"), call(&C::setTNF, "setTNF failed")},
        {Id::kDoorMode, answer(kDoorModeAnswer), values({0, 1, "setDoorMode out of range,p_nMode=%d", valueSet({0, 1})}, "setDoorMode failed")},
        {Id::kDNSwitchDelay, call(&C::getDNSwitchDelay, "getDNSwitchDelay failed "), call(&C::setDNSwitchDelay, "setDNSwitchDelay failed ")},
        {Id::kDTNTimeH, call(&C::getDTNTime_H, "getDTNTime_H failed"), call(&C::setDTNTime_H, "setDTNTime_H failed")},
        {Id::kDTNTimeM, call(&C::getDTNTime_M, "getDTNTime_M failed"), call(&C::setDTNTime_M, "setDTNTime_M failed")},
        {Id::kNTDTimeH, call(&C::getNTDTime_H, "getNTDTime_H failed"), call(&C::setNTDTime_H, "setNTDTime_H failed")},
        {Id::kNTDTimeM, call(&C::getNTDTime_M, "getNTDTime_M failed"), call(&C::setNTDTime_M, "setNTDTime_M failed")},
        {Id::kTNFMode, call(&C::getTNFMode, "getTNFMode failed"), call(&C::setTNFMode, "setTNFMode failed")},
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

// 1 applied, 0 refused (with the failure text), -1 an id without a row.
int KorvelISPSenseController::setById(int p_nId, int p_nValue, const char *&p_szFailure) {
    const KorvelRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return -1;
    const KorvelRow::Set &set = pRow->set;
    p_szFailure = set.failure;
    if (set.setter != nullptr) return (this->*set.setter)(p_nValue);
    if (set.range.accepts(p_nValue)) return 1;
    ErrorPrintf(set.range.line, p_nValue);
    return 0;
}

// 1 answered, 0 failed (with the failure text), -1 an id without a row.
int KorvelISPSenseController::getById(int p_nId, int &p_nValue, const char *&p_szFailure) {
    const KorvelRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return -1;
    const KorvelRow::Get &get = pRow->get;
    p_szFailure = get.failure;
    if (get.getter != nullptr) return (this->*get.getter)(p_nValue);
    if (get.answers) p_nValue = get.value;
    return 1;
}

int KorvelISPSenseController::getAutoIrisAnswer(int &p_nValue) {
    p_nValue = m_nAutoIris == 1 ? 1 : 0;
    return 1;
}

int KorvelISPSenseController::getPowerFrequency(int &p_nValue) {
    p_nValue = m_nPowerFrequency;
    return 1;
}
