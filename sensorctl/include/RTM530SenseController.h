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
    // The module keeps no such reading: the value is left as the caller set it.
    int getNoiseReductionMode(int &) { return 1; }

    // The one-frame setters and the factory getters, each over its row of
    // the parameter table (the id in the call): a setter checks its range
    // and mode and sends its frame, 1 or 0; a getter answers the factory
    // value and 1. No failure line and no pause: those are the dispatcher's.
    // clang-format off
    int setSaturation(int p_nValue) { return setById(1, p_nValue); }
    int setContrast(int p_nValue) { return setById(2, p_nValue); }
    int setSharpness(int p_nValue) { return setById(3, p_nValue); }
    int setGamma(int p_nValue) { return setById(4, p_nValue); }
    int setNRMode(int p_nValue) { return setById(6, p_nValue); }
    int setDeFog(int p_nValue) { return setById(7, p_nValue); }
    int setStillImage(int p_nValue) { return setById(9, p_nValue); }
    int setExposalMode(int p_nValue) { return setById(10, p_nValue); }
    int setShutter(int p_nValue) { return setById(11, p_nValue); }
    int setIris(int p_nValue) { return setById(12, p_nValue); }
    int setBright(int p_nValue) { return setById(13, p_nValue); }
    int setGain(int p_nValue) { return setById(14, p_nValue); }
    int setMaxGain(int p_nValue) { return setById(15, p_nValue); }
    int setAutoSlowShutter(int p_nValue) { return setById(16, p_nValue); }
    int setBackLight(int p_nValue) { return setById(17, p_nValue); }
    int setWBMode(int p_nValue) { return setById(18, p_nValue); }
    int setRedGain(int p_nValue) { return setById(19, p_nValue); }
    int setBlueGain(int p_nValue) { return setById(20, p_nValue); }
    int setWDRMode(int p_nValue) { return setById(23, p_nValue); }
    int setHighlightHold(int p_nValue) { return setById(24, p_nValue); }
    int setBrightness(int p_nValue) { return setById(25, p_nValue); }
    int setDZoom(int p_nValue) { return setById(26, p_nValue); }
    int setAF_Sensitivity(int p_nValue) { return setById(29, p_nValue); }
    int setAutoNoiseReduction(int p_nValue) { return setById(65, p_nValue); }
    int setManualNoiseReduction(int p_nValue) { return setById(66, p_nValue); }

    int getSaturation(int &p_nValue) { return getById(1, p_nValue); }
    int getContrast(int &p_nValue) { return getById(2, p_nValue); }
    int getSharpness(int &p_nValue) { return getById(3, p_nValue); }
    int getGamma(int &p_nValue) { return getById(4, p_nValue); }
    int getNRMode(int &p_nValue) { return getById(6, p_nValue); }
    int getDeFog(int &p_nValue) { return getById(7, p_nValue); }
    int getMirror(int &p_nValue) { return getById(8, p_nValue); }
    int getStillImage(int &p_nValue) { return getById(9, p_nValue); }
    int getExposalMode(int &p_nValue) { return getById(10, p_nValue); }
    int getShutter(int &p_nValue) { return getById(11, p_nValue); }
    int getIris(int &p_nValue) { return getById(12, p_nValue); }
    int getBright(int &p_nValue) { return getById(13, p_nValue); }
    int getGain(int &p_nValue) { return getById(14, p_nValue); }
    int getMaxGain(int &p_nValue) { return getById(15, p_nValue); }
    int getAutoSlowShutter(int &p_nValue) { return getById(16, p_nValue); }
    int getBackLight(int &p_nValue) { return getById(17, p_nValue); }
    int getWBMode(int &p_nValue) { return getById(18, p_nValue); }
    int getRedGain(int &p_nValue) { return getById(19, p_nValue); }
    int getBlueGain(int &p_nValue) { return getById(20, p_nValue); }
    int getInfrared(int &p_nValue) { return getById(21, p_nValue); }
    int getWDRMode(int &p_nValue) { return getById(23, p_nValue); }
    int getHighlightHold(int &p_nValue) { return getById(24, p_nValue); }
    int getBrightness(int &p_nValue) { return getById(25, p_nValue); }
    int getDZoom(int &p_nValue) { return getById(26, p_nValue); }
    int getAF_Sensitivity(int &p_nValue) { return getById(29, p_nValue); }
    int getFocusNearLimit(int &p_nValue) { return getById(30, p_nValue); }
    int getNtoDSensitivity(int &p_nValue) { return getById(31, p_nValue); }
    int getDtoNSensitivity(int &p_nValue) { return getById(32, p_nValue); }
    int getAutoNoiseReduction(int &p_nValue) { return getById(65, p_nValue); }
    int getManualNoiseReduction(int &p_nValue) { return getById(66, p_nValue); }
    // clang-format on

protected:
    int m_nNtoDSensitivity = 5;  // night-to-day, last sent
    int m_nDtoNSensitivity = 15; // day-to-night, last sent
    int m_nGeneration = 3;       // 4 reverses the mirror mapping
    std::string m_strRS485Param;
    std::string m_strRS485DeviceName;

private:
    int setById(int p_nId, int p_nValue) override;
    int getById(int p_nId, int &p_nValue) override;
    int sendTwice(uint8_t p_nFirst, uint8_t p_nSecond);
    int sendSensitivity(uint8_t p_nWhich, int p_nValue);
};

using RTM530_TOOL = RTM420_TOOL;
