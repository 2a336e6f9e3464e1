#include "RegisterSenseController.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "ControllerLink.h"
#include "GlobalEnv.h"
#include "ModuleParameterParser.h"
#include "PlatformMemory.h"

using sensorctl::reg::ControllerLink;

void ControllerLink::pause(long milliseconds) {
    KorvelTime::wait(KorvelTime(milliseconds / 1000, (milliseconds % 1000) * 1000));
}

void ControllerLink::console(const char *text) {
    if (GlobalEnv::getInstance()->getPrintFlag()) std::fputs(text, stdout);
}

RegisterSenseController::RegisterSenseController(int p_nSensorType)
    : ISensorController(p_nSensorType), m_pLink(linkOnHandle(m_nUARTIndex, &m_UARTMutex)) {}

RegisterSenseController::~RegisterSenseController() = default;

ControllerLink &RegisterSenseController::link() { return *m_pLink; }

void RegisterSenseController::useSerialLock(KLMutex &p_lock) { m_pLink->setLock(&p_lock); }

std::unique_ptr<ControllerLink> RegisterSenseController::linkOnHandle(const int &p_nHandle,
                                                                      KLMutex *p_pLock) {
    const int *handle = &p_nHandle;
    return std::unique_ptr<ControllerLink>(new ControllerLink(
        [this, handle](const uint8_t *bytes, int count) {
            return m_pUART->write(*handle, bytes, count);
        },
        [this, handle](uint8_t *buffer, int count, int timeout) {
            return m_pUART->read(*handle, buffer, count, timeout);
        },
        [this](const char *text) { ErrorPrintf("%s", text); },
        [this](const uint8_t *bytes, int count) { recodeArray(bytes, count); }, p_pLock));
}

bool RegisterSenseController::printFlag() { return GlobalEnv::getInstance()->getPrintFlag() != 0; }

void RegisterSenseController::printInfo(const char *p_szFormat, ...) {
    if (!printFlag()) return;
    va_list args;
    va_start(args, p_szFormat);
    std::vprintf(p_szFormat, args);
    va_end(args);
}

void RegisterSenseController::sleepMs(long p_lMilliseconds) {
    KorvelTime::wait(KorvelTime(p_lMilliseconds / 1000, (p_lMilliseconds % 1000) * 1000));
}

bool RegisterSenseController::readKey(const ModuleParameterParser &p_parser, const char *p_szKey,
                                      std::string &p_strValue, const char *p_szMissing) {
    if (p_parser.getValue(p_szKey, p_strValue)) return true;
    if (p_szMissing) ErrorPrintf("%s", p_szMissing);
    return false;
}

int RegisterSenseController::scanGPIO(const std::string &p_strText, GPIOParam &p_gpio) {
    return std::sscanf(p_strText.c_str(), "%d,%d,%d", &p_gpio.group, &p_gpio.pin, &p_gpio.level);
}

int RegisterSenseController::scanLine(const std::string &p_strText, LineSettings &p_line) {
    return std::sscanf(p_strText.c_str(), "%d,%d,%d,%d", &p_line.baudRate, &p_line.dataBits,
                       &p_line.parity, &p_line.stopBits);
}

GThread *RegisterSenseController::newThreadOn(const function<int> &p_body, const char *p_szName) {
    return new (__FILE__, __LINE__) GThread(p_body, p_szName, bindFunction(&GThread::emptyFun),
                                            bindFunction(&GThread::emptyFun));
}

bool RegisterSenseController::readOptionalLine(const ModuleParameterParser &p_detail,
                                               const char *p_szKey, GPIOParam &p_line,
                                               const char *p_szMissing) {
    std::string text;
    if (!p_detail.getValue(p_szKey, text)) {
        printInfo("%s", p_szMissing);
        return false;
    }
    return scanGPIO(text, p_line) == 3;
}

int RegisterSenseController::driveLine(const GPIOParam &p_line, bool p_bSet, int p_nLevel,
                                       const char *p_szFailure) {
    if (!p_bSet) return 1;
    if (m_pGPIO->set(p_line.group, p_line.pin, p_nLevel)) return 1;
    ErrorPrintf("%s", p_szFailure);
    sleepMs(1000);
    return 0;
}

