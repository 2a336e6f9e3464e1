#include "EffioSenseController.h"

#include <cstdio>
#include <cstdlib>

#include "ControllerLink.h"
#include "EffioFrames.h"
#include "ModuleParameterParser.h"
#include "RegisterBits.h"

namespace sensorctl {
namespace reg {

// A parameter's bit field: `count` bits from `low` of a byte register or
// of a 16-bit pair (low byte at the lower address).
struct EffioField {
    int id;
    EffioRegister reg;
    bool pair;
    int low, count;
    unsigned largest; // values above it do not fit the field (or the module)
    bool percent;     // 0 to 100 at the interface, the field's full range on the module
    const char *getFailure;
    const char *setFailure;
};

} // namespace reg
} // namespace sensorctl

using sensorctl::reg::EffioField;
using sensorctl::reg::EffioRegister;

namespace {

constexpr int kSensorType = 10;

const EffioField kFields[] = {
    {1, {0x02, 0x63}, true, 5, 8, 100, true, "getBrightness failed ", "setBrightness failed "},
    {3, {0x06, 0x49}, false, 0, 1, 1, false, "getMirror failed ", "setMirror failed "},
    {4, {0x03, 0x02}, false, 0, 3, 2, false, "getExposal failed ", "setExposal failed "},
    {5, {0x05, 0x01}, false, 0, 4, 15, false, "getWB failed ", "setWB failed "},
    {6, {0x02, 0x62}, true, 5, 8, 255, false, "getRGain failed ", "setRGain failed "},
    {7, {0x02, 0x61}, true, 5, 8, 255, false, "getBGain failed ", "setBGain failed "},
    {12, {0x03, 0x01}, false, 0, 1, 1, false, "getExposalMode failed ", "setExposalMode failed "},
    {13, {0x04, 0x01}, false, 2, 3, 7, false, "getShutterSpeed failed ", "setShutterSpeed failed "},
    {14, {0x02, 0x6D}, false, 0, 2, 3, false, "getNR2_FILMODE failed", "setNR2_FILMODE failed"},
    {15, {0x03, 0x21}, false, 0, 2, 3, false, "getBackLight failed", "setBackLight failed"},
    {16,
     {0x03, 0x17},
     false,
     3,
     5,
     31,
     false,
     "getBackLightLevel failed",
     "setBackLightLevel failed"},
    {17, {0x0C, 0x03}, false, 0, 1, 1, false, "getATR failed", "setATR failed"},
    {18, {0x03, 0x02}, false, 3, 3, 1, false, "getAGCMode failed", "setAGCMode failed"},
};

// Written whole without reading first.
constexpr EffioRegister kSharpness = {0x02, 0x99};
constexpr EffioRegister kMaxAGC = {0x03, 0x0D};
constexpr EffioRegister kAutoExposure = {0x12, 0x29};
constexpr EffioField kColourMode = {0, {0x02, 0x8D}, false, 4, 2, 2, false, "", ""};
constexpr EffioField kATR = {17, {0x0C, 0x03}, false, 0, 1, 1, false, "", ""};
constexpr int kColourDay = 1, kColourNight = 2;

const EffioField *fieldOf(int p_nId) {
    for (const EffioField &field : kFields) {
        if (field.id == p_nId) return &field;
    }
    return nullptr;
}

unsigned fieldMask(int p_nCount) { return (1u << p_nCount) - 1; }

} // namespace

EffioSenseController::EffioSenseController()
    : RegisterSenseController(kSensorType),
      m_pEffio(new sensorctl::reg::EffioLink(link(), link())) {
    m_pIdManager->addParameterId(IdKindCommon, 1, 10);
    m_pIdManager->addParameterId(IdKindCommon, 12, 19);
    m_pIdManager->addParameterId(IdKindCommon, 21);
    m_pIdManager->addParameterId(IdKindCommon, 57, 61);
    setSensorConfigVersion(4);
    setSensorConfigVersion2(2);
}

EffioSenseController::~EffioSenseController() { stopDayNightThread(); }

int EffioSenseController::getMirrorValue(int &p_nValue) {
    p_nValue = m_nMirror;
    return 1;
}

