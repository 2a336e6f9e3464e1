#pragma once
#include "RTMSenseController.h"

// The older RTM510 camera block.
class SENSORCTL_API RTM510_OldSenseController : public RTMSenseController<ISensorController> {
public:
    RTM510_OldSenseController();
    ~RTM510_OldSenseController() override;

    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int initFactorySetting() override { return 1; }
    // Writes the video-system register: 1 PAL, 0 NTSC, any other value nothing.
    int setVideoSystem(int p_nVideoSystem);

protected:
    int setById(int p_nId, int p_nValue) override;
    int getById(int p_nId, int &p_nValue) override;

    int m_bCameraRestartPending = 0; // a new video system waits for its restart
};
