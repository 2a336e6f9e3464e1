/*
 * Drives the KBN module over a serial line, mapping parameter ids 1 to 26 to registers and
 * following day and night in a thread. Reads and writes look the id up in one table: plain ids
 * pass through a decode or encode function, the others through a handler that may consult cached
 * values of related ids. The thread watches the module's status or a GPIO input, and JudgeDNChange
 * then rewrites sharpness and noise reduction. m_nDNState and the remembered day values join the
 * two paths. initController must open the port and read the lines before either can work.
 */
#include "KBNSenseController.h"

#include <cstdlib>
#include <utility>

#include "ControllerLink.h"
#include "KB1Exchange.h"
#include "KBNFrames.h"
#include "KBNIds.h"
#include "ModuleParameterParser.h"
#include "ParameterRows.h"
#include "RegisterBits.h"

using sensorctl::reg::KBNLink;
using sensorctl::reg::KBNRegister;
using sensorctl::reg::KBNRow;
using sensorctl::rows::Range;
using Id = sensorctl::reg::kbn::Id;

namespace {

constexpr int kSensorType = 15;

// Registers, named by what they hold.
constexpr KBNRegister kWDR = {0x1F, 0x00, 0x00};
constexpr KBNRegister kBrightness = {0x1A, 0x00, 0x05};
constexpr KBNRegister kSharpness = {0x1A, 0x00, 0x06};
constexpr KBNRegister kChroma = {0x1A, 0x00, 0x03};
constexpr KBNRegister kMirror = {0x00, 0x00, 0x04};
// Holds 0 in automatic mode and a code from kShutterCodes in fixed mode, so the shutter mode and
// the fixed shutter ids both use it.
constexpr KBNRegister kFixedShutter = {0x15, 0x00, 0x32};
constexpr KBNRegister kMaxShutter = {0x15, 0x00, 0x0E};
constexpr KBNRegister kMinShutter = {0x15, 0x00, 0x0C};
constexpr KBNRegister kMaxGain = {0x15, 0x00, 0x10};
constexpr KBNRegister kDayToNight = {0x1B, 0x05, 0x58};
constexpr KBNRegister kNightToDay = {0x1B, 0x05, 0x5A};
constexpr KBNRegister kNightColour = {0x1A, 0x00, 0x02};
constexpr KBNRegister kWBMode = {0x17, 0x00, 0x00};
constexpr KBNRegister kAutoIris = {0x15, 0x00, 0xC4};
constexpr KBNRegister kIrisVoltage = {0x13, 0x00, 0x1B};
constexpr KBNRegister kIrisSpeed = {0x13, 0x00, 0x18};
constexpr KBNRegister kAEMode = {0x15, 0x00, 0x02};
constexpr KBNRegister kAEWeights = {0x15, 0x00, 0xBC};
constexpr KBNRegister kPreventFlash = {0x15, 0x00, 0x01};
constexpr KBNRegister kSpecific = {0x17, 0x00, 0x9E};
constexpr KBNRegister kSurrounding = {0x15, 0x00, 0x25};
constexpr KBNRegister kSpot = {0x15, 0x00, 0x24};
constexpr KBNRegister kNoiseReduction = {0x1B, 0x01, 0x10};
constexpr KBNRegister kGamma = {0x1C, 0x00, 0x00};
constexpr KBNRegister kDayNightMode = {0x1A, 0x00, 0x07};
constexpr KBNRegister kDayNightStatus = {0x2A, 0x02, 0x40};
constexpr KBNRegister kLowLight = {0x1C, 0x00, 0x01};

// Module day/night modes of register 1A 00 07.
constexpr int kBlackAndWhite = 0x00, kColour = 0x01, kModuleAutomatic = 0x02, kModuleOff = 0x03;
constexpr int kResetPin = 57;

// Fixed and maximum shutter codes by value 0 to 7.
constexpr int kShutterCodes[] = {394, 200, 100, 50, 20, 10, 5, 2};
// Minimum shutter codes by sensor format, for values 3 to 7.
constexpr int kMinShutterCodes[2][5] = {{0x8D, 0x39, 0x1D, 0x0F, 0x06},
                                        {0x79, 0x31, 0x19, 0x0D, 0x05}};
// The offset from value to column: value 5 is column 2, code 0x1D in format 0.
constexpr int kFirstMinShutter = 3;
constexpr int kSpecificCodes[] = {0x3F, 0x39, 0x34, 0x2D, 0x25};
// Each row is the six-byte payload of one level. Byte 4 rises by 0x20 a level, and
// getNoiseReduction recovers the level from that byte alone.
constexpr int kNoiseLevels[4][6] = {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                                    {0x00, 0x01, 0x40, 0x00, 0x20, 0x00},
                                    {0x80, 0x01, 0x80, 0x00, 0x40, 0x00},
                                    {0x80, 0x02, 0xC0, 0x00, 0x60, 0x00}};
// The spot-AE grid holds cells 0 to 62.
constexpr int kLastSpotCell = 62;
// Gamma codes: 80 + 4 x value for 0..3.
constexpr int kGammaBase = 0x80, kGammaStep = 4, kLastGamma = 3;

bool outside(int p_nValue, int p_nLowest, int p_nHighest) {
    return p_nValue < p_nLowest || p_nValue > p_nHighest;
}

int indexOf(const int *p_pTable, int p_nCount, int p_nValue) {
    for (int i = 0; i < p_nCount; ++i) {
        if (p_pTable[i] == p_nValue) return i;
    }
    return -1;
}

// Register values to parameter values (false: the register holds a value
// without meaning) and parameter values to register values.
bool fromPercent255(int p_nRaw, int &p_nValue) {
    // Truncates, as toPercent255 does, so a value may come back one lower: 50 is written as 127
    // and read as 49.
    p_nValue = p_nRaw * 100 / 255;
    return true;
}
bool fromGain(int p_nRaw, int &p_nValue) {
    // 187 is the code for 100, as in toGain. Two bytes are read but only the low one counts: 93
    // gives 49.
    p_nValue = (p_nRaw & 0xFF) * 100 / 187;
    return true;
}
bool fromThreshold(int p_nRaw, int &p_nValue) {
    // 9472 is the code for 100, matching setThreshold: 2368 gives 25.
    p_nValue = p_nRaw * 100 / 9472;
    return true;
}
// The index, -1 for an unknown code.
bool fromShutterCode(int p_nRaw, int &p_nValue) {
    p_nValue = indexOf(kShutterCodes, 8, p_nRaw);
    return p_nValue >= 0;
}
// Searches both format rows whatever the current format; no code occurs in both, so the result is
// unambiguous. 0x19 is column 2 of the second row and gives 5. An unknown code leaves p_nValue
// unchanged.
bool fromMinShutterCode(int p_nRaw, int &p_nValue) {
    for (const int *format : kMinShutterCodes) {
        const int index = indexOf(format, 5, p_nRaw);
        if (index >= 0) {
            p_nValue = kFirstMinShutter + index;
            return true;
        }
    }
    return false;
}
bool fromAutoIrisCode(int p_nRaw, int &p_nValue) {
    // The low bit is inverted: 0x70 is on and 0x71 is off. Other codes are refused rather than
    // read as off.
    if (p_nRaw != 0x71 && p_nRaw != 0x70) return false;
    p_nValue = p_nRaw == 0x70 ? 1 : 0;
    return true;
}
// The index, -1 for an unknown code.
bool fromSpecificCode(int p_nRaw, int &p_nValue) {
    p_nValue = indexOf(kSpecificCodes, 5, p_nRaw);
    return p_nValue >= 0;
}
bool fromGammaCode(int p_nRaw, int &p_nValue) {
    // Accepts 0x80, 0x84, 0x88 and 0x8C. The base is itself a multiple of the step, so the
    // remainder can be taken of the raw code: 0x88 gives 2.
    if (p_nRaw < kGammaBase || p_nRaw > kGammaBase + kGammaStep * kLastGamma ||
        p_nRaw % kGammaStep != 0)
        return false;
    p_nValue = (p_nRaw - kGammaBase) / kGammaStep;
    return true;
}

int same(int p_nValue) { return p_nValue; }
int toPercent255(int p_nValue) { return p_nValue * 255 / 100; }
int toWDRCode(int p_nValue) { return p_nValue ? 0x05 : 0x04; }
int toGain(int p_nValue) { return p_nValue * 187 / 100; }
int toAutoIrisCode(int p_nValue) { return p_nValue ? 0x70 : 0x71; }
int toGammaCode(int p_nValue) { return kGammaBase + kGammaStep * p_nValue; }

} // namespace

