#pragma once
#include "AsciiSenseController.h"

// A Hitachi-compatible module: camera mode, gain, sensitivity, iris, focus
// and lens nudges on ASCII registers. Its version, read at start-up, decides
// how its day/night state is polled.
class SENSORCTL_API HitachCompatSenseController : public AsciiSenseController<ISensorController> {
public:
    HitachCompatSenseController();
    ~HitachCompatSenseController() override;

    int getMirrorValue(int &p_nValue) override;
    int setFocusMode(int p_nMode) override;
    int getFocusMode(int &p_nMode) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int NotifySensorInitComplate() override { return sendData(":rE1ED0000"); }
    int UpdateParameters(std::string &) override { return 1; }
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

    int setCameraMode(int p_nMode);
    int setDNSensitivity(int p_nValue);
    int getDNbody();

protected:
    int getById(int p_nId, int &p_nValue) override;
    int setById(int p_nId, int p_nValue) override;

private:
    // The row of an id, or null.
    static const sensorctl::reg::AsciiRow<HitachCompatSenseController> *rowOf(int p_nId);
    int getCameraMode(int &p_nMode);
    int setMaxGain(int p_nValue);
    int setFixShutter(int p_nValue);

    int m_nSensorVersion = 0;
};
