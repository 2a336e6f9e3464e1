/*
 * Drives a serial camera module whose settings live in paged 32-bit registers, with a few changes
 * made by function codes and short command frames. Each parameter id is looked up in one table,
 * whose row either names a page-0 register with its range and scale or points to handler methods.
 * Base-class handling of an id comes first, then the table. Register 0x20 packs several settings,
 * so the class keeps a four-byte image of it, shared by the gain, gain boost and colour-mode
 * methods and written back whole. initController must open the line and learn the module
 * generation before the rest, since several methods branch on it.
 */
#include "KestrowSenseController.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ControllerLink.h"
#include "KestrowFrames.h"
#include "KestrowIds.h"
#include "ModuleParameterParser.h"
#include "ParameterRows.h"
#include "RegisterBits.h"

using sensorctl::reg::KestrowLink;
namespace kestrow = sensorctl::reg::kestrow;
using Id = sensorctl::reg::kestrow::Id;

namespace {

constexpr int kSensorType = 12;
// Byte 0, the top one, holds the gain boost and on new-generation modules the colour mode in its
// high nibble; byte 3, the lowest, holds the maximum gain.
constexpr uint8_t kImageRegister = 0x20;
// A value for a function is first written to this page and register; applyFunction is then called
// with the function's code.
constexpr uint8_t kFunctionArgumentPage = 4;
constexpr uint8_t kFunctionArgument = 0x2C;
// One page-0 word reports three settings, with bits counted from 1: WDR in 1 to 4, fluorescent in
// 5 to 6, backlight in 22. A word of 0x200013 reads as WDR 3, fluorescent 1, backlight 1. The
// setters do not write here; they go through the function argument.
constexpr uint8_t kStateBits = 0x68;
// The day/night thresholds: factory values and the highest value accepted.
constexpr int kFactoryDayToNight = 21, kFactoryNightToDay = 3, kHighestTransition = 48;
constexpr int kHighestMaxGain = 60;

// How a register holds a value that the interface gives as 0 to 100.
enum class Scale { None, Sixteenths, Sixtieths };

// Maps 0 to 100 onto a signed span centred on zero: -8 to 8 for Sixteenths, -30 to 30 for
// Sixtieths, so 50 gives 0 in both. The integer division drops the remainder, so several inputs
// share one step: as Sixteenths, 33 gives 528 / 100 - 8 = -3.
int toModule(Scale p_scale, int p_nValue) {
    switch (p_scale) {
        case Scale::Sixteenths:
            return p_nValue * 16 / 100 - 8;
        case Scale::Sixtieths:
            return p_nValue * 60 / 100 - 30;
        default:
            return p_nValue;
    }
}

// Computed in 64 bits: a garbled register word must not overflow. A result
// beyond the int range is held at its end, which every range refuses.
int fromModule(Scale p_scale, int32_t p_nWord) {
    // The inverse of toModule, but a round trip can come back lower: 33 is stored as -3 and read
    // as (-300 + 800) / 16 = 31. A word outside the module's span gives a value outside 0 to 100,
    // such as 106 for a Sixteenths word of 9, which a row with checkingReads then refuses.
    const int64_t word = p_nWord;
    int64_t value = word;
    if (p_scale == Scale::Sixteenths) value = (100 * word + 800) / 16;
    if (p_scale == Scale::Sixtieths) value = (100 * word + 3000) / 60;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

// A parameter that is one page-0 register: the values its range accepts
// (the range's line printed with a refused one, none when null), how the
// register scales them, and the line printed with a value read outside the
// range (null: any value read is answered). Built by `page0` and the
// modifiers.
struct RegisterParameter {
    // The struct stays an aggregate so that page0 can fill just the first two fields; with the
    // default values below, that takes C++14 or later.
    uint8_t address;
    sensorctl::rows::Range range;
    Scale scale = Scale::None;
    // Used as a printf format with the value as its single argument, so it may hold one %d and no
    // other conversion.
    const char *readRefused = nullptr;

    // Returns a changed copy, which lets the modifiers be chained in a table row without touching
    // the original.
    constexpr RegisterParameter scaled(Scale p_scale) const {
        RegisterParameter reg = *this;
        reg.scale = p_scale;
        return reg;
    }
    constexpr RegisterParameter checkingReads(const char *p_szRefused) const {
        RegisterParameter reg = *this;
        reg.readRefused = p_szRefused;
        return reg;
    }
};

constexpr RegisterParameter page0(uint8_t p_nAddress, sensorctl::rows::Range p_range) {
    return {p_nAddress, p_range};
}

// Shutter limit: the step written to 0x61 and 0x62 and the noise reduction
// written to 0x44, by limit 1 to 6.
const struct {
    // Limits 3 and 4 share step 3 and differ only in noise, 85 against 90, so getShutterlimit has
    // to read both registers to tell them apart.
    int step, noise;
} kShutterLimits[] = {{1, 85}, {2, 85}, {3, 85}, {3, 90}, {4, 100}, {5, 110}};
// WDR level value of register 0x23, by WDR 1 to 4.
constexpr int kWDRLevels[] = {9, 20, 30, 36};
// Direction function codes, by direction 1 to 5.
constexpr uint8_t kDirections[] = {0x02, 0x03, 0x04, 0x05, 0x00};

// Both ends belong to the range: outside(48, 0, 48) is false.
bool outside(int p_nValue, int p_nLowest, int p_nHighest) {
    return p_nValue < p_nLowest || p_nValue > p_nHighest;
}

} // namespace

namespace sensorctl {
namespace reg {

// One parameter id: a page-0 register read and written as its scale says,
// or handlers for either side. A side without a handler and without a
// register answers 0.
struct KestrowRow {
    using Getter = int (KestrowSenseController::*)(int &);
    using IdGetter = int (KestrowSenseController::*)(int, int &);
    using Setter = int (KestrowSenseController::*)(int);
    using IdSetter = int (KestrowSenseController::*)(int, int);

