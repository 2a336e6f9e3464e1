#include "KestrowSenseController.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ControllerLink.h"
#include "KestrowFrames.h"
#include "ModuleParameterParser.h"
#include "RegisterBits.h"

using sensorctl::reg::KestrowLink;
namespace kestrow = sensorctl::reg::kestrow;

namespace {

constexpr int kSensorType = 12;
constexpr uint8_t kImageRegister = 0x20;
constexpr uint8_t kFunctionArgumentPage = 4;
constexpr uint8_t kFunctionArgument = 0x2C;
constexpr uint8_t kStateBits = 0x68;
constexpr int kFlipId = 7;

// How a register holds a value that the interface gives as 0 to 100.
enum class Scale { None, Sixteenths, Sixtieths };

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
    const int64_t word = p_nWord;
    int64_t value = word;
    if (p_scale == Scale::Sixteenths) value = (100 * word + 800) / 16;
    if (p_scale == Scale::Sixtieths) value = (100 * word + 3000) / 60;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

// The ids that are one page-0 register each.
struct RegisterParameter {
    int id;
    uint8_t address;
    int lowest, highest;
    Scale scale;
    const char *setRange; // nullptr: refused without a message
    const char *getRange; // nullptr: any value read is answered
};

const RegisterParameter kRegisters[] = {
    {1, 0x9C, 0, 1, Scale::None, nullptr, nullptr},
    {2, 0x59, 0, 100, Scale::Sixteenths, "p_Sharpness(%d) is out of range",
     "!!!!!!p_Sharpness(%d) is out of range"},
    {3, 0x5C, 0, 100, Scale::Sixteenths, "p_Satulation(%d) is out of range",
     "!!!!!!!!p_Satulation(%d) is out of range"},
    {4, 0x41, 25, 100, Scale::None, "p_Gama(%d) is out of range",
     "!!!!!!!!p_Gama(%d) is out of range"},
    {5, 0x44, 0, 127, Scale::None, "p_NoiseReduction(%d) is out of range", nullptr},
    {6, 0x22, 0, 100, Scale::Sixtieths, "p_Bright(%d) is out of range",
     "!!!!!!p_Bright(%d) is out of range"},
    {7, 0x45, 0, 3, Scale::None, "p_Flip(%d) is out of range", nullptr},
    {11, 0x32, 0, 1, Scale::None, "p_EXPpreference(%d) is out of range", nullptr},
    {12, 0x4C, 1, 4, Scale::None, "p_Exparea(%d) value is error", nullptr},
};

const RegisterParameter *registerOf(int p_nId) {
    for (const RegisterParameter &parameter : kRegisters) {
        if (parameter.id == p_nId) return &parameter;
    }
    return nullptr;
}

// Shutter limit: the step written to 0x61 and 0x62 and the noise reduction
// written to 0x44, by limit 1 to 6.
const struct {
    int step, noise;
} kShutterLimits[] = {{1, 85}, {2, 85}, {3, 85}, {3, 90}, {4, 100}, {5, 110}};
// WDR level value of register 0x23, by WDR 1 to 4.
constexpr int kWDRLevels[] = {9, 20, 30, 36};
// Direction function codes, by direction 1 to 5.
constexpr uint8_t kDirections[] = {0x02, 0x03, 0x04, 0x05, 0x00};

bool outside(int p_nValue, int p_nLowest, int p_nHighest) {
    return p_nValue < p_nLowest || p_nValue > p_nHighest;
}

} // namespace

KestrowSenseController::KestrowSenseController()
    : RegisterSenseController(kSensorType),
      m_pKestrow(new KestrowLink(link(), link())),
      m_pRegister20(new uint8_t[4]()) {
    m_pIdManager->addParameterId(IdKindCommon, 1, 14);
    m_pIdManager->addParameterId(IdKindCommon, 16, 20);
    m_pIdManager->addParameterId(IdKindCommon, 29, 30);
    m_pIdManager->addParameterId(IdKindCommon, 57, 61);
    m_pIdManager->addParameterId(IdKindSetOnly, 22, 28);
    setSensorConfigVersion(8);
    setSensorConfigVersion2(2);
}

KestrowSenseController::~KestrowSenseController() {
    stopDayNightThread();
    delete[] m_pRegister20;
}

int KestrowSenseController::readRegister(uint8_t p_nAddress, int32_t &p_nValue) {
    return m_pKestrow->readRegister(0, p_nAddress, p_nValue);
}

int KestrowSenseController::writeOnPage(uint8_t p_nPage, uint8_t p_nAddress, int32_t p_nValue) {
    return m_pKestrow->writeRegister(p_nPage, p_nAddress, p_nValue);
}

