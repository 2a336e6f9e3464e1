#pragma once
#include <memory>
#include <string>

#include "ISensorController.h"
#include "SensorctlApi.h"

namespace sensorctl {
namespace reg {
class ControllerLink;
} // namespace reg
} // namespace sensorctl

class ModuleParameterParser;

// The common part of the register-protocol controllers: the serial link that
// their exchanges run over (the port, its index and the serial lock that the
// controller names), the error log and the print-flag console.
class SENSORCTL_API RegisterSenseController : public ISensorController {
public:
    explicit RegisterSenseController(int p_nSensorType);
    ~RegisterSenseController() override;

    // The framework's IR-cut and IR-lamp switching and light-sensor input,
    // on the lines that the module text set: a line it left unset is never
    // driven or read.
    int SwitchInfraredIrCutToDay() override { return switchInfrared(true); }
    int SwitchInfraredIrCutToNight() override { return switchInfrared(false); }
    int getDNStatusFromLDR(int &p_nDayNight) override;

protected:
    // The link on the framework's port index; `p_pLock` is the mutex that
    // guards one exchange (the framework's serial lock unless given).
    sensorctl::reg::ControllerLink &link();
    void useSerialLock(KLMutex &p_lock);
    // The link on another handle of the same port object (a second line).
    std::unique_ptr<sensorctl::reg::ControllerLink> linkOnHandle(const int &p_nHandle,
                                                                 KLMutex *p_pLock);

    // Console line, printed only while the platform's print flag is set.
    static void printInfo(const char *p_szFormat, ...) __attribute__((format(printf, 1, 2)));
    static bool printFlag();
    // Sleeps the calling thread.
    static void sleepMs(long p_lMilliseconds);

    // Reads a key of a parsed detail or parameter text; logs `p_szMissing`
    // (when given) and answers false when it is absent.
    bool readKey(const ModuleParameterParser &p_parser, const char *p_szKey,
                 std::string &p_strValue, const char *p_szMissing);
    // "%d,%d,%d" of a GPIO text; answers the count scanned.
    static int scanGPIO(const std::string &p_strText, GPIOParam &p_gpio);
    // Opens the device and sets the line from a "%d,%d,%d,%d" text (baud
    // rate, data bits, parity, stop bits), passing stop bits before parity.
    struct LineSettings {
        int baudRate = 0, dataBits = 0, parity = 0, stopBits = 0;
    };
    static int scanLine(const std::string &p_strText, LineSettings &p_line);
    // Scans the line text of `p_szLine` ("RS232" or "RS485"), opens the
    // device into the framework's port index and sets the line; each failure
    // but the last is logged. 1 or 0.
    int openLine(const char *p_szLine, const std::string &p_strDevice,
                 const std::string &p_strSettings);
    // The keys of every RS-232 module text: the detail's "RS232" device,
    // "isInfrared" (into the framework) and "GPIO" (the IR-cut line), and the
    // parameter text's "RS232" line settings. Logs each failure; 1 or 0.
    int readSerialModule(const ModuleConfigure &p_module, ModuleParameterParser &p_detail,
                         std::string &p_strDevice, std::string &p_strSettings);
    // The optional detail keys "isNewInfrared", "GPIOInfraredLight" and
    // "GPIODNLevel"; a missing key prints its line (print flag).
    void readInfraredLines(const ModuleParameterParser &p_detail);
    // The three framework lines, as the module text set them.
    struct LinesSet {
        bool filter = false, lamp = false, level = false;
    };
    LinesSet m_linesSet;
    // Reads an optional "%d,%d,%d" key into a line; true when all three
    // numbers were there. A missing key prints `p_szMissing` (print flag).
    bool readOptionalLine(const ModuleParameterParser &p_detail, const char *p_szKey,
                          GPIOParam &p_line, const char *p_szMissing);
    // Drives a line that was set (an unset one is skipped with success);
    // a failure logs, pauses 1 s and answers 0.
    int driveLine(const GPIOParam &p_line, bool p_bSet, int p_nLevel, const char *p_szFailure);

    // Answers whether the framework status lets parameter calls through.
    bool initialised() const { return m_SensorStatus == InitSuccess; }

    // A named thread on a member body, with the platform's empty hooks.
    template <class C>
    static GThread *newThread(C *p_pOwner, int (C::*p_pBody)(), const char *p_szName) {
        return newThreadOn(bindMember(p_pOwner, p_pBody), p_szName);
    }

    // The framework's noise-reduction mode, switch delay, by-time times and
    // switch pacing, kept on its members without serial traffic; each
    // answers 1 unless said otherwise.
    int getTNFMode(int &p_nMode);
    int setTNFMode(int p_nMode);
    int getDNSwitchDelay(int &p_nSeconds);
    int setDNSwitchDelay(int p_nSeconds);
    // Factory times: day to night at 18:00, night to day at 06:00.
    int getDTNTime_H(int &p_nValue);
    int getDTNTime_M(int &p_nValue);
    int getNTDTime_H(int &p_nValue);
    int getNTDTime_M(int &p_nValue);
    // After init a change that makes both times equal is refused with 0.
    int setDTNTime_H(int p_nValue);
    int setDTNTime_M(int p_nValue);
    int setNTDTime_H(int p_nValue);
    int setNTDTime_M(int p_nValue);
    // The ids 57 to 61 that the binary-frame modules give these: switch
    // delay, day-to-night hour and minute, night-to-day hour and minute.
    // -1 for any other id.
    static constexpr int kFirstTimeId = 57;
    int getTimeParameter(int p_nId, int &p_nValue);
    int setTimeParameter(int p_nId, int p_nValue);
    // Whether a switch to `p_nTarget` (1 day, 0 night) may happen now: night
    // at once, day once it has lasted the switch delay.
    int isTimeToSwitch(int p_nTarget);

private:
    int switchInfrared(bool p_bDay);
    int storeTime(std::atomic<int> &p_nTime, int p_nHour, int p_nMinute, int p_nValue);
    static GThread *newThreadOn(const function<int> &p_body, const char *p_szName);

    std::unique_ptr<sensorctl::reg::ControllerLink> m_pLink;
};