int RegisterSenseController::switchInfrared(bool p_bDay) {
    if (m_bModuleDriven) return 1;
    const bool lamp = m_bIsNewInfrared && m_nIsInfrared != 2;
    const bool filter = m_nIsInfrared == 0 || m_nIsInfrared == 2 || m_bIsNewInfrared;
    auto driveLamp = [&] {
        const int level = p_bDay ? m_GPIOInfraredLight.level : 1 - m_GPIOInfraredLight.level;
        return !lamp ||
               driveLine(m_GPIOInfraredLight, m_linesSet.lamp, level, "gpio set infrared failed");
    };
    auto driveFilter = [&] {
        const int level = p_bDay ? m_GPIOParam.level : 1 - m_GPIOParam.level;
        return !filter ||
               driveLine(m_GPIOParam, m_linesSet.filter, level, "gpio set filter failed");
    };
    // Day: lamp, then filter; night the other way round; 100 ms between.
    if (!(p_bDay ? driveLamp() : driveFilter())) return 0;
    sleepMs(100);
    return (p_bDay ? driveFilter() : driveLamp()) ? 1 : 0;
}

int RegisterSenseController::getDNStatusFromLDR(int &p_nDayNight) {
    if (!m_linesSet.level) return 0;
    return ISensorController::getDNStatusFromLDR(p_nDayNight);
}

int RegisterSenseController::openLine(const char *p_szLine, const std::string &p_strDevice,
                                      const std::string &p_strSettings) {
    LineSettings line;
    const int scanned = scanLine(p_strSettings, line);
    if (scanned != 4) {
        ErrorPrintf("parse %s param failed,nRet=%d", p_szLine, scanned);
        return 0;
    }
    printInfo("%s(%s) param is (%d,%d,%d,%d)\n", p_szLine, p_strDevice.c_str(), line.baudRate,
              line.dataBits, line.parity, line.stopBits);
    m_nUARTIndex = m_pUART->open(p_strDevice.c_str());
    if (m_nUARTIndex < 0) {
        ErrorPrintf("open UART(%s) failed", p_strDevice.c_str());
        return 0;
    }
    // The line text gives parity before stop bits; the port takes them the other way.
    return m_pUART->setParameter(m_nUARTIndex, line.baudRate, line.dataBits, line.stopBits,
                                 line.parity) != 0;
}

void RegisterSenseController::readInfraredLines(const ModuleParameterParser &p_detail) {
    std::string text;
    if (p_detail.getValue("isNewInfrared", text)) {
        m_bIsNewInfrared = std::atoi(text.c_str()) != 0;
    } else {
        m_bIsNewInfrared = false;
        printInfo("get isNewInfrared from detail failed");
    }
    m_linesSet.lamp = readOptionalLine(p_detail, "GPIOInfraredLight", m_GPIOInfraredLight,
                                       "get GPIOInfraredLight from detail failed");
    m_linesSet.level = readOptionalLine(p_detail, "GPIODNLevel", m_GPIODNLevel,
                                        "get GPIODNLevel from detail failed");
}

int RegisterSenseController::readSerialModule(const ModuleConfigure &p_module,
                                              ModuleParameterParser &p_detail,
                                              std::string &p_strDevice,
                                              std::string &p_strSettings) {
    if (!p_detail.parse(p_module.getDetail())) {
        ErrorPrintf("parse detail failed");
        return 0;
    }
    std::string infrared, gpio;
    if (!readKey(p_detail, "RS232", p_strDevice, "get RS232DeviceName from detail failed"))
        return 0;
    if (!readKey(p_detail, "isInfrared", infrared, "get isInfrared from detail failed")) return 0;
    m_nIsInfrared = std::atoi(infrared.c_str());
    if (!readKey(p_detail, "GPIO", gpio, "get GPIO from detail failed")) return 0;
    ModuleParameterParser parameters;
    if (!parameters.parse(p_module.getParameters())) {
        ErrorPrintf("parse senseParameter failed");
        return 0;
    }
    if (!readKey(parameters, "RS232", p_strSettings,
                 "get RS232Parameter from senseParameter failed"))
        return 0;
    const int scanned = scanGPIO(gpio, m_GPIOParam);
    if (scanned != 3) {
        ErrorPrintf("parse GPIO param failed,nRet=%d", scanned);
        return 0;
    }
    m_linesSet.filter = true;
    return 1;
}
