#pragma once
#include "SonyBlockSenseController.h"

// The Sony EH4300 block camera: the Sony block parameters over the plain
// VISCA exchange, privacy masks, and its sync switched on at start-up.
class SENSORCTL_API SONYEH4300SenseController
    : public SonyBlockSenseController<IDXM520ZoomSensorController> {
public:
    SONYEH4300SenseController();
    ~SONYEH4300SenseController() override;

    using OwnId = sensorctl::visca::sony::EH4300Id;

    int getMirrorValue(int &p_nValue) override { return getParameter(Id::kMirror, p_nValue); }
    int IrisUp() override;
    int IrisDown() override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

    int getFocusNearLimit(int &p_nValue);
    // Its own id of brightness, over its table row.
    int getBrightness(int &p_nValue) { return getById(OwnId::kBrightness, p_nValue); }

private:
    int setById(int p_nId, int p_nValue) override;
    int getById(int p_nId, int &p_nValue) override;
};

using EH4300_TOOL = RTM420_TOOL;
