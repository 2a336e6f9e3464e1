#pragma once
#include "ISensorController.h"

// The controller of a module whose image parameters this library does not
// drive: it sends no parameter and only follows the module's day/night state,
// which its own thread ("getDN") polls over the serial port.
class SENSORCTL_API NoSensorUIController : public ISensorController {
public:
    NoSensorUIController();
    ~NoSensorUIController() override;

    int getMirrorValue(int &p_nValue) override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int NotifySensorInitComplate() override;
    // Writes the bytes to the serial port under the class's own lock.
    int setParameterValue(const uint8_t *p_pBytes, int p_nLength) override;
    // Opens and configures the port from the "RS485" keys, then starts the poller.
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
    int initFactorySetting() override;

    // One pass of the poller: asks the module for day or night.
    int getDNbody();

protected:
    SafePointer<ControllerThread> m_pDNPoller;
    KLMutex m_SendMutex;
};