namespace sensorctl {
namespace reg {

// One parameter id: the register that holds it, how it is read and how it
// is written. A plain read or write goes to the row's register; a side with
// a handler leaves the rest of that side unused.
struct KBNRow {
    using Getter = int (KBNSenseController::*)(int &);
    using Setter = int (KBNSenseController::*)(int);
    // A handler shared by several ids, given the id.
    using IdSetter = int (KBNSenseController::*)(int, int);
    using Decode = bool (*)(int, int &);
    using Encode = int (*)(int);

    // getById looks at the getter first, then at zero bytes for the factory answer, and only then
    // reads the register. A decode that can refuse a code needs an `unmapped` text, because that
    // text is printed without a null check.
    struct Get {
        int bytes;            // 1 or 2; 0 answers `factory` without a read
        const char *failure;  // printed when the read fails
        Decode decode;        // null: the value as read
        const char *unmapped; // printed with the register value `decode` refuses
        int factory;
        Getter getter;
    };
    // A setter goes before an idSetter. With neither, range and encode must be filled in: encode
    // is called without a null check, which is why values sent unchanged use `same`.
    struct Set {
        rows::Range range;
        int bytes; // 1 or 2 (little-endian)
        Encode encode;
        const char *failure; // printed when the write fails
        Setter setter;
        IdSetter idSetter;
    };

    int id;
    KBNRegister reg;
    Get get;
    Set set;
};

} // namespace reg
} // namespace sensorctl

namespace {

using Get = KBNRow::Get;
using Set = KBNRow::Set;

// Zero bytes without a getter is what marks the constant answer.
constexpr Get factory(int p_nValue) { return {0, nullptr, nullptr, nullptr, p_nValue, nullptr}; }
constexpr Get read(int p_nBytes, const char *p_szFailure, KBNRow::Decode p_decode = nullptr,
                   const char *p_szUnmapped = nullptr) {
    return {p_nBytes, p_szFailure, p_decode, p_szUnmapped, 0, nullptr};
}
// Zero bytes do not turn this into a factory answer, since the getter is tested first.
constexpr Get reader(KBNRow::Getter p_getter) {
    return {0, nullptr, nullptr, nullptr, 0, p_getter};
}
constexpr Set write(int p_nBytes, Range p_range, KBNRow::Encode p_encode, const char *p_szFailure) {
    return {p_range, p_nBytes, p_encode, p_szFailure, nullptr, nullptr};
}
// The empty range is never consulted for a handler, so the handler has to check the value itself.
constexpr Set handler(KBNRow::Setter p_setter) {
    return {Range{0, 0, nullptr}, 0, nullptr, nullptr, p_setter, nullptr};
}
// Chosen by the member's signature: two int parameters mean that the handler also gets the id.
constexpr Set handler(KBNRow::IdSetter p_setter) {
    return {Range{0, 0, nullptr}, 0, nullptr, nullptr, nullptr, p_setter};
}
constexpr Range percent(const char *p_szLine) { return Range{0, 100, p_szLine}; }

} // namespace

void KBNSenseController::computeCheckSum(uint8_t *p_pFrame, int p_nLength) {
    if (p_pFrame != nullptr) sensorctl::reg::computeKB1CheckSum(p_pFrame, p_nLength);
}

// A null pointer gives -1, the same answer as a frame of which nothing could be written. No lock
// is taken on this path.
int KBNSenseController::sendCommand(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pData,
                                    int p_nCapacity) {
    if (p_pFrame == nullptr || p_pData == nullptr) return -1;
    return m_pKBN->sendCommand(p_pFrame, p_nLength, p_pData, p_nCapacity);
}

int KBNSenseController::getParameterValue(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pData,
                                          int p_nCapacity) {
    if (p_pFrame == nullptr || p_pData == nullptr) return 0;
    return m_pKBN->getParameterValue(p_pFrame, p_nLength, p_pData, p_nCapacity);
}

int KBNSenseController::setParameterValue(uint8_t *p_pFrame, int p_nLength) {
    return p_pFrame != nullptr && m_pKBN->setParameterValue(p_pFrame, p_nLength);
}

void KBNSenseController::recvLeftData() { m_pKBN->recvLeftData(); }

void KBNSenseController::FlipChar(uint8_t *p_pTwoBytes) {
    if (p_pTwoBytes == nullptr) return;
    std::swap(p_pTwoBytes[0], p_pTwoBytes[1]);
}

// A null pointer leaves p_nValue as it was.
void KBNSenseController::changToInt(const uint8_t *p_pFourBytes, int &p_nValue) {
    if (p_pFourBytes != nullptr) p_nValue = sensorctl::reg::bigEndianWord(p_pFourBytes);
}

KBNSenseController::KBNSenseController()
    : RegisterSenseController(kSensorType), m_pSerialLock(new KLMutex) {
    useSerialLock(*m_pSerialLock);
    // link() is passed twice because the one object serves both as the serial link and as the log.
    m_pKBN.reset(new KBNLink(link(), link()));
    m_bDNHandleEnable = false;
    // Stands until readLines scans the GPIO text. For the old wiring this is the input level that
    // means day.
    m_GPIO.level = 1;
    m_pIdManager->addParameterId(IdKindCommon, Id::kFirstId, Id::kLastId);
    setSensorConfigVersion(5);
    setSensorConfigVersion2(3);
    // Only created here; setDNMode starts it through startSwitchThread when mode 1 or 2 is chosen.
    m_switchThread = SafePointer<ControllerThread>(
        newThread(this, &KBNSenseController::switchThreadBody, "DayNightSwitchThread"));
}

