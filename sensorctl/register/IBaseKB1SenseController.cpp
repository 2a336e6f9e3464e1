/*
 * Drives a camera module by reading and writing numbered registers over a serial link. A table
 * maps each parameter id to a register, a handler or a fixed answer, and getById and setById carry
 * the row out. initController opens the line, and startModule then reads the registers whose bytes
 * are cached; setters that change a few bits edit the cached byte and write it whole, so that
 * reading has to come first. A switch thread moves the module between colour and black and white,
 * judging by the gain or by an input line, while setDayNightSetup and setInfrared start and stop
 * it.
 */
#include "IBaseKB1SenseController.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "ControllerLink.h"
#include "KB1Exchange.h"
#include "KB1Ids.h"
#include "ModuleParameterParser.h"
#include "ParameterRows.h"
#include "RegisterBits.h"

using sensorctl::reg::KB1Link;
using sensorctl::reg::KB1Row;
using sensorctl::rows::Range;
using Id = sensorctl::reg::kb1::Id;

namespace {

constexpr long kParameterPauseMs = 100;
// Day/night setups (id 4): the switch thread decides, or day or night is held.
enum DayNightSetup : int { kSetupAutomatic = 0, kSetupDay = 1, kSetupNight = 2 };

// Registers.
constexpr uint16_t kDayNight = 0x0101;
constexpr uint16_t kLowShutter = 0x0A01;
constexpr uint16_t kBrightness = 0x0A03;
// 0A08 takes the maximum shutter and 0A0C the minimum. A fixed shutter writes the same word to
// both.
constexpr uint16_t kShutterHigh = 0x0A08;
constexpr uint16_t kShutterLow = 0x0A0C;
constexpr uint16_t kMaxGain1 = 0x0A15, kMaxGain2 = 0x0A16;
constexpr uint16_t kWhiteBalance = 0x0B00;
constexpr uint16_t kSharpness1 = 0x1402, kSharpness2 = 0x1403;
constexpr uint16_t kNightColour = 0x1410;
constexpr uint16_t kModuleNightToDay = 0x1411, kModuleDayToNight = 0x1412;
constexpr uint16_t kMirror = 0x1500;
constexpr uint16_t kGamma = 0x1604;
constexpr uint16_t kIrisVoltage = 0x1C03;
constexpr uint16_t kGain = 0x3D0B;
constexpr uint16_t kIrisSpeed[] = {0x0A27, 0x0A28, 0x0A29, 0x0A2A};
// Same order as kChromaNames and m_nChroma, so one index serves all three.
constexpr uint16_t kChromaRegisters[] = {0x141F, 0x1421, 0x1427, 0x1429,
                                         0x142F, 0x1431, 0x1437, 0x1439};
const char *const kChromaNames[] = {"RY1", "BY1", "RY2", "BY2", "RY3", "BY3", "RY4", "BY4"};

constexpr uint8_t kBlackAndWhiteBit = 0x40;
// Both bits belong to register 0A01, so the iris drive and the maximum shutter share the cached
// byte m_nLowShutterRegister and each must leave the other's bit alone.
constexpr int kIrisManualBit = 0x02;
constexpr int kLowShutterBit = 0x01;

// Exposures 1/N s of the three shutter parameters.
constexpr int kMinShutterN[] = {50, 100, 200, 500, 1000, 2000, 5000, 10000}; // values 1 to 8
constexpr int kMaxShutterN[] = {10,  15,  20,  25,  50,  100,
                                120, 150, 200, 300, 400, 500};              // values 2 to 13
// Indexed by the value itself, unlike the two tables above, whose first entries stand for 1 and 2.
constexpr int kFixedShutterN[] = {25, 50, 100, 200, 500, 1000, 2000, 5000}; // values 0 to 7

// Iris registers 0A27 to 0A2A by speed 1 to 6.
constexpr int kIrisSpeeds[6][4] = {{5, 10, 16, 16},  {8, 16, 20, 20},  {10, 20, 32, 32},
                                   {12, 24, 40, 40}, {16, 30, 50, 50}, {20, 40, 64, 64}};

// Both bounds are allowed values.
bool outside(int p_nValue, int p_nLowest, int p_nHighest) {
    return p_nValue < p_nLowest || p_nValue > p_nHighest;
}

// The lowest maximum shutter that each minimum shutter 1 to 4 refuses, and
// the highest minimum that each maximum shutter 6 to 13 refuses.
bool minimumRefused(int p_nMinimum, int p_nMaximum) {
    // The longest exposure must stay strictly longer than the shortest. Minimum 1 is 1/50 s, so
    // the maximum may go up to 5 (1/25 s), and 6, itself 1/50 s, is refused. Minimum 5 and above,
    // 1/1000 s or shorter, fits every maximum in the table.
    static const int kLargestMaximum[] = {5, 6, 9, 12};
    return p_nMinimum >= 1 && p_nMinimum <= 4 && p_nMaximum > kLargestMaximum[p_nMinimum - 1];
}

bool maximumRefused(int p_nMaximum, int p_nMinimum) {
    if (p_nMaximum < 6) return false;
    // The same rule seen from the other side, so this line and the array in minimumRefused must
    // change together. Maximum 8 is 1/120 s and refuses minimum 1 and 2, which are 1/50 s and
    // 1/100 s.
    const int largestRefused = p_nMaximum == 6 ? 1 : p_nMaximum <= 9 ? 2 : p_nMaximum <= 12 ? 3 : 4;
    return p_nMinimum <= largestRefused;
}

int same(int p_nValue) { return p_nValue; }
int toPercent255(int p_nValue) { return p_nValue * 255 / 100; }
// Both directions round down, so a value may read back one lower: 50 is written as 127, and 127
// reads back as 49.
int fromPercent255(int p_nRaw) { return p_nRaw * 100 / 255; }
// Register 0B00: 00 automatic (1), anything else manual (2).
int fromWhiteBalance(int p_nRaw) { return p_nRaw == 0 ? 1 : 2; }

} // namespace

