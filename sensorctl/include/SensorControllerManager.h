#pragma once
// How a host drives it: `pkg-config --cflags --libs sensorctl` gives the
// compile and link line (C++17, one include folder). The host provides the
// platform services of the camside-host-platform headers (files, XML
// configuration, threads, mutexes, clock, logs, device calls) and its serial
// port (IUARTController) and GPIO (IGPIO) objects; camside-standin-platform
// plays the platform off the camera, and examples/camctl/ has a termios serial
// port. Drive: build the manager (or a controller), hand it the port and GPIO,
// init, then set and read parameters from any thread; each controller runs a
// day/night thread of its own from init until it is destroyed. Messages go to
// the console (standard output) and to the controller's logs in flash.
// docs/hosting.md has a minimal program.
#include "IGPIO.h"
#include "ISensorController.h"
#include "IUARTController.h"
#include "ModuleConfigure.h"
#include "SafePointer.h"
#include "SensorctlApi.h"
#include "VideoResolution.h"

// Builds the controller that a module id selects: the SoC ISP controller
// for id 60, the null controller for every other id.
class SENSORCTL_API SenseControllerFactory {
public:
    static SafePointer<ISensorController> create(int p_nModuleId);
};

// The host's single entry to camera control: takes the serial port and GPIO
// objects, builds, wires and initialises the controller of the fitted
// module, and hands it out.
class SENSORCTL_API SensorControllerManager {
public:
    SensorControllerManager();
    ~SensorControllerManager() noexcept(false);
    SensorControllerManager(const SensorControllerManager &) = delete;
    SensorControllerManager &operator=(const SensorControllerManager &) = delete;

    void setUARTController(const SafePointer<IUARTController> &p_uart);
    void setGPIO(const SafePointer<IGPIO> &p_gpio);
    // Failures are reported on the console only; the controller is kept.
    // Module id 0 gets a null controller that is neither wired nor initialised.
    void init(int p_nVideoSystem, const VideoResolution &p_resolution,
              const ModuleConfigure &p_module);
    // A counted copy; throws before init.
    SafePointer<ISensorController> getSensorController();
    int updateSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution);
    int getStillImageValue(int &p_nValue);
    int getMirrorValue(int &p_nValue);

private:
    SafePointer<IUARTController> m_pUARTController;
    SafePointer<IGPIO> m_pGPIO;
    SafePointer<ISensorController> m_pSensorController;
};
