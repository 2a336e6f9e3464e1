#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RegisterSenseController.h"

namespace sensorctl {
namespace reg {
class AsciiExchange;
struct AsciiFrames;
struct AsciiWrite;
template <class C>
struct AsciiRow;
} // namespace reg
} // namespace sensorctl

// The common part of the controllers whose modules take ASCII register
// commands (":W" + register + value, echoed; ":R" + register + "00",
// answered with the value): the exchange, the parameter dispatch, the serial
// set-up from the module description and the "getDN" thread that copies the
// module's day/night state into the framework. The module switches day and
// night itself, so the framework's own day/night judgement is off.
template <class Base>
class SENSORCTL_API AsciiSenseController : public RegisterSenseController<Base> {
public:
    ~AsciiSenseController() override;

    // Parameter dispatch: 0 until initialised; the framework answers the
    // scheme window; an id without a case answers 0 (read) or -1 (write);
    // a handled id waits 30 ms and answers 1, a failing one answers 0.
    int getParameterFromSensor(int p_nId, int &p_nValue) override;
    int setParameterToSensor(int p_nId, int p_nValue) override;
    int initFactorySetting() override { return 1; }

    // The exchange (each call holds the controller's exchange lock).
    static std::string assembleString(const std::string &p_strPrefix, unsigned int p_nValue,
                                      int p_nWidth);
    static int ascToHex(const std::string &p_strText);
    int sendData(const std::string &p_strCommand);
    int recvData(const std::string &p_strCommand, int p_nDigits, int &p_nValue);
    // Raw bytes through the write exchange, echo checked; at most the
    // receive buffer's 100 bytes (longer or negative counts answer 0, an
    // empty frame 1).
    int sendRaw(const uint8_t *p_pBytes, int p_nCount);

protected:
    // `p_bOwnLock`: exchanges take a lock of this controller instead of the
    // framework's serial lock.
    AsciiSenseController(int p_nSensorType, bool p_bOwnLock);

    // One id each; kNoCase for an id the controller does not handle.
    static constexpr int kNoCase = -1;
    virtual int getById(int p_nId, int &p_nValue) = 0;
    virtual int setById(int p_nId, int p_nValue) = 0;

    // Serial set-up of the module description, RS-485 line: logs each failure
    // and answers 0. `readExtraDetail` runs right after "isInfrared";
    // `readExtraSettings` after the parameter text's line key was found.
    int setUpSerial(const char *p_szClassName, const ModuleConfigure &p_module);
    virtual bool readExtraDetail(const ModuleParameterParser &) { return true; }
    virtual bool readExtraSettings() { return true; }

    // prefix + the value as 2 upper-case hexadecimal digits, sent.
    int sendHex(const char *p_szPrefix, unsigned int p_nValue);
    // Sends the commands in order, stopping at the first failure.
    int sendAll(std::initializer_list<const char *> p_commands);
    int sendFrames(const std::vector<std::string> &p_frames);
    int sendFrames(const sensorctl::reg::AsciiFrames &p_frames);

    // A parameter row of controller C (AsciiRows.h): its handler, else its
    // factory answer (kNoCase without one) or its frames.
    template <class C>
    int getByRow(const sensorctl::reg::AsciiRow<C> &p_row, int &p_nValue);
    template <class C>
    int setByRow(const sensorctl::reg::AsciiRow<C> &p_row, int p_nValue);
    int write(const sensorctl::reg::AsciiWrite &p_write, int p_nValue);
    // The requested value of an id, else the applied one.
    bool current(int p_nId, int &p_nValue) { return this->getParameter(p_nId, p_nValue) == 1; }

    // One poll of the module's day/night register FFE7: 0 or 1 goes to the
    // framework's state and the poll pauses 1 s; anything else pauses 3 s.
    // `p_bPrintValue`: a value read is printed first (print flag).
    int pollDayNight(const char *p_szReadFailure, bool p_bPrintValue = false);
    // The "getDN" thread on a body of the concrete class, started by
    // initController and stopped by the concrete destructor.
    template <class C>
    void createPollThread(C *p_pOwner, int (C::*p_pBody)()) {
        m_getDNThread = SafePointer<ControllerThread>(this->newThread(p_pOwner, p_pBody, "getDN"));
    }
    bool startPollThread() { return m_getDNThread->start(); }
    void stopPollThread();

    // The video-system register FFFE: read it, and when it differs from
    // `p_nExpected` write `p_szCommand`, let the module restart for
    // `p_lPauseMs` and drain the port.
    int changeVideoRegister(const char *p_szCommand, int p_nExpected, long p_lPauseMs);

    // Reads the 2-digit value of a register in write form through the read
    // exchange; logs `p_szFailure` on failure.
    int readWriteForm(const char *p_szCommand, int &p_nValue, const char *p_szFailure);

private:
    std::unique_ptr<KLMutex> m_pOwnLock;
    std::unique_ptr<sensorctl::reg::AsciiExchange> m_pExchange;
    SafePointer<ControllerThread> m_getDNThread;
};

extern template class AsciiSenseController<ISensorController>;
extern template class AsciiSenseController<IDXM520ZoomSensorController>;