int KestrowSenseController::sendFunction(std::initializer_list<uint8_t> p_data) {
    // Command, length, at most two data bytes, checksum.
    uint8_t frame[5] = {kestrow::kFunction, static_cast<uint8_t>(p_data.size())};
    if (p_data.size() > 2) return 0;
    std::memcpy(frame + 2, p_data.begin(), p_data.size());
    return m_pKestrow->command(frame, static_cast<int>(p_data.size()) + 3);
}

int KestrowSenseController::writeImage() {
    int32_t value = 0;
    const uint32_t word = uint32_t{m_pRegister20[0]} << 24 | uint32_t{m_pRegister20[1]} << 16 |
                          uint32_t{m_pRegister20[2]} << 8 | m_pRegister20[3];
    std::memcpy(&value, &word, sizeof value);
    return writeRegister(kImageRegister, value);
}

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

int KestrowSenseController::getById(int p_nId, int &p_nValue) {
    int value = 0;
    int32_t word = 0;
    if (const RegisterParameter *parameter = registerOf(p_nId)) {
        if (!readRegister(parameter->address, word)) {
            ErrorPrintf("getParameterValue fail!");
            return 0;
        }
        value = fromModule(parameter->scale, word);
        if (p_nId == kFlipId) printInfo("\nint getFlip,value = %d\n", value);
        if (parameter->getRange && outside(value, parameter->lowest, parameter->highest)) {
            ErrorPrintf(parameter->getRange, value);
            return 0;
        }
        p_nValue = value;
        return 1;
    }
    switch (p_nId) {
        case 8:
            if (!getAppointValue(kStateBits, value, 5, 6)) {
                ErrorPrintf("getappointvalue faild!!!");
                return 0;
            }
            if (value == 2) {
                ErrorPrintf("get p_Fluorescent(%d) is out of range", value);
                return 0;
            }
            break;
        case 9:
            if (!getAppointValue(kStateBits, value, 22, 22)) {
                ErrorPrintf("getappointvalue faild!");
                return 0;
            }
            printInfo("get p_BLC=%d\n", value);
            break;
        case 10:
            return getShutterlimit(p_nValue);
        case 13:
            if (!readRegister(0x8F, word)) {
                ErrorPrintf("getParameterValue fail!");
                return 0;
            }
            if (word != 2 && word != 5) {
                ErrorPrintf("get p_WBmode(%d) is out of range", word);
                return 0;
            }
            value = word;
            break;
        case 14:
            return getDayNightMode(p_nValue);
        case 16:
            value = m_nDayToNightTransition = 21;
            break;
        case 17:
            value = m_nNightToDayTransition = 3;
            break;
        case 18:
            if (!readRegister(kImageRegister, word)) return 0;
            m_pRegister20[3] = static_cast<uint8_t>(word);
            value = m_pRegister20[3];
            break;
        case 19:
            return getGainBoost(p_nValue);
        case 20:
            if (!getAppointValue(kStateBits, value, 1, 4)) {
                ErrorPrintf("getappointvalue faild!!!");
                return 0;
            }
            if (outside(value, 1, 4)) {
                ErrorPrintf("get p_WDR(%d) is out of range", value);
                return 0;
            }
            break;
        case 29:
            return getLensType(p_nValue);
        case 30:
            return getTNFMode(p_nValue);
        case 57:
        case 58:
        case 59:
        case 60:
        case 61:
            return getTimeParameter(p_nId, p_nValue);
        default:
            return 0;
    }
    p_nValue = value;
    return 1;
}

int KestrowSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (!initialised()) return 0;
    p_nValue = 0;
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    return getById(p_nId, p_nValue);
}

int KestrowSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    if (!initialised()) return 0;
    int result = ISensorController::setParameterToSensor(p_nId, p_nValue);
    if (result != -1) return result;
    return setParameterToSensorBase(p_nId, p_nValue);
}