int EffioSenseController::readField(const EffioField &p_field, int &p_nValue) {
    uint8_t bytes[2] = {};
    if (!m_pEffio->readRegisters(p_field.reg, p_field.pair ? 2 : 1, bytes)) return 0;
    const unsigned word = p_field.pair ? (unsigned{bytes[1]} << 8 | bytes[0]) : bytes[0];
    p_nValue = static_cast<int>((word >> p_field.low) & fieldMask(p_field.count));
    return 1;
}

int EffioSenseController::writeField(const EffioField &p_field, int p_nValue) {
    // A value wider than its field would change the neighbouring bits.
    if (static_cast<unsigned>(p_nValue) > fieldMask(p_field.count)) return 0;
    uint8_t bytes[2] = {};
    if (!m_pEffio->readRegisters(p_field.reg, p_field.pair ? 2 : 1, bytes)) return 0;
    unsigned word = p_field.pair ? (unsigned{bytes[1]} << 8 | bytes[0]) : bytes[0];
    word &= ~(fieldMask(p_field.count) << p_field.low);
    word |= static_cast<unsigned>(p_nValue) << p_field.low;
    if (p_field.pair) return m_pEffio->writeWord(p_field.reg, static_cast<uint16_t>(word));
    return m_pEffio->writeByte(p_field.reg, static_cast<uint8_t>(word));
}

int EffioSenseController::getById(int p_nId, int &p_nValue) {
    uint8_t byte = 0;
    switch (p_nId) {
        case 2:
            if (!m_pEffio->readRegisters(kSharpness, 1, &byte)) return 0;
            p_nValue = 100 * byte / 255;
            return 1;
        case 8:
            return getDayNightMode(p_nValue);
        case 9:
            p_nValue = m_nDayToNightTransition;
            return 1;
        case 10:
            p_nValue = m_nNightToDayTransition;
            return 1;
        case 19:
            if (!m_pEffio->readRegisters(kMaxAGC, 1, &byte)) return 0;
            p_nValue = byte;
            return 1;
        case 21:
            return getTNFMode(p_nValue);
        case 57:
        case 58:
        case 59:
        case 60:
        case 61:
            return getTimeParameter(p_nId, p_nValue);
        default:
            break;
    }
    const EffioField *field = fieldOf(p_nId);
    int value = 0;
    if (field == nullptr || !readField(*field, value)) return 0;
    if (field->percent) value = 100 * value / 255;
    if (p_nId == 3) m_nMirror = value;
    if (p_nId == 4 && value > 2) return 0;
    if (p_nId == 18 && value > 1) {
        ErrorPrintf("getAGC mode failed , value=%d", value);
        return 0;
    }
    p_nValue = value;
    return 1;
}

int EffioSenseController::setById(int p_nId, int p_nValue) {
    const unsigned value = static_cast<unsigned>(p_nValue);
    int other = 0;
    switch (p_nId) {
        case 2:
            return value <= 100 &&
                   m_pEffio->writeByte(kSharpness, static_cast<uint8_t>(value * 255 / 100));
        case 8:
            return setDayNightMode(p_nValue);
        case 9:
            if (getParameter(10, other) == 1 && other >= p_nValue) return 0;
            m_nDayToNightTransition = p_nValue;
            return 1;
        case 10:
            if (getParameter(9, other) == 1 && other <= p_nValue) return 0;
            m_nNightToDayTransition = p_nValue;
            return 1;
        case 17:
            return setATR(p_nValue);
        // The low byte, as the module takes it.
        case 19:
            return m_pEffio->writeByte(kMaxAGC, static_cast<uint8_t>(p_nValue & 0xFF));
        case 21:
            return setTNFMode(p_nValue);
        case 57:
        case 58:
        case 59:
        case 60:
        case 61:
            return setTimeParameter(p_nId, p_nValue);
        default:
            break;
    }
    const EffioField *field = fieldOf(p_nId);
    if (field == nullptr || value > field->largest) return 0;
    if (!writeField(*field, field->percent ? static_cast<int>(value * 255 / 100) : p_nValue))
        return 0;
    if (p_nId == 3) m_nMirror = p_nValue;
    return 1;
}