namespace sensorctl {
namespace reg {

// One parameter id. The get side answers a fixed value (after an optional
// refresh of the cached register bytes), reads a register or calls a
// handler; the set side writes one or two registers, calls a handler or
// accepts the value without a frame.
struct KB1Row {
    using Refresh = int (IBaseKB1SenseController::*)();
    using Getter = int (IBaseKB1SenseController::*)(int &);
    using Setter = int (IBaseKB1SenseController::*)(int);
    using Map = int (*)(int);

    // getById tests the getter first and then the register, and falls back to the fixed value, so
    // a row fills in one of the three.
    struct Get {
        int factory;
        Refresh refresh; // its result is the read's
        uint16_t reg;    // 0: no register
        Map decode;      // null: the value as read
        const char *failure;
        Getter getter;
    };
    // setById tests the setter first, then noFrame, and otherwise writes the register. The range
    // and encode count just for that last case, where encode must not be null.
    struct Set {
        uint16_t reg, alsoReg; // 0: none; the same byte goes to both
        rows::Range range;     // a null line refuses without a message
        Map encode;
        const char *failure; // printed with the value
        Setter setter;
        bool noFrame; // accepted as it is
    };

    int id;
    rows::Log log;
    Get get;
    Set set;
};

} // namespace reg
} // namespace sensorctl

namespace {

using Get = KB1Row::Get;
using Set = KB1Row::Set;
using sensorctl::rows::Log;

// Fills the range field of handler and no-frame rows too, though setById returns before it looks
// at their range.
constexpr Range kAnyValue = {INT32_MIN, INT32_MAX, nullptr};

// This helper and the ones after it fill Get and Set by position, so a field added in the middle
// of either struct means changing them all.
constexpr Get factory(int p_nValue, KB1Row::Refresh p_refresh = nullptr) {
    return {p_nValue, p_refresh, 0, nullptr, nullptr, nullptr};
}
constexpr Get read(uint16_t p_nReg, const char *p_szFailure, KB1Row::Map p_decode = nullptr) {
    return {0, nullptr, p_nReg, p_decode, p_szFailure, nullptr};
}
constexpr Get reader(KB1Row::Getter p_getter) {
    return {0, nullptr, 0, nullptr, nullptr, p_getter};
}
// The default encoder is the identity and not null, because setById calls it without a test.
constexpr Set write(uint16_t p_nReg, Range p_range, const char *p_szFailure,
                    KB1Row::Map p_encode = same, uint16_t p_nAlsoReg = 0) {
    return {p_nReg, p_nAlsoReg, p_range, p_encode, p_szFailure, nullptr, false};
}
constexpr Set handler(KB1Row::Setter p_setter) {
    return {0, 0, kAnyValue, nullptr, nullptr, p_setter, false};
}
constexpr Set noFrame() { return {0, 0, kAnyValue, nullptr, nullptr, nullptr, true}; }

} // namespace

IBaseKB1SenseController::IBaseKB1SenseController(int p_nSensorType)
    : RegisterSenseController(p_nSensorType), m_pSerialLock(new KLMutex) {
    // The order matters: the lock is made before the link that receives its pointer, and the link
    // before the KB1Link built on it.
    m_pLink = linkOnHandle(m_nSerialHandle, m_pSerialLock.get());
    m_pKB1.reset(new KB1Link(*m_pLink, *m_pLink));
    m_bDNHandleEnable = false;
    m_DNLevelGPIO.level = 1;
    // The thread is just created here; startSwitchThread or setInfrared starts it.
    m_switchThread = SafePointer<ControllerThread>(
        newThread(this, &IBaseKB1SenseController::switchThreadBody, "DayNightSwitchThread"));
}

// The thread body uses the link and the cached registers, so it must have stopped before the
// members are destroyed.
IBaseKB1SenseController::~IBaseKB1SenseController() { stopThreads(); }

// A shutter word is 1024 times the base-2 logarithm of 20.4 × N, rounded down, so doubling N adds
// 1024. For 1/50 s the argument is 1020 and the word 10234, or 0x27FA.
int IBaseKB1SenseController::shutterValue(double p_dTwentyPointFourN) {
    return static_cast<int>(1024.0 * getLog2Value(p_dTwentyPointFourN));
}

void IBaseKB1SenseController::computeCheckSum(uint8_t *p_pFrame, int p_nLength) {
    if (p_pFrame != nullptr) sensorctl::reg::computeKB1CheckSum(p_pFrame, p_nLength);
}

int IBaseKB1SenseController::baseSendCommand(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pReply,
                                             int p_nCapacity) {
    // The two command calls answer -1 for a null buffer, whereas the two parameter calls below
    // answer 0.
    if (p_pFrame == nullptr || p_pReply == nullptr) return -1;
    return m_pKB1->baseSendCommand(p_pFrame, p_nLength, p_pReply, p_nCapacity);
}

