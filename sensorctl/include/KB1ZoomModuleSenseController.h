#pragma once
#include "IBaseKB1SenseController.h"

namespace sensorctl {
namespace reg {
struct KB1LensRow;
} // namespace reg
} // namespace sensorctl

// The KB1 zoom module: the KB1 camera, and a lens block on a second serial
// line (RS-485) that takes six-byte commands for the auto-focus range, the
// focus mode and a lens adjustment. The lens block's answers are not read.
class SENSORCTL_API KB1ZoomModuleSenseController : public IBaseKB1SenseController {
public:
    KB1ZoomModuleSenseController();
    ~KB1ZoomModuleSenseController() override;

    int setFocusMode(int p_nMode) override;
    int getFocusMode(int &p_nMode) override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

    int setAutoFocus(int p_nRange);
    int setAdjustLens();

private:
    static const sensorctl::reg::KB1LensRow *lensRowOf(int p_nId);
    int sendLensCommand(uint8_t p_nCommand, uint8_t p_nArgument);
    int getAutoFocus(int &p_nRange);
    int adjustLens(int);

    int m_nLensHandle = 0;
};
