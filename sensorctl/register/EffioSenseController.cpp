#include "EffioSenseController.h"

#include <cstdio>
#include <cstdlib>

#include "ControllerLink.h"
#include "EffioFrames.h"
#include "EffioIds.h"
#include "ModuleParameterParser.h"
#include "ParameterRows.h"
#include "RegisterBits.h"
#include "TimeIds.h"

namespace sensorctl {
namespace reg {

// A parameter's bit field: `count` bits from `low` of a byte register or of
// a 16-bit pair (low byte at the lower address), changed by reading the
// register and writing it back. Built by `bits` or `pairBits` and the
// modifiers below.
struct EffioField {
    EffioRegister reg;
    bool pair;
    int low, count;
    unsigned largest;           // values above it do not fit the field (or the module)
    bool percent = false;       // 0 to 100 at the interface, the field's full range on the module
    bool whole = false;         // the value's low byte written without reading first
    unsigned readLargest = ~0u; // a value read above it fails
    const char *readRefused = nullptr; // logged with such a value

    static constexpr unsigned mask(int p_nCount) { return (1u << p_nCount) - 1; }

    // Accepts 0 to `p_nLargest` only.
    constexpr EffioField upTo(unsigned p_nLargest) const {
        EffioField field = *this;
        field.largest = p_nLargest;
        return field;
    }
    // 0 to 100, scaled onto the field's 8 bits.
    constexpr EffioField asPercent() const {
        EffioField field = upTo(100);
        field.percent = true;
        return field;
    }
    // Written whole, without reading first; any value, of which its low byte.
    constexpr EffioField writtenWhole() const {
        EffioField field = *this;
        field.whole = true;
        return field;
    }
    constexpr EffioField readingUpTo(unsigned p_nLargest, const char *p_szRefused = nullptr) const {
        EffioField field = *this;
        field.readLargest = p_nLargest;
        field.readRefused = p_szRefused;
        return field;
    }
};

constexpr EffioField bits(EffioRegister p_reg, int p_nLow, int p_nCount) {
    return {p_reg, false, p_nLow, p_nCount, EffioField::mask(p_nCount)};
}
constexpr EffioField pairBits(EffioRegister p_reg, int p_nLow, int p_nCount) {
    return {p_reg, true, p_nLow, p_nCount, EffioField::mask(p_nCount)};
}
constexpr EffioField wholeByte(EffioRegister p_reg) { return bits(p_reg, 0, 8).writtenWhole(); }

// One parameter id: the lines logged when it fails, and either a field of
// a register or handlers (a handler takes its side's place).
struct EffioRow {
    using Getter = int (EffioSenseController::*)(int &);
    using Setter = int (EffioSenseController::*)(int);
    // Handlers shared by several ids, given the id.
    using IdGetter = int (EffioSenseController::*)(int, int &);
    using IdSetter = int (EffioSenseController::*)(int, int);

    struct Handlers {
        Getter getter = nullptr;
        Setter setter = nullptr;
        IdGetter idGetter = nullptr;
        IdSetter idSetter = nullptr;
    };

    int id;
    const char *getFailure;
    const char *setFailure;
    const EffioField *field; // null: handlers on both sides
    Handlers handlers;
    // Kept in the member on every value read or written.
    int EffioSenseController::*remember = nullptr;
};

} // namespace reg
} // namespace sensorctl

using Id = sensorctl::reg::effio::Id;
using Time = sensorctl::reg::times::Id;
using sensorctl::reg::bits;
using sensorctl::reg::EffioField;
using sensorctl::reg::EffioRegister;
using sensorctl::reg::EffioRow;
using sensorctl::reg::pairBits;
using sensorctl::reg::wholeByte;

