#include "ViscaSenseController.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KLMutexManager.h"
#include "KorvelTime.h"
#include "ModuleParameterParser.h"
#include "ViscaFrames.h"
#include "ViscaParams.h"

namespace sensorctl {
namespace visca {
namespace {

constexpr int kAttempts = 3;
constexpr int kReplyTimeout = 4;
constexpr int kAckLength = 3;
constexpr uint8_t kAckSocket1[] = {0x90, 0x41, 0xFF};
constexpr uint8_t kAckSocket2[] = {0x90, 0x42, 0xFF};
constexpr uint8_t kCompletionSocket1[] = {0x90, 0x51, 0xFF};
constexpr uint8_t kInitComplete[] = {0x81, 0x09, 0x04, 0x22, 0xFF};
constexpr uint8_t kBoardRestart[] = {0xFE, 0x05, 0x03, 0x01, 0x01, 0x0A, 0xFF};
constexpr long kRestartSeconds = 20;

// The focus modes of the RTM blocks: auto focus (81 01 04 38 02) followed by
// the auto-focus mode 81 01 04 57 02 or 57 00, or manual focus (38 03) alone.
struct FocusFrames {
    uint8_t focus;
    int autoFocus; // -1: no second frame
};
constexpr FocusFrames kFocusModes[] = {{0x02, 0x02}, {0x02, 0x00}, {0x03, -1}};

} // namespace
} // namespace visca
} // namespace sensorctl

using namespace sensorctl::visca;

template <class Base>
void ViscaSenseController<Base>::logSendFailure(const char *p_szWhere, int p_nAttempt, int p_nSent,
                                                const uint8_t *p_pBytes, int p_nLength) {
    this->ErrorPrintf("===send(%d times) @%s failed,send(%d):", p_nAttempt, p_szWhere, p_nSent);
    this->recodeArray(p_pBytes, p_nLength);
}

template <class Base>
void ViscaSenseController<Base>::logRecvFailure(const char *p_szWhere, int p_nAttempt, int p_nRead,
                                                const uint8_t *p_pBytes, int p_nLength) {
    this->ErrorPrintf("===recv(%d times) @%s failed,send:", p_nAttempt, p_szWhere);
    this->recodeArray(p_pBytes, p_nLength);
    this->ErrorPrintf("===recv(%d):", p_nRead);
    this->recodeArray(this->m_pRecvBuffer, p_nRead);
}

template <class Base>
int ViscaSenseController<Base>::getParameterValue(const char *p_szFrame, int p_nLength,
                                                  char *p_pBuffer, int p_nSize) {
    if (p_szFrame == nullptr || p_pBuffer == nullptr || p_nLength < 1 || p_nSize < 1 ||
        p_nSize > ISensorController::kRecvBufferSize) {
        this->ErrorPrintf("getParameterValue: reply length %d refused", p_nSize);
        return 0;
    }
    const uint8_t *pFrame = reinterpret_cast<const uint8_t *>(p_szFrame);
    KLMutexManager lock(this->m_UARTMutex, __FILE__, __LINE__);
    // A late completion of the previous command must not pass for this reply.
    this->clearUartBuffer();
    for (int nAttempt = 1; nAttempt <= kAttempts; ++nAttempt) {
        int nSent = this->m_pUART->write(this->m_nUARTIndex, pFrame, p_nLength);
        if (nSent != p_nLength) {
            logSendFailure("getParameterValue", nAttempt, nSent, pFrame, p_nLength);
            this->clearUartBuffer();
            continue;
        }
        int nRead =
            this->m_pUART->read(this->m_nUARTIndex, this->m_pRecvBuffer, p_nSize, kReplyTimeout);
        // An error reply of the right length fails the attempt as a short one does.
        if (nRead == p_nSize && isInquiryReply(this->m_pRecvBuffer, nRead)) {
            std::memcpy(p_pBuffer, this->m_pRecvBuffer, static_cast<size_t>(p_nSize));
            return 1;
        }
        logRecvFailure("getParameterValue", nAttempt, nRead < 0 ? 0 : nRead, pFrame, p_nLength);
        this->clearUartBuffer();
    }
    return 0;
}