    // The row sits in a named namespace, not the unnamed one, because rowOf, a member of the
    // class, returns a pointer to it.
    int id;
    bool hasRegister;
    // Meaningful only when hasRegister is true; handler rows carry kNoRegister here, and its range
    // is not consulted for them.
    RegisterParameter reg;
    Getter getter;
    IdGetter idGetter;
    // May stand beside a register. The range is then still checked before the call, but the setter
    // does the writing in place of the plain write.
    Setter setter;
    IdSetter idSetter;
};

} // namespace reg
} // namespace sensorctl

namespace {

using sensorctl::reg::KestrowRow;

// A filler for rows without a register. Address 0 is never used, since getById and
// setParameterToSensorBase test hasRegister first.
constexpr RegisterParameter kNoRegister = page0(0, {0, 0, nullptr});

// A register row, with an optional setter in place of the plain write.
constexpr KestrowRow plain(int p_nId, RegisterParameter p_reg,
                           KestrowRow::Setter p_setter = nullptr) {
    return {p_nId, true, p_reg, nullptr, nullptr, p_setter, nullptr};
}
constexpr KestrowRow handlers(int p_nId, KestrowRow::Getter p_getter, KestrowRow::Setter p_setter) {
    return {p_nId, false, kNoRegister, p_getter, nullptr, p_setter, nullptr};
}
// A set-only id whose handler takes the id.
constexpr KestrowRow command(int p_nId, KestrowRow::IdSetter p_setter) {
    return {p_nId, false, kNoRegister, nullptr, nullptr, nullptr, p_setter};
}
// Both handlers take the id.
constexpr KestrowRow byId(int p_nId, KestrowRow::IdGetter p_getter, KestrowRow::IdSetter p_setter) {
    return {p_nId, false, kNoRegister, nullptr, p_getter, nullptr, p_setter};
}

} // namespace

// The image starts as four zero bytes. On a new-generation module initController later fills bytes
// 0 and 3; otherwise they change through the gain methods. No method here fills bytes 1 and 2, so
// they go out as zero.
KestrowSenseController::KestrowSenseController()
    : RegisterSenseController(kSensorType),
      m_pKestrow(new KestrowLink(link(), link())),
      m_pRegister20(new uint8_t[4]()) {
    m_pIdManager->addParameterId(IdKindCommon, Id::kResolution, Id::kDayNightMode);
    m_pIdManager->addParameterId(IdKindCommon, Id::kDayToNight, Id::kWDR);
    m_pIdManager->addParameterId(IdKindCommon, Id::kLensType, Id::kTNFMode);
    m_pIdManager->addParameterId(IdKindCommon, Id::kDNSwitchDelay, Id::kNTDTimeM);
    // These ids carry out an action and have no value to read back; their rows are built by
    // command, so getById answers 0 for them.
    m_pIdManager->addParameterId(IdKindSetOnly, Id::kShowFrame, Id::kLastDirection);
    setSensorConfigVersion(8);
    setSensorConfigVersion2(2);
}

KestrowSenseController::~KestrowSenseController() {
    // The thread has to end before the image is freed, because turnPictureToDay and
    // turnPictureToNight change that image on a new-generation module.
    stopDayNightThread();
    delete[] m_pRegister20;
}

// Fixed to page 0; registers on page 4 are read straight through the link instead.
int KestrowSenseController::readRegister(uint8_t p_nAddress, int32_t &p_nValue) {
    return m_pKestrow->readRegister(0, p_nAddress, p_nValue);
}

int KestrowSenseController::writeOnPage(uint8_t p_nPage, uint8_t p_nAddress, int32_t p_nValue) {
    return m_pKestrow->writeRegister(p_nPage, p_nAddress, p_nValue);
}

// Sends a function code with at most one argument byte. With {0x11, 0x25} the frame is the
// command, 2, 0x11, 0x25 and a zero in the checksum's place, 5 bytes long; with one code byte just
// 4 bytes are sent.
int KestrowSenseController::sendFunction(std::initializer_list<uint8_t> p_data) {
    // Command, length, at most two data bytes, checksum.
    uint8_t frame[5] = {kestrow::kFunction, static_cast<uint8_t>(p_data.size())};
    // The size must be tested before the copy, because the frame has room for two data bytes and a
    // third would take the checksum's place.
    if (p_data.size() > 2) return 0;
    std::memcpy(frame + 2, p_data.begin(), p_data.size());
    return m_pKestrow->command(frame, static_cast<int>(p_data.size()) + 3);
}

// Writes all four image bytes at once, so a caller changes just its own bits in the image first.
// Byte 0 goes to the top: {0x80, 0, 0, 60} becomes 0x8000003C.
int KestrowSenseController::writeImage() {
    int32_t value = 0;
    // Each byte is widened to unsigned before its shift; as a plain int, a byte of 0x80 or more
    // moved up 24 places would run into the sign bit.
    const uint32_t word = uint32_t{m_pRegister20[0]} << 24 | uint32_t{m_pRegister20[1]} << 16 |
                          uint32_t{m_pRegister20[2]} << 8 | m_pRegister20[3];
    // Copies the bit pattern into the signed type that the link takes, without converting the
    // number.
    std::memcpy(&value, &word, sizeof value);
    return writeRegister(kImageRegister, value);
}

// Extracts the bits p_nFrom to p_nTo, both included. For 5 to 6 the word is shifted right by 4 and
// masked with 3. The width must stay below 32, since the mask is made by shifting 1 by that count.
// On a failed read p_nValue is left as it was.
int KestrowSenseController::getAppointValue(uint8_t p_nAddress, int &p_nValue, int p_nFrom,
                                            int p_nTo) {
    int32_t word = 0;
    if (!readRegister(p_nAddress, word)) {
        ErrorPrintf("get Appointvalue failed");
        return 0;
    }
    // Bits counted from 1.
    const int count = p_nTo - p_nFrom + 1;
    p_nValue =
        static_cast<int>((static_cast<uint32_t>(word) >> (p_nFrom - 1)) & ((1u << count) - 1));
    return 1;
}

// The nibble that holds the boost depends on the module generation. Only 0 and 1 are accepted, and
// the image takes over byte 0 only after that check, so a refused read cannot spoil a later
// writeImage.
int KestrowSenseController::getGainBoost(int &p_nValue) {
    int32_t word = 0;
    if (!readRegister(kImageRegister, word)) return 0;
    const uint8_t byte0 = static_cast<uint8_t>(static_cast<uint32_t>(word) >> 24);
    int nibble = m_bNewGeneration ? (byte0 & 0x0F) : (byte0 >> 4);
    if (!m_bNewGeneration && printFlag()) std::printf("GainBoost = 0x%x\n", nibble);
    if (nibble != 0 && nibble != 1) {
        ErrorPrintf("getGainBoost() error,p_GainBoost = 0x%02x", nibble);
        return 0;
    }
    m_pRegister20[0] = byte0;
    p_nValue = nibble;
    return 1;
}

// Searches kShutterLimits backwards from what the module holds. The noise register counts only at
// step 3: step 3 with noise 90 is limit 4, while step 1 is limit 1 whatever the noise. A pair that
// fits no entry returns 0 and leaves p_nValue alone.
int KestrowSenseController::getShutterlimit(int &p_nValue) {
    int32_t step = 0, noise = 0;
    if (!readRegister(0x61, step) || !readRegister(0x44, noise)) {
        ErrorPrintf("getParameterValue fail!");
        return 0;
    }
    for (int limit = 1; limit <= 6; ++limit) {
        if (kShutterLimits[limit - 1].step == step &&
            (step != 3 || kShutterLimits[limit - 1].noise == noise)) {
            p_nValue = limit;
            return 1;
        }
    }
    return 0;
}

// The table is built once, on the first call, and shared by all instances; the rows hold member
// pointers, not objects, so the callers supply this. An id without a row gives null, which both
// callers turn into 0.
const KestrowRow *KestrowSenseController::rowOf(int p_nId) {
    using C = KestrowSenseController;
    // clang-format off
    // Not constexpr: the framework's virtual members do not convert at compile time.
    static const KestrowRow kRows[] = {
        plain(Id::kResolution, page0(0x9C, {0, 1, nullptr})),
        plain(Id::kSharpness, page0(0x59, {0, 100, "p_Sharpness(%d) is out of range"}).scaled(Scale::Sixteenths).checkingReads("!!!!!!p_Sharpness(%d) is out of range")),
        plain(Id::kSaturation, page0(0x5C, {0, 100, "p_Satulation(%d) is out of range"}).scaled(Scale::Sixteenths).checkingReads("!!!!!!!!p_Satulation(%d) is out of range")),
        plain(Id::kGamma, page0(0x41, {25, 100, "p_Gama(%d) is out of range"}).checkingReads("!!!!!!!!p_Gama(%d) is out of range")),
        plain(Id::kNoiseReduction, page0(0x44, {0, 127, "p_NoiseReduction(%d) is out of range"})),
        plain(Id::kBright, page0(0x22, {0, 100, "p_Bright(%d) is out of range"}).scaled(Scale::Sixtieths).checkingReads("!!!!!!p_Bright(%d) is out of range")),
        plain(Id::kFlip, page0(0x45, {0, 3, "p_Flip(%d) is out of range"})),
        handlers(Id::kFluorescent, &C::getFluorescent, &C::setFluorescent),
        handlers(Id::kBacklight, &C::getBLC, &C::setBLC),
        handlers(Id::kShutterLimit, &C::getShutterlimit, &C::setShutterlimit),
        plain(Id::kExposurePreference, page0(0x32, {0, 1, "p_EXPpreference(%d) is out of range"})),
        plain(Id::kExposureArea, page0(0x4C, {1, 4, "p_Exparea(%d) value is error"}), &C::setExparea),
        handlers(Id::kWBMode, &C::getWBmode, &C::setWBmode),
        handlers(Id::kDayNightMode, &C::getDayNightMode, &C::setDayNightMode),
        handlers(Id::kDayToNight, &C::getDayToNightTransition, &C::setDayToNightTransition),
        handlers(Id::kNightToDay, &C::getNightToDayTransition, &C::setNightToDayTransition),
        handlers(Id::kMaxGain, &C::getMaxGain, &C::setMaxGain),
        handlers(Id::kGainBoost, &C::getGainBoost, &C::setGainBoost),
        handlers(Id::kWDR, &C::getWDR, &C::setWDR),
        command(Id::kShowFrame, &C::setExposureFrame),
        command(Id::kHideFrame, &C::setExposureFrame),
        command(Id::kFirstDirection, &C::setDirection),
        command(Id::kFirstDirection + 1, &C::setDirection),
        command(Id::kFirstDirection + 2, &C::setDirection),
        command(Id::kFirstDirection + 3, &C::setDirection),
        command(Id::kLastDirection, &C::setDirection),
        handlers(Id::kLensType, &C::getLensType, &C::setLensType),
        handlers(Id::kTNFMode, &C::getTNFMode, &C::setTNFMode),
        byId(Id::kDNSwitchDelay, &C::getTimeParameter, &C::setTimeParameter),
        byId(Id::kDTNTimeH, &C::getTimeParameter, &C::setTimeParameter),
        byId(Id::kDTNTimeM, &C::getTimeParameter, &C::setTimeParameter),
        byId(Id::kNTDTimeH, &C::getTimeParameter, &C::setTimeParameter),
        byId(Id::kNTDTimeM, &C::getTimeParameter, &C::setTimeParameter),
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

// Tries the row's plain getter, then the getter that takes the id, then the register. In the
// register path p_nValue is assigned only once the value has passed its check, if the row asks for
// one.
int KestrowSenseController::getById(int p_nId, int &p_nValue) {
    const KestrowRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return 0;
    if (pRow->getter != nullptr) return (this->*pRow->getter)(p_nValue);
    if (pRow->idGetter != nullptr) return (this->*pRow->idGetter)(p_nId, p_nValue);
    if (!pRow->hasRegister) return 0;
    const RegisterParameter &reg = pRow->reg;
    int32_t word = 0;
    if (!readRegister(reg.address, word)) {
        ErrorPrintf("getParameterValue fail!");
        return 0;
    }
    const int value = fromModule(reg.scale, word);
    if (p_nId == Id::kFlip) printInfo("\nint getFlip,value = %d\n", value);
    // Without a readRefused line any value is passed on, as for noise reduction and flip, even
    // when it lies outside the range that a set would accept.
    if (reg.readRefused != nullptr && !reg.range.accepts(value)) {
        ErrorPrintf(reg.readRefused, value);
        return 0;
    }
    p_nValue = value;
    return 1;
}

// The value is zeroed first. Any non-zero answer from the base class counts as handled and is
// reported as 1; only 0 leads on to the table.
int KestrowSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (!initialised()) return 0;
    p_nValue = 0;
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    return getById(p_nId, p_nValue);
}

int KestrowSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    if (!initialised()) return 0;
    int result = ISensorController::setParameterToSensor(p_nId, p_nValue);
    // Only -1 means that the base class left the id to this class. Its 0 is a final failure and
    // must not reach the table.
    if (result != -1) return result;
    return setParameterToSensorBase(p_nId, p_nValue);
}

// Checks the range for register rows only; handlers without a register check their own values.
// Returns 1 for success and 0 for an unknown id, a refused value or a failed write.
int KestrowSenseController::setParameterToSensorBase(int p_nId, int p_nValue) {
    const KestrowRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return 0;
    if (pRow->hasRegister && !pRow->reg.range.accepts(p_nValue)) {
        // The range may have no line, as for the resolution; the value is then refused silently.
        if (pRow->reg.range.line != nullptr) ErrorPrintf(pRow->reg.range.line, p_nValue);
        return 0;
    }
    if (pRow->setter != nullptr) return (this->*pRow->setter)(p_nValue);
    if (pRow->idSetter != nullptr) return (this->*pRow->idSetter)(p_nId, p_nValue);
    if (!pRow->hasRegister) return 0;
    // The range was checked in interface units, so scaling comes last: brightness 100 passes 0 to
    // 100 and is written as 30.
    return writeRegister(pRow->reg.address, toModule(pRow->reg.scale, p_nValue));
}

// The getters and setters of the rows without a plain register.

int KestrowSenseController::getFluorescent(int &p_nValue) {
    int value = 0;
    if (!getAppointValue(kStateBits, value, 5, 6)) {
        ErrorPrintf("getappointvalue faild!!!");
        return 0;
    }
    // Two bits can give 0 to 3, and 2 is the one value without a meaning here; setFluorescent
    // accepts the same 0, 1 and 3.
    if (value == 2) {
        ErrorPrintf("get p_Fluorescent(%d) is out of range", value);
        return 0;
    }
    p_nValue = value;
    return 1;
}

int KestrowSenseController::getBLC(int &p_nValue) {
    int value = 0;
    if (!getAppointValue(kStateBits, value, 22, 22)) {
        ErrorPrintf("getappointvalue faild!");
        return 0;
    }
    // No range check is needed, since a single bit can only be 0 or 1.
    printInfo("get p_BLC=%d\n", value);
    p_nValue = value;
    return 1;
}

int KestrowSenseController::setBLC(int p_nValue) {
    if (outside(p_nValue, 0, 1)) {
        ErrorPrintf("p_BLC(%d) is out of range", p_nValue);
        return 0;
    }
    // The argument goes first because the functions follow on from it, and the chain stops at the
    // first failure. An argument already written is not taken back.
    return writeOnPage(kFunctionArgumentPage, kFunctionArgument, p_nValue) && applyFunction(0x23) &&
           applyFunction(0x3A);
}

int KestrowSenseController::getWBmode(int &p_nValue) {
    int32_t word = 0;
    if (!readRegister(0x8F, word)) {
        ErrorPrintf("getParameterValue fail!");
        return 0;
    }
    // Only the two modes that setWBmode can set are answered; any other word is an error.
    if (word != 2 && word != 5) {
        ErrorPrintf("get p_WBmode(%d) is out of range", word);
        return 0;
    }
    p_nValue = word;
    return 1;
}

// The thresholds are the controller's own: their factory values are read
// back, and a set value is kept for the day/night test.
int KestrowSenseController::getDayToNightTransition(int &p_nValue) {
    p_nValue = m_nDayToNightTransition = kFactoryDayToNight;
    return 1;
}

int KestrowSenseController::getNightToDayTransition(int &p_nValue) {
    p_nValue = m_nNightToDayTransition = kFactoryNightToDay;
    return 1;
}

int KestrowSenseController::setDayToNightTransition(int p_nValue) {
    if (outside(p_nValue, 0, kHighestTransition)) return 0;
    m_nDayToNightTransition = p_nValue;
    return 1;
}

int KestrowSenseController::setNightToDayTransition(int p_nValue) {
    if (outside(p_nValue, 0, kHighestTransition)) return 0;
    m_nNightToDayTransition = p_nValue;
    return 1;
}

int KestrowSenseController::getMaxGain(int &p_nValue) {
    int32_t word = 0;
    if (!readRegister(kImageRegister, word)) return 0;
    // The cast keeps the lowest byte of the word, so 0x6000003C gives 60. Only this byte of the
    // image is refreshed; the others keep what they held.
    m_pRegister20[3] = static_cast<uint8_t>(word);
    p_nValue = m_pRegister20[3];
    return 1;
}

int KestrowSenseController::setMaxGain(int p_nValue) {
    if (outside(p_nValue, 0, kHighestMaxGain)) return 0;
    // The image changes before the write, so after a failed write it still holds the new gain and
    // the next writeImage sends it.
    m_pRegister20[3] = static_cast<uint8_t>(p_nValue);
    if (!writeImage()) return 0;
    // The module gets 100 ms to take the gain over before the caller goes on.
    waitForEffective();
    return 1;
}

int KestrowSenseController::getWDR(int &p_nValue) {
    int value = 0;
    if (!getAppointValue(kStateBits, value, 1, 4)) {
        ErrorPrintf("getappointvalue faild!!!");
        return 0;
    }
    // Four bits can hold 0 to 15, but only 1 to 4 are WDR values.
    if (outside(value, 1, 4)) {
        ErrorPrintf("get p_WDR(%d) is out of range", value);
        return 0;
    }
    p_nValue = value;
    return 1;
}

int KestrowSenseController::setExposureFrame(int p_nId, int) {
    return setShowFrame(p_nId == Id::kShowFrame);
}

int KestrowSenseController::setDirection(int p_nId, int) {
    // Turns the id into a direction counted from 1: kFirstDirection + 2 becomes 3, which
    // kDirections maps to 0x04.
    return setDirectionOperator(p_nId - Id::kFirstDirection + 1);
}

int KestrowSenseController::setFluorescent(int p_nValue) {
    if (p_nValue != 0 && p_nValue != 1 && p_nValue != 3) {
        ErrorPrintf("p_Fluorescent(%d) is out of range", p_nValue);
        return 0;
    }
    // Value 1 needs the automatic lens, so it is refused while the lens type is 0. setLensType
    // holds the other half of the rule, so neither order of setting can bring the two together.
    if (p_nValue == 1) {
        int lens = 0;
        if (getParameter(Id::kLensType, lens) != 1) {
            ErrorPrintf("base_getLensType failed");
            return 0;
        }
        if (lens == 0) {
            ErrorPrintf("CurrentLensType is manual,can't set Fluorescent CRR2");
            return 0;
        }
    }
    return writeOnPage(kFunctionArgumentPage, kFunctionArgument, p_nValue) && applyFunction(0x2B) &&
           applyFunction(0x38);
}

int KestrowSenseController::setShutterlimit(int p_nValue) {
    if (outside(p_nValue, 1, 6)) {
        ErrorPrintf("p_Shutterlimit(%d) is out of range", p_nValue);
        return 0;
    }
    const auto &limit = kShutterLimits[p_nValue - 1];
    // Writes the step to both registers and then the noise. The noise write also replaces whatever
    // was set through the noise reduction id, which uses the same register 0x44.
    return writeRegister(0x61, limit.step) && writeRegister(0x62, limit.step) &&
           writeRegister(0x44, limit.noise);
}

// The range 1 to 4 is checked by setParameterToSensorBase before this is called; a direct caller
// has to check it itself.
int KestrowSenseController::setExparea(int p_nValue) {
    if (!sendFunction({0x01})) {
        ErrorPrintf("set szRefresh failed");
        return 0;
    }
    if (!writeRegister(0x4C, p_nValue)) return 0;
    // A frame on display is requested again after the area has changed. Its result is ignored, as
    // the area itself has been written by then.
    if (m_bShowFrame) setShowFrame(true);
    return 1;
}

int KestrowSenseController::setWBmode(int p_nValue) {
    if (p_nValue == 5)
        return writeRegister(0x8F, 5) && writeRegister(0x86, 2800) && writeRegister(0x87, 7500);
    if (p_nValue != 2) {
        ErrorPrintf("p_WBmode(%d) is out of range", p_nValue);
        return 0;
    }
    uint8_t apply[] = {kestrow::kWhiteBalanceChanged, 0x00, 0x00};
    uint8_t save[] = {kestrow::kSave, 0x00, 0x00};
    // Mode 2 is followed by a change notice and a save, in that order and only if the register
    // write succeeded; mode 5 sends neither and writes two more registers instead.
    return writeRegister(0x8F, 2) && m_pKestrow->command(apply, 3) && m_pKestrow->command(save, 3);
}

int KestrowSenseController::setGainBoost(int p_nValue) {
    if (p_nValue != 0 && p_nValue != 1) {
        ErrorPrintf("p_GainBoost[%d] out of range!!", p_nValue);
        return 0;
    }
    uint8_t &byte0 = m_pRegister20[0];
    if (m_bNewGeneration) {
        byte0 = static_cast<uint8_t>(p_nValue ? byte0 | 0x04 : byte0 & ~0x04);
    } else {
        byte0 = static_cast<uint8_t>(p_nValue ? byte0 | 0x10 : byte0 & 0x0F);
    }
    return writeImage();
}

int KestrowSenseController::setWDR(int p_nValue) {
    if (outside(p_nValue, 1, 4)) {
        ErrorPrintf("p_WDR(%d) is out of range", p_nValue);
        return 0;
    }
    if (p_nValue == 1) printInfo("p_WDR = 1!!!!!!!!!!!!!!!!!!!!");
    // The level register is written between the two functions, and a failure anywhere skips the
    // rest. WDR 3 sends argument 3, then level 30.
    return writeOnPage(kFunctionArgumentPage, kFunctionArgument, p_nValue) && applyFunction(0x22) &&
           writeRegister(0x23, kWDRLevels[p_nValue - 1]) && applyFunction(0x24);
}

int KestrowSenseController::setShowFrame(bool p_bOn) {
    if (!p_bOn) {
        m_bShowFrame = false;
        return sendFunction({0x07});
    }
    int zone = 0;
    // A failed read becomes zone 0, which the check below refuses, so no frame is drawn for an
    // unknown area.
    if (getParameter(Id::kExposureArea, zone) != 1) zone = 0;
    if (outside(zone, 1, 4)) {
        ErrorPrintf("show frame p_nExposalZone value error (%d)", zone);
        return 0;
    }
    m_bShowFrame = true;
    // The second byte selects the zone: 0x25 for zone 1 up to 0x28 for zone 4. The flag is already
    // set, so it records the request even when this send fails.
    return sendFunction({0x11, static_cast<uint8_t>(0x24 + zone)});
}

int KestrowSenseController::setDirectionOperator(int p_nDirection) {
    if (outside(p_nDirection, 1, 5)) {
        ErrorPrintf("direction type undefined");
        return 0;
    }
    if (sendFunction({kDirections[p_nDirection - 1]})) return 1;
    ErrorPrintf("setParameterValue .error");
    return 0;
}

int KestrowSenseController::setLensType(int p_nValue) {
    if (outside(p_nValue, 0, 1)) {
        ErrorPrintf("p_LensType out of range!");
        return 0;
    }
    // The counterpart of the check in setFluorescent: the manual lens is refused while fluorescent
    // is 1, or when that setting cannot be read.
    if (p_nValue == 0) {
        int fluorescent = 0;
        if (getParameter(Id::kFluorescent, fluorescent) != 1) {
            ErrorPrintf("base_getFluorescent failed");
            return 0;
        }
        if (fluorescent == 1) {
            ErrorPrintf("nCurrentFluorescent is only auto lens,can't set Manual");
            return 0;
        }
    }
    if (writeRegister(0x0F, p_nValue)) return 1;
    ErrorPrintf("setLensType error");
    return 0;
}

// Reads the gain and compares it with the two thresholds: 1 is day, 0 is night. Between them
// p_nDayNight is left untouched and the call still returns 1, so the caller must pass in the
// present state. This gap keeps the picture from flipping back and forth around one level.
int KestrowSenseController::getDNStatusFromSensor(int &p_nDayNight) {
    uint8_t frame[] = {kestrow::kQuery, 0x01, 0x03, 0x00};
    uint8_t agc[4];
    if (!m_pKestrow->query(frame, sizeof frame, agc, sizeof agc)) {
        ErrorPrintf("get AGC failed");
        return 0;
    }
    // Joins the low nibble of agc[1] and the high nibble of agc[2] into 0 to 255: 0x01 and 0x50
    // give 16 + 5 = 21, which is night at the factory threshold. A first byte of 0xFF marks a
    // negative reading, moved down by 255.
    int value = ((agc[1] * 16) & 0xFF) + (agc[2] >> 4);
    if (agc[0] == 0xFF) value -= 255;
    // The day test comes first.
    if (value <= m_nNightToDayTransition) {
        p_nDayNight = 1;
    } else if (value >= m_nDayToNightTransition) {
        p_nDayNight = 0;
    }
    return 1;
}

int KestrowSenseController::turnPictureToDay() {
    if (!m_bNewGeneration) return writeRegister(0x21, 4);
    // On a new-generation module the colour mode is the high nibble of byte 0: 8 for day, 6 for
    // night. The low nibble, with the gain boost, is kept.
    m_pRegister20[0] = static_cast<uint8_t>((m_pRegister20[0] & 0x0F) | 0x80);
    return writeImage();
}

int KestrowSenseController::turnPictureToNight() {
    if (!m_bNewGeneration) return writeRegister(0x21, 3);
    m_pRegister20[0] = static_cast<uint8_t>((m_pRegister20[0] & 0x0F) | 0x60);
    return writeImage();
}

// The order matters: write the system, save it, announce the change, wait three seconds, then
// restore defaults. Once the save has succeeded the method returns 1, whatever becomes of the
// later commands.
int KestrowSenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    if ((p_nVideoSystem != VideoSystemPAL && p_nVideoSystem != VideoSystemNTSC) ||
        !writeRegister(0x78, p_nVideoSystem == VideoSystemPAL ? 2 : 1)) {
        ErrorPrintf("setVideoSystem false");
        return 0;
    }
    uint8_t save[] = {kestrow::kSave, 0x00, 0x00};
    if (!m_pKestrow->command(save, 3)) return 0;
    uint8_t changed[] = {kestrow::kVideoSystemChanged, 0x00, 0x00};
    m_pKestrow->command(changed, 3);
    sleepMs(3000);
    uint8_t restore[] = {kestrow::kRestoreDefaults, 0x01, 0x01, 0x00};
    m_pKestrow->command(restore, 4);
    return 1;
}