namespace {

constexpr int kSensorType = 10;

constexpr EffioField kBrightness = pairBits({0x02, 0x63}, 5, 8).asPercent();
constexpr EffioField kSharpness = wholeByte({0x02, 0x99}).asPercent();
constexpr EffioField kMirror = bits({0x06, 0x49}, 0, 1);
constexpr EffioField kExposal = bits({0x03, 0x02}, 0, 3).upTo(2).readingUpTo(2);
constexpr EffioField kWB = bits({0x05, 0x01}, 0, 4);
constexpr EffioField kRGain = pairBits({0x02, 0x62}, 5, 8);
constexpr EffioField kBGain = pairBits({0x02, 0x61}, 5, 8);
constexpr EffioField kExposalMode = bits({0x03, 0x01}, 0, 1);
constexpr EffioField kShutterSpeed = bits({0x04, 0x01}, 2, 3);
constexpr EffioField kNR2FilMode = bits({0x02, 0x6D}, 0, 2);
constexpr EffioField kBackLight = bits({0x03, 0x21}, 0, 2);
constexpr EffioField kBackLightLevel = bits({0x03, 0x17}, 3, 5);
constexpr EffioField kATR = bits({0x0C, 0x03}, 0, 1);
constexpr EffioField kAGCMode =
    bits({0x03, 0x02}, 3, 3).upTo(1).readingUpTo(1, "getAGC mode failed , value=%d");
constexpr EffioField kMaxAGC = wholeByte({0x03, 0x0D}).upTo(~0u);
constexpr EffioField kColourMode = bits({0x02, 0x8D}, 4, 2);
constexpr EffioRegister kAutoExposure = {0x12, 0x29};
constexpr int kColourDay = 1, kColourNight = 2;
// ATR settings, the HDR modes of the framework that set the ATR bit, and
// the framework's day/night states.
constexpr int kATROff = 0, kATROn = 1, kATRByDayNight = 3;
constexpr int kHDRDayMode = 1, kHDRNightMode = 2;
constexpr int kNight = 0, kDay = 1;

} // namespace

EffioSenseController::EffioSenseController()
    : RegisterSenseController(kSensorType),
      m_pEffio(new sensorctl::reg::EffioLink(link(), link())) {
    m_pIdManager->addParameterId(IdKindCommon, Id::kBrightness, Id::kNightToDay);
    m_pIdManager->addParameterId(IdKindCommon, Id::kExposalMode, Id::kMaxAGC);
    m_pIdManager->addParameterId(IdKindCommon, Id::kTNFMode);
    m_pIdManager->addParameterId(IdKindCommon, Time::kDNSwitchDelay, Time::kNTDTimeM);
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
    p_nValue = static_cast<int>((word >> p_field.low) & EffioField::mask(p_field.count));
    return 1;
}

int EffioSenseController::writeField(const EffioField &p_field, int p_nValue) {
    if (p_field.whole)
        return m_pEffio->writeByte(p_field.reg, static_cast<uint8_t>(p_nValue & 0xFF));
    // A value wider than its field would change the neighbouring bits.
    const unsigned mask = EffioField::mask(p_field.count);
    if (static_cast<unsigned>(p_nValue) > mask) return 0;
    uint8_t bytes[2] = {};
    if (!m_pEffio->readRegisters(p_field.reg, p_field.pair ? 2 : 1, bytes)) return 0;
    unsigned word = p_field.pair ? (unsigned{bytes[1]} << 8 | bytes[0]) : bytes[0];
    word &= ~(mask << p_field.low);
    word |= static_cast<unsigned>(p_nValue) << p_field.low;
    if (p_field.pair) return m_pEffio->writeWord(p_field.reg, static_cast<uint16_t>(word));
    return m_pEffio->writeByte(p_field.reg, static_cast<uint8_t>(word));
}

