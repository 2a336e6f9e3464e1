#pragma once
#include "SonyBlockParameterIds.h"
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
    // The inquiry 81 09 04 22 FF with its 7-byte reply; 1 when it came.
    int NotifySensorInitComplate() override;
    // Writes the video-format register 0x72 with the camera's 0p 0q for PAL
    // (1) or NTSC (0); any other system writes nothing and answers 1.
    int setVideoSystem(int p_nVideoSystem);

    using Id = sensorctl::visca::sony::Id;

    // The one-frame setters and the factory getters that the Sony blocks
    // number alike, each over its row of the camera's parameter table (the
    // id in the call): a setter checks its range and mode and sends its
    // frame, 1 or 0; a getter answers the factory value (or, where the
    // camera's table says so, asks the camera) and 1. A camera without the
    // id (the CV7500 has no backlight or wide-dynamic frame) answers 0. No
    // failure line and no pause: those are the dispatcher's.
    // clang-format off
    int setSharpness(int p_nValue) { return this->setById(Id::kSharpness, p_nValue); }
    int setLowLightChromaSuppress(int p_nValue) { return this->setById(Id::kLowLightChromaSuppress, p_nValue); }
    int setGamma(int p_nValue) { return this->setById(Id::kGamma, p_nValue); }
    int setNoiseReduction(int p_nValue) { return this->setById(Id::kNoiseReduction, p_nValue); }
    int setHR(int p_nValue) { return this->setById(Id::kHR, p_nValue); }
    int setThreshold(int p_nValue) { return this->setById(Id::kThreshold, p_nValue); }
    int setStillImage(int p_nValue) { return this->setById(Id::kStillImage, p_nValue); }
    int setShutter(int p_nValue) { return this->setById(Id::kShutter, p_nValue); }
    int setIri(int p_nValue) { return this->setById(Id::kIris, p_nValue); }
    int setGain(int p_nValue) { return this->setById(Id::kGain, p_nValue); }
    int setGainLimit(int p_nValue) { return this->setById(Id::kGainLimit, p_nValue); }
    int setAutoSlowShutter(int p_nValue) { return this->setById(Id::kSlowShutter, p_nValue); }
    int setAEResponse(int p_nValue) { return this->setById(Id::kAEResponse, p_nValue); }
    int setBackLight(int p_nValue) { return this->setById(Id::kBackLight, p_nValue); }
    int setRGain(int p_nValue) { return this->setById(Id::kRGain, p_nValue); }
    int setBGain(int p_nValue) { return this->setById(Id::kBGain, p_nValue); }
    int setIRCorrection(int p_nValue) { return this->setById(Id::kIRCorrection, p_nValue); }
    int setWDMode(int p_nValue) { return this->setById(Id::kWDMode, p_nValue); }
    int setDZoom(int p_nValue) { return this->setById(Id::kDZoom, p_nValue); }
    int setAF_Sensitivity(int p_nValue) { return this->setById(Id::kAFSensitivity, p_nValue); }
    int setFocusNearLimit(int p_nValue) { return this->setById(Id::kFocusNearLimit, p_nValue); }
    int setSaturation(int p_nValue) { return this->setById(Id::kSaturation, p_nValue); }
    int setHue(int p_nValue) { return this->setById(Id::kHue, p_nValue); }
    int setHighSensitivity(int p_nValue) { return this->setById(Id::kHighSensitivity, p_nValue); }

    int getSharpness(int &p_nValue) { return this->getById(Id::kSharpness, p_nValue); }
    int getLowLightChromaSuppress(int &p_nValue) { return this->getById(Id::kLowLightChromaSuppress, p_nValue); }
    int getGamma(int &p_nValue) { return this->getById(Id::kGamma, p_nValue); }
    int getNoiseReduction(int &p_nValue) { return this->getById(Id::kNoiseReduction, p_nValue); }
    int getHR(int &p_nValue) { return this->getById(Id::kHR, p_nValue); }
    int getMirror(int &p_nValue) { return this->getById(Id::kMirror, p_nValue); }
    int getThreshold(int &p_nValue) { return this->getById(Id::kThreshold, p_nValue); }
    int getStillImage(int &p_nValue) { return this->getById(Id::kStillImage, p_nValue); }
    int getExposalMode(int &p_nValue) { return this->getById(Id::kExposure, p_nValue); }
    int getShutter(int &p_nValue) { return this->getById(Id::kShutter, p_nValue); }
    int getIri(int &p_nValue) { return this->getById(Id::kIris, p_nValue); }
    int getBright(int &p_nValue) { return this->getById(Id::kBright, p_nValue); }
    int getGain(int &p_nValue) { return this->getById(Id::kGain, p_nValue); }
    int getGainLimit(int &p_nValue) { return this->getById(Id::kGainLimit, p_nValue); }
    int getAutoSlowShutter(int &p_nValue) { return this->getById(Id::kSlowShutter, p_nValue); }
    int getExpComp(int &p_nValue) { return this->getById(Id::kExpComp, p_nValue); }
    int getAEResponse(int &p_nValue) { return this->getById(Id::kAEResponse, p_nValue); }
    int getSpotAE(int &p_nValue) { return this->getById(Id::kSpot, p_nValue); }
    int getSpotAE_X(int &p_nValue) { return this->getById(Id::kSpotX, p_nValue); }
    int getSpotAE_Y(int &p_nValue) { return this->getById(Id::kSpotY, p_nValue); }
    int getBackLight(int &p_nValue) { return this->getById(Id::kBackLight, p_nValue); }
    int getWBMode(int &p_nValue) { return this->getById(Id::kWB, p_nValue); }
    int getRGain(int &p_nValue) { return this->getById(Id::kRGain, p_nValue); }
    int getBGain(int &p_nValue) { return this->getById(Id::kBGain, p_nValue); }
    int getIRCorrection(int &p_nValue) { return this->getById(Id::kIRCorrection, p_nValue); }
    int getWDMode(int &p_nValue) { return this->getById(Id::kWDMode, p_nValue); }
    int getDZoom(int &p_nValue) { return this->getById(Id::kDZoom, p_nValue); }
    int getFocusAutoMode(int &p_nValue) { return this->getById(Id::kFocusAuto, p_nValue); }
    int getAF_Sensitivity(int &p_nValue) { return this->getById(Id::kAFSensitivity, p_nValue); }
    int getFocusNearLimit(int &p_nValue) { return this->getById(Id::kFocusNearLimit, p_nValue); }
    int getDisplay(int &p_nValue) { return this->getById(Id::kDisplay, p_nValue); }
    int getSens(int &p_nValue) { return this->getById(Id::kSens, p_nValue); }
    int getBintens(int &p_nValue) { return this->getById(Id::kBintens, p_nValue); }
    int getWintens(int &p_nValue) { return this->getById(Id::kWintens, p_nValue); }
    int getShortTimeExp(int &p_nValue) { return this->getById(Id::kShortTime, p_nValue); }
    int getLensMovement(int &p_nValue) { return this->getById(Id::kMovement, p_nValue); }
    int getLensInterval(int &p_nValue) { return this->getById(Id::kInterval, p_nValue); }
    int getSaturation(int &p_nValue) { return this->getById(Id::kSaturation, p_nValue); }
    int getHue(int &p_nValue) { return this->getById(Id::kHue, p_nValue); }
    int getHighSensitivity(int &p_nValue) { return this->getById(Id::kHighSensitivity, p_nValue); }
    int getBrightRemoteSensor2(int &p_nValue) { return this->getById(Id::kRemoteBright, p_nValue); }
    // clang-format on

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

    // The video-format register values 0p 0q of PAL and NTSC.
    struct VideoFormat {
        uint8_t palHigh = 0x00, palLow = 0x08;
        uint8_t ntscHigh = 0x00, ntscLow = 0x06;
    };
    // The figures in which the cameras differ; a camera sets those in which
    // it differs from these, the FCB-EV7310's and EH4300's.
    struct Model {
        int brightMax = 27;             // setBright accepts 0..brightMax
        int brightOffset = 4;           // camera value v + offset (0 stays 0)
        bool autoModeLine = true;       // enterAutoMode prints "enter auto mode"
        int wbModeMax = 9;              // setWBMode accepts 1..wbModeMax
        int focusModeMax = 3;           // 3: manual focus with a one-push trigger
        bool autoChainBackLight = true; // full auto re-applies the backlight
        bool gainDumpsReply = false;    // a bad gain reply logs all 7 bytes
        VideoFormat videoFormat;
    };
    void setModel(const Model &p_model) { m_model = p_model; }

    // Writes the re-initialise command 81 01 04 19 03 FF straight to the port
    // and waits for the camera when it acknowledges; clears the pending
    // restart then. p_szTimeoutLine (when given) logs a camera that never
    // answers.
    int reinitialiseCamera(const char *p_szTimeoutLine);
    // The FCB-EV7310's and EH4300's video-system change: reads the register,
    // writes the wanted PAL or NTSC low byte when it differs, and restarts
    // the camera (reinitialiseCamera with p_szTimeoutLine) after a write or
    // while an earlier restart is pending.
    int followVideoFormat(int p_nVideoSystem, const char *p_szTimeoutLine);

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

    Model m_model;
};

extern template class SonyBlockSenseController<ISensorController>;
extern template class SonyBlockSenseController<IDXM520ZoomSensorController>;