KBNSenseController::~KBNSenseController() {
    stopDayNightThread();
    // The thread's body uses the link and the GPIO, so it has to end before the members are
    // destroyed.
    m_switchThread->stop();
    printInfo(">>>>>>>>>>>>>>KBNSenseController::~KBNSenseController(void)<<<<<<<<<<<<<<<<<<<<<<<");
}

int KBNSenseController::initFactorySetting() {
    // An infrared module follows the external trigger (2), others the module's own switching (1).
    // initController reads the flag, so it has to run first.
    m_nDayNightSetup = m_nIsInfrared != 0 ? 2 : 1;
    return 1;
}

// Answers 1 or 0. A null failure text keeps a failed read silent.
int KBNSenseController::readValue(const KBNRegister &p_reg, int p_nBytes, int &p_nValue,
                                  const char *p_szFailure) {
    if (m_pKBN->readValue(p_reg, p_nBytes, p_nValue)) return 1;
    if (p_szFailure) printInfo("%s", p_szFailure);
    return 0;
}

int KBNSenseController::writeByte(const KBNRegister &p_reg, int p_nValue, const char *p_szFailure) {
    // The cast keeps the low 8 bits only, so callers must have checked the range: 256 would go out
    // as 0.
    if (m_pKBN->writeByte(p_reg, static_cast<uint8_t>(p_nValue))) return 1;
    if (p_szFailure) printInfo("%s", p_szFailure);
    return 0;
}

int KBNSenseController::writeWord(const KBNRegister &p_reg, int p_nValue, const char *p_szFailure) {
    if (m_pKBN->writeWord(p_reg, static_cast<uint16_t>(p_nValue))) return 1;
    if (p_szFailure) printInfo("%s", p_szFailure);
    return 0;
}

int KBNSenseController::getMirrorValue(int &p_nValue) {
    return getParameter(Id::kMirror, p_nValue);
}

int KBNSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (!initialised()) return 0;
    p_nValue = 0;
    // The base is asked first and a non-zero answer ends the read. On 0 the id is looked up in
    // this class's table.
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    if (outside(p_nId, Id::kFirstId, Id::kLastId)) return 0;
    return getById(p_nId, p_nValue);
}

int KBNSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    if (!initialised()) return 0;
    const int result = ISensorController::setParameterToSensor(p_nId, p_nValue);
    // Here -1 means that the base does not handle the id. Its other answers are final, 0 included,
    // so a refusal by the base is not tried again below.
    if (result != -1) return result;
    if (outside(p_nId, Id::kFirstId, Id::kLastId)) return 0;
    return setParameterToSensorBase(p_nId, p_nValue);
}

