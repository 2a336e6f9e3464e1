#pragma once
#include "HitachiImageController.h"

// A Hitachi module: image parameters in two register banks chosen by the
// picture mode, a camera mode re-applied every 60 s by "threadBody", and a
// video-system change over three registers.
class SENSORCTL_API HitachSenseController : public HitachiImageController<ISensorController> {
public:
    HitachSenseController();
    ~HitachSenseController() override;

    int getMirrorValue(int &p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int NotifySensorInitComplate() override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

    int threadBody();
    int getDNbody();

protected:
    int getById(int p_nId, int &p_nValue) override;
    int setById(int p_nId, int p_nValue) override;
    bool readExtraDetail(const ModuleParameterParser &p_detail) override;
    int getCameraMode(int &p_nMode) override;
    void cameraModeApplied(int p_nMode) override { m_nCameraMode = p_nMode; }

private:
    // The row of a model id, or null.
    static const sensorctl::reg::AsciiRow<HitachSenseController> *rowOf(int p_nId);

    int m_nThirdGeneration = 0;
    SafePointer<ControllerThread> m_cameraModeThread;
    // Written by parameter calls, read by "threadBody"; -1: nothing to re-apply.
    std::atomic<int> m_nCameraMode{-1};
};
