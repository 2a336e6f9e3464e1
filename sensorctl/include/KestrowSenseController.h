#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "RegisterSenseController.h"

namespace sensorctl {
namespace reg {
class KestrowLink;
struct KestrowRow;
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
    int getMirrorValue(int &p_nValue) override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    // Day at or below the night-to-day value, night at or above the
    // day-to-night value, else unchanged; 1 whenever the AGC was read.
    int getDNStatusFromSensor(int &p_nDayNight) override;
    int turnPictureToDay() override;
    int turnPictureToNight() override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;

    // The module's ids by their rows; any other id answers 0.
    int setParameterToSensorBase(int p_nId, int p_nValue);

    // The framework's raw-frame operations, beside the exchanges below.
    using ISensorController::getParameterValue;
    using ISensorController::setParameterValue;
    // The exchanges on a ready frame (the last byte takes the checksum).
    // sendCommand: one exchange without the lock, 1 done, 2 data in
    // `p_pOut`, 0 reply longer than `p_nCapacity` or bad checksum, -1 nothing
    // written, -2 a reply byte missing, -3 frame error or unknown result, -4
    // module error. getParameterValue: under the serial lock, exactly
    // `p_nCapacity` data bytes; setParameterValue: under the lock, done; any
    // other answer drains the port; 1 or 0.
    int sendCommand(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pOut, int p_nCapacity);
    int getParameterValue(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pOut, int p_nCapacity);
    int setParameterValue(uint8_t *p_pFrame, int p_nLength);
    // The `p_nCount` bytes of a register read of a page (page 0 for the
    // address form); a failure logs the register. 1 or 0.
    int getParameterValue(int p_nPage, int p_nAddress, uint8_t *p_pOut, int p_nCount);
    int getParameterValue(int p_nAddress, uint8_t *p_pOut, int p_nCount);
    // Drops what the module still sends.
    void recvLeftData();
    // The checksum into the last byte: the complement of the 8-bit sum of
    // the bytes before it (getCheckSum of that sum).
    static void computeCheckSum(uint8_t *p_pFrame, int p_nLength);
    static uint8_t getCheckSum(uint8_t p_nSum);
    // Four bytes, most significant first, as a value; a byte above 128 as
    // its value less 256.
    static void changToInt(const uint8_t *p_pFourBytes, int &p_nValue);
    static int changCharToInt(uint8_t p_nByte);
    // The pause that a maximum-gain change takes to apply: 100 ms.
    void waitForEffective();
    // The lens is automatic: 1.
    int getLensType(int &p_nValue);
    // Register 0x78: 1 for 2, 0 for 1; any other value fails.
    int getVideoSystem(int &p_nValue);
    // The module's day/night value (page 4 register 0x3E in the second
    // generation, the 28 01 18 query in the first).
    int getDayNightValue(int &p_nValue);

private:
    // The row of an id, or null.
    static const sensorctl::reg::KestrowRow *rowOf(int p_nId);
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
    int getFluorescent(int &p_nValue);
    int getBLC(int &p_nValue);
    int setBLC(int p_nValue);
    int getWBmode(int &p_nValue);
    int getDayToNightTransition(int &p_nValue);
    int getNightToDayTransition(int &p_nValue);
    int setDayToNightTransition(int p_nValue);
    int setNightToDayTransition(int p_nValue);
    int getMaxGain(int &p_nValue);
    int setMaxGain(int p_nValue);
    int getWDR(int &p_nValue);
    // Ids 22 (show) and 23 (hide); ids 24 to 28 (directions 1 to 5).
    int setExposureFrame(int p_nId, int p_nValue);
    int setDirection(int p_nId, int p_nValue);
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
