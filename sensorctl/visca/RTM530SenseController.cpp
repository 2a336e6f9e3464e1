#include "RTM530SenseController.h"

#include <cstdio>
#include <string>
#include <vector>

#include "DayNightModes.h"
#include "KLFile.h"
#include "KLMutexManager.h"
#include "ViscaParams.h"

using namespace sensorctl::visca;

namespace {

constexpr int kSensorType = 25;
constexpr int kMinSensitivityGap = 10;

// Exposure mode 0..4 to the module's byte.
int exposureByte(int p_nMode) {
    constexpr uint8_t kModes[] = {0x00, 0x03, 0x0A, 0x0B, 0x0D};
    return kModes[p_nMode];
}
// Brightness 0..100 to the module's 1..15.
int brightnessStep(int p_nValue) { return 14 * p_nValue / 100 + 1; }

const char kScriptTarget[] = "/mnt/mtd/code/config_file/sensorInit.sh";
const char kScriptCopy[] = "/mnt/mtd/code/config_file/sensorInit.sh.tmp";
const char kPalScript[] = "/mnt/mtd/hd1/system/modules/sensor/rtm530/rtm530_PAL.sh";
const char kNtscScript[] = "/mnt/mtd/hd1/system/modules/sensor/rtm530/rtm530_NTSC.sh";

using C = RTM530SenseController;
using Own = C::OwnId;
using B = ISensorController;

// clang-format off
// The noise-reduction byte stays below FF, which would end the frame.
constexpr ViscaSetting kNoiseReduction = frame(0x53, Arg::Byte, 0, 0x7F, "setNoiseReduction(%d) is out of range");

// Each id with its frame or operation and its factory value (or the
// operation that answers).
const ViscaRow<C> kRows[] = {
    {Own::kSaturation, "setSaturation error,value is %d", frame(0xA1, Arg::Last, 0, 100, "setSaturation(%d) is out of range", percentTo15), factory(80)},
    {Own::kContrast, "setContrast failed,value is %d", frame(0xA2, Arg::Last, 0, 100, "setContrast(%d) is out of range", percentTo15), factory(27)},
    {Own::kSharpness, "setSharpness error,value is %d", frame(0x42, Arg::Last, 0, 100, "setSharpness(%d) is out of range", percentTo15), factory(27)},
    {Own::kGamma, "setGamma error,value is %d", frame(0x5B, Arg::Byte, 0, 5, "setGamma(%d) is out of range"), factory(1)},
    {Own::kNoiseReductionMode, "setNoiseReductionMode failed", &C::setNoiseReductionMode, readBy(&C::getNoiseReductionMode)},
    {Own::kNRMode, "setNRMode failed,value is %d", frame(0xA5, Arg::Byte, 0, 1, "setNRMode(%d) is out of range"), factory(0)},
    {Own::kDeFog, "setDeFog error,value is %d", frame(0xA3, Arg::Byte, 0, 100, "setDeFog(%d) is out of range", percentTo15), factory(0)},
    {Own::kMirror, "setMirror error,value is %d", &C::setMirror, factory(0)},
    {Own::kStillImage, "setStillImage error,value is %d", frame(0x62, Arg::Byte, 2, 3, "setStillImage(%d) is out of range"), factory(3)},
    {Own::kExposalMode, "setExposalMode error,value is %d", frame(0x39, Arg::Byte, 0, 4, "setExposalMode(%d) is out of range", exposureByte), factory(0)},
    {Own::kShutter, "setShutter error,value is %d", gated(frame(0x4A, Arg::Last, 0, 21, "setShutter(%d) is out of range"), Own::kExposalMode, modes({1, 2}), true), factory(5)},
    {Own::kIris, "setIris error,value is %d", gated(frame(0x4B, Arg::Last, 0, 13, "setIris(%d) is out of range"), Own::kExposalMode, modes({1, 3}), true), factory(10)},
    {Own::kBright, "setBright error,value is %d", gated(frame(0x4D, Arg::Nibbles, 0, 31, "setBright(%d) is out of range", same, values({0}) | valueRange(5, 31)), Own::kExposalMode, modes({1, 4}), true), factory(11)},
    {Own::kGain, "setGain error,value is %d", gated(frame(0x4C, Arg::Last, 0, 15, "setGain(%d) is out of range"), Own::kExposalMode, modes({1}), true), factory(0)},
    {Own::kMaxGain, "setMaxGain error,value is %d", frame(0x2C, Arg::Byte, 4, 15, "setMaxGain(%d) is out of range"), factory(15)},
    {Own::kAutoSlowShutter, "setAutoSlowShutter error,value is %d", frame(0x5A, Arg::Byte, 2, 3, "setAutoSlowShutter(%d) is out of range"), factory(3)},
    {Own::kBackLight, "setBackLight error,value is %d", frame(0x33, Arg::Byte, 2, 3, "setBackLight(%d) is out of range"), factory(3)},
    {Own::kWBMode, "setWBMode error,value is %d", frame(0x35, Arg::Byte, 0, 9, "setWBMode(%d) out of range", same, valueRange(0, 5) | values({8, 9})), factory(0)},
    {Own::kRedGain, "setRedGain failed,value is %d", gated(frame(0x43, Arg::Nibbles, 0, 255, "setRedGain(%d) out of range"), Own::kWBMode, modes({5}), true), factory(38)},
    {Own::kBlueGain, "setBlueGain failed,value is %d", gated(frame(0x44, Arg::Nibbles, 0, 255, "setBlueGain(%d) out of range"), Own::kWBMode, modes({5}), true), factory(34)},
    {Own::kInfrared, "setInfrared failed,value is %d", &C::setInfrared, factory(0)},
    {Own::kDayNight, "setDayNightMode error,value is %d", &C::setDayNightMode, readBy(&C::getDayNightMode)},
    {Own::kWDRMode, "setWDRMode error,value is %d", frame(0x3D, Arg::Byte, 2, 3, "setWDRMode(%d) is out of range"), factory(3)},
    {Own::kHighlightHold, "setHighlightHold error,value is %d", frame(0xA6, Arg::Byte, 0, 1, "setHighlightHold(%d) is out of range"), factory(0)},
    {Own::kBrightness, "setBrightness error,value is %d", frame(0xA4, Arg::Last, 0, 100, "setBrightness(%d) is out of range", brightnessStep), factory(72)},
    {Own::kDZoom, "setDZoom error,value is %d", frame(0x06, Arg::Byte, 2, 3, "setDZoom(%d) is out of range"), factory(3)},
    {Own::kFocusMode, "setFocusMode error,value is %d", &C::setFocusMode, readBy(&C::getFocusMode)},
    {Own::kOnePushTrigger, "OnePushTrigger error,value is %d", kOnePushFrame},
    {Own::kAFSensitivity, "setAF_Sensitivity error,value is %d", frame(0x58, Arg::Byte, 1, 3, "setAF_Sensitivity(%d) is out of range"), factory(2)},
    {Own::kFocusNearLimit, "setFocusNearLimit error,value is %d", &C::setFocusNearLimit, factory(3)},
    {Own::kNtoDSensitivity, "setNtoDSensitivity error,value is %d", &C::setNtoDSensitivity, factory(5)},
    {Own::kDtoNSensitivity, "setDtoNSensitivity error,value is %d", &C::setDtoNSensitivity, factory(15)},
    {Own::kNearLight, "setNearLight error,value is %d", &B::setNearLight, readBy(&B::getNearLight)},
    {Own::kMiddleLight, "setMiddleLight error,value is %d", &B::setMiddleLight, readBy(&B::getMiddleLight)},
    {Own::kFarLight, "setFarLight error,value is %d", &B::setFarLight, readBy(&B::getFarLight)},
    {Own::kDTNTimeH, "setDTNTime_H failed", &B::setDTNTime_H, readBy(&B::getDTNTime_H)},
    {Own::kDTNTimeM, "setDTNTime_M failed", &B::setDTNTime_M, readBy(&B::getDTNTime_M)},
    {Own::kNTDTimeH, "setNTDTime_H failed", &B::setNTDTime_H, readBy(&B::getNTDTime_H)},
    {Own::kNTDTimeM, "setNTDTime_M failed", &B::setNTDTime_M, readBy(&B::getNTDTime_M)},
    {Own::kPowerMode, "setPowerMode error,value is %d", &B::setPowerMode, readBy(&B::getPowerMode)},
    {Own::kAutoNoiseReduction, "setNoiseReduction error,value is %d", kNoiseReduction, factory(1)},
    {Own::kManualNoiseReduction, "setNoiseReduction error,value is %d", kNoiseReduction, factory(1)},
};
// clang-format on

// Copies a file through a temporary one in the target's folder, so the
// target is either the old or the new script, never half of one. The copy
// keeps the target's mode (the source's when there is no target): a
// platform may run the script itself.
bool copyFile(const char *p_szFrom, const char *p_szTo, const char *p_szTemporary) {
    unsigned int nMode = 0;
    if (!KLFile::getMode(p_szTo, nMode) && !KLFile::getMode(p_szFrom, nMode)) return false;
    KLFile source;
    if (!source.open(p_szFrom, KLFile::ReadMode)) return false;
    int64_t nLength = source.getLength();
    if (nLength < 0) return false;
    std::vector<char> content(static_cast<size_t>(nLength));
    int nCount = static_cast<int>(nLength);
    if (nCount > 0 && source.read(content.data(), nCount) != nCount) return false;
    {
        KLFile copy;
        if (!copy.open(p_szTemporary, KLFile::WriteMode)) return false;
        if ((nCount > 0 && copy.write(content.data(), nCount) != nCount) ||
            !KLFile::setMode(p_szTemporary, nMode) || !copy.flush()) {
            copy.close();
            KLFile::remove(p_szTemporary);
            return false;
        }
    }
    return KLFile::rename(p_szTemporary, p_szTo) != 0;
}

} // namespace