const EffioRow *EffioSenseController::rowOf(int p_nId) {
    using C = EffioSenseController;
    using H = EffioRow::Handlers;
    constexpr H kTimes = {nullptr, nullptr, &C::getTimeParameter, &C::setTimeParameter};
    // clang-format off
    // Not constexpr: the virtual members do not convert at compile time.
    static const EffioRow kRows[] = {
        {Id::kBrightness, "getBrightness failed ", "setBrightness failed ", &kBrightness, {}},
        {Id::kSharpness, "getSharpness failed ", "setSharpness failed ", &kSharpness, {}},
        {Id::kMirror, "getMirror failed ", "setMirror failed ", &kMirror, {}, &C::m_nMirror},
        {Id::kExposal, "getExposal failed ", "setExposal failed ", &kExposal, {}},
        {Id::kWB, "getWB failed ", "setWB failed ", &kWB, {}},
        {Id::kRGain, "getRGain failed ", "setRGain failed ", &kRGain, {}},
        {Id::kBGain, "getBGain failed ", "setBGain failed ", &kBGain, {}},
        {Id::kDayNightMode, "getDayNightMode failed ", "setDayNightMode failed ", nullptr, H{&C::getDayNightMode, &C::setDayNightMode}},
        {Id::kDayToNight, "getDayToNightTransition failed ", "setDayToNightTransition failed ", nullptr, H{&C::getDayToNightTransition, &C::setDayToNightTransition}},
        {Id::kNightToDay, "getNightToDayTransition failed ", "setNightToDayTransition failed ", nullptr, H{&C::getNightToDayTransition, &C::setNightToDayTransition}},
        {Id::kExposalMode, "getExposalMode failed ", "setExposalMode failed ", &kExposalMode, {}},
        {Id::kShutterSpeed, "getShutterSpeed failed ", "setShutterSpeed failed ", &kShutterSpeed, {}},
        {Id::kNR2FilMode, "getNR2_FILMODE failed", "setNR2_FILMODE failed", &kNR2FilMode, {}},
        {Id::kBackLight, "getBackLight failed", "setBackLight failed", &kBackLight, {}},
        {Id::kBackLightLevel, "getBackLightLevel failed", "setBackLightLevel failed", &kBackLightLevel, {}},
        {Id::kATR, "getATR failed", "setATR failed", &kATR, H{nullptr, &C::setATR}},
        {Id::kAGCMode, "getAGCMode failed", "setAGCMode failed", &kAGCMode, {}},
        {Id::kMaxAGC, "getMaxAGC failed", "setMaxAGC failed", &kMaxAGC, {}},
        {Id::kTNFMode, "getTNFMode failed", "setTNFMode failed", nullptr, H{&C::getTNFMode, &C::setTNFMode}},
        {Time::kDNSwitchDelay, "getDNSwitchDelay failed ", "setDNSwitchDelay failed ", nullptr, kTimes},
        {Time::kDTNTimeH, "getDTNTime_H failed", "setDTNTime_H failed", nullptr, kTimes},
        {Time::kDTNTimeM, "getDTNTime_M failed", "setDTNTime_M failed", nullptr, kTimes},
        {Time::kNTDTimeH, "getNTDTime_H failed", "setNTDTime_H failed", nullptr, kTimes},
        {Time::kNTDTimeM, "getNTDTime_M failed", "setNTDTime_M failed", nullptr, kTimes},
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

int EffioSenseController::get(const EffioRow &p_row, int &p_nValue) {
    const EffioRow::Handlers &handlers = p_row.handlers;
    if (handlers.getter != nullptr) return (this->*handlers.getter)(p_nValue);
    if (handlers.idGetter != nullptr) return (this->*handlers.idGetter)(p_row.id, p_nValue);
    const EffioField &field = *p_row.field;
    int value = 0;
    if (!readField(field, value)) return 0;
    if (field.percent) value = 100 * value / 255;
    if (p_row.remember != nullptr) this->*p_row.remember = value;
    if (static_cast<unsigned>(value) > field.readLargest) {
        if (field.readRefused != nullptr) ErrorPrintf(field.readRefused, value);
        return 0;
    }
    p_nValue = value;
    return 1;
}

int EffioSenseController::set(const EffioRow &p_row, int p_nValue) {
    const EffioRow::Handlers &handlers = p_row.handlers;
    if (handlers.setter != nullptr) return (this->*handlers.setter)(p_nValue);
    if (handlers.idSetter != nullptr) return (this->*handlers.idSetter)(p_row.id, p_nValue);
    const EffioField &field = *p_row.field;
    const unsigned value = static_cast<unsigned>(p_nValue);
    if (value > field.largest) return 0;
    if (!writeField(field, field.percent ? static_cast<int>(value * 255 / 100) : p_nValue))
        return 0;
    if (p_row.remember != nullptr) this->*p_row.remember = p_nValue;
    return 1;
}

int EffioSenseController::getById(int p_nId, int &p_nValue) {
    const EffioRow *pRow = rowOf(p_nId);
    return pRow != nullptr ? get(*pRow, p_nValue) : 0;
}

int EffioSenseController::setById(int p_nId, int p_nValue) {
    const EffioRow *pRow = rowOf(p_nId);
    return pRow != nullptr ? set(*pRow, p_nValue) : 0;
}

int EffioSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    const EffioRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return 0;
    if (get(*pRow, p_nValue) == 1) return 1;
    ErrorPrintf("%s", pRow->getFailure);
    return 0;
}

int EffioSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    int result = ISensorController::setParameterToSensor(p_nId, p_nValue);
    if (result != -1) return result;
    const EffioRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return -1;
    if (set(*pRow, p_nValue) == 1) return 1;
    ErrorPrintf("%s", pRow->setFailure);
    return 0;
}

int EffioSenseController::getDayToNightTransition(int &p_nValue) {
    p_nValue = m_nDayToNightTransition;
    return 1;
}

int EffioSenseController::getNightToDayTransition(int &p_nValue) {
    p_nValue = m_nNightToDayTransition;
    return 1;
}

// Refused unless it stays above the night-to-day level.
int EffioSenseController::setDayToNightTransition(int p_nValue) {
    int other = 0;
    if (getParameter(Id::kNightToDay, other) == 1 && other >= p_nValue) return 0;
    m_nDayToNightTransition = p_nValue;
    return 1;
}

