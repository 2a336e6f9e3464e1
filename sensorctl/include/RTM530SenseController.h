#pragma once
#include <string>

#include "RTMParameterIds.h"
#include "ViscaSenseController.h"

// The RTM530 camera block: VISCA with an exchange that wants exactly an
// acknowledgement, day/night modes of its own, and a start script that
// follows the video system.
class SENSORCTL_API RTM530SenseController : public ViscaSenseController<ISensorController> {
public:
    using OwnId = sensorctl::visca::rtm::RTM530Id;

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
    int setSaturation(int p_nValue) { return setById(OwnId::kSaturation, p_nValue); }
    int setContrast(int p_nValue) { return setById(OwnId::kContrast, p_nValue); }
    int setSharpness(int p_nValue) { return setById(OwnId::kSharpness, p_nValue); }
    int setGamma(int p_nValue) { return setById(OwnId::kGamma, p_nValue); }
    int setNRMode(int p_nValue) { return setById(OwnId::kNRMode, p_nValue); }
    int setDeFog(int p_nValue) { return setById(OwnId::kDeFog, p_nValue); }
    int setStillImage(int p_nValue) { return setById(OwnId::kStillImage, p_nValue); }
    int setExposalMode(int p_nValue) { return setById(OwnId::kExposalMode, p_nValue); }
    int setShutter(int p_nValue) { return setById(OwnId::kShutter, p_nValue); }
    int setIris(int p_nValue) { return setById(OwnId::kIris, p_nValue); }
    int setBright(int p_nValue) { return setById(OwnId::kBright, p_nValue); }
    int setGain(int p_nValue) { return setById(OwnId::kGain, p_nValue); }
    int setMaxGain(int p_nValue) { return setById(OwnId::kMaxGain, p_nValue); }
    int setAutoSlowShutter(int p_nValue) { return setById(OwnId::kAutoSlowShutter, p_nValue); }
    int setBackLight(int p_nValue) { return setById(OwnId::kBackLight, p_nValue); }
    int setWBMode(int p_nValue) { return setById(OwnId::kWBMode, p_nValue); }
    int setRedGain(int p_nValue) { return setById(OwnId::kRedGain, p_nValue); }
    int setBlueGain(int p_nValue) { return setById(OwnId::kBlueGain, p_nValue); }
    int setWDRMode(int p_nValue) { return setById(OwnId::kWDRMode, p_nValue); }
    int setHighlightHold(int p_nValue) { return setById(OwnId::kHighlightHold, p_nValue); }
    int setBrightness(int p_nValue) { return setById(OwnId::kBrightness, p_nValue); }
    int setDZoom(int p_nValue) { return setById(OwnId::kDZoom, p_nValue); }
    int setAF_Sensitivity(int p_nValue) { return setById(OwnId::kAFSensitivity, p_nValue); }
    int setAutoNoiseReduction(int p_nValue) { return setById(OwnId::kAutoNoiseReduction, p_nValue); }
    int setManualNoiseReduction(int p_nValue) { return setById(OwnId::kManualNoiseReduction, p_nValue); }

    int getSaturation(int &p_nValue) { return getById(OwnId::kSaturation, p_nValue); }
    int getContrast(int &p_nValue) { return getById(OwnId::kContrast, p_nValue); }
    int getSharpness(int &p_nValue) { return getById(OwnId::kSharpness, p_nValue); }
    int getGamma(int &p_nValue) { return getById(OwnId::kGamma, p_nValue); }
    int getNRMode(int &p_nValue) { return getById(OwnId::kNRMode, p_nValue); }
    int getDeFog(int &p_nValue) { return getById(OwnId::kDeFog, p_nValue); }
    int getMirror(int &p_nValue) { return getById(OwnId::kMirror, p_nValue); }
    int getStillImage(int &p_nValue) { return getById(OwnId::kStillImage, p_nValue); }
    int getExposalMode(int &p_nValue) { return getById(OwnId::kExposalMode, p_nValue); }
    int getShutter(int &p_nValue) { return getById(OwnId::kShutter, p_nValue); }
    int getIris(int &p_nValue) { return getById(OwnId::kIris, p_nValue); }
    int getBright(int &p_nValue) { return getById(OwnId::kBright, p_nValue); }
    int getGain(int &p_nValue) { return getById(OwnId::kGain, p_nValue); }
    int getMaxGain(int &p_nValue) { return getById(OwnId::kMaxGain, p_nValue); }
    int getAutoSlowShutter(int &p_nValue) { return getById(OwnId::kAutoSlowShutter, p_nValue); }
    int getBackLight(int &p_nValue) { return getById(OwnId::kBackLight, p_nValue); }
    int getWBMode(int &p_nValue) { return getById(OwnId::kWBMode, p_nValue); }
    int getRedGain(int &p_nValue) { return getById(OwnId::kRedGain, p_nValue); }
    int getBlueGain(int &p_nValue) { return getById(OwnId::kBlueGain, p_nValue); }
    int getInfrared(int &p_nValue) { return getById(OwnId::kInfrared, p_nValue); }
    int getWDRMode(int &p_nValue) { return getById(OwnId::kWDRMode, p_nValue); }
    int getHighlightHold(int &p_nValue) { return getById(OwnId::kHighlightHold, p_nValue); }
    int getBrightness(int &p_nValue) { return getById(OwnId::kBrightness, p_nValue); }
    int getDZoom(int &p_nValue) { return getById(OwnId::kDZoom, p_nValue); }
    int getAF_Sensitivity(int &p_nValue) { return getById(OwnId::kAFSensitivity, p_nValue); }
    int getFocusNearLimit(int &p_nValue) { return getById(OwnId::kFocusNearLimit, p_nValue); }
    int getNtoDSensitivity(int &p_nValue) { return getById(OwnId::kNtoDSensitivity, p_nValue); }
    int getDtoNSensitivity(int &p_nValue) { return getById(OwnId::kDtoNSensitivity, p_nValue); }
    int getAutoNoiseReduction(int &p_nValue) { return getById(OwnId::kAutoNoiseReduction, p_nValue); }
    int getManualNoiseReduction(int &p_nValue) { return getById(OwnId::kManualNoiseReduction, p_nValue); }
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