// The base class is reset both before and after the module's restore. A failure of the first stops
// before the module is touched; the result of the second is the answer.
int KestrowSenseController::resetParameters() {
    int result = ISensorController::resetParameters();
    if (!result) {
        ErrorPrintf("resetParameters failed");
        return result;
    }
    uint8_t restore[] = {kestrow::kRestoreDefaults, 0x01, 0x01, 0x00};
    if (!m_pKestrow->command(restore, 4)) {
        ErrorPrintf("set default parameter failed");
        return 0;
    }
    return ISensorController::resetParameters();
}

int KestrowSenseController::flush() {
    uint8_t save[] = {kestrow::kSave, 0x00, 0x00};
    if (!m_pKestrow->command(save, 3)) {
        ErrorPrintf("save parameter failed");
        // Failure is -1 here, not the 0 that most methods of this class use.
        return -1;
    }
    return ISensorController::flush();
}

int KestrowSenseController::sendCommand(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pOut,
                                        int p_nCapacity) {
    if (p_pFrame == nullptr || p_pOut == nullptr) return -1;
    int dataLength = 0;
    // The data length reported by the link is dropped; callers get only the result.
    return m_pKestrow->sendCommand(p_pFrame, p_nLength, p_pOut, p_nCapacity, dataLength);
}