// Refused unless it stays below the day-to-night level.
int EffioSenseController::setNightToDayTransition(int p_nValue) {
    int other = 0;
    if (getParameter(Id::kDayToNight, other) == 1 && other <= p_nValue) return 0;
    m_nNightToDayTransition = p_nValue;
    return 1;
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
        p_nDayNight = kNight;
        return 1;
    }
    if (level <= m_nNightToDayTransition) {
        p_nDayNight = kDay;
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
    return writeField(kATR, p_nDayNight == kHDRDayMode ? 1 : 0);
}

// Only off, on and following day and night fit the ATR bit; following
// needs a day/night state.
int EffioSenseController::setATR(int p_nValue) {
    int mode = 0;
    if (p_nValue == kATROff) {
        mode = kHDRNightMode;
    } else if (p_nValue == kATROn) {
        mode = kHDRDayMode;
    } else if (p_nValue == kATRByDayNight && (m_nDNState == kDay || m_nDNState == kNight)) {
        mode = m_nDNState == kDay ? kHDRDayMode : kHDRNightMode;
    } else {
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
int EffioSenseController::getBrightness(int &p_nValue) { return getById(Id::kBrightness, p_nValue); }
int EffioSenseController::setBrightness(int p_nValue) { return setById(Id::kBrightness, p_nValue); }
int EffioSenseController::getSharpness(int &p_nValue) { return getById(Id::kSharpness, p_nValue); }
int EffioSenseController::setSharpness(int p_nValue) { return setById(Id::kSharpness, p_nValue); }
int EffioSenseController::getMirror(int &p_nValue) { return getById(Id::kMirror, p_nValue); }
int EffioSenseController::setMirror(int p_nValue) { return setById(Id::kMirror, p_nValue); }
int EffioSenseController::getExposal(int &p_nValue) { return getById(Id::kExposal, p_nValue); }
int EffioSenseController::setExposal(int p_nValue) { return setById(Id::kExposal, p_nValue); }
int EffioSenseController::getWB(int &p_nValue) { return getById(Id::kWB, p_nValue); }
int EffioSenseController::setWB(int p_nValue) { return setById(Id::kWB, p_nValue); }
int EffioSenseController::getRGain(int &p_nValue) { return getById(Id::kRGain, p_nValue); }
int EffioSenseController::setRGain(int p_nValue) { return setById(Id::kRGain, p_nValue); }
int EffioSenseController::getBGain(int &p_nValue) { return getById(Id::kBGain, p_nValue); }
int EffioSenseController::setBGain(int p_nValue) { return setById(Id::kBGain, p_nValue); }
int EffioSenseController::getExposalMode(int &p_nValue) { return getById(Id::kExposalMode, p_nValue); }
int EffioSenseController::setExposalMode(int p_nValue) { return setById(Id::kExposalMode, p_nValue); }
int EffioSenseController::getShutterSpeed(int &p_nValue) { return getById(Id::kShutterSpeed, p_nValue); }
int EffioSenseController::setShutterSpeed(int p_nValue) { return setById(Id::kShutterSpeed, p_nValue); }
int EffioSenseController::getNR2_FILMODE(int &p_nValue) { return getById(Id::kNR2FilMode, p_nValue); }
int EffioSenseController::setNR2_FILMODE(int p_nValue) { return setById(Id::kNR2FilMode, p_nValue); }
int EffioSenseController::getBackLight(int &p_nValue) { return getById(Id::kBackLight, p_nValue); }
int EffioSenseController::setBackLight(int p_nValue) { return setById(Id::kBackLight, p_nValue); }
int EffioSenseController::getBackLightLevel(int &p_nValue) { return getById(Id::kBackLightLevel, p_nValue); }
int EffioSenseController::setBackLightLevel(int p_nValue) { return setById(Id::kBackLightLevel, p_nValue); }
int EffioSenseController::getATR(int &p_nValue) { return getById(Id::kATR, p_nValue); }
int EffioSenseController::getAGCMode(int &p_nValue) { return getById(Id::kAGCMode, p_nValue); }
int EffioSenseController::setAGCMode(int p_nValue) { return setById(Id::kAGCMode, p_nValue); }
int EffioSenseController::getMaxAGC(int &p_nValue) { return getById(Id::kMaxAGC, p_nValue); }
int EffioSenseController::setMaxAGC(int p_nValue) { return setById(Id::kMaxAGC, p_nValue); }
// clang-format on

int EffioSenseController::initController(int, const ModuleConfigure &p_module) {
    ModuleParameterParser detail;
    std::string device, settings;
    if (!readSerialModule(p_module, detail, device, settings)) return 0;
    readInfraredLines(detail);
    return openLine("RS232", device, settings);
}