namespace {

// The failure line of an id of the two tables.
const char *failureOf(int p_nId, bool p_bSet) {
    static const struct {
        int id;
        const char *get, *set;
    } kMessages[] = {
        {2, "getSharpness failed ", "setSharpness failed "},
        {8, "getDayNightMode failed ", "setDayNightMode failed "},
        {9, "getDayToNightTransition failed ", "setDayToNightTransition failed "},
        {10, "getNightToDayTransition failed ", "setNightToDayTransition failed "},
        {19, "getMaxAGC failed", "setMaxAGC failed"},
        {21, "getTNFMode failed", "setTNFMode failed"},
        {57, "getDNSwitchDelay failed ", "setDNSwitchDelay failed "},
        {58, "getDTNTime_H failed", "setDTNTime_H failed"},
        {59, "getDTNTime_M failed", "setDTNTime_M failed"},
        {60, "getNTDTime_H failed", "setNTDTime_H failed"},
        {61, "getNTDTime_M failed", "setNTDTime_M failed"},
    };
    for (const auto &message : kMessages) {
        if (message.id == p_nId) return p_bSet ? message.set : message.get;
    }
    const EffioField *field = fieldOf(p_nId);
    return field ? (p_bSet ? field->setFailure : field->getFailure) : nullptr;
}

bool inTable(int p_nId) { return failureOf(p_nId, false) != nullptr; }

} // namespace

int EffioSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    if (!inTable(p_nId)) return 0;
    if (getById(p_nId, p_nValue) == 1) return 1;
    ErrorPrintf("%s", failureOf(p_nId, false));
    return 0;
}

int EffioSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    int result = ISensorController::setParameterToSensor(p_nId, p_nValue);
    if (result != -1) return result;
    if (!inTable(p_nId)) return -1;
    if (setById(p_nId, p_nValue) == 1) return 1;
    ErrorPrintf("%s", failureOf(p_nId, true));
    return 0;
}

int EffioSenseController::setSensorVideoSystem(int, const VideoResolution &) {
    sleepMs(3000);
    return 1;
}

int EffioSenseController::getAEHighValue(int &p_nLevel) {
    uint8_t bytes[2] = {};
    if (!m_pEffio->readRegisters(kAutoExposure, 2, bytes)) return 0;
    const int value = bytes[0] + 256 * bytes[1];
    p_nLevel = (value & 0x3FF) * 255 / 1023;
    return 1;
}

int EffioSenseController::getDNStatusFromSensor(int &p_nDayNight) {
    int level = 0;
    if (!getAEHighValue(level)) {
        ErrorPrintf("getAEHighValue failed");
        sleepMs(1000);
        return 0;
    }
    // Night is tested first: equal thresholds give night.
    if (level >= m_nDayToNightTransition) {
        p_nDayNight = 0;
        return 1;
    }
    if (level <= m_nNightToDayTransition) {
        p_nDayNight = 1;
        return 1;
    }
    sleepMs(1000);
    return 0;
}

int EffioSenseController::setColourMode(unsigned p_nMode) {
    return writeField(kColourMode, static_cast<int>(p_nMode));
}

int EffioSenseController::turnPictureToDay() {
    printInfo("turnPictureToDay");
    return setColourMode(kColourDay);
}

int EffioSenseController::turnPictureToNight() {
    printInfo("turnPictureToNight");
    return setColourMode(kColourNight);
}

int EffioSenseController::updateHDRMode(int p_nDayNight) {
    return writeField(kATR, p_nDayNight == 1 ? 1 : 0);
}

int EffioSenseController::setATR(int p_nValue) {
    int mode = 0;
    switch (p_nValue) {
        case 0:
            mode = 2;
            break;
        case 1:
            mode = 1;
            break;
        case 3:
            if (m_nDNState == 1) {
                mode = 1;
            } else if (m_nDNState == 0) {
                mode = 2;
            } else {
                return 0;
            }
            break;
        // Only off, on and following day and night fit the ATR bit.
        default:
            return 0;
    }
    if (!updateHDRMode(mode)) return 0;
    m_nHDRMode = p_nValue;
    return 1;
}

int EffioSenseController::getParameters(uint8_t *p_pRequest, int p_nLength, uint8_t *p_pOut,
                                        int p_nCount) {
    if (p_pRequest == nullptr || p_pOut == nullptr) return 0;
    return m_pEffio->getParameters(p_pRequest, p_nLength, p_pOut, p_nCount);
}

int EffioSenseController::setParameters(uint8_t *p_pRequest, int p_nLength) {
    if (p_pRequest == nullptr) return 0;
    return m_pEffio->setParameters(p_pRequest, p_nLength);
}

int EffioSenseController::assembleData(int p_nHigh, int p_nLow) {
    return sensorctl::reg::wordOf(p_nHigh, p_nLow);
}

