#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "RegisterSenseController.h"

namespace sensorctl {
namespace reg {
class KestrowLink;
} // namespace reg
} // namespace sensorctl

// The Kestrow module on RS-232: 32-bit registers by page and address, and
// function commands (apply, save, restore defaults, exposure frame). Two
// firmware generations keep colour mode and gain boost in different places.
// Day and night are judged from the module's AGC value; the framework's
// day/night state machine does the switching.
class SENSORCTL_API KestrowSenseController : public RegisterSenseController<ISensorController> {
public:
    KestrowSenseController();
    ~KestrowSenseController() override;

    // The framework's reset, the module's restore-defaults, the reset again.
    int resetParameters() override;
    // The module's save command, then the framework's flush.
    int flush() override;
    // The value cached for id 6, as the module's callers have always had it.
    int getMirrorValue(int &p_nValue) override { return getParameter(6, p_nValue); }
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    // Day at or below the night-to-day value, night at or above the
    // day-to-night value, else unchanged; 1 whenever the AGC was read.
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int turnPictureToDay() override;
    int turnPictureToNight() override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

    int setParameterToSensorBase(int p_nId, int p_nValue);

private:
    int getById(int p_nId, int &p_nValue);
    int readRegister(uint8_t p_nAddress, int32_t &p_nValue);
    int writeRegister(uint8_t p_nAddress, int32_t p_nValue) {
        return writeOnPage(0, p_nAddress, p_nValue);
    }
    int writeOnPage(uint8_t p_nPage, uint8_t p_nAddress, int32_t p_nValue);
    int sendFunction(std::initializer_list<uint8_t> p_data);
    int applyFunction(uint8_t p_nCode) { return sendFunction({0x0F, p_nCode}); }
    int getAppointValue(uint8_t p_nAddress, int &p_nValue, int p_nFrom, int p_nTo);
    int writeImage();
    int getGainBoost(int &p_nValue);
    int getShutterlimit(int &p_nValue);
    int setFluorescent(int p_nValue);
    int setShutterlimit(int p_nValue);
    int setExparea(int p_nValue);
    int setWBmode(int p_nValue);
    int setGainBoost(int p_nValue);
    int setWDR(int p_nValue);
    int setShowFrame(bool p_bOn);
    int setDirectionOperator(int p_nDirection);
    int setLensType(int p_nValue);
    int getSensorSoftVersion();

    std::unique_ptr<sensorctl::reg::KestrowLink> m_pKestrow;
    std::atomic<int> m_nDayToNightTransition{0};
    std::atomic<int> m_nNightToDayTransition{0};
    // The controller's image of register 0x20, most significant byte first:
    // byte 0 gain boost (and colour mode), byte 3 maximum gain.
    uint8_t *m_pRegister20;
    bool m_bShowFrame = false;
    bool m_bNewGeneration = false;
};