int IBaseKB1SenseController::sendCommand(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pReply,
                                         int p_nCapacity) {
    if (p_pFrame == nullptr || p_pReply == nullptr) return -1;
    return m_pKB1->sendCommand(p_pFrame, p_nLength, p_pReply, p_nCapacity);
}

int IBaseKB1SenseController::getParameterValue(uint8_t *p_pFrame, int p_nLength, int &p_nValue) {
    return p_pFrame != nullptr && m_pKB1->getParameterValue(p_pFrame, p_nLength, p_nValue);
}

int IBaseKB1SenseController::setParameterValue(uint8_t *p_pFrame, int p_nLength) {
    return p_pFrame != nullptr && m_pKB1->setParameterValue(p_pFrame, p_nLength);
}

void IBaseKB1SenseController::recvLeftData() { m_pKB1->recvLeftData(); }

int IBaseKB1SenseController::getHigh8Bits(int p_nValue) { return p_nValue >> 8; }
int IBaseKB1SenseController::getLow8Bits(int p_nValue) { return p_nValue & 0xFF; }

int IBaseKB1SenseController::modifyLowFourBits(int p_nByte, int p_nNibble) {
    return sensorctl::reg::withLowNibble(p_nByte, p_nNibble);
}

int IBaseKB1SenseController::modifyAppointedBit(int p_nByte, int p_nFirst, int p_nValue,
                                                int p_nWidth) {
    return sensorctl::reg::withByteBits(p_nByte, p_nFirst, p_nValue, p_nWidth);
}

int IBaseKB1SenseController::getAppointedBit(int p_nByte, int p_nFirst, int p_nWidth) {
    return sensorctl::reg::fieldOf(p_nByte, 8, p_nFirst, p_nWidth);
}

double IBaseKB1SenseController::getLog2Value(double p_dValue) {
    return sensorctl::reg::log2Of(p_dValue);
}

int IBaseKB1SenseController::readByte(uint16_t p_nRegister, int &p_nValue) {
    return m_pKB1->readRegister(p_nRegister, 1, p_nValue);
}

int IBaseKB1SenseController::getMirrorValue(int &p_nValue) {
    return getParameter(Id::kMirror, p_nValue);
}

// The framework gets the id first, and any result but 0 means that it has answered. Otherwise the
// table is asked, and just an exact 1 from getById counts as success.
int IBaseKB1SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (!initialised()) return 0;
    p_nValue = 0;
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    if (rowOf(p_nId) == nullptr) return 0;
    if (getById(p_nId, p_nValue) != 1) return 0;
    // The pause spaces out successive commands to the module; failed reads and framework ids skip
    // it.
    sleepMs(kParameterPauseMs);
    return 1;
}

int IBaseKB1SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    if (!initialised()) return 0;
    const int result = ISensorController::setParameterToSensor(p_nId, p_nValue);
    // -1 from the framework means that the id isn't its own. Any other result, 0 included, is
    // final and never reaches the table. An id that neither side knows gives -1, while a failed
    // write gives 0.
    if (result != -1) return result;
    if (rowOf(p_nId) == nullptr) return -1;
    if (setById(p_nId, p_nValue) != 1) return 0;
    sleepMs(kParameterPauseMs);
    return 1;
}

// Fills the two cached bytes whose upper halves setSharpness keeps. The second register isn't read
// when the first fails.
int IBaseKB1SenseController::getSharpness() {
    return readByte(kSharpness1, m_nSharpnessRegister1) &&
           readByte(kSharpness2, m_nSharpnessRegister2);
}

int IBaseKB1SenseController::getMirror() {
    int value = 0;
    // A reading above 3 counts as a failure, and the cached value then stays as it was.
    if (!readByte(kMirror, value) || value > 3) return 0;
    m_n1500Value = value;
    return 1;
}

// Reads the eight words that setChroma scales, so one full read has to come before the first
// chroma write.
int IBaseKB1SenseController::getChroma() {
    for (int i = 0; i < 8; ++i) {
        if (!m_pKB1->readRegister(kChromaRegisters[i], 2, m_nChroma[i])) {
            ErrorPrintf("get getChroma%s failed", kChromaNames[i]);
            return 0;
        }
    }
    printInfo(
        "RY1=0x%04x,BY1=0x%04x,RY2=0x%04x,BY2=0x%04x,RY3=0x%04x,BY3=0x%04x,RY4=0x%04x,BY4=0x%04x\n",
        m_nChroma[0], m_nChroma[1], m_nChroma[2], m_nChroma[3], m_nChroma[4], m_nChroma[5],
        m_nChroma[6], m_nChroma[7]);
    return 1;
}

