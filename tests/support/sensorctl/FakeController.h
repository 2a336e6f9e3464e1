#pragma once
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "ISensorController.h"
#include "standin/RecordingGPIO.h"
#include "standin/ScriptedUART.h"

namespace sensorctl_test {

// A module controller over a simulated module: it accepts ids 1 to 9
// (common), 20 and 21 (especial), 30 (set-only) and 40 (keep-default),
// remembers what it was sent, and answers reads from its module values.
class FakeController : public ISensorController {
public:
    explicit FakeController(int p_nSensorType = 99) : ISensorController(p_nSensorType) {
        m_pIdManager->addParameterId(IdKindCommon, 1, 9);
        m_pIdManager->addParameterId(IdKindEspecial, 20, 21);
        m_pIdManager->addParameterId(IdKindSetOnly, 30);
        m_pIdManager->addParameterId(IdKindKeepDefault, 40);
        for (int nId = 1; nId <= 9; ++nId) m_moduleValues[nId] = 50;
        m_moduleValues[20] = 1;
        m_moduleValues[21] = 2;
        m_moduleValues[40] = 7;
    }
    ~FakeController() override { stopDayNightThread(); }

    // Script.
    void failId(int p_nId) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_failing.insert(p_nId);
    }
    void acceptAll() {
        std::lock_guard<std::mutex> g(m_mutex);
        m_failing.clear();
    }
    void setModuleValue(int p_nId, int p_nValue) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_moduleValues[p_nId] = p_nValue;
    }
    void setInitResult(int p_nResult) { m_nInitResult = p_nResult; }
    void setModuleDriven(bool p_bOn) { m_bModuleDriven = p_bOn; }
    // A text that UpdateParameters puts in place of the one it is given.
    void setUpdatedParameters(const std::string &p_strText) { m_strUpdated = p_strText; }
    void setVersions(int p_nVersion, int p_nVersion2) {
        setSensorConfigVersion(p_nVersion);
        setSensorConfigVersion2(p_nVersion2);
    }
    std::vector<std::pair<int, int>> sent() const {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_sent;
    }
    void clearSent() {
        std::lock_guard<std::mutex> g(m_mutex);
        m_sent.clear();
    }
    int flushCount() const { return m_nFlushCount; }

    // Reach into the base for the tests.
    using ISensorController::checkModule;
    using ISensorController::checkSensorConfigVersion;
    using ISensorController::checkUARTRecv;
    using ISensorController::clearUartBuffer;
    using ISensorController::computeSum;
    using ISensorController::createSensorXML;
    using ISensorController::Debug_Printf;
    using ISensorController::DNChangeThreadBody;
    using ISensorController::DNSwitchByTime;
    using ISensorController::DNSwitchHandle;
    using ISensorController::enterDayMode;
    using ISensorController::ErrorPrintf;
    using ISensorController::initConfigFile;
    using ISensorController::InitPrintf;
    using ISensorController::isTimeToSwitch;
    using ISensorController::loadSchemeParamToMemory;
    using ISensorController::m_bApplyingScheme;
    using ISensorController::m_BaseSensorStatus;
    using ISensorController::m_bInitComplete;
    using ISensorController::m_bIsNewInfrared;
    using ISensorController::m_GPIODNLevel;
    using ISensorController::m_GPIOInfraredLight;
    using ISensorController::m_GPIOParam;
    using ISensorController::m_nDayNightMode;
    using ISensorController::m_nDebugMode;
    using ISensorController::m_nDNDefault;
    using ISensorController::m_nDNState;
    using ISensorController::m_nDNSwitchDelay;
    using ISensorController::m_nHDRMode;
    using ISensorController::m_nIsInfrared;
    using ISensorController::m_nLastA0;
    using ISensorController::m_nLastDC;
    using ISensorController::m_nLastEE;
    using ISensorController::m_nLastTM;
    using ISensorController::m_nParamScheme;
    using ISensorController::m_nParamSchemeMode;
    using ISensorController::m_nTNFMode;
    using ISensorController::m_nTNFSupport;
    using ISensorController::m_pGPIO;
    using ISensorController::m_pSensorLastValueCache;
    using ISensorController::m_pSensorRequestCache;
    using ISensorController::m_vecParamSchemes;
    using ISensorController::m_vecSchemeFiles;
    using ISensorController::paramSchemeSwitchBody;
    using ISensorController::printDebugMessage;
    using ISensorController::readCurrentParam;
    using ISensorController::recodeArray;
    using ISensorController::set3DNRParam;
    using ISensorController::setEEParam;
    using ISensorController::stopDayNightThread;
    using ISensorController::stopPTZ;
    using ISensorController::switchScheme;
    bool threadRunning() const { return m_DNChangeThread->IsRunning(); }

    // ISensorController.
    int flush() override {
        ++m_nFlushCount;
        return ISensorController::flush();
    }
    int getMirrorValue(int &p_nValue) override {
        p_nValue = 0;
        return 1;
    }
    int setSensorVideoSystem(int, const VideoResolution &) override { return 1; }
    int initController(int, const ModuleConfigure &) override {
        if (m_nInitResult == 0) return 0;
        m_nUARTIndex = m_pUART->open("/dev/ttyS1");
        return m_nUARTIndex >= 0 ? 1 : 0;
    }
    int UpdateParameters(std::string &p_strText) override {
        if (!m_strUpdated.empty()) p_strText = m_strUpdated;
        return 1;
    }
    int setParameterToSensor(int p_nId, int p_nValue) override {
        int nBase = ISensorController::setParameterToSensor(p_nId, p_nValue);
        if (nBase != -1) return nBase;
        std::lock_guard<std::mutex> g(m_mutex);
        m_sent.emplace_back(p_nId, p_nValue);
        return m_failing.count(p_nId) != 0 ? 0 : 1;
    }
    int getParameterFromSensor(int p_nId, int &p_nValue) override {
        if (ISensorController::getParameterFromSensor(p_nId, p_nValue)) return 1;
        std::lock_guard<std::mutex> g(m_mutex);
        auto it = m_moduleValues.find(p_nId);
        if (m_failing.count(p_nId) != 0 || it == m_moduleValues.end()) return 0;
        p_nValue = it->second;
        return 1;
    }

private:
    mutable std::mutex m_mutex;
    std::set<int> m_failing;
    std::map<int, int> m_moduleValues;
    std::vector<std::pair<int, int>> m_sent;
    std::string m_strUpdated;
    int m_nInitResult = 1;
    std::atomic<int> m_nFlushCount{0};
};

// A controller wired to a scripted port and a recording GPIO.
struct WiredController {
    explicit WiredController(int p_nSensorType = 99)
        : uart(new standin::ScriptedUART()),
          gpio(new standin::RecordingGPIO()),
          controller(p_nSensorType) {
        controller.setOperator(SafePointer<IUARTController>(uartPort()),
                               SafePointer<IGPIO>(gpioLines()));
    }
    standin::ScriptedUART *uartPort() { return uart; }
    standin::RecordingGPIO *gpioLines() { return gpio; }
    standin::ScriptedUART *uart;
    standin::RecordingGPIO *gpio;
    FakeController controller;
};

} // namespace sensorctl_test
