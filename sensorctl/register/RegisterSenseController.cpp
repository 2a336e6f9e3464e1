/*
 * Gives two sensor-controller bases the same serial, GPIO and configuration plumbing through one
 * template. A ControllerLink reaches the port through callbacks into its controller, which look up
 * the UART index at the moment of the call. Start-up has two steps: readSerialModule takes the
 * device name, the line settings and the filter GPIO from the module's two texts, then openLine
 * opens the port and stores its index. The infrared lines are read separately and may be absent,
 * in which case driveLine has nothing to do for them.
 */
#include "RegisterSenseController.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "ControllerLink.h"
#include "GlobalEnv.h"
#include "ModuleParameterParser.h"
#include "PlatformMemory.h"

using sensorctl::reg::ControllerLink;

void ControllerLink::pause(long milliseconds) { ControllerThread::pauseMs(milliseconds); }

// The text is written as it stands, so a percent sign in it is not read as a format.
void ControllerLink::console(const char *text) {
    if (GlobalEnv::getInstance()->getPrintFlag()) std::fputs(text, stdout);
}

// The link is bound to the address of the UART index, so it can be built here before a port is
// open; openLine stores the index later and the link's next call picks it up.
template <class Base>
RegisterSenseController<Base>::RegisterSenseController(int p_nSensorType)
    : Base(p_nSensorType), m_pLink(linkOnHandle(this->m_nUARTIndex, &this->m_UARTMutex)) {}

template <class Base>
RegisterSenseController<Base>::~RegisterSenseController() = default;

template <class Base>
ControllerLink &RegisterSenseController<Base>::link() {
    return *m_pLink;
}

// The lock is handed over by address, so it has to stay alive for as long as the link uses it.
template <class Base>
void RegisterSenseController<Base>::useSerialLock(KLMutex &p_lock) {
    m_pLink->setLock(&p_lock);
}

// The callbacks capture the address of the handle, not its value, so p_nHandle must be a variable
// that outlives the link; a temporary would leave the pointer dangling. Once openLine has stored
// 3, for example, the next write goes to port 3 without rebuilding the link.
template <class Base>
std::unique_ptr<ControllerLink> RegisterSenseController<Base>::linkOnHandle(const int &p_nHandle,
                                                                            KLMutex *p_pLock) {
    const int *handle = &p_nHandle;
    return std::unique_ptr<ControllerLink>(new ControllerLink(
        [this, handle](const uint8_t *bytes, int count) {
            return this->m_pUART->write(*handle, bytes, count);
        },
        [this, handle](uint8_t *buffer, int count, int timeout) {
            return this->m_pUART->read(*handle, buffer, count, timeout);
        },
        [this](const char *text) { this->ErrorPrintf("%s", text); },
        [this](const uint8_t *bytes, int count) { this->recodeArray(bytes, count); }, p_pLock));
}

template <class Base>
bool RegisterSenseController<Base>::printFlag() {
    return GlobalEnv::getInstance()->getPrintFlag() != 0;
}

template <class Base>
void RegisterSenseController<Base>::printInfo(const char *p_szFormat, ...) {
    if (!printFlag()) return;
    va_list args;
    va_start(args, p_szFormat);
    std::vprintf(p_szFormat, args);
    va_end(args);
}

template <class Base>
void RegisterSenseController<Base>::sleepMs(long p_lMilliseconds) {
    ControllerThread::pauseMs(p_lMilliseconds);
}

// p_szMissing may be null for a key whose absence is no error: the answer is then false and
// nothing is logged.
template <class Base>
bool RegisterSenseController<Base>::readKey(const ModuleParameterParser &p_parser,
                                            const char *p_szKey, std::string &p_strValue,
                                            const char *p_szMissing) {
    if (p_parser.getValue(p_szKey, p_strValue)) return true;
    if (p_szMissing) this->ErrorPrintf("%s", p_szMissing);
    return false;
}

// Returns the count from sscanf, so 3 means that group, pin and level were read. "4,2" gives 2 and
// leaves the level as it was, and a text without content gives the negative EOF, which is why
// callers compare with 3 instead of testing for non-zero.
template <class Base>
int RegisterSenseController<Base>::scanGPIO(const std::string &p_strText, GPIOParam &p_gpio) {
    return std::sscanf(p_strText.c_str(), "%d,%d,%d", &p_gpio.group, &p_gpio.pin, &p_gpio.level);
}

template <class Base>
int RegisterSenseController<Base>::scanLine(const std::string &p_strText, LineSettings &p_line) {
    return std::sscanf(p_strText.c_str(), "%d,%d,%d,%d", &p_line.baudRate, &p_line.dataBits,
                       &p_line.parity, &p_line.stopBits);
}

// Nothing here keeps the pointer, so releasing the thread object falls to the caller.
template <class Base>
ControllerThread *RegisterSenseController<Base>::newThreadOn(const function<int> &p_body,
                                                             const char *p_szName) {
    return new (__FILE__, __LINE__) ControllerThread(p_body, p_szName);
}

