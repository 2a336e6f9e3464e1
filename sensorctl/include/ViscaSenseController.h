#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "IDXM520ZoomSensorController.h"
#include "ISensorController.h"

struct ViscaSetting;
template <class Controller>
struct ViscaRow;

// The part every VISCA module controller shares: the camera block sits on a
// serial port as camera 1, commands are 81 01 04 ... FF and answered with an
// acknowledgement 90 41 FF (then a completion 90 51 FF), inquiries are
// 81 09 04 ... FF and answered with 90 50 ... FF of a length the caller knows.
// Base is ISensorController, or the privacy-mask base for zoom modules.
template <class Base>
class SENSORCTL_API ViscaSenseController : public Base {
public:
    explicit ViscaSenseController(int p_nSensorType) : Base(p_nSensorType) {}

    // Inquiry exchange: writes the frame and reads exactly p_nSize bytes into
    // p_pBuffer (content not examined), three attempts under the serial lock.
    // A size outside 1..100 (the receive buffer) is refused.
    int getParameterValue(const char *p_szFrame, int p_nLength, char *p_pBuffer,
                          int p_nSize) override;
    // Command exchange: 1 when 90 41 FF or 90 51 FF is among the three bytes
    // read back, three attempts under the serial lock.
    int setParameterValue(const uint8_t *p_pBytes, int p_nLength) override;
    // Writes the inquiry 81 09 04 22 FF straight to the port, reading nothing.
    int NotifySensorInitComplate() override;
    int UpdateParameters(std::string &) override { return 1; }

protected:
    // The acknowledgement a module's own command exchange accepts.
    enum class AckRule {
        AckOrCompletion, // 90 41 FF or 90 51 FF anywhere in the 3 bytes
        ExactAck12,      // exactly 90 41 FF or 90 42 FF; every attempt logged
    };
    void setAckRule(AckRule p_rule) { m_ackRule = p_rule; }

    // 81 01 04 p_nCommand args... FF through setParameterValue.
    int sendCommand(uint8_t p_nCommand, std::initializer_list<uint8_t> p_args);
    // 81 09 04 body... FF through getParameterValue, into a zeroed reply.
    int inquire(std::initializer_list<uint8_t> p_body, uint8_t *p_pReply, int p_nSize);
    // The IR-lamp board's day/night frame FE 01 1E 02 00 v sum FF
    // (0 automatic, 1 night, 2 day) through setParameterValue.
    int sendBoardDayNight(uint8_t p_nValue);
    // Writes a frame straight to the port, outside the serial lock, and waits
    // for the camera to come back up; 1 when it was written whole.
    int restartCamera(const uint8_t *p_pFrame, int p_nLength);
    // The board restart frame FE 05 03 01 01 0A FF.
    int restartCamera();
    // Writes the video-format register 0x72 with 0p 0q for PAL (1) or NTSC
    // (0), printing which; any other system writes nothing and answers 1.
    int writeVideoFormat(int p_nVideoSystem, uint8_t p_nPalHigh, uint8_t p_nPalLow,
                         uint8_t p_nNtscHigh, uint8_t p_nNtscLow);
    // The module's own day/night reading 81 09 04 01 FF: reply byte 2 is 02
    // for night (0) and 03 for day (1); another byte is logged and refused.
    int readModuleDayNight(int &p_nDayNight, const char *p_szNoAnswer);
    // Reads the video-format register 0x72 (reply 90 50 0p 0q FF) and says
    // whether its low byte already is p_nWanted; 0 when the module does not
    // answer.
    int checkVideoFormat(uint8_t p_nWanted, bool &p_bSame);