int KestrowSenseController::getParameterValue(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pOut,
                                              int p_nCapacity) {
    if (p_pFrame == nullptr || p_pOut == nullptr || p_nCapacity < 0) return 0;
    return m_pKestrow->query(p_pFrame, p_nLength, p_pOut, p_nCapacity);
}

int KestrowSenseController::setParameterValue(uint8_t *p_pFrame, int p_nLength) {
    return p_pFrame != nullptr && m_pKestrow->command(p_pFrame, p_nLength);
}

int KestrowSenseController::getParameterValue(int p_nPage, int p_nAddress, uint8_t *p_pOut,
                                              int p_nCount) {
    if (p_pOut == nullptr || p_nCount < 0) return 0;
    // Page and address are cut to their low 8 bits, so page 260 would read page 4.
    return m_pKestrow->readBytes(static_cast<uint8_t>(p_nPage), static_cast<uint8_t>(p_nAddress),
                                 p_pOut, p_nCount);
}

int KestrowSenseController::getParameterValue(int p_nAddress, uint8_t *p_pOut, int p_nCount) {
    return getParameterValue(0, p_nAddress, p_pOut, p_nCount);
}

void KestrowSenseController::recvLeftData() { m_pKestrow->recvLeftData(); }

void KestrowSenseController::computeCheckSum(uint8_t *p_pFrame, int p_nLength) {
    if (p_pFrame != nullptr) sensorctl::reg::computeKestrowCheckSum(p_pFrame, p_nLength);
}