void EffioSenseController::splitData(int p_nValue, int &p_nHigh, int &p_nLow) {
    p_nHigh = sensorctl::reg::highByteOf(p_nValue);
    p_nLow = sensorctl::reg::lowByteOf(p_nValue);
}

int EffioSenseController::getAppointedBit(int p_nValue, int p_nWidth, int p_nLow, int p_nCount) {
    return sensorctl::reg::fieldOf(p_nValue, p_nWidth, p_nLow, p_nCount);
}

int EffioSenseController::modifyAppointedBits(int p_nValue, int p_nWidth, int p_nField, int p_nLow,
                                              int p_nCount) {
    return sensorctl::reg::withField(p_nValue, p_nWidth, p_nField, p_nLow, p_nCount);
}

// clang-format off
int EffioSenseController::getBrightness(int &p_nValue) { return getById(1, p_nValue); }
int EffioSenseController::setBrightness(int p_nValue) { return setById(1, p_nValue); }
int EffioSenseController::getSharpness(int &p_nValue) { return getById(2, p_nValue); }
int EffioSenseController::setSharpness(int p_nValue) { return setById(2, p_nValue); }
int EffioSenseController::getMirror(int &p_nValue) { return getById(3, p_nValue); }
int EffioSenseController::setMirror(int p_nValue) { return setById(3, p_nValue); }
int EffioSenseController::getExposal(int &p_nValue) { return getById(4, p_nValue); }
int EffioSenseController::setExposal(int p_nValue) { return setById(4, p_nValue); }
int EffioSenseController::getWB(int &p_nValue) { return getById(5, p_nValue); }
int EffioSenseController::setWB(int p_nValue) { return setById(5, p_nValue); }
int EffioSenseController::getRGain(int &p_nValue) { return getById(6, p_nValue); }
int EffioSenseController::setRGain(int p_nValue) { return setById(6, p_nValue); }
int EffioSenseController::getBGain(int &p_nValue) { return getById(7, p_nValue); }
int EffioSenseController::setBGain(int p_nValue) { return setById(7, p_nValue); }
int EffioSenseController::getDayToNightTransition(int &p_nValue) { return getById(9, p_nValue); }
int EffioSenseController::setDayToNightTransition(int p_nValue) { return setById(9, p_nValue); }
int EffioSenseController::getNightToDayTransition(int &p_nValue) { return getById(10, p_nValue); }
int EffioSenseController::setNightToDayTransition(int p_nValue) { return setById(10, p_nValue); }
int EffioSenseController::getExposalMode(int &p_nValue) { return getById(12, p_nValue); }
int EffioSenseController::setExposalMode(int p_nValue) { return setById(12, p_nValue); }
int EffioSenseController::getShutterSpeed(int &p_nValue) { return getById(13, p_nValue); }
int EffioSenseController::setShutterSpeed(int p_nValue) { return setById(13, p_nValue); }
int EffioSenseController::getNR2_FILMODE(int &p_nValue) { return getById(14, p_nValue); }
int EffioSenseController::setNR2_FILMODE(int p_nValue) { return setById(14, p_nValue); }
int EffioSenseController::getBackLight(int &p_nValue) { return getById(15, p_nValue); }
int EffioSenseController::setBackLight(int p_nValue) { return setById(15, p_nValue); }
int EffioSenseController::getBackLightLevel(int &p_nValue) { return getById(16, p_nValue); }
int EffioSenseController::setBackLightLevel(int p_nValue) { return setById(16, p_nValue); }
int EffioSenseController::getATR(int &p_nValue) { return getById(17, p_nValue); }
int EffioSenseController::getAGCMode(int &p_nValue) { return getById(18, p_nValue); }
int EffioSenseController::setAGCMode(int p_nValue) { return setById(18, p_nValue); }
int EffioSenseController::getMaxAGC(int &p_nValue) { return getById(19, p_nValue); }
int EffioSenseController::setMaxAGC(int p_nValue) { return setById(19, p_nValue); }
// clang-format on

int EffioSenseController::initController(int, const ModuleConfigure &p_module) {
    ModuleParameterParser detail;
    std::string device, settings;
    if (!readSerialModule(p_module, detail, device, settings)) return 0;
    readInfraredLines(detail);
    return openLine("RS232", device, settings);
}