template <class Base>
bool ViscaSenseController<Base>::acknowledged(int p_nAttempt, const uint8_t *p_pBytes,
                                              int p_nLength) {
    const uint8_t *pRecv = this->m_pRecvBuffer;
    bool bOk;
    if (m_ackRule == AckRule::ExactAck12)
        bOk = std::memcmp(pRecv, kAckSocket1, kAckLength) == 0 ||
              std::memcmp(pRecv, kAckSocket2, kAckLength) == 0;
    else
        bOk = this->checkUARTRecv(kAckSocket1, kAckLength, pRecv, kAckLength) ||
              this->checkUARTRecv(kCompletionSocket1, kAckLength, pRecv, kAckLength);
    if (bOk) return true;
    this->ErrorPrintf("===send:");
    this->recodeArray(p_pBytes, p_nLength);
    this->ErrorPrintf("===setParameterValue(%d times) recv error,recv:0x%x,0x%x,0x%x", p_nAttempt,
                      pRecv[0], pRecv[1], pRecv[2]);
    return false;
}

template <class Base>
int ViscaSenseController<Base>::exchangeCommand(const uint8_t *p_pBytes, int p_nLength) {
    const bool bLogEvery = m_ackRule == AckRule::ExactAck12;
    for (int nAttempt = 1; nAttempt <= kAttempts; ++nAttempt) {
        if (bLogEvery) {
            this->ErrorPrintf("===~~~~~~~~~~~~~~~~~~send(%d times) setParameterValue send:",
                              nAttempt);
            this->recodeArray(p_pBytes, p_nLength);
        }
        int nSent = this->m_pUART->write(this->m_nUARTIndex, p_pBytes, p_nLength);
        if (nSent != p_nLength) {
            logSendFailure("setParameterValue", nAttempt, nSent, p_pBytes, p_nLength);
            this->clearUartBuffer();
            continue;
        }
        int nRead =
            this->m_pUART->read(this->m_nUARTIndex, this->m_pRecvBuffer, kAckLength, kReplyTimeout);
        if (nRead != kAckLength) {
            logRecvFailure("setParameterValue", nAttempt, nRead < 0 ? 0 : nRead, p_pBytes,
                           p_nLength);
            this->clearUartBuffer();
            continue;
        }
        if (acknowledged(nAttempt, p_pBytes, p_nLength)) return 1;
        this->clearUartBuffer();
    }
    return 0;
}

template <class Base>
int ViscaSenseController<Base>::setParameterValue(const uint8_t *p_pBytes, int p_nLength) {
    if (p_pBytes == nullptr || p_nLength < 1) return 0;
    KLMutexManager lock(this->m_UARTMutex, __FILE__, __LINE__);
    // The completion of the previous command may still wait in the port.
    this->clearUartBuffer();
    return exchangeCommand(p_pBytes, p_nLength);
}

template <class Base>
int ViscaSenseController<Base>::sendCommand(uint8_t p_nCommand,
                                            std::initializer_list<uint8_t> p_args) {
    Frame frame = commandFrame(p_nCommand, p_args);
    return setParameterValue(frame.bytes, frame.length);
}

template <class Base>
int ViscaSenseController<Base>::inquire(std::initializer_list<uint8_t> p_body, uint8_t *p_pReply,
                                        int p_nSize) {
    Frame frame = inquiryFrame(p_body);
    if (p_nSize > 0) std::memset(p_pReply, 0, static_cast<size_t>(p_nSize));
    return getParameterValue(reinterpret_cast<const char *>(frame.bytes), frame.length,
                             reinterpret_cast<char *>(p_pReply), p_nSize);
}

template <class Base>
int ViscaSenseController<Base>::applySetting(const ViscaSetting &p_setting, int p_nValue) {
    if (p_setting.arg == Arg::Fixed) return sendCommand(p_setting.command, {p_setting.fixed});
    auto inRange = [&]() {
        if (p_setting.accepts(p_nValue)) return true;
        if (p_setting.rangeLine != nullptr) this->ErrorPrintf(p_setting.rangeLine, p_nValue);
        return false;
    };
    if (!p_setting.gateFirst && !inRange()) return 0;
    if (p_setting.gateId >= 0) {
        int nMode = -1;
        if (this->getParameter(p_setting.gateId, nMode) == 0) return 0;
        bool bOpen = nMode >= 0 && nMode < 32 && ((p_setting.gateModes >> nMode) & 1u) != 0;
        if (!bOpen) return 1;
    }
    if (p_setting.gateFirst && !inRange()) return 0;
    int v = p_setting.map(p_nValue);
    uint8_t b = static_cast<uint8_t>(v);
    switch (p_setting.arg) {
        case Arg::Byte:
            return sendCommand(p_setting.command, {b});
        case Arg::ByteZero:
            return sendCommand(p_setting.command, {b, 0x00});
        case Arg::Last:
            return sendCommand(p_setting.command, {0x00, 0x00, 0x00, b});
        case Arg::Nibbles:
            return sendCommand(p_setting.command, {0x00, 0x00, highNibble(v), lowNibble(v)});
        case Arg::Leading:
            return sendCommand(p_setting.command, {b, 0x00, 0x00, 0x00});
        case Arg::Fixed:
            break;
    }
    return 0;
}