// The line is marked unset first and written only once three numbers were read, so "4,2" leaves no
// half-filled line behind. False covers both a missing key, which prints p_szMissing, and an
// unreadable text, which prints nothing.
template <class Base>
bool RegisterSenseController<Base>::readOptionalLine(const ModuleParameterParser &p_detail,
                                                     const char *p_szKey, GPIOParam &p_line,
                                                     const char *p_szMissing) {
    p_line = GPIOParam::unset();
    std::string text;
    if (!p_detail.getValue(p_szKey, text)) {
        printInfo("%s", p_szMissing);
        return false;
    }
    GPIOParam line;
    if (scanGPIO(text, line) != 3) return false;
    p_line = line;
    return true;
}

// An unset line counts as success, so callers need not ask whether the module has one. The level
// driven is p_nLevel; the level stored in p_line is not used.
template <class Base>
int RegisterSenseController<Base>::driveLine(const GPIOParam &p_line, int p_nLevel,
                                             const char *p_szFailure) {
    if (!p_line.isSet()) return 1;
    if (!this->m_pGPIO.isNull() && this->m_pGPIO->set(p_line.group, p_line.pin, p_nLevel)) return 1;
    this->ErrorPrintf("%s", p_szFailure);
    // A failure holds the calling thread for a second before it returns, which also slows down a
    // caller that retries in a loop.
    sleepMs(1000);
    return 0;
}

template <class Base>
int RegisterSenseController<Base>::openLine(const char *p_szLine, const std::string &p_strDevice,
                                            const std::string &p_strSettings) {
    LineSettings line;
    const int scanned = scanLine(p_strSettings, line);
    if (scanned != 4) {
        this->ErrorPrintf("parse %s param failed,nRet=%d", p_szLine, scanned);
        return 0;
    }
    printInfo("%s(%s) param is (%d,%d,%d,%d)\n", p_szLine, p_strDevice.c_str(), line.baudRate,
              line.dataBits, line.parity, line.stopBits);
    this->m_nUARTIndex = this->m_pUART->open(p_strDevice.c_str());
    // The index was stored before this test, so after a failed open the member holds the negative
    // result.
    if (this->m_nUARTIndex < 0) {
        this->ErrorPrintf("open UART(%s) failed", p_strDevice.c_str());
        return 0;
    }
    // The line text gives parity before stop bits; the port takes them the other way.
    return this->m_pUART->setParameter(this->m_nUARTIndex, line.baudRate, line.dataBits,
                                       line.stopBits, line.parity) != 0;
}

// Missing keys are printed but not reported to the caller, since a module may lack them.
template <class Base>
void RegisterSenseController<Base>::readInfraredLines(const ModuleParameterParser &p_detail) {
    std::string text;
    if (p_detail.getValue("isNewInfrared", text)) {
        this->m_bIsNewInfrared = std::atoi(text.c_str()) != 0;
    } else {
        this->m_bIsNewInfrared = false;
        printInfo("get isNewInfrared from detail failed");
    }
    readOptionalLine(p_detail, "GPIOInfraredLight", this->m_GPIOInfraredLight,
                     "get GPIOInfraredLight from detail failed");
    readOptionalLine(p_detail, "GPIODNLevel", this->m_GPIODNLevel,
                     "get GPIODNLevel from detail failed");
}

template <class Base>
int RegisterSenseController<Base>::readSerialModule(const ModuleConfigure &p_module,
                                                    ModuleParameterParser &p_detail,
                                                    std::string &p_strDevice,
                                                    std::string &p_strSettings) {
    if (!p_detail.parse(p_module.getDetail())) {
        this->ErrorPrintf("parse detail failed");
        return 0;
    }
    std::string infrared, gpio;
    if (!readKey(p_detail, "RS232", p_strDevice, "get RS232DeviceName from detail failed"))
        return 0;
    if (!readKey(p_detail, "isInfrared", infrared, "get isInfrared from detail failed")) return 0;
    this->m_nIsInfrared = std::atoi(infrared.c_str());
    if (!readKey(p_detail, "GPIO", gpio, "get GPIO from detail failed")) return 0;
    // The key RS232 occurs in both texts: in the detail it names the device, here it holds the
    // line settings.
    ModuleParameterParser parameters;
    if (!parameters.parse(p_module.getParameters())) {
        this->ErrorPrintf("parse senseParameter failed");
        return 0;
    }
    if (!readKey(parameters, "RS232", p_strSettings,
                 "get RS232Parameter from senseParameter failed"))
        return 0;
    GPIOParam filter;
    const int scanned = scanGPIO(gpio, filter);
    if (scanned != 3) {
        this->ErrorPrintf("parse GPIO param failed,nRet=%d", scanned);
        return 0;
    }
    // Stored last, so a failed read leaves the previous filter line in place, while m_nIsInfrared
    // may already have changed.
    this->m_GPIOParam = filter;
    return 1;
}

// The member definitions live in this file, so a base needs its instantiation here; a controller
// on a further base would not link without another such line.
template class RegisterSenseController<ISensorController>;
template class RegisterSenseController<IDXM520ZoomSensorController>;