    // The serial set-up of initController shared by the modules: reads
    // "RS485" and "isInfrared" from the detail text (and "generation" when
    // p_pGeneration is given) and the line settings text from the parameters
    // text. Logs and answers 0 at the first failure.
    int readModuleTexts(
        const ModuleConfigure &p_module, const char *p_szClassName, int *p_pGeneration,
        std::string &p_strDevice, std::string &p_strLine,
        const char *p_szLineMissing = "get RS232Parameter from senseParameter failed");
    // Opens the device with the line settings "%d,%d,%d,%d" (baud rate, data
    // bits, parity, stop bits); the handle stays in m_nUARTIndex.
    int openPort(const std::string &p_strDevice, const std::string &p_strLine);
    // Both, then a drain.
    int openModulePort(const ModuleConfigure &p_module, const char *p_szClassName,
                       int *p_pGeneration);
    // Left-right reverse (81 01 04 61) then vertical flip (81 01 04 66): bit 0
    // of the value reverses, bit 1 flips; p_bInvert swaps on and off.
    int sendMirror(int p_nValue, bool p_bInvert, const char *p_szRangeLine);
    // The RTM blocks' focus modes 0 to 2: auto focus 81 01 04 38 02, then
    // (when it was accepted) 81 01 04 57 02 for mode 0 or 57 00 for mode 1;
    // manual focus 81 01 04 38 03 alone for mode 2. The result of the last
    // frame sent; -1 for another mode, with nothing sent.
    int sendFocusMode(int p_nMode);

    // Checks the value, looks at the mode that rules the setting out, and
    // sends its one frame (ViscaParams.h).
    int applySetting(const ViscaSetting &p_setting, int p_nValue);
    // The dispatchers over a controller's parameter tables: the status guard,
    // the base body first (ids 500 to 504), one row per id, its failure line,
    // and the pause after a handled id. The tables are searched in order for
    // the first row of the id with the side wanted (a set, or an answer), so
    // a module's own rows come first and win over the rows it shares with
    // others of its family, given after them.
    template <class Controller, size_t N, class... Shared>
    int dispatchSet(int p_nId, int p_nValue, const ViscaRow<Controller> (&p_rows)[N],
                    const Shared &...p_shared);
    template <class Controller, size_t N, class... Shared>
    int dispatchGet(int p_nId, int &p_nValue, const ViscaRow<Controller> (&p_rows)[N],
                    const Shared &...p_shared);
    // The operation of one row as a named setter or getter runs it: no
    // status guard, failure line or pause (those are the dispatcher's). 0
    // for an id without a row.
    template <class Controller, size_t N, class... Shared>
    int applyRow(int p_nId, int p_nValue, const ViscaRow<Controller> (&p_rows)[N],
                 const Shared &...p_shared);
    template <class Controller, size_t N, class... Shared>
    int readRow(int p_nId, int &p_nValue, const ViscaRow<Controller> (&p_rows)[N],
                const Shared &...p_shared);
    // The row of one id in the controller's own tables, run by applyRow or
    // readRow: what the named setters and getters stand on.
    virtual int setById(int p_nId, int p_nValue) = 0;
    virtual int getById(int p_nId, int &p_nValue) = 0;
    // What a set of an id outside the table answers, and whether a handled id
    // pauses 30 ms before answering.
    int m_nUnknownSetResult = -1;
    bool m_bPauseAfterParameter = true;

private:
    template <class Controller>
    int runSetRow(const ViscaRow<Controller> *p_pRow, int p_nId, int p_nValue);
    template <class Controller>
    int runGetRow(const ViscaRow<Controller> *p_pRow, int p_nId, int &p_nValue);
    template <class Controller>
    int callSetRow(const ViscaRow<Controller> &p_row, int p_nValue);
    template <class Controller>
    int callGetRow(const ViscaRow<Controller> &p_row, int &p_nValue);
    int exchangeCommand(const uint8_t *p_pBytes, int p_nLength);
    bool acknowledged(int p_nAttempt, const uint8_t *p_pBytes, int p_nLength);
    void logSendFailure(const char *p_szWhere, int p_nAttempt, int p_nSent, const uint8_t *p_pBytes,
                        int p_nLength);
    void logRecvFailure(const char *p_szWhere, int p_nAttempt, int p_nRead, const uint8_t *p_pBytes,
                        int p_nLength);

    AckRule m_ackRule = AckRule::AckOrCompletion;
};

extern template class ViscaSenseController<ISensorController>;
extern template class ViscaSenseController<IDXM520ZoomSensorController>;

// Hex printers for bench work on a module: each element as "0x%02x\t", then
// one line end.
class SENSORCTL_API RTM420_TOOL {
public:
    static void printIntArray(int *p_pValues, int p_nCount);
    static void printArray(char *p_pBytes, int p_nCount);
};