template <class Base>
int ViscaSenseController<Base>::sendBoardDayNight(uint8_t p_nValue) {
    uint8_t frame[] = {0xFE, 0x01, 0x1E, 0x02, 0x00, p_nValue, 0x00, 0xFF};
    ISensorController::computeSum(frame, sizeof frame);
    return setParameterValue(frame, sizeof frame);
}

template <class Base>
int ViscaSenseController<Base>::restartCamera(const uint8_t *p_pFrame, int p_nLength) {
    if (this->m_pUART->write(this->m_nUARTIndex, p_pFrame, p_nLength) != p_nLength) {
        ControllerThread::pause(KorvelTime(1, 0));
        return 0;
    }
    std::puts("Restarting sensor");
    ControllerThread::pause(KorvelTime(kRestartSeconds, 0));
    KLMutexManager lock(this->m_UARTMutex, __FILE__, __LINE__);
    this->clearUartBuffer();
    return 1;
}

template <class Base>
int ViscaSenseController<Base>::restartCamera() {
    return restartCamera(kBoardRestart, sizeof kBoardRestart);
}

template <class Base>
int ViscaSenseController<Base>::checkVideoFormat(uint8_t p_nWanted, bool &p_bSame) {
    uint8_t reply[5];
    if (inquire({0x24, 0x72}, reply, sizeof reply) == 0) {
        this->ErrorPrintf("get sensor video system failed");
        return 0;
    }
    p_bSame = reply[3] == p_nWanted;
    if (p_bSame)
        std::puts("Video system not change!");
    else
        std::printf("set video system,nValue=%d,szRecv[3]=%d\n", p_nWanted, reply[3]);
    return 1;
}

template <class Base>
int ViscaSenseController<Base>::writeVideoFormat(int p_nVideoSystem, uint8_t p_nPalHigh,
                                                 uint8_t p_nPalLow, uint8_t p_nNtscHigh,
                                                 uint8_t p_nNtscLow) {
    if (p_nVideoSystem == 1) {
        std::puts("____set PAL");
        return sendCommand(0x24, {0x72, p_nPalHigh, p_nPalLow});
    }
    if (p_nVideoSystem == 0) {
        std::puts("____set NTSC");
        return sendCommand(0x24, {0x72, p_nNtscHigh, p_nNtscLow});
    }
    return 1;
}

template <class Base>
int ViscaSenseController<Base>::readModuleDayNight(int &p_nDayNight, const char *p_szNoAnswer) {
    uint8_t reply[4];
    if (inquire({0x01}, reply, sizeof reply) == 0) {
        this->ErrorPrintf("%s", p_szNoAnswer);
        return 0;
    }
    if (reply[2] == 0x02 || reply[2] == 0x03) {
        p_nDayNight = reply[2] == 0x02 ? 0 : 1;
        return 1;
    }
    this->ErrorPrintf("get daynight value out of range value = %d", reply[2]);
    return 0;
}

template <class Base>
int ViscaSenseController<Base>::NotifySensorInitComplate() {
    int nSent = this->m_pUART->write(this->m_nUARTIndex, kInitComplete, sizeof kInitComplete);
    if (nSent == static_cast<int>(sizeof kInitComplete)) return 1;
    this->ErrorPrintf("send @NotifySensorInitComplate failed,nRet=%d", nSent);
    ControllerThread::pause(KorvelTime(1, 0));
    return 0;
}

