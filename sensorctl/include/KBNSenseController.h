#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "RegisterSenseController.h"

namespace sensorctl {
namespace reg {
class KBNLink;
struct KBNRegister;
struct KBNRow;
} // namespace reg
} // namespace sensorctl

// The KBN module on RS-232: checksummed frames on 24-bit register numbers,
// typed replies, 26 parameters and a video-system change through the
// module's format byte and a sensor reset. Its day/night modes: off (0), the
// module's own automatic switching (1) or a GPIO input (2), polled by its
// "DayNightSwitchThread"; sharpness and noise reduction follow day and night.
// Every message is a console line under the print flag.
class SENSORCTL_API KBNSenseController : public RegisterSenseController<ISensorController> {
public:
    KBNSenseController();
    ~KBNSenseController() override;

    int getMirrorValue(int &p_nValue) override;
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &p_resolution) override;
    int initController(int p_nVideoSystem, const ModuleConfigure &p_module) override;
    // Mode 2 (external) when the module is marked infrared, else mode 1.
    int initFactorySetting() override;

    // Ids 1 to 26 by their rows; any other id answers 0.
    int setParameterToSensorBase(int p_nId, int p_nValue);

    // Day/night.
    int setDNMode(int p_nMode);
    int JudgeDNChange(int p_nState);
    int enterDayMode();
    int enterNightMode();
    int autoThreadFunc();
    int externalTriggerThreadFunc();
    int switchThreadBody();
    int startSwitchThread();
    void stopSwitchThread();
    int setSharpness(int p_nValue);
    int setNoiseReduction(int p_nLevel);

    // The framework's raw-frame operations, beside the exchanges below.
    using ISensorController::getParameterValue;
    using ISensorController::setParameterValue;
    // The exchanges on a ready frame (the last byte takes the sum).
    // sendCommand: one request and reply without the lock, 1 write
    // acknowledged, 2 data in `p_pData`, -1 nothing written or an unknown
    // reply, -2 any other failure (more data than `p_nCapacity` among them).
    // getParameterValue and setParameterValue: the same under the serial
    // lock, expecting data or an acknowledgement; a failure drains the port;
    // 1 or 0.
    static void computeCheckSum(uint8_t *p_pFrame, int p_nLength);
    int sendCommand(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pData, int p_nCapacity);
    int getParameterValue(uint8_t *p_pFrame, int p_nLength, uint8_t *p_pData, int p_nCapacity);
    int setParameterValue(uint8_t *p_pFrame, int p_nLength);
    // Drops what the module still sends.
    void recvLeftData();
    // Byte orders: swaps two bytes; four bytes, most significant first, as a
    // value. A two-byte reply D0 D1 flipped into the low half of a zeroed
    // four-byte buffer reads as D0 + 256 x D1.
    static void FlipChar(uint8_t *p_pTwoBytes);
    static void changToInt(const uint8_t *p_pFourBytes, int &p_nValue);

private:
    struct ModuleKeys {
        std::string device, infrared, gpio, settings;
    };
    bool readModuleKeys(const ModuleConfigure &p_module, ModuleParameterParser &p_detail,
                        ModuleKeys &p_keys);
    bool readLines(const ModuleParameterParser &p_detail, const std::string &p_strGPIO);
    // The row of an id, or null.
    static const sensorctl::reg::KBNRow *rowOf(int p_nId);
    int getById(int p_nId, int &p_nValue);
    int getSharpness(int &p_nValue);
    int getShutterMode(int &p_nValue);
    int getDNMode(int &p_nValue);
    int getNoiseReduction(int &p_nValue);
    int readValue(const sensorctl::reg::KBNRegister &p_reg, int p_nBytes, int &p_nValue,
                  const char *p_szFailure);
    int writeByte(const sensorctl::reg::KBNRegister &p_reg, int p_nValue, const char *p_szFailure);
    int writeWord(const sensorctl::reg::KBNRegister &p_reg, int p_nValue, const char *p_szFailure);
    bool cached(int p_nId, int &p_nValue) { return getParameter(p_nId, p_nValue) == 1; }
    int setShutter(int p_nValue);
    int setFixShutter(int p_nValue);
    int setMaxShutter(int p_nValue);
    int setMinShutter(int p_nValue);
    int setThreshold(int p_nId, int p_nValue);
    int setIris(int p_nId, int p_nValue);
    int setAE(int p_nValue);
    int setPreventFlash(int p_nValue);
    int setSpecific(int p_nValue);
    int setSpot(int p_nId, int p_nValue);
    int resetSensor();
    int pauseAfter(bool p_bSlept);

    std::unique_ptr<KLMutex> m_pSerialLock;
    std::unique_ptr<sensorctl::reg::KBNLink> m_pKBN;
    GPIOParam m_GPIO;         // "GPIO": IR-cut output or day/night input; level 1 unless given
    int m_nSensorFormat = -1; // 0 for 1920 x 1080, 1 for 2048 x 1536
    bool m_bShutterModeSeen = false;      // the last read of id 6 found a fixed shutter
    std::atomic<bool> m_bFirstPass{true}; // until noise reduction is first written in day
    SafePointer<ControllerThread> m_switchThread;
    std::atomic<int> m_nDayNightSetup{-1};
    std::atomic<int> m_nLastDNLevel{-1};
    std::atomic<int> m_nLastSharpness{-1};
    std::atomic<int> m_nLastNoiseReduction{-1};
    std::atomic<int> m_nVideoSystem{1};
    GPIOParam m_GPIOLamp;  // "GPIOInfraredLight"
    GPIOParam m_GPIOLevel; // "GPIODNLevel"
    bool m_bLampSet = false;
    bool m_bLevelSet = false;
};
