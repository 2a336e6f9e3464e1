#pragma once
#include "ISensorController.h"

// The controller of a module this library does not know: it refuses
// initialisation and every parameter, so the host holds a valid object that
// does nothing.
class SENSORCTL_API NullSenseController : public ISensorController {
public:
    NullSenseController();
    ~NullSenseController() override;

    int getMirrorValue(int &p_nValue) override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
};