// The get and set sides of a row are independent. Sharpness, for example, answers 50 whatever the
// registers hold, yet the get also refreshes the cached bytes and fails when that read fails. The
// maximum gain writes one byte to two registers.
const KB1Row *IBaseKB1SenseController::rowOf(int p_nId) {
    using C = IBaseKB1SenseController;
    // clang-format off
    static constexpr KB1Row kRows[] = {
        {Id::kBrightness, Log::Error, read(kBrightness, nullptr, fromPercent255),
         write(kBrightness, {0, 100, "p_nBrightness(%d) is out of range"}, nullptr, toPercent255)},
        {Id::kSharpness, Log::Error, factory(50, &C::getSharpness), handler(&C::setSharpness)},
        {Id::kMirror, Log::Error, factory(0, &C::getMirror), handler(&C::setMirror)},
        {Id::kDayNightSetup, Log::Error, factory(0), handler(&C::setDayNightSetup)},
        {Id::kDayToNight, Log::Error, factory(184), handler(&C::setDayToNight)},
        {Id::kNightToDay, Log::Error, factory(50), handler(&C::setNightToDay)},
        {Id::kVideoOut, Log::Error, factory(0), noFrame()},
        {Id::kMinShutter, Log::Error, factory(8), handler(&C::setMinShutter)},
        {Id::kMaxGain, Log::Console, factory(194),
         write(kMaxGain1, {25, 255, "invalid value "}, nullptr, same, kMaxGain2)},
        {Id::kIrisDrive, Log::Error, reader(&C::getIrisDrive), handler(&C::setIrisDrive)},
        {Id::kMaxShutter, Log::Error, factory(5), handler(&C::setMaxShutter)},
        {Id::kGamma, Log::Console, read(kGamma, "get setGama(%d) failed\n"),
         write(kGamma, {96, 160, "setGama(%d) is out of range\n"}, "set setGama(%d) failed\n")},
        {Id::kChroma, Log::Error, factory(50, &C::getChroma), handler(&C::setChroma)},
        {Id::kWhiteBalance, Log::Error, read(kWhiteBalance, "get White Balance failed", fromWhiteBalance),
         handler(&C::setWhiteBalance)},
        {Id::kNightColour, Log::Error, read(kNightColour, "getNightColor failed"),
         write(kNightColour, kAnyValue, "setNightColor failed")},
        {Id::kIrisVoltage, Log::Error, read(kIrisVoltage, "getIrisVoltage failed"),
         write(kIrisVoltage, kAnyValue, "setIrisVoltage failed")},
        {Id::kIrisSpeed, Log::Error, factory(2), handler(&C::setIrisSpeed)},
        {Id::kFixedShutter, Log::Error, factory(0), handler(&C::setFixedShutter)},
        {Id::kShutterMode, Log::Error, factory(0), handler(&C::setShutterMode)},
        {Id::kInfrared, Log::Error, factory(0), handler(&C::setInfrared)},
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

// The line comes from the table and serves as a format string, so it may hold at most one integer
// placeholder. A null line keeps the failure silent.
void IBaseKB1SenseController::logRow(const KB1Row &p_row, const char *p_szLine, int p_nValue) {
    if (p_szLine == nullptr) return;
    if (p_row.log == Log::Console) {
        printInfo(p_szLine, p_nValue);
    } else {
        ErrorPrintf(p_szLine, p_nValue);
    }
}

int IBaseKB1SenseController::getById(int p_nId, int &p_nValue) {
    const KB1Row *pRow = rowOf(p_nId);
    if (pRow == nullptr) return 0;
    const Get &get = pRow->get;
    if (get.getter != nullptr) return (this->*get.getter)(p_nValue);
    // Register 0 stands for "no register" here. The fixed value is stored before the refresh runs,
    // so the caller has it even when the refresh fails.
    if (get.reg == 0) {
        p_nValue = get.factory;
        return get.refresh != nullptr ? (this->*get.refresh)() : 1;
    }
    int value = 0;
    // With a decoder the raw byte goes to a local, so the caller's variable doesn't receive an
    // undecoded reading. Without one it is read straight into p_nValue.
    int &into = get.decode != nullptr ? value : p_nValue;
    if (!readByte(get.reg, into)) {
        logRow(*pRow, get.failure, into);
        return 0;
    }
    if (get.decode != nullptr) p_nValue = get.decode(value);
    return 1;
}

int IBaseKB1SenseController::setById(int p_nId, int p_nValue) {
    const KB1Row *pRow = rowOf(p_nId);
    if (pRow == nullptr) return -1;
    const Set &set = pRow->set;
    if (set.setter != nullptr) return (this->*set.setter)(p_nValue);
    if (set.noFrame) return 1;
    // The range is checked before the value is encoded and narrowed to a byte, so brightness 100
    // becomes 255 and 101 is refused without a frame.
    if (!set.range.accepts(p_nValue)) {
        logRow(*pRow, set.range.line, p_nValue);
        return 0;
    }
    const uint8_t byte = static_cast<uint8_t>(set.encode(p_nValue));
    // The second register is written after the first has succeeded, and the same failure line
    // covers both.
    if (m_pKB1->writeByte(set.reg, byte) &&
        (set.alsoReg == 0 || m_pKB1->writeByte(set.alsoReg, byte)))
        return 1;
    logRow(*pRow, set.failure, p_nValue);
    return 0;
}

int IBaseKB1SenseController::getIrisDrive(int &p_nValue) {
    // The read also refreshes the cached byte, so later changes of the iris or low-shutter bit
    // start from what the module holds.
    if (!readByte(kLowShutter, m_nLowShutterRegister)) return 0;
    p_nValue = (m_nLowShutterRegister & kIrisManualBit) ? 0 : 1;
    return 1;
}

int IBaseKB1SenseController::setSharpness(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 100) {
        ErrorPrintf("p_nSharpness(%d) is out of range", p_nValue);
        return 0;
    }
    // Scales 0 to 100 down to the four bits 0 to 15: 50 gives 7 and 100 gives 15. The masks below
    // keep the upper four bits as last read from the module.
    const int sharpness = p_nValue * 15 / 100;
    printInfo("real sharpness = %d ", sharpness);
    m_nSharpnessRegister1 = (m_nSharpnessRegister1 & 0xF0) | sharpness;
    m_nSharpnessRegister2 = (m_nSharpnessRegister2 & 0xF0) | sharpness;
    if (m_pKB1->writeByte(kSharpness1, static_cast<uint8_t>(m_nSharpnessRegister1)) &&
        m_pKB1->writeByte(kSharpness2, static_cast<uint8_t>(m_nSharpnessRegister2))) {
        return 1;
    }
    ErrorPrintf("set p_nSharpness(%d) failed", p_nValue);
    return 0;
}

int IBaseKB1SenseController::setMirror(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 3) return 0;
    // The two low bits are replaced and the rest of the cached byte is kept.
    m_n1500Value = (m_n1500Value & ~3) | p_nValue;
    printInfo("mirror : m_n1500Value = %x nMirror = %x\n", m_n1500Value, p_nValue);
    return m_pKB1->writeByte(kMirror, static_cast<uint8_t>(m_n1500Value));
}

