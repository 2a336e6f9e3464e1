#pragma once
#include "RTMSenseController.h"

// The RTM420 camera block.
class SENSORCTL_API RTM420SenseController : public RTMSenseController<ISensorController> {
public:
    RTM420SenseController();
    ~RTM420SenseController() override;

    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int getCurrentGain(int &p_nGain) override;

private:
    int setById(int p_nId, int p_nValue) override;
    int getById(int p_nId, int &p_nValue) override;
};
