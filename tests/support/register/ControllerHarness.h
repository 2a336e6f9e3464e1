#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "AsciiSenseController.h"
#include "IBaseKB1SenseController.h"
#include "ISensorController.h"
#include "KBNSenseController.h"
#include "SafePointer.h"
#include "register/SimulatedModule.h"
#include "sensorctl/TestFolder.h"
#include "standin/RecordingGPIO.h"

namespace regtest {

// Opens the framework's protected members that the tests look at.
template <class Controller>
class Exposed : public Controller {
public:
    using Controller::Controller;
    using ISensorController::m_bApplyingScheme;
    using ISensorController::m_bDNHandleEnable;
    using ISensorController::m_bIsNewInfrared;
    using ISensorController::m_bModuleDriven;
    using ISensorController::m_GPIODNLevel;
    using ISensorController::m_GPIOInfraredLight;
    using ISensorController::m_GPIOParam;
    using ISensorController::m_nDNState;
    using ISensorController::m_nHDRMode;
    using ISensorController::m_nIsInfrared;
    using ISensorController::m_nNTDTime;
    using ISensorController::m_UARTMutex;
    using ISensorController::stopDayNightThread;

    // Stops the framework's day/night thread and the controller's own
    // polling thread, so that only the test drives the module.
    void stopThreads() {
        this->stopDayNightThread();
        if constexpr (std::is_base_of<AsciiSenseController<ISensorController>, Controller>::value ||
                      std::is_base_of<AsciiSenseController<IDXM520ZoomSensorController>,
                                      Controller>::value)
            this->stopPollThread();
        // The framework's first scheme pass may have started these.
        if constexpr (std::is_base_of<IBaseKB1SenseController, Controller>::value ||
                      std::is_base_of<KBNSenseController, Controller>::value) {
            this->stopSwitchThread();
        }
    }
};

// One controller on a simulated module: files under a fresh folder, the
// virtual clock on, the port and GPIO handed over with setOperator.
template <class Controller>
struct Harness {
    sensorctl_test::TestFolder folder;
    SimulatedPort *port;
    standin::RecordingGPIO *gpio;
    SafePointer<IUARTController> portPointer;
    SafePointer<IGPIO> gpioPointer;
    std::unique_ptr<Exposed<Controller>> controller;

    explicit Harness(SimulatedPort::Rule rule)
        : port(new SimulatedPort(std::move(rule))),
          gpio(new standin::RecordingGPIO),
          portPointer(port),
          gpioPointer(gpio),
          controller(new Exposed<Controller>()) {
        controller->setOperator(portPointer, gpioPointer);
    }
    ~Harness() { controller.reset(); }

    // init with the module texts; the threads are then stopped.
    int init(const std::string &detail, const std::string &parameters, int videoSystem = 1,
             VideoResolution size = VideoResolution(1280, 720)) {
        ModuleConfigure module;
        module.setDetail(detail);
        module.setParameters(parameters);
        int result = controller->init(videoSystem, module, size);
        controller->stopThreads();
        return result;
    }
};

} // namespace regtest