int IBaseKB1SenseController::setIrisDrive(int p_nValue) {
    if (p_nValue != 0 && p_nValue != 1) return 0;
    // The register's bit is set for a manual iris: the inverse of the id.
    m_nLowShutterRegister = p_nValue ? (m_nLowShutterRegister & ~kIrisManualBit)
                                     : (m_nLowShutterRegister | kIrisManualBit);
    return m_pKB1->writeByte(kLowShutter, static_cast<uint8_t>(m_nLowShutterRegister));
}

// The factor runs from 0.5 at value 0 through 1.0 at 50 to 1.5 at 100, so at 100 a word of 0x0100
// is written as 0x0180. The words in m_nChroma are not changed here, so a second call scales the
// same base. A failure part-way leaves the earlier registers written.
int IBaseKB1SenseController::setChroma(int p_nValue) {
    // In 64 bits, so that no value overflows on its way to the factor; a
    // product beyond the int range is held at its end.
    const float factor = static_cast<float>(int64_t{p_nValue} + 50) / 100.0f;
    for (int i = 0; i < 8; ++i) {
        const float product = static_cast<float>(m_nChroma[i]) * factor;
        // Converting a float outside the int range is undefined in C++, so both ends are caught
        // before the cast. The bounds are powers of two, which a float holds exactly.
        const int word = product >= 2147483648.0f    ? INT32_MAX
                         : product <= -2147483648.0f ? INT32_MIN
                                                     : static_cast<int>(product);
        if (!m_pKB1->writeWord(kChromaRegisters[i], static_cast<uint16_t>(word & 0xFFFF))) {
            ErrorPrintf("set %s failed ", kChromaNames[i]);
            return 0;
        }
    }
    return 1;
}

int IBaseKB1SenseController::setWhiteBalance(int p_nValue) {
    if (p_nValue != 1 && p_nValue != 2) {
        ErrorPrintf("setWhiteBalance failed p_nWBValue=%d", p_nValue);
        return 0;
    }
    // Any byte other than 0 reads back as 2 through fromWhiteBalance, so 0x22 matches the manual
    // setting.
    if (m_pKB1->writeByte(kWhiteBalance, p_nValue == 1 ? 0x00 : 0x22)) return 1;
    ErrorPrintf("set White Balance failed");
    return 0;
}

int IBaseKB1SenseController::setIrisSpeed(int p_nValue) {
    if (outside(p_nValue, 1, 6)) {
        ErrorPrintf("invalid iris speed value (%d)", p_nValue);
        return 0;
    }
    // The speed picks a row and the loop a register: speed 3 writes 10, 20, 32 and 32 to 0A27 up
    // to 0A2A. The first failed write ends the call.
    for (int i = 0; i < 4; ++i) {
        if (!m_pKB1->writeByte(kIrisSpeed[i], static_cast<uint8_t>(kIrisSpeeds[p_nValue - 1][i]))) {
            ErrorPrintf("setIrisValue%d failed", i + 1);
            return 0;
        }
    }
    return 1;
}

int IBaseKB1SenseController::setDayToNight(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 255) {
        ErrorPrintf("p_nDayToNightTransition(%d) is out of range", p_nValue);
        return 0;
    }
    // The day-to-night threshold must stay strictly above the night-to-day one, because the gap
    // between them is what keeps the thread from switching back and forth. No frame is sent;
    // getDayNightValue compares the gain level with the stored numbers.
    if (p_nValue <= m_nNightToDay) {
        printInfo("Error : NTD(%d) is more than DTN(%d)\n", m_nNightToDay.load(), p_nValue);
        return 0;
    }
    m_nDayToNight = p_nValue;
    return 1;
}

int IBaseKB1SenseController::setNightToDay(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 255) {
        ErrorPrintf("p_nNightToDayTransition(%d) is out of range", p_nValue);
        return 0;
    }
    // The same rule from the other side, so moving both thresholds needs the right order. From 50
    // and 184 to 200 and 220, the day-to-night value must go first, since 200 is refused while the
    // other is still 184. Moving both down works the other way round.
    if (p_nValue >= m_nDayToNight) {
        printInfo("Error : DTN(%d) is less than NTD(%d) \n", m_nDayToNight.load(), p_nValue);
        return 0;
    }
    m_nNightToDay = p_nValue;
    return 1;
}

// Each shutter write checks its value against its table first, so a cached
// value outside the table is refused instead of read past the table's end.
int IBaseKB1SenseController::writeMinShutter(int p_nValue) {
    if (outside(p_nValue, 1, 8)) return 0;
    const int value = shutterValue(20.4 * kMinShutterN[p_nValue - 1]);
    printInfo("Min shutter : Reg1Value = 0x%x\n", value);
    return m_pKB1->writeWord(kShutterLow, static_cast<uint16_t>(value));
}