// Finds the row of an id, or null. The table is static, so the pointer outlives the call. Rows may
// share a register: the two shutter ids use 15 00 32 and the two spot ids 15 00 24. White balance
// mode takes 0, 1 and 3 but not 2, which its range alone would let through.
const KBNRow *KBNSenseController::rowOf(int p_nId) {
    using C = KBNSenseController;
    // clang-format off
    static constexpr KBNRow kRows[] = {
        {Id::kWideDynamicRange, kWDR, factory(0),
         write(1, {0, 1, "p_WDR is out of range,p_WDR = %d\n"}, toWDRCode, "setParameterValue setWDR failed")},
        {Id::kBrightness, kBrightness, read(1, "get Brightness failed", fromPercent255),
         write(1, percent("p_Brightness is out of range,p_Brightness = %d\n"), toPercent255, "setParameterValue setBrightness failed")},
        {Id::kSharpness, kSharpness, reader(&C::getSharpness), handler(&C::setSharpness)},
        {Id::kChroma, kChroma, read(1, "get Chroma failed", fromPercent255),
         write(1, percent("p_Chroma is out of range,p_Chroma = %d\n"), toPercent255, "setParameterValue setChroma failed")},
        {Id::kMirror, kMirror, read(1, "get Mirror failed"),
         write(1, {0, 3, "p_Mirror is out of range,p_Mirror = %d\n"}, same, "setParameterValue setMirror failed")},
        {Id::kShutterMode, kFixedShutter, reader(&C::getShutterMode), handler(&C::setShutter)},
        {Id::kFixedShutter, kFixedShutter, factory(3), handler(&C::setFixShutter)},
        {Id::kMaxShutter, kMaxShutter, read(2, "get MaxShutter failed", fromShutterCode, "getMaxShutter value out of range"),
         handler(&C::setMaxShutter)},
        {Id::kMinShutter, kMinShutter, read(1, "get MinShutter failed", fromMinShutterCode, "get MinShutter out of range,nMinShutter=%x!\n"),
         handler(&C::setMinShutter)},
        {Id::kDayNightMode, kDayNightMode, reader(&C::getDNMode), handler(&C::setDNMode)},
        {Id::kMaxGain, kMaxGain, read(2, "get MaxGain failed", fromGain),
         write(2, percent("p_MaxGain is out of range,p_MaxGain = %d\n"), toGain, "setParameterValue setMaxGain failed")},
        {Id::kDayToNight, kDayToNight, read(2, "get DTN failed", fromThreshold), handler(&C::setThreshold)},
        {Id::kNightToDay, kNightToDay, read(2, "get NTD failed", fromThreshold), handler(&C::setThreshold)},
        {Id::kNightColour, kNightColour, read(1, "get NightColor failed", fromPercent255),
         write(1, percent("p_NightColor is out of range,p_NightColor = %d\n"), toPercent255, "setParameterValue setNightColor failed")},
        {Id::kWBMode, kWBMode, read(1, "get WBMode failed"),
         write(1, {0, 3, "p_WBMode is out of range,p_WBMode = %d\n", sensorctl::rows::valueSet({0, 1, 3})}, same, "setParameterValue setWBMode failed")},
        {Id::kAutoIris, kAutoIris, read(1, "get AutoIris failed", fromAutoIrisCode, "getAutoIris get value out of range"),
         write(1, {0, 1, "p_AutoIris is out of range,p_AutoIris = %d\n"}, toAutoIrisCode, "setParameterValue setAutoIris failed")},
        {Id::kIrisVoltage, kIrisVoltage, read(1, "get Voltage failed"), handler(&C::setIris)},
        {Id::kIrisSpeed, kIrisSpeed, read(1, "get IrisSpeed failed"), handler(&C::setIris)},
        {Id::kAEMode, kAEMode, read(1, "get AE failed"), handler(&C::setAE)},
        {Id::kAntiFlicker, kPreventFlash, factory(1), handler(&C::setPreventFlash)},
        {Id::kWBSpecific, kSpecific, read(1, "get Specific failed", fromSpecificCode, "get Specific out of range,Specific = %d\n"),
         handler(&C::setSpecific)},
        {Id::kSurrounding, kSurrounding, read(1, "get Surrounding failed"), handler(&C::setSpot)},
        {Id::kSpotX, kSpot, factory(4), handler(&C::setSpot)},
        {Id::kSpotY, kSpot, factory(3), handler(&C::setSpot)},
        {Id::kNoiseReduction, kNoiseReduction, reader(&C::getNoiseReduction), handler(&C::setNoiseReduction)},
        {Id::kGamma, kGamma, read(1, "get GAMA failed", fromGammaCode, "getGAMA value is out of range "),
         write(1, {0, kLastGamma, "p_GAMA is out of range,p_GAMA = %d\n"}, toGammaCode, nullptr)},
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

// Takes the raw register value to a parameter value: brightness 0x80 is 128 and gives 128 * 100 /
// 255 = 50. A code that decode refuses is printed and answers 0, as a failed read does.
int KBNSenseController::getById(int p_nId, int &p_nValue) {
    const KBNRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return 0;
    const Get &get = pRow->get;
    if (get.getter != nullptr) return (this->*get.getter)(p_nValue);
    if (get.bytes == 0) {
        p_nValue = get.factory;
        return 1;
    }
    int raw = 0;
    if (!readValue(pRow->reg, get.bytes, raw, get.failure)) return 0;
    if (get.decode == nullptr) {
        p_nValue = raw;
        return 1;
    }
    if (get.decode(raw, p_nValue)) return 1;
    printInfo(get.unmapped, raw);
    return 0;
}

// The counterpart of getById: range check, encode, then a write of one or two bytes. Maximum gain
// 50 becomes 93 and goes out as 5D 00. A value out of range answers 0 with nothing sent.
int KBNSenseController::setParameterToSensorBase(int p_nId, int p_nValue) {
    const KBNRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return 0;
    const Set &set = pRow->set;
    if (set.setter != nullptr) return (this->*set.setter)(p_nValue);
    if (set.idSetter != nullptr) return (this->*set.idSetter)(p_nId, p_nValue);
    if (!set.range.accepts(p_nValue)) {
        printInfo(set.range.line, p_nValue);
        return 0;
    }
    const int code = set.encode(p_nValue);
    return set.bytes == 2 ? writeWord(pRow->reg, code, set.failure)
                          : writeByte(pRow->reg, code, set.failure);
}

int KBNSenseController::getSharpness(int &p_nValue) {
    int value = 0;
    if (!readValue(kSharpness, 1, value, "get Sharpness failed")) return 0;
    // The percentage is also remembered, as JudgeDNChange writes it back when the state changes.
    p_nValue = m_nLastSharpness = value * 100 / 255;
    return 1;
}

int KBNSenseController::getShutterMode(int &p_nValue) {
    int value = 0;
    if (!readValue(kFixedShutter, 2, value, nullptr)) return 0;
    // No register tells the mode directly: zero in the shutter register is automatic, another
    // value fixed. The flag is kept because the shutter setters go by it during the first pass.
    m_bShutterModeSeen = value != 0;
    p_nValue = m_bShutterModeSeen ? 1 : 0;
    return 1;
}

int KBNSenseController::getDNMode(int &p_nValue) {
    // Answers the remembered setup. The module's mode register could not tell it, since
    // enterDayMode and enterNightMode overwrite that register in external trigger mode.
    p_nValue = m_nDayNightSetup;
    return 1;
}

// The level is byte D4 of the six: 00, 20, 40 or 60.
int KBNSenseController::getNoiseReduction(int &p_nValue) {
    uint8_t six[6] = {};
    if (!m_pKBN->read(kNoiseReduction, 6, six)) return 0;
    // The remainder lets only whole steps through and the bound ends them at level 3: 0x40 gives
    // 2, while 0x50 and 0x80 are refused.
    if (six[4] % 0x20 != 0 || six[4] > 0x60) {
        printInfo("get NR failed szCommodrecv[4] = %x\n", six[4]);
        return 0;
    }
    p_nValue = m_nLastNoiseReduction = six[4] / 0x20;
    return 1;
}

// Mode 0 writes zero to the shutter register. Mode 1 has no code of its own and goes through the
// cached fixed shutter value, since a shutter code in that register is what makes the mode fixed.
// setFixShutter reads the cached mode for itself.
int KBNSenseController::setShutter(int p_nValue) {
    if (outside(p_nValue, 0, 1)) {
        printInfo("p_Shutter is out of range,p_Shutter = %d\n", p_nValue);
        return 0;
    }
    if (p_nValue == 0) return writeWord(kFixedShutter, 0, "setParameterValue setShutter failed");
    int fixed = -1;
    if (!cached(Id::kFixedShutter, fixed)) {
        printInfo("base_getFixShutter in setShutter failed,nCurrentFixShutter = %d\n", fixed);
        return 0;
    }
    if (setFixShutter(fixed)) return 1;
    printInfo("setFixShutter in setShutter failed,nCurrentFixShutter = %d\n", fixed);
    return 0;
}

// During the first application of all parameters (until noise reduction is
// first written in day) the shutter ids follow the mode the module showed.
int KBNSenseController::setFixShutter(int p_nValue) {
    if (outside(p_nValue, 0, 7)) {
        printInfo("p_FixShutter is out of range,p_FixShutter = %d\n", p_nValue);
        return 0;
    }
    // Answers success without a write, so that a module seen in automatic mode stays in it.
    if (m_bFirstPass && !m_bShutterModeSeen) return 1;
    int mode = 0;
    if (!cached(Id::kShutterMode, mode)) return 0;
    // A non-zero code in this register would switch the module to fixed mode, so in automatic mode
    // the value is accepted but not sent.
    if (mode == 0) {
        printInfo("not in fix shutter mode,can set fixshutter!");
        return 1;
    }
    return writeWord(kFixedShutter, kShutterCodes[p_nValue], "setParameterValue setShutter failed");
}

int KBNSenseController::setMaxShutter(int p_nValue) {
    if (outside(p_nValue, 0, 7)) {
        printInfo("p_MaxShutter is out of range,p_MaxShutter = %d\n", p_nValue);
        return 0;
    }
    // The reverse of the test in setFixShutter: limits are skipped when the module was seen in
    // fixed mode.
    if (m_bFirstPass && m_bShutterModeSeen) return 1;
    int mode = 0, minimum = 0;
    if (!cached(Id::kShutterMode, mode)) return 0;
    // Unlike setFixShutter, which answers 1 for a value that does not fit the mode, the limits
    // answer 0.
    if (mode == 1) {
        printInfo("not in auto shutter mode,can't set Maxshutter!");
        return 0;
    }
    if (!cached(Id::kMinShutter, minimum)) return 0;
    // Higher values stand for smaller codes, so the maximum shutter must not have a higher value
    // than the minimum. With the minimum at 5, values 0 to 5 pass and 6 is refused.
    if (p_nValue > minimum) {
        printInfo("set MaxShutter < MinShutter ,error ");
        return 0;
    }
    return writeWord(kMaxShutter, kShutterCodes[p_nValue],
                     "setParameterValue setMaxShutter failed");
}

int KBNSenseController::setMinShutter(int p_nValue) {
    // Only values 3 to 7 have a register code.
    if (outside(p_nValue, kFirstMinShutter, 7)) {
        printInfo("p_MinShutter is out of range,p_MinShutter = %d\n", p_nValue);
        return 0;
    }
    if (m_bFirstPass && m_bShutterModeSeen) return 1;
    int mode = 0, maximum = 0;
    if (!cached(Id::kShutterMode, mode)) return 0;
    if (mode == 1) {
        printInfo("not in auto shutter mode,can't set MinShutter!");
        return 0;
    }
    if (!cached(Id::kMaxShutter, maximum)) return 0;
    // The same rule as in setMaxShutter, seen from the other side: with the maximum at 4, value 3
    // is refused and 4 passes.
    if (p_nValue < maximum) {
        printInfo("set MinShutter > MaxShutter,error ");
        return 0;
    }
    // setSensorVideoSystem chooses the format, and the test keeps the index inside the table's two
    // rows. Value 5 gives 0x1D in format 0 and 0x19 in format 1.
    const int code = m_nSensorFormat == 0 || m_nSensorFormat == 1
                         ? kMinShutterCodes[m_nSensorFormat][p_nValue - kFirstMinShutter]
                         : 0;
    return writeByte(kMinShutter, code, "setParameterValue setMinShutter failed");
}

// Serves both thresholds, with p_nId telling which. Day-to-night must stay strictly above
// night-to-day, so each is checked against the cached value of the other.
int KBNSenseController::setThreshold(int p_nId, int p_nValue) {
    const bool dayToNight = p_nId == Id::kDayToNight;
    if (outside(p_nValue, 0, 100)) {
        printInfo(dayToNight
                      ? "p_DayToNightTransition is out of range,p_DayToNightTransition = %d\n"
                      : "p_NightToDayTransition is out of range,p_NightToDayTransition = %d\n",
                  p_nValue);
        return 0;
    }
    int other = 0;
    if (!cached(dayToNight ? Id::kNightToDay : Id::kDayToNight, other)) return 0;
    // The order of two changes matters: from 40 and 20, night-to-day cannot go to 50 until
    // day-to-night has been raised above 50.
    if (dayToNight ? p_nValue <= other : p_nValue >= other) {
        printInfo(dayToNight ? "set DTN <= NTD,failed" : "set NTD >= nCurrentNTDvalue,failed");
        return 0;
    }
    // Scaled so that 100 is 9472: 25 becomes 2368, sent low byte first as 40 09.
    return writeWord(dayToNight ? kDayToNight : kNightToDay, p_nValue * 9472 / 100,
                     dayToNight ? "setParameterValue setDayToNightTransition failed"
                                : "setParameterValue setNightToDayTransition failed");
}

int KBNSenseController::setIris(int p_nId, int p_nValue) {
    const bool voltage = p_nId == Id::kIrisVoltage;
    if (outside(p_nValue, 0, 255)) {
        printInfo(voltage ? "p_Voltage is out of range,p_Voltage = %d\n"
                          : "p_IrisSpeed is out of range,p_IrisSpeed = %d\n",
                  p_nValue);
        return 0;
    }
    int autoIris = 0;
    if (!cached(Id::kAutoIris, autoIris)) {
        printInfo(voltage ? "base_getAutoIris in setVoltage failed"
                          : "base_getAutoIris in setIrisSpeed failed");
        return 0;
    }
    // With the automatic iris off the value is not sent, yet the answer is 1, so the caller sees
    // no failure.
    if (autoIris == 0) {
        printInfo(voltage ? "AutoIris is close , can't setVoltage"
                          : "AutoIris is close , can't setIrisSpeed");
        return 1;
    }
    return writeByte(
        voltage ? kIrisVoltage : kIrisSpeed, p_nValue,
        voltage ? "setParameterValue setVoltage failed" : "setParameterValue setIrisSpeed failed");
}

int KBNSenseController::setAE(int p_nValue) {
    if (outside(p_nValue, 0, 4)) {
        printInfo("p_AE is out of range,p_AE = %d\n", p_nValue);
        return 0;
    }
    if (p_nValue != 3) return writeByte(kAEMode, p_nValue, "setParameterValue setAE failed");
    // Mode 3 is mode 4 with the module's centre weights.
    static const uint8_t kWeights[] = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x32, 0x74};
    // The mode goes first, and the weights are sent only if it was accepted. Eight weights are the
    // most one write frame holds; buildKBNWrite would cut a longer table short without an error.
    if (writeByte(kAEMode, 0x04, nullptr) && m_pKBN->write(kAEWeights, kWeights, sizeof kWeights))
        return 1;
    printInfo("setParameterValue setAE szCommond1 failed");
    return 0;
}

int KBNSenseController::setPreventFlash(int p_nValue) {
    if (outside(p_nValue, 0, 1)) {
        printInfo("p_PreventFlash is out of range,p_PreventFlash = %d\n", p_nValue);
        return 0;
    }
    // 0x0D turns the prevention off. Turning it on depends on the video system stored by
    // setSensorVideoSystem: 0x0B for PAL, 0x0C for NTSC. With another system nothing is sent and
    // the answer is 1.
    int code = 0x0D;
    if (p_nValue == 1) {
        if (m_nVideoSystem != VideoSystemPAL && m_nVideoSystem != VideoSystemNTSC) return 1;
        code = m_nVideoSystem == VideoSystemPAL ? 0x0B : 0x0C;
    }
    return writeByte(kPreventFlash, code, "setParameterValue setPreventFlash failed");
}

int KBNSenseController::setSpecific(int p_nValue) {
    if (outside(p_nValue, 0, 4)) {
        printInfo("p_Specific is out of range,p_Specific = %d\n", p_nValue);
        return 0;
    }
    int mode = -1;
    if (!cached(Id::kWBMode, mode)) {
        printInfo("base_getWBMode error,value = %d\n", mode);
        return 0;
    }
    // The value is the index of its code: 2 sends 0x34, and fromSpecificCode finds the index again
    // on a read.
    return writeByte(kSpecific, kSpecificCodes[p_nValue], "setParameterValue setSpecific failed");
}

int KBNSenseController::setSpot(int p_nId, int p_nValue) {
    static const char *const kRanges[] = {"p_Surrounding is out of range,p_Surrounding = %d\n",
                                          "p_spotAE_X is out of range,p_spotAE_X = %d\n",
                                          "p_spotAE_Y is out of range,p_spotAE_Y = %d\n"};
    static const char *const kNoAE[] = {"base_getAE in setSurrounding failed,nCurrentAE = %d\n",
                                        "base_getAE in setspotAE_X failed,nCurrentAE = %d\n",
                                        "base_getAE in setspotAE_Y failed,nCurrentAE = %d\n"};
    // Relies on the surrounding, spot X and spot Y ids being consecutive, and gives 0, 1 or 2. It
    // also indexes the two message tables, so renumbering the ids would break both uses.
    const int which = p_nId - Id::kSurrounding;
    if (outside(p_nValue, 0, which == 0 ? 255 : 8)) {
        printInfo(kRanges[which], p_nValue);
        return 0;
    }
    int mode = -1;
    if (!cached(Id::kAEMode, mode)) {
        printInfo(kNoAE[which], mode);
        return 0;
    }
    if (which == 0)
        return writeByte(kSurrounding, p_nValue, "setParameterValue setSurrounding failed");
    int other = -1;
    // One register holds both coordinates, so setting one needs the cached value of the other.
    if (!cached(which == 1 ? Id::kSpotY : Id::kSpotX, other)) {
        printInfo(which == 1 ? "base_getspotAE_Y failed,nCurrentAEspot_Y = %d\n"
                             : "base_getspotAE_X failed,nCurrentAEspot_X = %d\n",
                  other);
        return 0;
    }
    // The cell is 7 * X + Y whichever coordinate is being set. The factory position X 4, Y 3 is
    // cell 31, the middle of the grid.
    const int cell = which == 1 ? 7 * p_nValue + other : 7 * other + p_nValue;
    // Each coordinate may be up to 8, but not every pair fits: X 8 with Y 6 is cell 62 and passes,
    // Y 7 makes 63 and is refused.
    if (cell < 0 || cell > kLastSpotCell) {
        printInfo(kRanges[which], p_nValue);
        return 0;
    }
    return writeByte(kSpot, cell,
                     which == 1 ? "setParameterValue setspotAE_X failed"
                                : "setParameterValue setspotAE_Y failed");
}

int KBNSenseController::setSharpness(int p_nValue) {
    if (outside(p_nValue, 0, 100)) {
        printInfo("p_Sharpness is out of range,p_Sharpness = %d\n", p_nValue);
        return 0;
    }
    // State 0 is night. The module then gets sharpness 0 whatever the value, though the value must
    // still be in range.
    const bool night = m_nDNState == 0;
    if (night) {
        printInfo("set sharpness =0");
    } else {
        printInfo("set sharpness %d\n", p_nValue);
    }
    if (!writeByte(kSharpness, night ? 0 : p_nValue * 255 / 100,
                   "setParameterValue setSharpness failed"))
        return 0;
    // Remembered only after a successful day write, so that the 0 sent at night does not replace
    // the value to return to.
    if (!night) m_nLastSharpness = p_nValue;
    return 1;
}

int KBNSenseController::setNoiseReduction(int p_nLevel) {
    if (outside(p_nLevel, 0, 3)) {
        printInfo("p_NoiseReduction is out of range,p_NoiseReduction = %d\n", p_nLevel);
        return 0;
    }
    const bool night = m_nDNState == 0;
    // Night takes the strongest level.
    const int level = night ? 3 : p_nLevel;
    if (night) {
        printInfo("set nr = 3");
    } else {
        printInfo("set nr = %d\n", level);
    }
    uint8_t frame[6];
    // The table holds ints, so each entry is narrowed to a byte. The whole payload goes out in one
    // write.
    for (int i = 0; i < 6; ++i) frame[i] = static_cast<uint8_t>(kNoiseLevels[level][i]);
    if (!m_pKBN->write(kNoiseReduction, frame, 6)) {
        printInfo("setParameterValue setNoiseReduction = %d failed", level);
        return 0;
    }
    // A day write keeps the level for the return from night and ends the first pass; from then on
    // the shutter setters go by the cached mode alone. A night write does neither.
    if (!night) {
        m_nLastNoiseReduction = p_nLevel;
        m_bFirstPass = false;
    }
    return 1;
}

// Brings sharpness and noise reduction in line with the state, 1 for day and 0 for night. From day
// values 40 and 1, night sends 0 and level 3; the next day sends 102, the code for 40, and level
// 1. The answer is 1 whatever the two setters answer.
int KBNSenseController::JudgeDNChange(int p_nState) {
    // The thread may call this in each pass, so an unchanged state must not write the registers
    // again.
    if (m_nDNState == p_nState) return 1;
    printInfo("m_nDNState = %d,n_CurrentDN = %d", m_nDNState.load(), p_nState);
    // Set before the two calls below, because both setters read the state to choose between day
    // and night values.
    m_nDNState = p_nState;
    // The remembered day values, or the night values; -1 (none yet) sends nothing.
    setSharpness(m_nLastSharpness);
    setNoiseReduction(m_nLastNoiseReduction);
    return 1;
}

int KBNSenseController::enterDayMode() {
    // The state follows only once the module has taken the mode; a failed write leaves it as it
    // was.
    if (!writeByte(kDayNightMode, kColour, "turn to day mode failed")) return 0;
    JudgeDNChange(1);
    m_nDNState = 1;
    return 1;
}

int KBNSenseController::enterNightMode() {
    if (!writeByte(kDayNightMode, kBlackAndWhite, "turn to night mode 1 failed")) return 0;
    // Written directly, past setThreshold and its cached comparison. 0x0300 is 768, about 8 on the
    // 0 to 100 scale, and 0x0100 is 256, about 2, so day-to-night stays the higher. setDNMode(1)
    // puts the cached thresholds back.
    if (!writeWord(kDayToNight, 0x0300, "turn to night mode 2 failed")) return 0;
    if (!writeWord(kNightToDay, 0x0100, "turn to night mode 3 failed")) return 0;
    JudgeDNChange(0);
    m_nDNState = 0;
    return 1;
}

// A pass that did not sleep ends with a pause of 1 s, so that the module and
// the input are polled once a second at most.
int KBNSenseController::pauseAfter(bool p_bSlept) {
    if (!p_bSlept) sleepMs(1000);
    return 0;
}

// One pass of the automatic setup. The module switches by itself; this only follows its status, so
// that sharpness and noise reduction match. A failed read or an unknown status leaves the state
// alone and is tried again after a pause.
int KBNSenseController::autoThreadFunc() {
    int status = 0;
    if (!readValue(kDayNightStatus, 1, status, "get DN status failed")) return pauseAfter(false);
    if (status != 0 && status != 1) {
        printInfo("get day night mode failed");
        sleepMs(3000);
        return 0;
    }
    // The status is the inverse of m_nDNState: 0 from the module is day, which is state 1 here.
    JudgeDNChange(status == 0 ? 1 : 0);
    sleepMs(1000);
    return 0;
}

int KBNSenseController::externalTriggerThreadFunc() {
    // With the new infrared kind, a level line is the input, while the lamp and the m_GPIO filter
    // line are outputs driven below. With the old kind, m_GPIO is itself the input and no line is
    // driven.
    if (m_bIsNewInfrared) {
        int level = 0;
        if (!m_bLevelSet || !m_pGPIO->get(m_GPIOLevel.group, m_GPIOLevel.pin, level)) {
            printInfo("GPIO(%d) get DNLevel failed value = %d\n", m_GPIOLevel.pin, level);
            sleepMs(3000);
            return 0;
        }
        // The configured level is the one that means day.
        const bool day = level == m_GPIOLevel.level;
        if (!isTimeToSwitch(day ? 1 : 0)) return pauseAfter(false);
        if (!(day ? enterDayMode() : enterNightMode())) {
            sleepMs(3000);
            return 0;
        }
        // Configured output levels are those of day, and night takes 1 - level: a lamp line with
        // level 0 is driven to 1 at night. This presumes levels of 0 or 1.
        const int lamp = day ? m_GPIOLamp.level : 1 - m_GPIOLamp.level;
        const int filter = day ? m_GPIO.level : 1 - m_GPIO.level;
        // The lamp is optional and skipped when unset; the filter line is not, since readLines
        // fails without it.
        if (m_bLampSet && !m_pGPIO->set(m_GPIOLamp.group, m_GPIOLamp.pin, lamp)) {
            printInfo("gpio set infrared failed");
            sleepMs(3000);
            return 0;
        }
        if (!m_pGPIO->set(m_GPIO.group, m_GPIO.pin, filter)) {
            printInfo("gpio set filter failed");
            sleepMs(3000);
            return 0;
        }
        return pauseAfter(false);
    }
    int level = -1;
    if (!m_pGPIO->get(m_GPIO.group, m_GPIO.pin, level)) {
        printInfo("--------getLevel() error------");
        sleepMs(3000);
        return 0;
    }
    // An unchanged input ends the pass, so the mode is written only when the level moves.
    if (level == m_nLastDNLevel) {
        sleepMs(3000);
        return 0;
    }
    const bool day = level == m_GPIO.level;
    printInfo(day ? "int day old" : "int night old");
    if (!(day ? enterDayMode() : enterNightMode())) {
        sleepMs(3000);
        return 0;
    }
    // Recorded only after the switch succeeded; after a failure the level still counts as new and
    // the next pass tries again.
    m_nLastDNLevel = level;
    sleepMs(1000);
    return 0;
}

// Reads the setup anew in each pass, so changing between 1 and 2 takes effect without a restart of
// the thread.
int KBNSenseController::switchThreadBody() {
    if (m_nDayNightSetup == 1) return autoThreadFunc();
    if (m_nDayNightSetup == 2) return externalTriggerThreadFunc();
    printInfo("ThreadBody failed , m_nDayNightSetup (%d) is wrong \n", m_nDayNightSetup.load());
    sleepMs(1000);
    return 0;
}

int KBNSenseController::startSwitchThread() {
    // A running thread counts as started, so setDNMode can call this for either mode without
    // making a second one.
    if (m_switchThread->IsRunning()) return 1;
    if (m_switchThread->start()) return 1;
    printInfo("start KBNSenseController DayNightSwitchThread failed");
    return 0;
}

void KBNSenseController::stopSwitchThread() {
    if (m_switchThread->IsRunning()) m_switchThread->stop();
}

int KBNSenseController::setDNMode(int p_nMode) {
    // The cast covers both ends with one comparison: -1 becomes the largest unsigned value and is
    // refused like 3.
    if (static_cast<unsigned>(p_nMode) > 2) {
        printInfo("p_DNmode is out of range,p_DNmode = %d\n", p_nMode);
        return 0;
    }
    if (p_nMode == 0) {
        // The thread goes first; otherwise a pass could still write a day or night mode after the
        // module has been told to switch off.
        stopSwitchThread();
        if (!writeByte(kDayNightMode, kModuleOff, "close DNmode failed")) return 0;
        // Switched off counts as day, so after a night the remembered day sharpness and noise
        // reduction return.
        JudgeDNChange(1);
        m_nDayNightSetup = 0;
        return 1;
    }
    if (!startSwitchThread()) {
        printInfo(p_nMode == 1 ? "start SwitchThread 1error!" : "start SwitchThread 2error!");
        return 0;
    }
    if (p_nMode == 1) {
        // Automatic switching relies on the module's own thresholds, and enterNightMode may have
        // overwritten them. The cached pair is therefore written again.
        int dayToNight = 0, nightToDay = 0;
        if (!writeByte(kDayNightMode, kModuleAutomatic, nullptr)) return 0;
        if (!cached(Id::kDayToNight, dayToNight)) {
            printInfo("auto get DTN failed");
            return 0;
        }
        if (!cached(Id::kNightToDay, nightToDay)) {
            printInfo("auto get NTD failed");
            return 0;
        }
        if (!setThreshold(Id::kDayToNight, dayToNight)) {
            printInfo("auto setDTN failed");
            return 0;
        }
        if (!setThreshold(Id::kNightToDay, nightToDay)) {
            printInfo("auto setNTD failed");
            return 0;
        }
    }
    // Stored last: when a step above fails, the thread and getDNMode keep to the old setup.
    m_nDayNightSetup = p_nMode;
    return 1;
}

int KBNSenseController::resetSensor() {
    // The reset is a low pulse of 500 ms on kResetPin, between two high levels. The pin lies in
    // the group of the m_GPIO line, so the GPIO text must have been scanned before.
    if (!m_pGPIO->set(m_GPIO.group, kResetPin, 1)) {
        printInfo("resetSensor error 1");
        return 0;
    }
    if (!m_pGPIO->set(m_GPIO.group, kResetPin, 0)) {
        printInfo("resetSensor error 2");
        return 0;
    }
    sleepMs(500);
    if (!m_pGPIO->set(m_GPIO.group, kResetPin, 1)) {
        printInfo("resetSensor error 3");
        return 0;
    }
    return 1;
}

// The frames of a video-system change go straight to the port, without the
// lock and without replies.
int KBNSenseController::setSensorVideoSystem(int p_nVideoSystem,
                                             const VideoResolution &p_resolution) {
    // Write enable comes before the format frame and write disable after it, and each step is
    // judged by the byte count alone.
    if (!m_pKBN->writeRaw(sensorctl::reg::kbn::kWriteEnable,
                          sizeof sensorctl::reg::kbn::kWriteEnable)) {
        printInfo("recv len != expect len");
        return 0;
    }
    // A resolution other than the two below sends format 0 and leaves m_nSensorFormat, which
    // setMinShutter uses to pick its table row, as it was.
    uint8_t format = 0x00;
    if (p_resolution.getVideoWidth() == 1920 && p_resolution.getVideoHeight() == 1080) {
        m_nSensorFormat = 0;
        format = 0x56;
    } else if (p_resolution.getVideoWidth() == 2048 && p_resolution.getVideoHeight() == 1536) {
        m_nSensorFormat = 1;
        format = 0x38;
    }
    uint8_t frame[8];
    sensorctl::reg::buildKBNVideoFormat(format, frame);
    if (!m_pKBN->writeRaw(frame, sizeof frame)) {
        printInfo("setSensorVideoSystem failed");
        return 0;
    }
    if (!m_pKBN->writeRaw(sensorctl::reg::kbn::kWriteDisable,
                          sizeof sensorctl::reg::kbn::kWriteDisable)) {
        printInfo("recv len != expect len");
        return 0;
    }
    if (!resetSensor()) {
        printInfo("resetSensor failed");
        return 0;
    }
    // The module gets a second after its reset before the next frame is sent.
    sleepMs(1000);
    // Kept for setPreventFlash, which chooses its code by the video system.
    m_nVideoSystem = p_nVideoSystem;
    if (p_nVideoSystem == VideoSystemPAL || p_nVideoSystem == VideoSystemNTSC) {
        const bool pal = p_nVideoSystem == VideoSystemPAL;
        uint8_t system[sensorctl::reg::kbn::kMaxFrameBytes];
        const uint8_t value = pal ? 0x56 : 0x53;
        // One data byte makes a frame of 9 bytes; for PAL it is 09 01 06 02 00 00 00 56 68.
        const int length = sensorctl::reg::buildKBNWrite({0x00, 0x00, 0x00}, &value, 1, system);
        const int written = m_pKBN->writeRawCount(system, length);
        if (written != length) {
            printInfo(pal ? "setSensorVideoSystem PAL failed,nSendLength = %d,explen = %d\n"
                          : "setSensorVideoSystem NTSC failed,nSendLength = %d,explen = %d\n",
                      written, length);
            return 0;
        }
        printInfo(pal ? "set PAL success!" : "set NTSC success!");
    }
    // The frames above were sent without reading replies. What has come in is dropped here, so
    // that the next exchange does not take it for its own answer.
    m_pKBN->recvLeftData();
    return 1;
}

// The detail's and parameter text's keys, in the order they are looked up.
bool KBNSenseController::readModuleKeys(const ModuleConfigure &p_module,
                                        ModuleParameterParser &p_detail, ModuleKeys &p_keys) {
    if (!p_detail.parse(p_module.getDetail())) {
        printInfo("parse detail failed");
        return false;
    }
    // RS232 is looked up twice: here it names the device, in the parameter text it holds the line
    // settings. A missing key ends the lookup, and p_keys then holds only what was found before
    // it.
    if (!p_detail.getValue("RS232", p_keys.device)) {
        printInfo("get RS232DeviceName from detail failed");
        return false;
    }
    if (!p_detail.getValue("isInfrared", p_keys.infrared)) {
        printInfo("get isInfrared from detail failed");
        return false;
    }
    if (!p_detail.getValue("GPIO", p_keys.gpio)) {
        printInfo("get GPIO from detail failed");
        return false;
    }
    ModuleParameterParser parameters;
    if (!parameters.parse(p_module.getParameters())) {
        printInfo("parse senseParameter failed");
        return false;
    }
    if (!parameters.getValue("RS232", p_keys.settings)) {
        printInfo("get RS232Parameter from senseParameter failed");
        return false;
    }
    return true;
}

// The IR-cut line, the infrared kind and the optional lines.
bool KBNSenseController::readLines(const ModuleParameterParser &p_detail,
                                   const std::string &p_strGPIO) {
    // Group, pin and level must all scan, or initialisation fails.
    const int scanned = scanGPIO(p_strGPIO, m_GPIO);
    if (scanned != 3) {
        printInfo("parse GPIO param failed,nRet=%d\n", scanned);
        return false;
    }
    printInfo("GPIO param is (%d,%d,%d)\n", m_GPIO.group, m_GPIO.pin, m_GPIO.level);
    std::string text;
    if (p_detail.getValue("isNewInfrared", text)) {
        // Text that is not a number counts as 0, and so as the old kind.
        m_bIsNewInfrared = std::atoi(text.c_str()) != 0;
    } else {
        printInfo("get isNewInfrared from detail failed");
        // A missing key is not an error, unlike a missing GPIO: it is logged and the old kind
        // assumed.
        m_bIsNewInfrared = false;
    }
    // Optional lines; one left unset is never driven or read.
    m_bLampSet = readOptionalLine(p_detail, "GPIOInfraredLight", m_GPIOLamp,
                                  "get GPIOInfraredLight from detail failed");
    m_bLevelSet = readOptionalLine(p_detail, "GPIODNLevel", m_GPIOLevel,
                                   "get GPIODNLevel from detail failed");
    return true;
}

// The video system argument is not used; setSensorVideoSystem sets it. The steps build on each
// other: keys, GPIO lines, port, then a first frame that needs the open port.
int KBNSenseController::initController(int, const ModuleConfigure &p_module) {
    printInfo("KBN::init,ModuleConfigure is(%s,%s)\n", p_module.getDetail().c_str(),
              p_module.getParameters().c_str());
    ModuleParameterParser detail;
    ModuleKeys keys;
    // The order counts: readLines uses the detail that readModuleKeys parsed and the GPIO text it
    // found.
    if (!readModuleKeys(p_module, detail, keys) || !readLines(detail, keys.gpio)) return 0;
    LineSettings line;
    const int lineScanned = scanLine(keys.settings, line);
    if (lineScanned != 4) {
        printInfo("parse RS232 param failed,nRet=%d\n", lineScanned);
        return 0;
    }
    printInfo("RS232(%s) param is (%d,%d,%d,%d)\n", keys.device.c_str(), line.baudRate,
              line.dataBits, line.parity, line.stopBits);
    m_nUARTIndex = m_pUART->open(keys.device.c_str());
    // Zero is a valid handle; only a negative one means that the port did not open.
    if (m_nUARTIndex < 0) {
        printInfo("open UART(%s) failed\n", keys.device.c_str());
        return 0;
    }
    // Stop bits go before parity here, although the text is printed with parity first.
    if (!m_pUART->setParameter(m_nUARTIndex, line.baudRate, line.dataBits, line.stopBits,
                               line.parity))
        return 0;
    // initFactorySetting uses this to choose between the external trigger and automatic switching.
    m_nIsInfrared = std::atoi(keys.infrared.c_str());
    // A finished write of 0 to register 1C 00 01. The sum 2F is entered by hand and not computed
    // on this path, so a change of register or value needs a new sum.
    const uint8_t lowLight[] = {0x09,        0x01,        0x06, 0x02, kLowLight.a,
                                kLowLight.b, kLowLight.c, 0x00, 0x2F};
    // Sent without waiting for a reply: the answer is 1 when the port took all nine bytes,
    // whatever the module makes of them.
    return m_pKBN->writeRaw(lowLight, sizeof lowLight) ? 1 : 0;
}
