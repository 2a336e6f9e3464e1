#pragma once
#include <string>
#include <vector>

#include "CameraLensZMAAlgorithm.h"
#include "SonyBlockSenseController.h"

// The FCB-EV7310 zoom block camera: VISCA read message by message (earlier
// completions skipped), its baud rate negotiated at start-up, a lens table,
// and the image parameters with their exposure-mode chains.
class SENSORCTL_API FCBEV7310SenseController : public SonyBlockSenseController<ISensorController> {
public:
    FCBEV7310SenseController();
    ~FCBEV7310SenseController() override;

    using OwnId = sensorctl::visca::sony::FCBEV7310Id;

    // --- Exchange ---------------------------------------------------------------
    // One reply message 90 ... FF (bytes before the 90 dropped): its length,
    // or -1 when none came, it has no end within 100 bytes or is longer than
    // p_nMaxLength.
    int getRealData(char *p_pBuffer, int p_nMaxLength, int p_nTimeout);
    // getRealData, skipping completions 90 51 FF and 90 52 FF.
    int recvData(char *p_pBuffer, int p_nMaxLength, int p_nTimeout);
    int getParameterValue(const char *p_szFrame, int p_nLength, char *p_pBuffer,
                          int p_nSize) override;
    int setParameterValue(const uint8_t *p_pBytes, int p_nLength) override;

    // --- Start-up -----------------------------------------------------------------
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int changeCameraBuadrate(int p_nBaudRate);
    int setCameraBuadRate(int p_nCode);
    int getCameraBaudRate(int &p_nCode);
    int restartCamera();

    // --- Parameters -------------------------------------------------------------
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int getMirrorValue(int &p_nValue) override { return getParameter(Id::kMirror, p_nValue); }
    int getStillImageValue(int &p_nValue) override {
        return getParameter(Id::kStillImage, p_nValue);
    }
    int set2AParam(int) override { return 1; }
    int getCameraVerInf(std::string &) override { return 0; }
    int setRunAutoIris() override { return 1; }
    int StopIris() override { return 1; }
    int IrisUp() override;
    int IrisDown() override;
    int getFocusNearLimit(int &p_nValue);
    // The named members of its own ids, over their table rows.
    // clang-format off
    int getBrightness(int &p_nValue) { return getById(OwnId::kBrightness, p_nValue); }
    int getDeFog(int &p_nValue) { return getById(OwnId::kDeFog, p_nValue); }
    int getHLCLv(int &p_nValue) { return getById(Id::kHLCLevel, p_nValue); }
    int getHLCMaskLv(int &p_nValue) { return getById(Id::kHLCMask, p_nValue); }
    int getHLC(int &p_nValue) { return getById(OwnId::kHLC, p_nValue); }
    // clang-format on

    // --- Day/night ----------------------------------------------------------------
    int getDNStatusFromSensor(int &) override { return 1; }
    int getDayNightState(int &p_nState) override;

    // --- Lens ---------------------------------------------------------------------
    int restoreAeMode() override;
    int FocusFar(int p_nSpeed) override;
    int FocusNear(int p_nSpeed) override;
    int ZoomIn(int p_nSpeed) override;
    int ZoomOut(int p_nSpeed) override;
    int getZoomValue(int &p_nZoom, int &p_nMagnification) override;
    int setZoomValue(int p_nZoom) override;
    int setFocusValue(int p_nFocus) override;
    int getFocusValue(int &p_nFocus) override;
    int StopZoomContrl() override;
    int StopFocusContrl() override;
    int setZoomAndFocusValue(int p_nZoom, int p_nFocus) override;
    int getCameraFocusMode(int &p_nMode) override;
    int setCameraOsdOff();

protected:
    int m_nGeneration = 3;
    SafePointer<CameraLensZMAAlgorithm> m_pZMAAlgorithm;
    std::vector<ZMAParam> m_objZMAParam;
    std::string m_strDCDay, m_strDCNight;
    int m_nRequestedExposalMode = 0;
    int m_nRequestedFocusMode = 0;
    int m_nToDayADCVal = 0, m_nToNightADCVal = 0;
    int m_nBaudarate = 9600;
    int m_nDataBits = 8;
    int m_nParity = 0;
    int m_nStopBits = 0;

private:
    int setById(int p_nId, int p_nValue) override;
    int getById(int p_nId, int &p_nValue) override;
    int setLinePort(int p_nBaudRate);
    int readInfraredKeys(const class ModuleParameterParser &p_detail);
    // initController's steps: the detail keys (the device name into
    // p_strDevice), the port at the configured line settings with the baud
    // rate negotiated, and the lens table. Each logs its failure and answers 0.
    int readDetailKeys(const ModuleParameterParser &p_detail, std::string &p_strDevice);
    int openLine(const ModuleConfigure &p_module, const std::string &p_strDevice);
    int loadLensTable();
};