int IBaseKB1SenseController::writeMaxShutter(int p_nValue) {
    if (outside(p_nValue, 2, 13)) return 0;
    // 20.4 × N formed in integers, exact for every N of the table.
    const int value = shutterValue(204 * kMaxShutterN[p_nValue - 2] / 10);
    printInfo("Reg1Value = 0x%x,Reg2Value = 0x%x \n", value, (value + 20908) / 2);
    // Value 2, 1/10 s, is the one that sets the low-shutter bit; the others clear it and leave the
    // iris bit as it is. This register is written first, and the shutter word isn't sent if that
    // fails.
    m_nLowShutterRegister = p_nValue == 2 ? (m_nLowShutterRegister | kLowShutterBit)
                                          : (m_nLowShutterRegister & ~kLowShutterBit);
    if (!m_pKB1->writeByte(kLowShutter, static_cast<uint8_t>(m_nLowShutterRegister))) return 0;
    return m_pKB1->writeWord(kShutterHigh, static_cast<uint16_t>(value));
}

int IBaseKB1SenseController::writeFixedShutter(int p_nValue) {
    if (outside(p_nValue, 0, 7)) return 0;
    const int value = shutterValue(20.4 * kFixedShutterN[p_nValue]);
    // The same word in the maximum and the minimum register leaves the module a single exposure.
    return m_pKB1->writeWord(kShutterHigh, static_cast<uint16_t>(value)) &&
           m_pKB1->writeWord(kShutterLow, static_cast<uint16_t>(value));
}

int IBaseKB1SenseController::setMinShutter(int p_nValue) {
    int mode = 0, maximum = 0;
    if (getParameter(Id::kShutterMode, mode) != 1) return 0;
    // In fixed mode both shutter registers hold the fixed word, so nothing is written and the call
    // ends with 1. setShutterMode(0) asks for the maximum and minimum again and writes them when
    // automatic mode returns.
    if (mode == 1) return 1;
    if (getParameter(Id::kMaxShutter, maximum) != 1) return 0;
    if (minimumRefused(p_nValue, maximum)) {
        printInfo("set MinShutterValue > MaxShutterValue!");
        return 0;
    }
    return writeMinShutter(p_nValue);
}

int IBaseKB1SenseController::setMaxShutter(int p_nValue) {
    int mode = 0, minimum = 0;
    if (getParameter(Id::kShutterMode, mode) != 1) return 0;
    if (mode == 1) return 1;
    if (getParameter(Id::kMinShutter, minimum) != 1) return 0;
    // This compares the pair; a value outside 2 to 13 that gets past it is refused by
    // writeMaxShutter.
    if (maximumRefused(p_nValue, minimum)) {
        printInfo("set MaxShutterValue < MinShutterValue!");
        return 0;
    }
    return writeMaxShutter(p_nValue);
}

int IBaseKB1SenseController::setFixedShutter(int p_nValue) {
    int mode = 0;
    if (getParameter(Id::kShutterMode, mode) != 1) return 0;
    // In automatic mode the registers hold the two limits, so the fixed value isn't sent.
    // setShutterMode writes it on the change to fixed mode.
    if (mode == 0) {
        printInfo("set fixed shutter failed : current is shutter mode is auto");
        return 1;
    }
    return writeFixedShutter(p_nValue);
}

int IBaseKB1SenseController::setShutterMode(int p_nValue) {
    int fixed = 0, maximum = 0, minimum = 0;
    // Every mode but 0 counts as fixed. The change itself has no register: it consists of writing
    // either the fixed word or the two limits to the same two registers.
    if (p_nValue != 0)
        return getParameter(Id::kFixedShutter, fixed) == 1 && writeFixedShutter(fixed);
    if (getParameter(Id::kMaxShutter, maximum) != 1 || getParameter(Id::kMinShutter, minimum) != 1)
        return 0;
    return writeMaxShutter(maximum) && writeMinShutter(minimum);
}

// Turns the module's gain into a day or night decision that sticks between two thresholds. When
// the register can't be read, p_nDay is left alone and the result is 0.
int IBaseKB1SenseController::getDayNightValue(int &p_nDay) {
    int gain = 0;
    if (!m_pKB1->readRegister(kGain, 2, gain)) return 0;
    // Gain level: 32 steps per doubling above 128; a reading of 0 is below
    // every threshold.
    const int level = gain == 0
                          ? INT32_MIN
                          : static_cast<int>((std::log(gain) / 0.6931471805599453 - 7.0) * 32.0);
    // With thresholds 50 and 184, a gain of 256 is level 32 and means day, and 8192 is level 192
    // and means night. 1024 is level 96, between the two, so the previous decision stands.
    if (level < m_nNightToDay) {
        m_nLastGainDecision = 1;
    } else if (level > m_nDayToNight) {
        m_nLastGainDecision = 0;
    }
    p_nDay = m_nLastGainDecision;
    return 1;
}

int IBaseKB1SenseController::writeBlackAndWhite(bool p_bOn) {
    // Changes the one bit and keeps the others as they were read at start-up, which is why
    // startModule has to read the register first.
    m_nDayNightRegister = p_bOn ? (m_nDayNightRegister | kBlackAndWhiteBit)
                                : (m_nDayNightRegister & ~kBlackAndWhiteBit);
    if (!m_pKB1->writeByte(kDayNight, static_cast<uint8_t>(m_nDayNightRegister))) return 0;
    // The state follows a write that succeeded: 0 for black and white, 1 for colour.
    m_nDNState = p_bOn ? 0 : 1;
    return 1;
}

