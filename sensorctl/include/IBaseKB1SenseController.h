#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "RegisterSenseController.h"

namespace sensorctl {
namespace reg {
class ControllerLink;
class KB1Link;
struct KB1Row;
} // namespace reg
} // namespace sensorctl

// The common base of the KB1 module family: checksummed binary register
// frames on a serial handle and lock of its own, the image parameters 1 to
// 19 and 22, and the family's own day/night thread, which decides from the
// module's gain (or follows a GPIO input when the module is marked
// infrared). The framework's day/night judgement is off.
class SENSORCTL_API IBaseKB1SenseController : public RegisterSenseController<ISensorController> {
public:
    ~IBaseKB1SenseController() override;

    int getMirrorValue(int &p_nValue) override;
    // 0 until initialised; the framework answers the scheme window; a
    // handled id waits 100 ms.
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int, const VideoResolution &) override { return 1; }
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
    int initFactorySetting() override { return 1; }

    // Day/night.
    int getDayNightValue(int &p_nDay);
    int closeDayNightMode();
    int openDayNightMode();
    int exitNightMode();
    int enterNightMode();
    int autoThreadFunc();
    int externalTriggerThreadFunc();
    int switchThreadBody();
    int startSwitchThread();
    void stopSwitchThread();
    // Stops the day/night thread and the switch thread; idempotent. Every
    // controller of the family calls it first in its own destructor, so
    // neither thread runs into a half-destroyed controller.
    void stopThreads();
    int setTransitionBack();
    int setDayNightSetup(int p_nValue);
    int setInfrared(int p_nValue);

    // The 16-bit value that a shutter of 1/N s is written as.
    static int shutterValue(double p_dTwentyPointFourN);

    // The framework's raw-frame operations, beside the exchanges below.
    using ISensorController::getParameterValue;
    using ISensorController::setParameterValue;
    // The exchanges on a ready frame (the last byte takes the sum), on the
    // family's own handle and lock. baseSendCommand: one exchange under the
    // lock, the reply length or -1 short write, -2 reply missing, -3 bad
    // sum, -4 longer than `p_nCapacity`; sendCommand: once more when that is
    // not positive. getParameterValue: a one- or two-byte read;
    // setParameterValue: a write acknowledged by a reply of 5; both drain the
    // port after a failure, 1 or 0.
    static void computeCheckSum(uint8_t *p_pFrame, int p_nLength);
    int baseSendCommand(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pReply, int p_nCapacity);
    int sendCommand(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pReply, int p_nCapacity);
    int getParameterValue(uint8_t *p_pFrame, int p_nLength, int &p_nValue);
    int setParameterValue(uint8_t *p_pFrame, int p_nLength);
    // Drops what the module still sends.
    void recvLeftData();

    // Register bytes: bits 8 to 15 and 0 to 7 of a value; a byte with its
    // low nibble replaced; with `p_nWidth` bits from `p_nFirst` replaced by
    // the value (8 bits); those bits shifted down; log2 as the shutter
    // values are computed.
    static int getHigh8Bits(int p_nValue);
    static int getLow8Bits(int p_nValue);
    static int modifyLowFourBits(int p_nByte, int p_nNibble);
    static int modifyAppointedBit(int p_nByte, int p_nFirst, int p_nValue, int p_nWidth);
    static int getAppointedBit(int p_nByte, int p_nFirst, int p_nWidth);
    static double getLog2Value(double p_dValue);

protected:
    explicit IBaseKB1SenseController(int p_nSensorType);
    sensorctl::reg::KB1Link &kb1() { return *m_pKB1; }

private:
    // The row of an id, or null.
    static const sensorctl::reg::KB1Row *rowOf(int p_nId);
    // A row's message, on the console or in the error log as the row says;
    // a null line logs nothing.
    void logRow(const sensorctl::reg::KB1Row &p_row, const char *p_szLine, int p_nValue);
    int getById(int p_nId, int &p_nValue);
    // -1 for an id without a row.
    int setById(int p_nId, int p_nValue);
    int getIrisDrive(int &p_nValue);
    int readByte(uint16_t p_nRegister, int &p_nValue);
    int getSharpness();
    int getMirror();
    int getChroma();
    int setSharpness(int p_nValue);
    int setMirror(int p_nValue);
    int setIrisDrive(int p_nValue);
    int setChroma(int p_nValue);
    int setWhiteBalance(int p_nValue);
    int setIrisSpeed(int p_nValue);
    int setDayToNight(int p_nValue);
    int setNightToDay(int p_nValue);
    int setMinShutter(int p_nValue);
    int setMaxShutter(int p_nValue);
    int setFixedShutter(int p_nValue);
    int setShutterMode(int p_nValue);
    int writeMinShutter(int p_nValue);
    int writeMaxShutter(int p_nValue);
    int writeFixedShutter(int p_nValue);
    int writeBlackAndWhite(bool p_bOn);
    int pauseAfter(bool p_bSlept);
    // Wakes the module and reads the register bytes that later writes keep.
    int startModule();

    int m_nSerialHandle = -1;
    std::unique_ptr<KLMutex> m_pSerialLock;
    std::unique_ptr<sensorctl::reg::ControllerLink> m_pLink;
    std::unique_ptr<sensorctl::reg::KB1Link> m_pKB1;
    SafePointer<ControllerThread> m_switchThread;
    std::atomic<int> m_nLastDNLevel{-1};
    GPIOParam m_DNLevelGPIO; // level 1 unless the module text gives one
    bool m_bDNLevelSet = false;
    std::atomic<int> m_nDayNightSetup{0};
    int m_nLowShutterRegister = 0;           // 0x0A01: bit 0 low shutter, bit 1 manual iris
    int m_nSharpnessRegister1 = 0;           // 0x1402
    int m_nSharpnessRegister2 = 0;           // 0x1403
    std::atomic<int> m_nDayNightRegister{0}; // 0x0101: bit 6 black and white
    int m_n1500Value = 0;                    // 0x1500: bits 0-1 mirror
    int m_nChroma[8] = {};                   // RY1, BY1, RY2, BY2, RY3, BY3, RY4, BY4
    std::atomic<int> m_nDayToNight{0};
    std::atomic<int> m_nNightToDay{0};
};
