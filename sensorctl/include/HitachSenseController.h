#pragma once
#include "AsciiSenseController.h"

// A Hitachi module: image parameters in two register banks chosen by the
// picture mode, a camera mode re-applied every 60 s by "threadBody", and a
// video-system change over three registers.
class SENSORCTL_API HitachSenseController : public AsciiSenseController {
public:
    HitachSenseController();
    ~HitachSenseController() override;

    int getMirrorValue(int& p_nValue) override { return getParameter(12, p_nValue); }
    int setFocusMode(int p_nMode) override;
    int getFocusMode(int& p_nMode) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution& p_resolution) override;
    int NotifySensorInitComplate() override;
    int initController(int p_nVideoSystem, const ModuleConfigure& p_module) override;

    int setCameraMode(int p_nMode);
    int setMaxGain(int p_nValue);
    int setPicMode(int p_nMode);
    // Register code of a fixed-shutter index 0 to 14; -1 for any other.
    static int getFixShutterValue(int p_nIndex);
    int threadBody();
    int getDNbody();

protected:
    int getById(int p_nId, int& p_nValue) override;
    int setById(int p_nId, int p_nValue) override;
    bool readExtraDetail(const ModuleParameterParser& p_detail) override;

private:
    int sendFrames(const std::vector<std::string>& p_frames);
    int sendBrightness(int p_nPictureMode, unsigned p_nValue);
    int sendGain(int p_nPictureMode, unsigned p_nValue);

    int m_nThirdGeneration = 0;
    SafePointer<GThread> m_cameraModeThread;
    // Written by parameter calls, read by "threadBody"; -1: nothing to re-apply.
    std::atomic<int> m_nCameraMode{-1};
};