int IBaseKB1SenseController::closeDayNightMode() {
    if (writeBlackAndWhite(false)) return 1;
    ErrorPrintf("closeDayNight failed");
    return 0;
}

int IBaseKB1SenseController::openDayNightMode() {
    if (writeBlackAndWhite(true)) return 1;
    ErrorPrintf("openDayNight failed");
    return 0;
}

int IBaseKB1SenseController::exitNightMode() {
    printInfo("enter day mode");
    if (!closeDayNightMode()) {
        ErrorPrintf("closeDayNightMode failed");
        return 0;
    }
    // The filter line is driven in infrared mode 0 alone; in the other modes the colour change is
    // all that happens.
    if (m_nInfraredMode != 0) return 1;
    return driveLine(m_GPIOParam, m_GPIOParam.level, "gpio set filter failed");
}

int IBaseKB1SenseController::enterNightMode() {
    printInfo("enter Night Mode");
    if (!openDayNightMode()) {
        ErrorPrintf("openDayNightMode failed");
        return 0;
    }
    if (m_nInfraredMode != 0) return 1;
    // Night drives the opposite of the day level, so a configured level of 1 gives 0 here.
    return driveLine(m_GPIOParam, 1 - m_GPIOParam.level, "gpio set filter failed");
}

// A pass that did not sleep ends with a pause of 1 s, so that the module is
// polled once a second at most.
int IBaseKB1SenseController::pauseAfter(bool p_bSlept) {
    if (!p_bSlept) sleepMs(1000);
    return 0;
}

// One pass of the switch thread when the gain decides: read the gain, ask isTimeToSwitch whether
// to act on it, change the mode, then pass the result on to the level line. Each way out sleeps
// for 1 s.
int IBaseKB1SenseController::autoThreadFunc() {
    int day = 1;
    if (!getDayNightValue(day)) {
        ErrorPrintf("getDayNightValue error");
        sleepMs(1000);
        return 0;
    }
    if (!isTimeToSwitch(day)) return pauseAfter(false);
    if (!(day ? exitNightMode() : enterNightMode())) {
        ErrorPrintf(day ? "exitNightMode failed" : "enterNightMode failed");
        sleepMs(1000);
        return 0;
    }
    // Day puts out the configured level and night its opposite. A configured level above 1 gives 0
    // at night, since 1 - level would be negative.
    const int level =
        day ? m_DNLevelGPIO.level : (m_DNLevelGPIO.level > 1 ? 0 : 1 - m_DNLevelGPIO.level);
    if (m_bDNLevelSet && !m_pGPIO->set(m_DNLevelGPIO.group, m_DNLevelGPIO.pin, level)) {
        ErrorPrintf(day ? "setDayLevel() error" : "setNightLevel() error");
        sleepMs(1000);
        return 0;
    }
    return pauseAfter(false);
}

// One pass when an outside signal decides: the configured line is read, and its level means day
// when it equals the configured one. Without such a line the pass logs an error and waits 3 s.
int IBaseKB1SenseController::externalTriggerThreadFunc() {
    int level = -1;
    if (!m_bDNLevelSet || !m_pGPIO->get(m_DNLevelGPIO.group, m_DNLevelGPIO.pin, level)) {
        ErrorPrintf("--------getLevel() error------");
        sleepMs(3000);
        return 0;
    }
    if (level == m_nLastDNLevel) {
        sleepMs(1000);
        return 0;
    }
    const bool day = level == m_DNLevelGPIO.level;
    printInfo(
        day ? "begin to turn to Color,level = %d\n" : "begin to turn to BlackWhite,level = %d\n",
        level);
    if (!(day ? exitNightMode() : enterNightMode())) {
        sleepMs(3000);
        return 0;
    }
    printInfo(day ? "exitNightMode success" : "enterNightMode success");
    // The level is remembered after the change has succeeded, so a failed one is tried again on
    // the next pass, 3 s later.
    m_nLastDNLevel = level;
    sleepMs(1000);
    return 0;
}

int IBaseKB1SenseController::switchThreadBody() {
    // The source is chosen afresh on each pass. m_nIsInfrared is not the m_nInfraredMode that
    // setInfrared stores, which decides whether the filter line is driven.
    return m_nIsInfrared != 0 ? externalTriggerThreadFunc() : autoThreadFunc();
}

int IBaseKB1SenseController::startSwitchThread() {
    if (m_switchThread->IsRunning()) return 1;
    // -1 matches neither line level 0 nor 1, so the first pass on an outside signal acts on
    // whatever it reads. It is set before the start because the thread body reads it. A thread
    // that already runs returned above and keeps its last level.
    m_nLastDNLevel = -1;
    if (!m_switchThread->start()) {
        ErrorPrintf("start IBaseKB1SenseController DayNightSwitchThread failed");
        return 0;
    }
    printInfo("start IBaseKB1SenseController DayNightSwitchThread success");
    return 1;
}

void IBaseKB1SenseController::stopSwitchThread() { m_switchThread->stop(); }

void IBaseKB1SenseController::stopThreads() {
    stopDayNightThread();
    stopSwitchThread();
}

int IBaseKB1SenseController::setTransitionBack() {
    int dayToNight = 0, nightToDay = 0;
    // Each threshold is checked against the present value of the other, so the order of these two
    // calls is part of the behaviour.
    if (getParameter(Id::kDayToNight, dayToNight) != 1 || !setDayToNight(dayToNight)) return 0;
    return getParameter(Id::kNightToDay, nightToDay) == 1 && setNightToDay(nightToDay);
}

