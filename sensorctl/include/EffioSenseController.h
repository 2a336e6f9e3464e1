#pragma once
#include <atomic>
#include <memory>

#include "RegisterSenseController.h"
#include "ViscaSenseController.h"

namespace sensorctl {
namespace reg {
class EffioLink;
struct EffioField;
} // namespace reg
} // namespace sensorctl

// A module built around an Effio camera DSP on RS-232: every parameter is a
// bit field of a DSP register, changed by reading the register and writing
// it back. Day and night are judged from the DSP's auto-exposure level; the
// framework's day/night state machine does the switching. Parameter calls
// are not held back until init.
class SENSORCTL_API EffioSenseController : public RegisterSenseController<ISensorController> {
public:
    EffioSenseController();
    ~EffioSenseController() override;

    int getMirrorValue(int &p_nValue) override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    // Sends nothing; pauses 3 s.
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    // Night at or above the day-to-night level, day at or below the
    // night-to-day level, no decision (0 after 1 s) between them.
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int turnPictureToDay() override;
    int turnPictureToNight() override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
    int initFactorySetting() override { return 1; }
    // ATR bit: 1 for mode 1 (day), 0 for mode 2 (night).
    int updateHDRMode(int p_nDayNight) override;

    // The auto-exposure level scaled to 0 to 255.
    int getAEHighValue(int &p_nLevel);
    int setATR(int p_nValue);

private:
    int readField(const sensorctl::reg::EffioField &p_field, int &p_nValue);
    int writeField(const sensorctl::reg::EffioField &p_field, int p_nValue);
    int getById(int p_nId, int &p_nValue);
    int setById(int p_nId, int p_nValue);
    int setColourMode(unsigned p_nMode);

    std::unique_ptr<sensorctl::reg::EffioLink> m_pEffio;
    int m_nMirror = 0;
    std::atomic<int> m_nDayToNightTransition{150};
    std::atomic<int> m_nNightToDayTransition{100};
};

// The Effio bench printers are the same hex printers as the VISCA modules'.
using EFFIO_TOOL = RTM420_TOOL;