template <class Base>
int ViscaSenseController<Base>::readModuleTexts(const ModuleConfigure &p_module,
                                                const char *p_szClassName, int *p_pGeneration,
                                                std::string &p_strDevice, std::string &p_strLine,
                                                const char *p_szLineMissing) {
    std::printf("__%s::init,ModuleConfigure is(%s,%s)\n", p_szClassName,
                p_module.getDetail().c_str(), p_module.getParameters().c_str());
    this->m_bModuleDriven = true;
    ModuleParameterParser detail;
    if (!detail.parse(p_module.getDetail())) {
        this->ErrorPrintf("parse detail failed");
        return 0;
    }
    std::string strValue;
    if (!detail.getValue("RS485", p_strDevice)) {
        this->ErrorPrintf("get RS232DeviceName from detail failed");
        return 0;
    }
    if (!detail.getValue("isInfrared", strValue)) {
        this->ErrorPrintf("get isInfrared from detail failed");
        return 0;
    }
    this->m_nIsInfrared = static_cast<int>(std::strtol(strValue.c_str(), nullptr, 10));
    if (p_pGeneration != nullptr) {
        strValue.clear();
        if (!detail.getValue("generation", strValue))
            this->ErrorPrintf("get generation from detail failed");
        *p_pGeneration = static_cast<int>(std::strtol(strValue.c_str(), nullptr, 10));
        std::printf("m_nGeneration=%d\n", *p_pGeneration);
    }
    ModuleParameterParser parameters;
    if (!parameters.parse(p_module.getParameters())) {
        this->ErrorPrintf("parse senseParameter failed");
        return 0;
    }
    if (!parameters.getValue("RS485", p_strLine)) {
        this->ErrorPrintf("%s", p_szLineMissing);
        return 0;
    }
    return 1;
}

template <class Base>
int ViscaSenseController<Base>::openPort(const std::string &p_strDevice,
                                         const std::string &p_strLine) {
    LineSettings line;
    if (!readLineSettings(p_strLine, line, [this](int n) {
            this->ErrorPrintf("parse RS485 param failed,nRet=%d", n);
        }))
        return 0;
    std::printf("RS485(%s) param is (%d,%d,%d,%d)\n", p_strDevice.c_str(), line.baudRate,
                line.dataBits, line.parity, line.stopBits);
    this->m_nUARTIndex = this->m_pUART->open(p_strDevice.c_str());
    if (this->m_nUARTIndex < 0) {
        this->ErrorPrintf("open uart (%s) failed", p_strDevice.c_str());
        return 0;
    }
    return this->m_pUART->setParameter(this->m_nUARTIndex, line.baudRate, line.dataBits,
                                       line.stopBits, line.parity) != 0;
}

template <class Base>
int ViscaSenseController<Base>::openModulePort(const ModuleConfigure &p_module,
                                               const char *p_szClassName, int *p_pGeneration) {
    std::string strDevice, strLine;
    if (readModuleTexts(p_module, p_szClassName, p_pGeneration, strDevice, strLine) == 0 ||
        openPort(strDevice, strLine) == 0)
        return 0;
    KLMutexManager lock(this->m_UARTMutex, __FILE__, __LINE__);
    this->clearUartBuffer();
    return 1;
}

template <class Base>
int ViscaSenseController<Base>::sendMirror(int p_nValue, bool p_bInvert,
                                           const char *p_szRangeLine) {
    if (static_cast<unsigned>(p_nValue) > 3) {
        this->ErrorPrintf(p_szRangeLine, p_nValue);
        return 0;
    }
    constexpr uint8_t kOn = 0x02, kOff = 0x03;
    bool bReverse = ((p_nValue & 1) != 0) != p_bInvert;
    bool bFlip = ((p_nValue & 2) != 0) != p_bInvert;
    if (sendCommand(0x61, {bReverse ? kOn : kOff}) == 0) return 0;
    return sendCommand(0x66, {bFlip ? kOn : kOff});
}

template <class Base>
int ViscaSenseController<Base>::sendFocusMode(int p_nMode) {
    constexpr int kModes = sizeof kFocusModes / sizeof kFocusModes[0];
    if (p_nMode < 0 || p_nMode >= kModes) return -1;
    const FocusFrames &mode = kFocusModes[p_nMode];
    int nResult = sendCommand(0x38, {mode.focus});
    if (nResult == 0 || mode.autoFocus < 0) return nResult;
    return sendCommand(0x57, {static_cast<uint8_t>(mode.autoFocus)});
}

template class ViscaSenseController<ISensorController>;
template class ViscaSenseController<IDXM520ZoomSensorController>;

void RTM420_TOOL::printIntArray(int *p_pValues, int p_nCount) {
    for (int i = 0; i < p_nCount; ++i) std::printf("0x%02x\t", static_cast<unsigned>(p_pValues[i]));
    std::printf("\n");
}

void RTM420_TOOL::printArray(char *p_pBytes, int p_nCount) {
    for (int i = 0; i < p_nCount; ++i) std::printf("0x%02x\t", static_cast<uint8_t>(p_pBytes[i]));
    std::printf("\n");
}
