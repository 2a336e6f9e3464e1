#pragma once
#include "AsciiSenseController.h"

// The RTM410 module: ten image parameters on ASCII registers, the video
// system at start-up, and the module's day/night state polled once a second.
class SENSORCTL_API RTM410SenseController : public AsciiSenseController<ISensorController> {
public:
    RTM410SenseController();
    ~RTM410SenseController() override;

    int getMirrorValue(int &p_nValue) override;
    int setFocusMode(int p_nMode) override;
    int getFocusMode(int &p_nMode) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int NotifySensorInitComplate() override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

    int setDNMode(int p_nMode);
    int setShutterMode(int p_nMode);
    int setFixShutter(int p_nValue);
    int getDNbody();

protected:
    int getById(int p_nId, int &p_nValue) override;
    int setById(int p_nId, int p_nValue) override;

private:
    // The row of an id, or null.
    static const sensorctl::reg::AsciiRow<RTM410SenseController> *rowOf(int p_nId);
    // Register FCC8 holds the day/night mode and the shutter mode together.
    int sendExposureRegister(int p_nDayNightFlag, int p_nShutterMode);

    int m_nDayNightFlag = 0; // 1 while the module's day/night mode is 1 or 2
    int m_nShutterMode = 0;  // 0 automatic, 1 fixed
};
