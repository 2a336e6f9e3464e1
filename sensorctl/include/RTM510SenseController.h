#pragma once
#include "RTMSenseController.h"

// The current RTM510 camera block, which also draws privacy masks.
class SENSORCTL_API RTM510SenseController : public RTMSenseController<IDXM520ZoomSensorController> {
public:
    using OwnId = sensorctl::visca::rtm::RTM510Id;

    RTM510SenseController();
    ~RTM510SenseController() override;

    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int initFactorySetting() override { return 1; }

private:
    int setById(int p_nId, int p_nValue) override;
    int getById(int p_nId, int &p_nValue) override;
};