uint8_t KestrowSenseController::getCheckSum(uint8_t p_nSum) {
    return static_cast<uint8_t>(~p_nSum);
}

void KestrowSenseController::changToInt(const uint8_t *p_pFourBytes, int &p_nValue) {
    if (p_pFourBytes != nullptr) p_nValue = sensorctl::reg::bigEndianWord(p_pFourBytes);
}

int KestrowSenseController::changCharToInt(uint8_t p_nByte) {
    // Reads a byte as a signed number: 200 gives -56.
    return p_nByte > 128 ? p_nByte - 256 : p_nByte;
}

void KestrowSenseController::waitForEffective() { sleepMs(100); }

int KestrowSenseController::getMirrorValue(int &p_nValue) {
    return getParameter(Id::kBright, p_nValue);
}

int KestrowSenseController::getLensType(int &p_nValue) {
    p_nValue = 1;
    return 1;
}

int KestrowSenseController::getVideoSystem(int &p_nValue) {
    int32_t word = 0;
    // Accepts only the codes that setSensorVideoSystem writes, 2 for PAL and 1 for NTSC; anything
    // else fails and leaves p_nValue alone.
    if (!readRegister(0x78, word) || (word != 1 && word != 2)) return 0;
    p_nValue = word == 2 ? VideoSystemPAL : VideoSystemNTSC;
    return 1;
}