int KestrowSenseController::setParameterToSensorBase(int p_nId, int p_nValue) {
    if (const RegisterParameter *parameter = registerOf(p_nId)) {
        if (outside(p_nValue, parameter->lowest, parameter->highest)) {
            if (parameter->setRange) ErrorPrintf(parameter->setRange, p_nValue);
            return 0;
        }
        if (p_nId == 12) return setExparea(p_nValue);
        return writeRegister(parameter->address, toModule(parameter->scale, p_nValue));
    }
    switch (p_nId) {
        case 8:
            return setFluorescent(p_nValue);
        case 9:
            if (outside(p_nValue, 0, 1)) {
                ErrorPrintf("p_BLC(%d) is out of range", p_nValue);
                return 0;
            }
            return writeOnPage(kFunctionArgumentPage, kFunctionArgument, p_nValue) &&
                   applyFunction(0x23) && applyFunction(0x3A);
        case 10:
            return setShutterlimit(p_nValue);
        case 13:
            return setWBmode(p_nValue);
        case 14:
            return setDayNightMode(p_nValue);
        case 16:
            if (outside(p_nValue, 0, 48)) return 0;
            m_nDayToNightTransition = p_nValue;
            return 1;
        case 17:
            if (outside(p_nValue, 0, 48)) return 0;
            m_nNightToDayTransition = p_nValue;
            return 1;
        case 18:
            if (outside(p_nValue, 0, 60)) return 0;
            m_pRegister20[3] = static_cast<uint8_t>(p_nValue);
            if (!writeImage()) return 0;
            waitForEffective();
            return 1;
        case 19:
            return setGainBoost(p_nValue);
        case 20:
            return setWDR(p_nValue);
        case 22:
            return setShowFrame(true);
        case 23:
            return setShowFrame(false);
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
            return setDirectionOperator(p_nId - 23);
        case 29:
            return setLensType(p_nValue);
        case 30:
            return setTNFMode(p_nValue);
        case 57:
        case 58:
        case 59:
        case 60:
        case 61:
            return setTimeParameter(p_nId, p_nValue);
        default:
            return 0;
    }
}

int KestrowSenseController::setFluorescent(int p_nValue) {
    if (p_nValue != 0 && p_nValue != 1 && p_nValue != 3) {
        ErrorPrintf("p_Fluorescent(%d) is out of range", p_nValue);
        return 0;
    }
    if (p_nValue == 1) {
        int lens = 0;
        if (getParameter(29, lens) != 1) {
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
    return writeRegister(0x61, limit.step) && writeRegister(0x62, limit.step) &&
           writeRegister(0x44, limit.noise);
}

int KestrowSenseController::setExparea(int p_nValue) {
    if (!sendFunction({0x01})) {
        ErrorPrintf("set szRefresh failed");
        return 0;
    }
    if (!writeRegister(0x4C, p_nValue)) return 0;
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
    return writeOnPage(kFunctionArgumentPage, kFunctionArgument, p_nValue) && applyFunction(0x22) &&
           writeRegister(0x23, kWDRLevels[p_nValue - 1]) && applyFunction(0x24);
}

int KestrowSenseController::setShowFrame(bool p_bOn) {
    if (!p_bOn) {
        m_bShowFrame = false;
        return sendFunction({0x07});
    }
    int zone = 0;
    if (getParameter(12, zone) != 1) zone = 0;
    if (outside(zone, 1, 4)) {
        ErrorPrintf("show frame p_nExposalZone value error (%d)", zone);
        return 0;
    }
    m_bShowFrame = true;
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
    if (p_nValue == 0) {
        int fluorescent = 0;
        if (getParameter(8, fluorescent) != 1) {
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

int KestrowSenseController::getDNStatusFromSensor(int &p_nDayNight) {
    uint8_t frame[] = {kestrow::kQuery, 0x01, 0x03, 0x00};
    uint8_t agc[4];
    if (!m_pKestrow->query(frame, sizeof frame, agc, sizeof agc)) {
        ErrorPrintf("get AGC failed");
        return 0;
    }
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
    m_pRegister20[0] = static_cast<uint8_t>((m_pRegister20[0] & 0x0F) | 0x80);
    return writeImage();
}

int KestrowSenseController::turnPictureToNight() {
    if (!m_bNewGeneration) return writeRegister(0x21, 3);
    m_pRegister20[0] = static_cast<uint8_t>((m_pRegister20[0] & 0x0F) | 0x60);
    return writeImage();
}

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
        return -1;
    }
    return ISensorController::flush();
}

int KestrowSenseController::sendCommand(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pOut,
                                        int p_nCapacity) {
    if (p_pFrame == nullptr || p_pOut == nullptr) return -1;
    int dataLength = 0;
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
    return p_nByte > 128 ? p_nByte - 256 : p_nByte;
}

void KestrowSenseController::waitForEffective() { sleepMs(100); }

int KestrowSenseController::getLensType(int &p_nValue) {
    p_nValue = 1;
    return 1;
}

int KestrowSenseController::getVideoSystem(int &p_nValue) {
    int32_t word = 0;
    if (!readRegister(0x78, word) || (word != 1 && word != 2)) return 0;
    p_nValue = word == 2 ? VideoSystemPAL : VideoSystemNTSC;
    return 1;
}

int KestrowSenseController::getDayNightValue(int &p_nValue) {
    int32_t word = 0;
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
