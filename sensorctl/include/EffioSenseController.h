#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "RegisterSenseController.h"
#include "ViscaSenseController.h"

namespace sensorctl {
namespace reg {
class EffioLink;
struct EffioField;
struct EffioRow;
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

    // The parameter sets of the framework, beside the register exchanges.
    using ISensorController::getParameters;
    using ISensorController::setParameters;
    // One register read (`p_nCount` data bytes, 1 or 2, into `p_pOut`) or
    // write exchange on a ready request whose last byte takes the sum; under
    // the serial lock, one attempt; 1 or 0.
    int getParameters(uint8_t *p_pRequest, int p_nLength, uint8_t *p_pOut, int p_nCount);
    int setParameters(uint8_t *p_pRequest, int p_nLength);

    // Register words and fields: (high << 8 | low) in 16 bits; the two bytes
    // of a word; the `count`-bit field from bit `low` of a register of
    // `width` bits; the register with that field replaced (not masked).
    static int assembleData(int p_nHigh, int p_nLow);
    static void splitData(int p_nValue, int &p_nHigh, int &p_nLow);
    static int getAppointedBit(int p_nValue, int p_nWidth, int p_nLow, int p_nCount);
    static int modifyAppointedBits(int p_nValue, int p_nWidth, int p_nField, int p_nLow,
                                   int p_nCount);

    // The per-register getters and setters, each over its row of the
    // parameter table: a setter checks the value and changes the register, a
    // getter reads it; 1 or 0. No failure line (that is the dispatcher's).
    // The two thresholds are kept here: a day-to-night level must stay above
    // the night-to-day level (when that has a value), and the other way round.
    int getBrightness(int &p_nValue);
    int setBrightness(int p_nValue);
    int getSharpness(int &p_nValue);
    int setSharpness(int p_nValue);
    int getMirror(int &p_nValue);
    int setMirror(int p_nValue);
    int getExposal(int &p_nValue);
    int setExposal(int p_nValue);
    int getWB(int &p_nValue);
    int setWB(int p_nValue);
    int getRGain(int &p_nValue);
    int setRGain(int p_nValue);
    int getBGain(int &p_nValue);
    int setBGain(int p_nValue);
    int getExposalMode(int &p_nValue);
    int setExposalMode(int p_nValue);
    int getShutterSpeed(int &p_nValue);
    int setShutterSpeed(int p_nValue);
    int getNR2_FILMODE(int &p_nValue);
    int setNR2_FILMODE(int p_nValue);
    int getBackLight(int &p_nValue);
    int setBackLight(int p_nValue);
    int getBackLightLevel(int &p_nValue);
    int setBackLightLevel(int p_nValue);
    int getATR(int &p_nValue);
    int getAGCMode(int &p_nValue);
    int setAGCMode(int p_nValue);
    int getMaxAGC(int &p_nValue);
    int setMaxAGC(int p_nValue);
    int getDayToNightTransition(int &p_nValue);
    int setDayToNightTransition(int p_nValue);
    int getNightToDayTransition(int &p_nValue);
    int setNightToDayTransition(int p_nValue);

private:
    // The row of an id, or null.
    static const sensorctl::reg::EffioRow *rowOf(int p_nId);
    int get(const sensorctl::reg::EffioRow &p_row, int &p_nValue);
    int set(const sensorctl::reg::EffioRow &p_row, int p_nValue);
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
