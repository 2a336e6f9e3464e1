#pragma once
#include "HitachiImageController.h"

// The TL540N_C module: the Hitachi image registers, noise reduction, the
// module's current gain, and the raw frames that the framework sends
// (IR-lamp board, lens reset), all through the framework's serial lock. The
// module switches day and night itself; "getDN" copies its state. Ids 19
// to 29 select a privacy-mask region and drive its mask.
class SENSORCTL_API TL540N_CSenseController
    : public HitachiImageController<IDXM520ZoomSensorController> {
public:
    TL540N_CSenseController();
    ~TL540N_CSenseController() override;

    int getMirrorValue(int &p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int NotifySensorInitComplate() override { return sendData(":rE1ED0000"); }
    // Raw bytes written and echo checked, three attempts; at most 100 bytes.
    int setParameterValue(const uint8_t *p_pBytes, int p_nLength) override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
    // The module's gain register FB38 over 32.
    int getCurrentGain(int &p_nGain) override;

    int setNRMode(int p_nMode);
    int setManualNR(int p_nLevel);
    int getDNbody();

protected:
    int getById(int p_nId, int &p_nValue) override;
    int setById(int p_nId, int p_nValue) override;
    bool readExtraDetail(const ModuleParameterParser &p_detail) override;
    bool readExtraSettings() override;
    int getCameraMode(int &p_nMode) override;

private:
    // The row of a model id, or null.
    static const sensorctl::reg::AsciiRow<TL540N_CSenseController> *rowOf(int p_nId);
    int setImageBrightness(int p_nValue);

    std::string m_strGPIO;
    GPIOParam m_IrCutGPIO; // "GPIO": kept as the module text gives it
};