RTM530SenseController::RTM530SenseController() : ViscaSenseController(kSensorType) {
    setAckRule(AckRule::ExactAck12);
    registerIds(*m_pIdManager, IdKindCommon, {{Own::kSaturation, Own::kFocusMode}});
    registerIds(*m_pIdManager, IdKindSetOnly, {Own::kOnePushTrigger});
    registerIds(*m_pIdManager, IdKindCommon,
                {{Own::kAFSensitivity, Own::kDtoNSensitivity},
                 {Own::kNearLight, Own::kManualNoiseReduction}});
    setSensorConfigVersion(0);
    setSensorConfigVersion2(1);
}

RTM530SenseController::~RTM530SenseController() { stopDayNightThread(); }

int RTM530SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(p_nId, p_nValue, kRows);
}

int RTM530SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    return dispatchGet(p_nId, p_nValue, kRows);
}

int RTM530SenseController::setById(int p_nId, int p_nValue) {
    return applyRow(p_nId, p_nValue, kRows);
}

int RTM530SenseController::getById(int p_nId, int &p_nValue) {
    return readRow(p_nId, p_nValue, kRows);
}

int RTM530SenseController::IrisUp() { return applySetting(kIrisUpFrame, 0); }
int RTM530SenseController::IrisDown() { return applySetting(kIrisDownFrame, 0); }
int RTM530SenseController::FocusUp() { return applySetting(kFocusUpFrame, 0); }
int RTM530SenseController::FocusDown() { return applySetting(kFocusDownFrame, 0); }
int RTM530SenseController::OnePushTrigger() { return applySetting(kOnePushFrame, 0); }

