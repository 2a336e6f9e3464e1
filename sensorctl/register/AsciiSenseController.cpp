/*
 * Turns parameter ids into register exchanges for the ASCII modules, and holds their serial set-up
 * and day/night polling. A set or get passes the initialised guard, then the framework's own body,
 * then the derived controller's setById or getById; table rows come back through setByRow to
 * write, which sends frames and hexadecimal values in order. All traffic ends in the one
 * AsciiExchange built by the constructor, which locks each exchange singly. A sequence of several
 * frames is therefore not atomic: another user of the lock can get in between two of them.
 */
#include "AsciiSenseController.h"

#include <cstdlib>

#include "AsciiExchange.h"
#include "AsciiRows.h"
#include "ControllerLink.h"
#include "ModuleParameterParser.h"

using sensorctl::reg::AsciiExchange;
using sensorctl::reg::AsciiFrames;
using sensorctl::reg::AsciiWrite;

namespace sensorctl {
namespace reg {
// Indexed by mirror mode. The order inside a pair is the order on the wire: mode 1 writes FF31
// first and FF30 second.
const AsciiFrames kMirrorFrames[4] = {{":WFF3000", ":WFF3100"},
                                      {":WFF3101", ":WFF3001"},
                                      {":WFF3102", ":WFF3001"},
                                      {":WFF3100", ":WFF3001"}};
// The second frame stays null, which makes sendFrames stop after one.
const AsciiFrames kWhiteBalanceFrames[2] = {{":WFBFF00"}, {":WFBFF08"}};
} // namespace reg
} // namespace sensorctl

namespace {
// Pause after each handled parameter, pacing consecutive commands.
constexpr long kParameterPauseMs = 30;
// The poll waits one second after a good reading and three after a failed or unexpected one.
constexpr long kPollPauseMs = 1000;
constexpr long kPollRetryMs = 3000;
} // namespace

template <class Base>
AsciiSenseController<Base>::AsciiSenseController(int p_nSensorType, bool p_bOwnLock)
    : RegisterSenseController<Base>(p_nSensorType) {
    if (p_bOwnLock) {
        m_pOwnLock.reset(new KLMutex);
        this->useSerialLock(*m_pOwnLock);
    }
    // The exchange keeps the buffer pointer it is given here, so the base must have set
    // m_pRecvBuffer already, and replacing that buffer later would leave the exchange on the old
    // one. The drain callback captures this, so the exchange must not outlive the controller.
    m_pExchange.reset(new AsciiExchange(this->link(), this->link(), this->m_pRecvBuffer,
                                        ISensorController::kRecvBufferSize,
                                        [this] { this->clearUartBuffer(); }));
    this->m_bDNHandleEnable = false;
}

template <class Base>
AsciiSenseController<Base>::~AsciiSenseController() = default;

template <class Base>
std::string AsciiSenseController<Base>::assembleString(const std::string &p_strPrefix,
                                                       unsigned int p_nValue, int p_nWidth) {
    return sensorctl::reg::assembleString(p_strPrefix, p_nValue, p_nWidth);
}

template <class Base>
int AsciiSenseController<Base>::ascToHex(const std::string &p_strText) {
    return sensorctl::reg::ascToHex(p_strText);
}

template <class Base>
int AsciiSenseController<Base>::sendData(const std::string &p_strCommand) {
    return m_pExchange->sendData(p_strCommand);
}

template <class Base>
int AsciiSenseController<Base>::recvData(const std::string &p_strCommand, int p_nDigits,
                                         int &p_nValue) {
    return m_pExchange->recvData(p_strCommand, p_nDigits, p_nValue);
}

template <class Base>
int AsciiSenseController<Base>::sendRaw(const uint8_t *p_pBytes, int p_nCount) {
    return m_pExchange->sendRaw(p_pBytes, p_nCount);
}

