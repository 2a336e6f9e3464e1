#pragma once
#include <memory>
#include <string>

#include "IDXM520ZoomSensorController.h"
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
// Base is ISensorController, or the privacy-mask base for modules with masks.
template <class Base>
class SENSORCTL_API RegisterSenseController : public Base {
public:
    explicit RegisterSenseController(int p_nSensorType);
    ~RegisterSenseController() override;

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
    // Sleeps the calling thread; on a controller thread the sleep ends when
    // the thread is told to stop.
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
    // Reads an optional "%d,%d,%d" key into a line; a missing key prints
    // `p_szMissing` (print flag), and the line stays unset unless all three
    // numbers were there.
    bool readOptionalLine(const ModuleParameterParser &p_detail, const char *p_szKey,
                          GPIOParam &p_line, const char *p_szMissing);
    // Drives a line that was set (an unset one is skipped with success);
    // a failure logs, pauses 1 s and answers 0.
    int driveLine(const GPIOParam &p_line, int p_nLevel, const char *p_szFailure);

    // Answers whether the framework status lets parameter calls through.
    bool initialised() const { return this->m_SensorStatus == InitSuccess; }

    // A named thread on a member body, with the platform's empty hooks.
    template <class C>
    static ControllerThread *newThread(C *p_pOwner, int (C::*p_pBody)(), const char *p_szName) {
        return newThreadOn(bindMember(p_pOwner, p_pBody), p_szName);
    }

    // The framework's switch delay and day/night times under the ids 57 to
    // 61 that the binary-frame modules give them (switch delay, day-to-night
    // hour and minute, night-to-day hour and minute); -1 for any other id.
    int getTimeParameter(int p_nId, int &p_nValue);
    int setTimeParameter(int p_nId, int p_nValue);

private:
    static ControllerThread *newThreadOn(const function<int> &p_body, const char *p_szName);

    std::unique_ptr<sensorctl::reg::ControllerLink> m_pLink;
};

extern template class RegisterSenseController<ISensorController>;
extern template class RegisterSenseController<IDXM520ZoomSensorController>;