int RTM530SenseController::getMirrorValue(int &p_nValue) {
    int nValue = -1;
    if (getParameter(Own::kMirror, nValue) == 0) return 0;
    p_nValue = nValue;
    return 1;
}

int RTM530SenseController::setMirror(int p_nValue) {
    return sendMirror(p_nValue, m_nGeneration == 4, "setMirror(%d) is out of range");
}

int RTM530SenseController::setFocusMode(int p_nMode) {
    // The RTM420's focus modes, numbered from 1.
    int nResult = sendFocusMode(p_nMode - 1);
    if (nResult >= 0) return nResult;
    ErrorPrintf("setFocusMode(%d) is out of range", p_nMode);
    return 0;
}

int RTM530SenseController::getFocusMode(int &p_nMode) {
    p_nMode = 2;
    return 1;
}

int RTM530SenseController::setInfrared(int p_nValue) {
    // Only 0 and 3 have frames; the others would carry FF in their value byte.
    if (p_nValue != 0 && p_nValue != 3) {
        ErrorPrintf("setInfrared(%d) out of range", p_nValue);
        return 0;
    }
    if (sendCommand(0x51, {p_nValue == 0 ? uint8_t{0x02} : uint8_t{0x03}}) == 0) return 0;
    ControllerThread::pause(KorvelTime(1, 0));
    return sendCommand(0x01, {0x03});
}

int RTM530SenseController::setFocusNearLimit(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 5) {
        ErrorPrintf("setFocusNearLimit(%d) is out of range", p_nValue);
        return 0;
    }
    if (p_nValue == 5) return sendCommand(0x18, {0x02});
    return sendCommand(0x28, {static_cast<uint8_t>(p_nValue), 0x00, 0x00, 0x00});
}

int RTM530SenseController::sendSensitivity(uint8_t p_nWhich, int p_nValue) {
    return sendCommand(0x21, {p_nWhich, 0x00, highNibble(p_nValue), lowNibble(p_nValue)});
}

int RTM530SenseController::setNtoDSensitivity(int p_nValue) {
    if (p_nValue < 5 || p_nValue > 116) {
        ErrorPrintf("setNtoDSensitivity(%d) out of range", p_nValue);
        return 0;
    }
    if (m_nDtoNSensitivity - p_nValue < kMinSensitivityGap) {
        ErrorPrintf("m_nDtoNSensitivity(%d) - p_nNtoDSensitivity(%d) < 10", m_nDtoNSensitivity,
                    p_nValue);
        return 0;
    }
    if (sendSensitivity(0x00, p_nValue) == 0) return 0;
    m_nNtoDSensitivity = p_nValue;
    return 1;
}

