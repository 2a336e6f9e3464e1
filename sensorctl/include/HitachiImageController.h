#pragma once
#include "AsciiSenseController.h"

// The image parameters 1 to 16 that the Hitachi registers carry, shared by
// the controllers of the modules built on them: brightness and gain in two
// register banks chosen by the picture mode, camera mode and day/night
// sensitivity in register FCC8, WDR and backlight that exclude each other.
template <class Base>
class SENSORCTL_API HitachiImageController : public AsciiSenseController<Base> {
public:
    int setFocusMode(int p_nMode) override;
    int getFocusMode(int &p_nMode) override;

    int setCameraMode(int p_nMode);
    int setMaxGain(int p_nValue);
    int setPicMode(int p_nMode);
    // Register code of a fixed-shutter index 0 to 14; -1 for any other.
    static int getFixShutterValue(int p_nIndex);

protected:
    using AsciiSenseController<Base>::AsciiSenseController;
    using AsciiSenseController<Base>::kNoCase;

    // Ids 1 to 16: kNoCase for any other. The getters answer factory values,
    // the camera mode the model's.
    int getImageParameter(int p_nId, int &p_nValue);
    int setImageParameter(int p_nId, int p_nValue);
    virtual int getCameraMode(int &p_nMode) = 0;
    // A camera mode was written.
    virtual void cameraModeApplied(int) {}

private:
    // The row of an image id, or null.
    static const sensorctl::reg::AsciiRow<HitachiImageController> *imageRowOf(int p_nId);
    int setBrightness(int p_nValue);
    int setWDR(int p_nValue);
    int setDNSensitivity(int p_nValue);
    int setFixShutter(int p_nValue);
    int setBackLight(int p_nValue);
    int sendBrightness(int p_nPictureMode, unsigned p_nValue);
    int sendGain(int p_nPictureMode, unsigned p_nValue);
};

extern template class HitachiImageController<ISensorController>;
extern template class HitachiImageController<IDXM520ZoomSensorController>;