int KestrowSenseController::getDayNightValue(int &p_nValue) {
    int32_t word = 0;
    // New-generation modules hold the reading in a register on page 4; the others answer a query
    // with a big-endian word, which is decoded here.
    if (m_bNewGeneration) {
        if (!m_pKestrow->readRegister(4, 0x3E, word)) return 0;
    } else {
        uint8_t frame[] = {kestrow::kQuery, 0x01, 0x18, 0x00};
        uint8_t data[kestrow::kRegisterBytes];
        if (!m_pKestrow->query(frame, sizeof frame, data, sizeof data)) return 0;
        word = sensorctl::reg::bigEndianWord(data);
    }
    p_nValue = word;
    return 1;
}

// Returns 0 both for an old module and for a failed read, so a module that does not answer is
// treated as the older generation.
int KestrowSenseController::getSensorSoftVersion() {
    int32_t version = 0;
    if (!m_pKestrow->readRegister(4, 0x3D, version)) return 0;
    printInfo("____get sensor version = %d,==0:old . >0 new  \n", version);
    return version;
}

int KestrowSenseController::initController(int, const ModuleConfigure &p_module) {
    printInfo("KestrowSenseController::init,ModuleConfigure is(%s,%s)\n",
              p_module.getDetail().c_str(), p_module.getParameters().c_str());
    ModuleParameterParser detail;
    std::string device, settings;
    if (!readSerialModule(p_module, detail, device, settings)) return 0;
    printInfo("this device infrared(%d)\n", m_nIsInfrared);
    readInfraredLines(detail);
    if (!openLine("RS232", device, settings)) return 0;
    const uint8_t wake[] = {0x00, 0xFF};
    m_pUART->write(m_nUARTIndex, wake, sizeof wake);
    // Clears what is waiting on the line after the wake bytes, so that the version read does not
    // start on leftover bytes.
    m_pKestrow->recvLeftData();
    m_bNewGeneration = getSensorSoftVersion() > 0;
    // The image starts as the module holds register 0x20, so the first
    // colour-mode write keeps the maximum gain and gain boost.
    int32_t word = 0;
    if (m_bNewGeneration && readRegister(kImageRegister, word)) {
        m_pRegister20[0] = static_cast<uint8_t>(static_cast<uint32_t>(word) >> 24);
        m_pRegister20[3] = static_cast<uint8_t>(word);
    }
    return 1;
}
