#pragma once
#include "ISensorController.h"

// The base of zoom-module controllers that draw privacy masks. A mask command
// is a 4-byte frame A1 command argument FF that the module echoes back; the
// derived controllers map their region parameter ids onto these operations.
class SENSORCTL_API IDXM520ZoomSensorController : public ISensorController {
public:
    explicit IDXM520ZoomSensorController(int p_nSensorType);
    ~IDXM520ZoomSensorController() override;

    // Selects the region that the mask commands act on (0: none). Before
    // init has completed the region is only remembered.
    int setRegion(int p_nRegion);
    // The factory region 0.
    int getRegion(int &p_nRegion);
    int setMask();
    int showMask();
    int hideMask();
    int clearMask();
    // Sent also with no region selected.
    int clearAllMask();
    int increaseWidth();
    int decreaseWidth();
    int increaseHight();
    int decreaseHight();

    // Trivial bodies; the derived controllers override them again.
    int getMirrorValue(int &p_nValue) override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

protected:
    // Writes the frame and expects it echoed, under the serial lock, three
    // attempts. Frames longer than the receive buffer are refused.
    int KLSendParam(const uint8_t *p_pFrame, int p_nLength);

    int m_nRegion = 0;

private:
    int sendMaskCommand(uint8_t p_nCommand, uint8_t p_nArgument, bool p_bNeedsRegion,
                        const char *p_szFailure);
};