// Each of the three setups stops the switch thread before it changes the mode, so that a pass in
// progress can't undo the change. Day and night leave it stopped, and automatic starts it again.
int IBaseKB1SenseController::setDayNightSetup(int p_nValue) {
    m_nDayNightSetup = p_nValue;
    switch (p_nValue) {
        case kSetupDay:
            stopSwitchThread();
            return exitNightMode();
        case kSetupNight:
            stopSwitchThread();
            return enterNightMode();
        case kSetupAutomatic:
            stopSwitchThread();
            // Black and white until the thread decides.
            if (!openDayNightMode()) return 0;
            // The result is not used: if a threshold is refused, the one in force stays and the
            // thread starts all the same.
            setTransitionBack();
            return startSwitchThread();
        default:
            return 0;
    }
}

int IBaseKB1SenseController::setInfrared(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 2) {
        ErrorPrintf("setInfrared out of range,p_nInfrared=%d", p_nValue);
        return 0;
    }
    // Stored before anything else, because enterNightMode and exitNightMode look at it to decide
    // whether to drive the filter line.
    m_nInfraredMode = p_nValue;
    // Before start-up is complete the mode is just remembered, and no line or thread is touched.
    if (!m_bInitComplete) return 1;
    // While day or night is held, the thread must stay stopped, so the call ends here with 0.
    if (m_nDayNightSetup != kSetupAutomatic) return 0;
    // Mode 2 holds night: the thread is stopped first so that it can't switch back to day. The
    // filter line isn't driven, as the stored mode is no longer 0.
    if (p_nValue == 2) {
        stopSwitchThread();
        enterNightMode();
        return 1;
    }
    if (p_nValue == 1 && !driveLine(m_GPIOInfraredLight, m_GPIOInfraredLight.level,
                                    "focus open infrared light failed")) {
        return 0;
    }
    // A running thread keeps running; a stopped one starts with its last level.
    if (!m_switchThread->IsRunning()) m_switchThread->start();
    return 1;
}

int IBaseKB1SenseController::initController(int, const ModuleConfigure &p_module) {
    printInfo("____IBaseKB1SenseController::init,ModuleConfigure is(%s,%s)\n",
              p_module.getDetail().c_str(), p_module.getParameters().c_str());
    ModuleParameterParser detail;
    std::string device, settings;
    if (!readSerialModule(p_module, detail, device, settings)) return 0;
    // The day/night-level line and the IR lamp, where the module text names them.
    m_bDNLevelSet = readOptionalLine(detail, "GPIODNLevel", m_DNLevelGPIO,
                                     "get GPIODNLevel from detail failed");
    readOptionalLine(detail, "GPIOInfraredLight", m_GPIOInfraredLight,
                     "get GPIOInfraredLight from detail failed");
    if (!openLine("RS232", device, settings)) return 0;
    // openLine leaves the open handle in m_nUARTIndex. It has to be moved before startModule,
    // which is the first to talk to the module.
    m_nSerialHandle = m_nUARTIndex;
    // Not the framework's handle: the family keeps its own.
    m_nUARTIndex = -1;
    return startModule();
}

// Brings the module to a known state in a fixed order: wake it, fill the cached registers, clear
// its thresholds, then turn its own switching off. The first step that fails is logged and ends
// start-up with 0. The setters that edit cached bytes rely on the reads made here.
int IBaseKB1SenseController::startModule() {
    const uint8_t wake = 'a';
    m_pKB1->writeRaw(&wake, 1);
    // Drops whatever the wake byte brought back, so that it isn't taken for the answer to the
    // first register read.
    m_pKB1->recvLeftData();
    auto failed = [this](const char *p_szFailure) {
        ErrorPrintf("%s", p_szFailure);
        return 0;
    };
    if (!readByte(kLowShutter, m_nLowShutterRegister))
        return failed("Init Low Shutter Value failed");
    if (!getSharpness()) return failed("Init Low Sharpness Value failed");
    int dayNight = 0;
    if (!readByte(kDayNight, dayNight)) return failed("Init Day Night Failed");
    // Cached after the read has succeeded; writeBlackAndWhite starts from this byte.
    m_nDayNightRegister = dayNight;
    if (!getMirror()) return failed("Init getMirror Value failed");
    if (!getChroma()) return failed("Init getChroma Value failed");
    // The module's own thresholds are cleared: the family judges the gain itself.
    if (!m_pKB1->writeByte(kModuleDayToNight, 0))
        return failed("init base_setDayToNightTransition(0) failed");
    if (!m_pKB1->writeByte(kModuleNightToDay, 0))
        return failed("init base_setNightToDayTransition(0) failed");
    // The module's own day/night switching off, and register 0101 := 15;
    // written without a reply. The cached 0x0101 keeps the value read above.
    const uint8_t switchingOff[] = {0x08, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x12};
    const uint8_t colour[] = {0x08, 0x01, 0x05, 0x02, 0x01, 0x01, 0x15, 0x27};
    if (!m_pKB1->writeRaw(switchingOff, sizeof switchingOff))
        return failed("send szcommand_DNoff failed");
    // No reply is awaited that would space the two frames, so a short pause does it.
    sleepMs(20);
    if (!m_pKB1->writeRaw(colour, sizeof colour)) return failed("send szcommand_DNoff1 failed");
    // Clears any answers to the two raw frames, so that the next register read starts on an empty
    // line.
    m_pKB1->recvLeftData();
    return 1;
}