int RTM530SenseController::setDtoNSensitivity(int p_nValue) {
    if (p_nValue < 15 || p_nValue > 126) {
        ErrorPrintf("setDtoNSensitivity(%d) out of range", p_nValue);
        return 0;
    }
    if (p_nValue - m_nNtoDSensitivity < kMinSensitivityGap) {
        ErrorPrintf("p_nDtoNSensitivity(%d) - m_nNtoDSensitivity(%d) < 10", p_nValue,
                    m_nNtoDSensitivity);
        return 0;
    }
    if (sendSensitivity(0x01, p_nValue) == 0) return 0;
    m_nDtoNSensitivity = p_nValue;
    return 1;
}

int RTM530SenseController::setDayNightMode(int p_nMode) {
    std::printf("~~~~~~~~RTM530SenseController::setDayNightMode %d\n", p_nMode);
    int nMode = baseDayNightMode(p_nMode);
    if (nMode < 0) {
        ErrorPrintf("setDayNightMode(%d) out of range", p_nMode);
        return 0;
    }
    m_nDayNightMode = nMode;
    reInitDelayStartTime();
    return 1;
}

int RTM530SenseController::getDayNightMode(int &p_nMode) {
    p_nMode = 1;
    return 1;
}

int RTM530SenseController::getDNStatusFromSensor(int &p_nDayNight) {
    return readModuleDayNight(p_nDayNight, "get dn failed");
}

int RTM530SenseController::sendTwice(uint8_t p_nFirst, uint8_t p_nSecond) {
    if (sendCommand(0x51, {p_nFirst}) == 0) return 0;
    ControllerThread::pause(KorvelTime(1, 0));
    // The module may miss the first switch right after the mode change.
    if (sendCommand(0x01, {p_nSecond}) == 0) return 0;
    return sendCommand(0x01, {p_nSecond});
}

int RTM530SenseController::enterAutoMode() {
    std::puts("enter auto mode");
    if (m_nIsInfrared != 0) return sendBoardDayNight(0x00);
    return sendTwice(0x02, 0x03);
}

int RTM530SenseController::turnPictureToDay() {
    if (m_nIsInfrared != 0) return sendBoardDayNight(0x02);
    return sendTwice(0x02, 0x02);
}

int RTM530SenseController::turnPictureToNight() {
    if (m_nIsInfrared != 0) return sendBoardDayNight(0x01);
    return sendTwice(0x03, 0x03);
}

int RTM530SenseController::updateSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    const char *szScript = p_nVideoSystem == VideoSystemPAL    ? kPalScript
                           : p_nVideoSystem == VideoSystemNTSC ? kNtscScript
                                                               : nullptr;
    if (szScript == nullptr) return 1;
    if (copyFile(szScript, kScriptTarget, kScriptCopy)) return 1;
    ErrorPrintf("copy %s failed", szScript);
    return 0;
}

int RTM530SenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    ControllerThread::pause(KorvelTime(0, 100));
    uint8_t nWanted = p_nVideoSystem == VideoSystemPAL ? 8 : p_nVideoSystem == 0 ? 6 : 0;
    bool bSame = false;
    if (checkVideoFormat(nWanted, bSame) == 0) return 0;
    if (bSame) return 1;
    if (sendCommand(0x24, {0x72, 0x00, nWanted}) == 0) return 0;
    ControllerThread::pause(KorvelTime(1, 0));
    static constexpr uint8_t kCameraReset[] = {0x81, 0x01, 0x04, 0x19, 0x03, 0xFF};
    return restartCamera(kCameraReset, sizeof kCameraReset);
}

int RTM530SenseController::initController(int, const ModuleConfigure &p_module) {
    if (readModuleTexts(p_module, "RTM530SenseController", &m_nGeneration, m_strRS485DeviceName,
                        m_strRS485Param) == 0 ||
        openUART() == 0)
        return 0;
    KLMutexManager lock(m_UARTMutex, __FILE__, __LINE__);
    clearUartBuffer();
    return 1;
}

int RTM530SenseController::openUART() { return openPort(m_strRS485DeviceName, m_strRS485Param); }

void RTM530SenseController::closeUART() {
    if (m_nUARTIndex < 0) return;
    m_pUART->close(m_nUARTIndex);
    // The host may hand the number to another port.
    m_nUARTIndex = -1;
}
