#pragma once
#include <string>

#include "ViscaSenseController.h"

// The RTM530 camera block: VISCA with an exchange that wants exactly an
// acknowledgement, day/night modes of its own, and a start script that
// follows the video system.
class SENSORCTL_API RTM530SenseController : public ViscaSenseController<ISensorController> {
public:
    RTM530SenseController();
    ~RTM530SenseController() override;

    // Copies the start script of the video system into place.
    int updateSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int getMirrorValue(int &p_nValue) override;
    int IrisUp() override;
    int IrisDown() override;
    int setFocusMode(int p_nMode) override;
    int getFocusMode(int &p_nMode) override;
    int enterAutoMode() override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int setDayNightMode(int p_nMode) override;
    int getDayNightMode(int &p_nMode) override;
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int turnPictureToDay() override;
    int turnPictureToNight() override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
    int initFactorySetting() override { return 1; }
    void doDependOnThread() override { setGainValue(); }

    int openUART();
    // Closes the port and forgets its handle.
    void closeUART();
    // Nothing to do on this block.
    int setGainValue() { return 0; }
    int FocusUp();
    int FocusDown();
    int OnePushTrigger();
    int setMirror(int p_nValue);
    int setInfrared(int p_nValue);
    int setFocusNearLimit(int p_nValue);
    int setNtoDSensitivity(int p_nValue);
    int setDtoNSensitivity(int p_nValue);
    int setNoiseReductionMode(int) { return 1; }

protected:
    int m_nNtoDSensitivity = 5;  // night-to-day, last sent
    int m_nDtoNSensitivity = 15; // day-to-night, last sent
    int m_nGeneration = 3;       // 4 reverses the mirror mapping
    std::string m_strRS485Param;
    std::string m_strRS485DeviceName;

private:
    int sendTwice(uint8_t p_nFirst, uint8_t p_nSecond);
    int sendSensitivity(uint8_t p_nWhich, int p_nValue);
};

using RTM530_TOOL = RTM420_TOOL;
