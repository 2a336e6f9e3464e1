#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Hi351xSenseController.h"
#include "sensorctl/TestFolder.h"
#include "standin/Devices.h"
#include "standin/RecordingGPIO.h"
#include "standin/ScriptedISP.h"
#include "standin/ScriptedUART.h"

namespace sensorctl_test {

// The SoC ISP controller with its internals in reach of the tests.
class TestHi351x : public Hi351xSenseController {
public:
    using Hi351xSenseController::m_bApplyingScheme;
    using Hi351xSenseController::m_bDNHandleEnable;
    using Hi351xSenseController::m_bIsNewInfrared;
    using Hi351xSenseController::m_GPIOInfraredLight;
    using Hi351xSenseController::m_nDNState;
    using Hi351xSenseController::m_nDTNThreshold;
    using Hi351xSenseController::m_nIRCompensation;
    using Hi351xSenseController::m_nIsInfrared;
    using Hi351xSenseController::m_nNTDThreshold;
    using Hi351xSenseController::m_nPWMFd;
    using Hi351xSenseController::m_pSensorLastValueCache;
    using Hi351xSenseController::stopDayNightThread;
};

// The ISP, devices, port and GPIO of the stand-in, reset for one test.
struct IspBench {
    IspBench()
        : uart(new standin::ScriptedUART()),
          gpio(new standin::RecordingGPIO()),
          uartHolder(uart),
          gpioHolder(gpio) {
        standin::resetISP();
        standin::resetDevices();
        folder.writeSchemeCount(1);
    }
    ~IspBench() {
        standin::resetISP();
        standin::resetDevices();
    }

    // Constructs, wires and initialises a controller with no thread running:
    // the thread's passes, scheme and day/night, are held off until it stops.
    std::unique_ptr<TestHi351x> start(const std::string &p_strDetail) {
        std::unique_ptr<TestHi351x> controller(new TestHi351x());
        controller->setOperator(uartHolder, gpioHolder);
        ModuleConfigure module;
        module.setModuleId(60);
        module.setDetail(p_strDetail);
        controller->m_bApplyingScheme = true;
        controller->m_bDNHandleEnable = false;
        initResult = controller->init(1, module, VideoResolution());
        controller->stopDayNightThread();
        controller->m_bApplyingScheme = false;
        controller->m_bDNHandleEnable = true;
        standin::resetISP();
        return controller;
    }

    // The ISP calls as (command, value) pairs.
    static std::vector<std::pair<int, int>> calls() {
        std::vector<std::pair<int, int>> result;
        for (const auto &call : standin::ispCalls()) result.emplace_back(call.command, call.value);
        return result;
    }

    TestFolder folder;
    standin::ScriptedUART *uart;
    standin::RecordingGPIO *gpio;
    // The bench's own references keep the port and lines alive across controllers.
    SafePointer<IUARTController> uartHolder;
    SafePointer<IGPIO> gpioHolder;
    int initResult = -1;
};

} // namespace sensorctl_test