// Any result of getById other than 1 becomes 0, so a caller cannot tell a failed read from an id
// without a getter; the setter below does keep the two apart.
template <class Base>
int AsciiSenseController<Base>::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (!this->initialised()) return 0;
    // The framework's body (the scheme window), past the privacy-mask base's.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    if (getById(p_nId, p_nValue) != 1) return 0;
    this->sleepMs(kParameterPauseMs);
    return 1;
}

template <class Base>
int AsciiSenseController<Base>::setParameterToSensor(int p_nId, int p_nValue) {
    if (!this->initialised()) return 0;
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    int result = ISensorController::setParameterToSensor(p_nId, p_nValue);
    // Only -1 from the framework's body passes the id on to the module. Its other results are
    // returned as they are, without the pause.
    if (result != -1) return result;
    result = setById(p_nId, p_nValue);
    // An id without a case answers -1, while a refused value or a failed exchange answers 0.
    if (result == kNoCase) return -1;
    if (result != 1) return 0;
    this->sleepMs(kParameterPauseMs);
    return 1;
}

// Two digits are a minimum, so the code must lie in 0 to 255: 31 is sent as "1F", but 256 would
// add a third digit and lengthen the frame.
template <class Base>
int AsciiSenseController<Base>::sendHex(const char *p_szPrefix, unsigned int p_nValue) {
    return sendData(this->assembleString(p_szPrefix, p_nValue, 2));
}

// Stops at the first command that fails; those already sent stay in effect, as nothing is rolled
// back.
template <class Base>
int AsciiSenseController<Base>::sendAll(std::initializer_list<const char *> p_commands) {
    for (const char *command : p_commands) {
        if (!sendData(command)) return 0;
    }
    return 1;
}

template <class Base>
int AsciiSenseController<Base>::sendFrames(const std::vector<std::string> &p_frames) {
    for (const std::string &frame : p_frames) {
        if (!sendData(frame)) return 0;
    }
    return 1;
}

// The first frame must not be null, since it is turned into a string unchecked; only the second is
// optional.
template <class Base>
int AsciiSenseController<Base>::sendFrames(const AsciiFrames &p_frames) {
    if (!sendData(p_frames.first)) return 0;
    return p_frames.second == nullptr || sendData(p_frames.second) ? 1 : 0;
}

template <class Base>
int AsciiSenseController<Base>::write(const AsciiWrite &p_write, int p_nValue) {
    if (!p_write.range.accepts(p_nValue)) {
        // A range without a line refuses the value silently.
        if (p_write.range.line == nullptr) return 0;
        if (p_write.log == sensorctl::rows::Log::Console) {
            this->printInfo("%s", p_write.range.line);
        } else {
            this->ErrorPrintf("%s", p_write.range.line);
        }
        return 0;
    }
    // The table starts at the lowest value: with range.low = 1, value 3 takes entry 2. The frames
    // and hex fields are not looked at for such a row.
    if (p_write.choices != nullptr)
        return sendFrames(p_write.choices[p_nValue - p_write.range.low]);
    if (p_write.frames.first != nullptr && !sendFrames(p_write.frames)) return 0;
    for (const sensorctl::reg::HexWrite &hex : p_write.hex) {
        // The first slot without a prefix ends the list, so the writes must fill the array from
        // the front without gaps.
        if (hex.prefix == nullptr) break;
        const int code = hex.map != nullptr ? hex.map(p_nValue) : p_nValue;
        if (!sendHex(hex.prefix, static_cast<unsigned>(code))) return 0;
    }
    return 1;
}

