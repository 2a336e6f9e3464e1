#pragma once
#include "SonyBlockSenseController.h"

// The Sony CV7500 block camera: the Sony block parameters over the plain
// VISCA exchange, its video format chosen from the stream size, the
// visibility enhancer, and a point-light focus switch that rewrites camera
// registers and reboots the device.
class SENSORCTL_API SONYCV7500SenseController : public SonyBlockSenseController<ISensorController> {
public:
    SONYCV7500SenseController();
    ~SONYCV7500SenseController() override;

    using OwnId = sensorctl::visca::sony::CV7500Id;

    int getMirrorValue(int &p_nValue) override { return getParameter(Id::kMirror, p_nValue); }
    int IrisUp() override;
    int IrisDown() override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

    int setCompensLevel(int p_nValue);
    int setBrightCompens(int p_nValue);
    int setBrightLevel(int p_nValue);
    int getFocusNearLimit(int &p_nValue);
    // The named members of its own ids, over their table rows.
    // clang-format off
    int getCompensLevel(int &p_nValue) { return getById(OwnId::kCompensLevel, p_nValue); }
    int getBrightCompens(int &p_nValue) { return getById(OwnId::kBrightCompens, p_nValue); }
    int getBrightLevel(int &p_nValue) { return getById(OwnId::kBrightLevel, p_nValue); }
    int setStabilizer(int p_nValue) { return setById(OwnId::kStabilizer, p_nValue); }
    int getStabilizer(int &p_nValue) { return getById(OwnId::kStabilizer, p_nValue); }
    int setDefog(int p_nValue) { return setById(OwnId::kDefog, p_nValue); }
    int getDefog(int &p_nValue) { return getById(OwnId::kDefog, p_nValue); }
    int getBrightness(int &p_nValue) { return getById(OwnId::kBrightness, p_nValue); }
    // clang-format on
    // The point-light focus switch: writes the on or off register set,
    // reads it back and reboots the device.
    int OpenPointLightFocus();
    int ClosePointLightFocus();
    // 1 with the set the camera holds (0 off, 1 on) when every register
    // read back matches one set.
    int checkPointLightFocusMode(int &p_nMode);

protected:
    // The video format number of a video system and stream size; 0 unknown.
    static int videoFormatNumber(int p_nVideoSystem, int p_nWidth, int p_nHeight);

    bool m_bPointLightSwitching = false;

private:
    int setById(int p_nId, int p_nValue) override;
    int getById(int p_nId, int &p_nValue) override;
    int sendVisibility(int p_nId, int p_nValue);
    int switchPointLight(bool p_bOn);
};

using CV7500_TOOL = RTM420_TOOL;
