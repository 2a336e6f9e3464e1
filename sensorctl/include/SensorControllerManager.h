#pragma once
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