// The key "RS485" is read from both texts: in the detail it names the device, in the parameters it
// holds the line settings. The port is opened last, so a missing key or a hook that answers false
// ends the set-up with the port not yet opened here.
template <class Base>
int AsciiSenseController<Base>::setUpSerial(const char *p_szClassName,
                                            const ModuleConfigure &p_module) {
    this->printInfo("__%s::init,ModuleConfigure is(%s,%s)\n", p_szClassName,
                    p_module.getDetail().c_str(), p_module.getParameters().c_str());
    // Set before the first check, so it stays true even when the set-up fails.
    this->m_bModuleDriven = true;
    ModuleParameterParser detail;
    if (!detail.parse(p_module.getDetail())) {
        this->ErrorPrintf("parse detail failed");
        return 0;
    }
    std::string device, infrared, settings;
    if (!this->readKey(detail, "RS485", device, "get RS232DeviceName from detail failed")) return 0;
    if (!this->readKey(detail, "isInfrared", infrared, "get isInfrared from detail failed"))
        return 0;
    this->m_nIsInfrared = std::atoi(infrared.c_str());
    // The module's own detail keys are read here, after m_nIsInfrared is set, so the hook can rely
    // on it.
    if (!readExtraDetail(detail)) return 0;
    ModuleParameterParser parameters;
    if (!parameters.parse(p_module.getParameters())) {
        this->ErrorPrintf("parse senseParameter failed");
        return 0;
    }
    if (!this->readKey(parameters, "RS485", settings,
                       "get RS232Parameter from senseParameter failed"))
        return 0;
    if (!readExtraSettings()) return 0;
    return this->openLine("RS485", device, settings);
}

// Answers 0 on every path; the outcome shows only in m_nDNState, which keeps its last good value
// when a reading fails. The sleeps come after recvData has released the lock, so other commands
// can use the line meanwhile.
template <class Base>
int AsciiSenseController<Base>::pollDayNight(const char *p_szReadFailure, bool p_bPrintValue) {
    int value = 0;
    if (!recvData(":RFFE700", 2, value)) {
        this->ErrorPrintf("%s", p_szReadFailure);
        this->sleepMs(kPollRetryMs);
        return 0;
    }
    if (p_bPrintValue) this->printInfo("nGetValue=%d\n", value);
    // The answer ":RFFE701" gives 1 and is stored; a value such as 2 is logged and dropped.
    if (value != 0 && value != 1) {
        this->ErrorPrintf("get nGetValue failed ,nGetValue = %d", value);
        this->sleepMs(kPollRetryMs);
        return 0;
    }
    this->m_nDNState = value;
    this->sleepMs(kPollPauseMs);
    return 0;
}

template <class Base>
void AsciiSenseController<Base>::stopPollThread() {
    // Does nothing when no poll thread was created.
    if (!m_getDNThread.isNull()) m_getDNThread->stop();
}

// The command's last two characters mark where the value stands in the answer. On failure p_nValue
// is unchanged and the caller's line is logged.
template <class Base>
int AsciiSenseController<Base>::readWriteForm(const char *p_szCommand, int &p_nValue,
                                              const char *p_szFailure) {
    if (recvData(p_szCommand, 2, p_nValue)) return 1;
    this->ErrorPrintf("%s", p_szFailure);
    return 0;
}

// Writes only when register FFFE differs from p_nExpected, so a module already in the right system
// is spared the write and the pause. The command should carry that same value; the register is not
// read back afterwards.
template <class Base>
int AsciiSenseController<Base>::changeVideoRegister(const char *p_szCommand, int p_nExpected,
                                                    long p_lPauseMs) {
    int value = -1;
    if (!recvData(":RFFFE00", 2, value)) {
        this->ErrorPrintf("get video system failed");
        return 0;
    }
    this->printInfo("getVideoSystemMode=%d\n", value);
    if (value == p_nExpected) return 1;
    this->printInfo("video system change");
    if (!sendData(p_szCommand)) return 0;
    this->sleepMs(p_lPauseMs);
    // Discards whatever arrived during the pause, which the next exchange would otherwise take for
    // its own answer.
    this->clearUartBuffer();
    return 1;
}

// The member bodies above are visible only in this source file, so a controller on another base
// needs its own line here to link.
template class AsciiSenseController<ISensorController>;
template class AsciiSenseController<IDXM520ZoomSensorController>;
