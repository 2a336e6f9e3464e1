#pragma once
#include "ViscaSenseController.h"

// What the Sony block cameras share: the image parameters with their
// exposure-mode chains, the wide-dynamic frame of five ids, the highlight
// and focus settings, the IR-cut filter or IR-lamp board for day and night,
// and the gain reading. Each camera's own table maps its ids onto these.
// Base is ISensorController, or the privacy-mask base for the EH4300.
template <class Base>
class SENSORCTL_API SonyBlockSenseController : public ViscaSenseController<Base> {
public:
    explicit SonyBlockSenseController(int p_nSensorType)
        : ViscaSenseController<Base>(p_nSensorType) {}

    int getCurrentGain(int &p_nGain) override;
    int setFocusMode(int p_nMode) override;
    int getFocusMode(int &p_nMode) override;
    int setExposalMode(int p_nMode);
    int setMirror(int p_nValue);
    int setBright(int p_nValue);
    int setExpComp(int p_nValue);
    int setSpotAE(int p_nValue);
    int setSpotAE_X(int p_nValue);
    int setSpotAE_Y(int p_nValue);
    int setWBMode(int p_nValue);
    int setFocusAutoMode(int p_nValue);
    int setDisplay(int p_nValue);
    int setSens(int p_nValue);
    int setBintens(int p_nValue);
    int setWintens(int p_nValue);
    int setShortTimeExp(int p_nValue);
    int setLensMovement(int p_nValue);
    int setLensInterval(int p_nValue);
    int setBrightRemoteSensor2(int p_nValue);
    int setBrightness(int p_nValue);
    int setDeFog(int p_nValue);
    int setHLCLv(int p_nValue);
    int setHLCMaskLv(int p_nValue);
    int setHLC(int p_nValue);
    int OnePushTrigger();
    int FocusUp();
    int FocusDown();
    int setDayNightMode(int p_nMode) override;
    int getDayNightMode(int &p_nMode) override;
    int turnPictureToDay() override;
    int turnPictureToNight() override;
    int enterAutoMode() override;

protected:
    using Visca = ViscaSenseController<Base>;
    using Visca::applySetting;
    using Visca::clearUartBuffer;
    using Visca::ErrorPrintf;
    using Visca::getParameter;
    using Visca::inquire;
    using Visca::m_nDayNightMode;
    using Visca::m_nIsInfrared;
    using Visca::m_nUARTIndex;
    using Visca::m_pSensorLastValueCache;
    using Visca::m_pSensorRequestCache;
    using Visca::m_pUART;
    using Visca::m_UARTMutex;
    using Visca::reInitDelayStartTime;
    using Visca::sendBoardDayNight;
    using Visca::sendCommand;

    // The figures in which the cameras differ.
    struct Model {
        int brightMax;                  // setBright accepts 0..brightMax
        int brightOffset;               // camera value v + offset (0 stays 0)
        bool autoModeLine;              // enterAutoMode prints "enter auto mode"
        int wbModeMax = 9;              // setWBMode accepts 1..wbModeMax
        int focusModeMax = 3;           // 3: manual focus with a one-push trigger
        bool autoChainBackLight = true; // full auto re-applies the backlight
        bool gainDumpsReply = false;    // a bad gain reply logs all 7 bytes
    };
    void setModel(const Model &p_model) { m_model = p_model; }

    // Writes the re-initialise command 81 01 04 19 03 FF straight to the port
    // and waits for the camera when it acknowledges; clears the pending
    // restart then. p_szTimeoutLine (when given) logs a camera that never
    // answers.
    int reinitialiseCamera(const char *p_szTimeoutLine);

    int m_bCameraRestartPending = 0; // a new video format waits for its restart
    int m_nCurrentExposalMode = 0;   // last sent by setExposalMode
    // What the camera last accepted, for restoreAeMode and getCameraFocusMode.
    int m_nCameraExposalMode = 0;
    int m_nCameraFocusMode = 1;

private:
    int sendWideDynamic(int p_nId, int p_nValue);
    int sendSpot(int p_nX, int p_nY);
    int sendLens(int p_nMovement, int p_nInterval);
    int sendHLC(int p_nLevel, int p_nMask);
    int storeBoth(int p_nId, int p_nValue);

    Model m_model{27, 4, true, 9, 3, true, false};
};

extern template class SonyBlockSenseController<ISensorController>;
extern template class SonyBlockSenseController<IDXM520ZoomSensorController>;
