/*
 * Controls a camera block over VISCA frames on a serial line: its parameters, day/night state,
 * zoom, focus and iris. Parameter ids are resolved over four row tables, with this camera's own
 * table passed first. getParameterValue sends inquiries and setParameterValue commands; both hold
 * the UART mutex and read replies through recvData, which takes its messages from getRealData.
 * Start-up reads the configuration, opens the line, matches the camera's baud rate and loads the
 * lens table, in that order. The requested exposure and focus modes are kept apart from the
 * camera's present ones, so that restoreAeMode can bring them back.
 */
#include "FCBEV7310SenseController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KLMutexManager.h"
#include "ModuleParameterParser.h"
#include "SonyBlockIds.h"
#include "ViscaFrames.h"

using namespace sensorctl::visca;
using namespace sensorctl::visca::sony;

namespace {

constexpr int kSensorType = 85;
// One attempt is a complete send and a wait for its reply.
constexpr int kAttempts = 3;
constexpr int kMessageLimit = 100;
// Completions of earlier commands skipped while one reply is awaited: the
// camera has two command sockets, so more than twice that is a broken line.
constexpr int kMaxSkippedCompletions = 4;
constexpr int kInquiryTimeout = 2;
constexpr int kCommandTimeout = 3;
const char kZMAParamFile[] = "/hd1/program/config/ZMAParam.txt";
// changeCameraBuadrate uses the index as the code in both directions, so the order must not
// change: 38400 stands at index 2 and is sent as code 2.
constexpr int kBaudRates[] = {9600, 19200, 38400, 115200}; // camera codes 0..3

using C = FCBEV7310SenseController;
using Own = C::OwnId;
using B = ISensorController;

// clang-format off

// Where this camera differs from the rows it shares (SonyBlockIds.h).
const ViscaRow<C> kRows[] = {
    {Own::kIrisUp, "setIrisUp error,value is %d", &C::IrisUp},
    {Own::kIrisDown, "setIrisDown error,value is %d", &C::IrisDown},
    {Own::kFocusUp, "setFocusUp error,value is %d", kFocusUpFrame},
    {Own::kFocusDown, "setFocusDown error,value is %d", kFocusDownFrame},
    {Own::kDeFog, "setDefog failed", &C::setDeFog, factory(0)},
    {kHLCLevel, "setHLC_Lv failed", &C::setHLCLv, factory(0)},
    {kHLCMask, "setHLC_MaskLv failed", &C::setHLCMaskLv, factory(8)},
    {Own::kHLC, "setHLC failed", &C::setHLC, factory(0)},
    // Its own factory values.
    {kSharpness, factory(70)}, {kLowLightChromaSuppress, factory(2)}, {kGamma, factory(0)},
    {kWB, factory(1)}, {kSaturation, factory(40)},
};
// clang-format on

// The console trace of a command: each byte as "%02x ", then a line end.
void printBytes(const uint8_t *p_pBytes, int p_nCount) {
    // A count of zero or less prints just the line end.
    for (int i = 0; i < p_nCount; ++i) std::printf("%02x ", p_pBytes[i]);
    std::printf("\n");
}

// Zoom positions of the magnifications x1 .. x12.
constexpr int kZoomTable[] = {16384, 24576, 27264, 28672, 29440, 30016,
                              30400, 30720, 30912, 31104, 31232, 31424};

} // namespace

FCBEV7310SenseController::FCBEV7310SenseController()
    : SonyBlockSenseController(kSensorType), m_pZMAAlgorithm(new CameraLensZMAAlgorithm) {
    m_nUnknownSetResult = 0;
    m_bPauseAfterParameter = false;
    // One-push, the lens commands and the brightness are handled but not
    // registered.
    registerIds(*m_pIdManager, IdKindCommon, kBacklightBlockIds);
    registerIds(*m_pIdManager, IdKindCommon,
                {{kShortTime, Own::kTNFMode}, {Own::kNearLight, Own::kHLC}});
    setSensorConfigVersion(0);
    setSensorConfigVersion2(0);
}

// Stopped here, while the methods and members of this class still exist for the thread to use.
FCBEV7310SenseController::~FCBEV7310SenseController() { stopDayNightThread(); }

// --- Exchange ------------------------------------------------------------------

int FCBEV7310SenseController::getRealData(char *p_pBuffer, int p_nMaxLength, int p_nTimeout) {
    // Collected locally and copied at the end, so a call that answers -1 leaves the caller's
    // buffer untouched.
    uint8_t local[kMessageLimit] = {};
    int nCount = 0;
    bool bEnded = false;
    // Every byte read counts against the limit, the dropped ones too, so a
    // line that never stops sending ends the message after 100 bytes.
    int nRead = 0;
    while (nRead < kMessageLimit && !bEnded) {
        uint8_t byte = 0;
        // The time-out applies to a single byte, so it bounds the gap between bytes and not the
        // length of the whole message.
        if (m_pUART->read(m_nUARTIndex, &byte, 1, p_nTimeout) <= 0) break;
        ++nRead;
        // Bytes before the start byte 90 are dropped.
        if (nCount == 0 && byte != 0x90) continue;
        local[nCount++] = byte;
        // The end byte is stored as well and counts: 90 41 FF gives 3.
        bEnded = byte == 0xFF;
    }
    // Refuses silence, a message longer than the caller's buffer and 100 bytes without an end. A
    // message broken off by a time-out is still returned with its short count: 90 50 followed by
    // silence gives 2, and the callers reject it by its length.
    if (nCount == 0 || nCount > p_nMaxLength || (nRead == kMessageLimit && !bEnded)) return -1;
    std::memcpy(p_pBuffer, local, static_cast<size_t>(nCount));
    return nCount;
}

// The completion of an earlier command, 90 51 FF or 90 52 FF depending on the socket, can arrive
// ahead of the awaited reply. It has the same three bytes as an acknowledgement, so it is
// recognised by content and skipped.
int FCBEV7310SenseController::recvData(char *p_pBuffer, int p_nMaxLength, int p_nTimeout) {
    static constexpr char kCompletion1[] = {'\x90', '\x51', '\xFF'};
    static constexpr char kCompletion2[] = {'\x90', '\x52', '\xFF'};
    // Up to five messages are read: four completions may come before the reply, and a fifth one
    // makes the call answer -1.
    for (int nSkipped = 0; nSkipped <= kMaxSkippedCompletions; ++nSkipped) {
        int nResult = getRealData(p_pBuffer, p_nMaxLength, p_nTimeout);
        bool bCompletion = nResult == 3 && (std::memcmp(p_pBuffer, kCompletion1, 3) == 0 ||
                                            std::memcmp(p_pBuffer, kCompletion2, 3) == 0);
        if (!bCompletion) return nResult;
    }
    // A stream of completions: the attempt fails as a short reply does.
    return -1;
}

// Writes p_pBuffer and returns 1 when exactly p_nSize bytes came and they form an inquiry reply.
// The bytes arrive in m_pRecvBuffer first, which setParameterValue uses too, so both touch it
// under the UART mutex.
int FCBEV7310SenseController::getParameterValue(const char *p_szFrame, int p_nLength,
                                                char *p_pBuffer, int p_nSize) {
    // p_nSize is also the limit given to recvData for the shared buffer, so it must not exceed the
    // size of that buffer.
    if (p_szFrame == nullptr || p_pBuffer == nullptr || p_nLength < 1 || p_nSize < 1 ||
        p_nSize > kRecvBufferSize) {
        ErrorPrintf("getParameterValue: reply length %d refused", p_nSize);
        return 0;
    }
    const uint8_t *pFrame = reinterpret_cast<const uint8_t *>(p_szFrame);
    char *pRecv = reinterpret_cast<char *>(m_pRecvBuffer);
    // Held over the attempts together, so that the frame of another thread cannot fall between a
    // frame and its reply.
    KLMutexManager lock(m_UARTMutex, __FILE__, __LINE__);
    // Bytes left from an earlier exchange would otherwise be read as the start of this reply.
    clearUartBuffer();
    for (int nAttempt = 1; nAttempt <= kAttempts; ++nAttempt) {
        int nSent = m_pUART->write(m_nUARTIndex, pFrame, p_nLength);
        if (nSent != p_nLength) {
            ErrorPrintf("===send(%d times) @getParameterValue failed,send(%d):", nAttempt, nSent);
            recodeArray(pFrame, p_nLength);
        } else {
            int nRead = recvData(pRecv, p_nSize, kInquiryTimeout);
            // An error reply of the right length fails the attempt as a short one does.
            if (nRead == p_nSize && isInquiryReply(m_pRecvBuffer, nRead)) {
                std::memcpy(p_pBuffer, pRecv, static_cast<size_t>(p_nSize));
                return 1;
            }
            ErrorPrintf("===recv(%d times) @getParameterValue failed,send:", nAttempt);
            recodeArray(pFrame, p_nLength);
            ErrorPrintf("===recv(%d):", nRead);
            recodeArray(m_pRecvBuffer, nRead);
        }
        // Drops a late or partial reply to the failed attempt before the frame is sent again.
        clearUartBuffer();
    }
    return 0;
}

// Success is the acknowledgement 90 41 FF or 90 42 FF, not the completion: the camera has accepted
// the command but may still be carrying it out. The completion that follows is dropped by a later
// clearUartBuffer or skipped by recvData.
int FCBEV7310SenseController::setParameterValue(const uint8_t *p_pBytes, int p_nLength) {
    if (p_pBytes == nullptr || p_nLength < 1) return 0;
    static constexpr uint8_t kAck1[] = {0x90, 0x41, 0xFF};
    static constexpr uint8_t kAck2[] = {0x90, 0x42, 0xFF};
    char *pRecv = reinterpret_cast<char *>(m_pRecvBuffer);
    KLMutexManager lock(m_UARTMutex, __FILE__, __LINE__);
    clearUartBuffer();
    for (int nAttempt = 1; nAttempt <= kAttempts; ++nAttempt) {
        int nSent = m_pUART->write(m_nUARTIndex, p_pBytes, p_nLength);
        // The count is clamped to the frame, so the trace stays inside it whatever write answered:
        // -1 prints no byte.
        printBytes(p_pBytes, std::min(std::max(nSent, 0), p_nLength));
        if (nSent != p_nLength) {
            ErrorPrintf("===send(%d times) @setParameterValue failed,send(%d):", nAttempt, nSent);
            recodeArray(p_pBytes, p_nLength);
        } else {
            // The trace below prints three bytes whatever arrived; without the zeros a failed read
            // would show the previous reply.
            std::memset(m_pRecvBuffer, 0, 3);
            // With a limit of 3, a four-byte error reply such as 90 60 02 FF does not fit and
            // comes back as -1, so it costs an attempt like silence does.
            int nRead = recvData(pRecv, 3, kCommandTimeout);
            std::printf("recv(%d): ", nRead);
            printBytes(m_pRecvBuffer, 3);
            if (nRead != 3) {
                ErrorPrintf("===recv(%d times) @setParameterValue failed,send:", nAttempt);
                recodeArray(p_pBytes, p_nLength);
                ErrorPrintf("===recv(%d):", nRead);
                recodeArray(m_pRecvBuffer, nRead);
            } else if (std::memcmp(m_pRecvBuffer, kAck1, 3) == 0 ||
                       std::memcmp(m_pRecvBuffer, kAck2, 3) == 0) {
                return 1;
            } else {
                // Three bytes that are neither acknowledgement are logged and use up an attempt as
                // well.
                ErrorPrintf("===send:");
                recodeArray(p_pBytes, p_nLength);
                ErrorPrintf("===setParameterValue(%d times) recv error,recv:0x%x,0x%x,0x%x",
                            nAttempt, m_pRecvBuffer[0], m_pRecvBuffer[1], m_pRecvBuffer[2]);
            }
        }
        clearUartBuffer();
    }
    return 0;
}

// --- Start-up ------------------------------------------------------------------

int FCBEV7310SenseController::getCameraBaudRate(int &p_nCode) {
    uint8_t reply[5];
    if (inquire({0x24, 0x00}, reply, sizeof reply) == 0) return 0;
    if (reply[0] != 0x90 || reply[4] != 0xFF) {
        ErrorPrintf("getCameraBaudRate szRecvBuf error\n");
        return 0;
    }
    // The code is the fourth byte and an index into kBaudRates: 02 there means 38400. p_nCode
    // stays as it was when the inquiry or the frame check fails.
    p_nCode = reply[3];
    return 1;
}

int FCBEV7310SenseController::setCameraBuadRate(int p_nCode) {
    if (static_cast<unsigned>(p_nCode) > 3) {
        ErrorPrintf("setCameraBuadRate(%d) is out of range", p_nCode);
        return 0;
    }
    return sendCommand(0x24, {0x00, 0x00, static_cast<uint8_t>(p_nCode)});
}

int FCBEV7310SenseController::restartCamera() { return ViscaSenseController::restartCamera(); }

// Changes the rate alone; data bits, stop bits and parity come from the members, so openLine has
// to store them before the first call.
int FCBEV7310SenseController::setLinePort(int p_nBaudRate) {
    if (m_pUART->setParameter(m_nUARTIndex, p_nBaudRate, m_nDataBits, m_nStopBits, m_nParity) != 0)
        return 1;
    ErrorPrintf(
        "m_pUART->setParameter(m_nUARTIndex,m_nBaudarate,m_nDataBits,m_nStopBits,m_nParity) "
        "failed\n");
    return 0;
}

// Asks at the port's present rate first. If that does not give the wanted code, it tries the four
// rates in turn until the camera answers, and changes the camera from there.
int FCBEV7310SenseController::changeCameraBuadrate(int p_nBaudRate) {
    int nWanted = -1;
    for (int i = 0; i < 4; ++i)
        if (kBaudRates[i] == p_nBaudRate) nWanted = i;
    if (nWanted < 0) {
        ErrorPrintf("p_nBuadrate out of range, p_nBuadrate = %d\n", p_nBaudRate);
        return 0;
    }
    int nCode = -1;
    // The short way out: the camera already answers with the wanted code, so neither it nor the
    // port is touched.
    if (getCameraBaudRate(nCode) && nCode == nWanted) return 1;
    for (int i = 0; i < 4; ++i) {
        if (setLinePort(kBaudRates[i]) == 0) return 0;
        // The answer must also name the rate it came at. With the port at 19200, index 1, a reply
        // with another code is passed over.
        if (getCameraBaudRate(nCode) == 0 || nCode != i) continue;
        std::printf("the camera baudrate is %d\n", kBaudRates[i]);
        // The code is written and the camera restarted while the port is still at the old rate.
        // Moving the port earlier would send the restart at a rate the camera does not yet use.
        if (setCameraBuadRate(nWanted) == 0 || restartCamera() == 0) continue;
        std::printf("restart camera successed ");
        // Uses the configured rate and not the parameter; openLine, the caller here, passes that
        // same rate.
        return setLinePort(m_nBaudarate);
    }
    // No rate answered: talk at the configured rate again, whatever the camera runs.
    setLinePort(m_nBaudarate);
    return 0;
}

// The key isNewInfrared is required. The two thresholds and the delay are optional and keep their
// present values when missing.
int FCBEV7310SenseController::readInfraredKeys(const ModuleParameterParser &p_detail) {
    std::string strValue;
    if (!p_detail.getValue("isNewInfrared", strValue)) {
        ErrorPrintf("get isNewInfrared from detail failed");
        return 0;
    }
    m_bIsNewInfrared = std::strtol(strValue.c_str(), nullptr, 10) != 0;
    if (p_detail.getValue("toDayADCVal", strValue))
        m_nToDayADCVal = static_cast<int>(std::strtol(strValue.c_str(), nullptr, 10));
    else
        ErrorPrintf("get toDayADCVal from senseParameter failed");
    if (p_detail.getValue("toNightADCVal", strValue))
        m_nToNightADCVal = static_cast<int>(std::strtol(strValue.c_str(), nullptr, 10));
    else
        ErrorPrintf("get toNightADCVal from senseParameter failed");
    if (p_detail.getValue("toDayDelay", strValue))
        setDNSwitchDelay(static_cast<int>(std::strtol(strValue.c_str(), nullptr, 10)));
    else
        ErrorPrintf("get toDayDelay from senseParameter failed");
    return 1;
}

int FCBEV7310SenseController::readDetailKeys(const ModuleParameterParser &p_detail,
                                             std::string &p_strDevice) {
    std::string strValue;
    if (!p_detail.getValue("RS485", p_strDevice)) {
        ErrorPrintf("get RS232DeviceName from detail failed");
        return 0;
    }
    if (!p_detail.getValue("isInfrared", strValue)) {
        ErrorPrintf("get isInfrared from detail failed");
        return 0;
    }
    // A number other than 1 counts as no infrared, so 2 is stored as 0. The infrared keys are read
    // for 1 alone, and other modules need not carry them.
    m_nIsInfrared = std::strtol(strValue.c_str(), nullptr, 10) == 1 ? 1 : 0;
    if (m_nIsInfrared == 1 && readInfraredKeys(p_detail) == 0) return 0;
    // The string still holds the isInfrared text. Without the clearing, a missing generation could
    // be parsed from that text; this way it becomes 0.
    strValue.clear();
    if (!p_detail.getValue("generation", strValue))
        ErrorPrintf("get generation from detail failed");
    m_nGeneration = static_cast<int>(std::strtol(strValue.c_str(), nullptr, 10));
    std::printf("m_nGeneration=%d\n", m_nGeneration);
    return 1;
}

int FCBEV7310SenseController::openLine(const ModuleConfigure &p_module,
                                       const std::string &p_strDevice) {
    ModuleParameterParser parameters;
    if (!parameters.parse(p_module.getParameters())) {
        ErrorPrintf("parse senseParameter failed");
        return 0;
    }
    std::string strValue;
    if (!parameters.getValue("RS485", strValue)) {
        ErrorPrintf("get RS232Parameter from senseParameter failed");
        return 0;
    }
    LineSettings line;
    if (!readLineSettings(strValue, line,
                          [this](int n) { ErrorPrintf("parse RS485 param failed,nRet=%d", n); }))
        return 0;
    // Kept as members because setLinePort needs them again while the baud rates are tried.
    m_nBaudarate = line.baudRate;
    m_nDataBits = line.dataBits;
    m_nParity = line.parity;
    m_nStopBits = line.stopBits;
    m_nUARTIndex = m_pUART->open(p_strDevice.c_str());
    if (m_nUARTIndex < 0) {
        ErrorPrintf("open uart (%s) failed", p_strDevice.c_str());
        return 0;
    }
    if (m_pUART->setParameter(m_nUARTIndex, m_nBaudarate, m_nDataBits, m_nStopBits, m_nParity) ==
        0) {
        std::puts("set uart parameter failed");
        return 0;
    }
    // A failure is logged but does not stop start-up, so the controller can come up with a camera
    // that does not answer yet.
    if (changeCameraBuadrate(m_nBaudarate) == 0)
        ErrorPrintf("changeCameraBuadrate(%d)failed\n", m_nBaudarate);
    return 1;
}

// A lens file that cannot be found or read makes initController fail, unlike the optional keys.
// The parameters must be filled before they are handed to the algorithm.
int FCBEV7310SenseController::loadLensTable() {
    ZMAParamFileToArray objZMAFileToArray;
    if (!objZMAFileToArray.setFilePath(kZMAParamFile)) {
        ErrorPrintf(
            "objZMAFileToArray.setFilePath(FCBEV7310_TOOL::ZMA_PARAM_CONFIG_FILE_NAME) "
            "failed\n");
        return 0;
    }
    if (!objZMAFileToArray.get(m_objZMAParam)) {
        ErrorPrintf("objZMAFileToArray.get(m_objZMAParam;) failed\n");
        return 0;
    }
    m_pZMAAlgorithm->setZMAParam(m_objZMAParam);
    return 1;
}

int FCBEV7310SenseController::initController(int, const ModuleConfigure &p_module) {
    std::printf("FCBEV7310SenseController::init,ModuleConfigure is(%s,%s)\n",
                p_module.getDetail().c_str(), p_module.getParameters().c_str());
    ModuleParameterParser detail;
    if (!detail.parse(p_module.getDetail())) {
        ErrorPrintf("parse detail failed");
        return 0;
    }
    std::string strDevice;
    // readDetailKeys supplies the device name that openLine opens; the short circuit keeps the
    // port closed when a required key is missing.
    if (readDetailKeys(detail, strDevice) == 0 || openLine(p_module, strDevice) == 0) return 0;
    {
        // The block ends the lock before the lens file is read, so the line is not held during
        // file access.
        KLMutexManager lock(m_UARTMutex, __FILE__, __LINE__);
        clearUartBuffer();
    }
    if (loadLensTable() == 0) return 0;
    // Both texts are optional: a missing one is logged and start-up still succeeds.
    if (!detail.getValue("DCDay", m_strDCDay)) ErrorPrintf("get DCDay from senseParameter failed");
    if (!detail.getValue("DCNight", m_strDCNight))
        ErrorPrintf("get DCNight from senseParameter failed");
    return 1;
}

int FCBEV7310SenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    return followVideoFormat(p_nVideoSystem, nullptr);
}

// --- Parameters ------------------------------------------------------------------

int FCBEV7310SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    std::printf("FCBEV7310SenseController::setParameterToSensor(%d,%d)\n", p_nId, p_nValue);
    // The request is noted before the camera is asked, so it stays even if the set fails and
    // restoreAeMode can try it again. Values set before InitSuccess are not noted as requests.
    if (m_SensorStatus == InitSuccess && p_nId == kExposure) m_nRequestedExposalMode = p_nValue;
    if (m_SensorStatus == InitSuccess && p_nId == kFocus) m_nRequestedFocusMode = p_nValue;
    return dispatchSet(p_nId, p_nValue, kRows, kWideDynamicRows<C>, kLampRows<C>, kSharedRows<C>);
}

int FCBEV7310SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    // Reads are refused until start-up has succeeded, while setParameterToSensor passes values on
    // in any state.
    if (m_SensorStatus != InitSuccess) {
        ErrorPrintf("m_BaseSensorStatus != ISensorController::InitSuccess!");
        return 0;
    }
    return dispatchGet(p_nId, p_nValue, kRows, kWideDynamicRows<C>, kLampRows<C>, kSharedRows<C>);
}

// The same four tables stand in the same order in the set, get, apply and read calls. A table
// added to one has to be added to the others, or an id could be set but not read back.
int FCBEV7310SenseController::setById(int p_nId, int p_nValue) {
    return applyRow(p_nId, p_nValue, kRows, kWideDynamicRows<C>, kLampRows<C>, kSharedRows<C>);
}

int FCBEV7310SenseController::getById(int p_nId, int &p_nValue) {
    return readRow(p_nId, p_nValue, kRows, kWideDynamicRows<C>, kLampRows<C>, kSharedRows<C>);
}

int FCBEV7310SenseController::getFocusNearLimit(int &p_nValue) {
    // A fixed choice by module type, without an inquiry to the camera.
    p_nValue = m_nIsInfrared == 1 ? 14 : 7;
    return 1;
}

// The camera goes to iris priority; the user's requested mode stays, so that
// restoreAeMode can bring it back.
int FCBEV7310SenseController::IrisUp() {
    if (m_nRequestedExposalMode != 3 && setExposalMode(3) == 0) return 0;
    return applySetting(kIrisUpFrame, 0);
}

int FCBEV7310SenseController::IrisDown() {
    // Unlike IrisUp this does not switch the mode: unless mode 3 was requested, no frame is sent
    // and the answer is still 1.
    if (m_nRequestedExposalMode != 3) return 1;
    return applySetting(kIrisDownFrame, 0);
}

// --- Day/night -----------------------------------------------------------------

int FCBEV7310SenseController::getDayNightState(int &p_nState) {
    uint8_t reply[4];
    if (inquire({0x01}, reply, sizeof reply) == 0) return 0;
    // The low digit of the first byte, the end byte and the two known states are checked; with
    // anything else p_nState is left alone.
    if ((reply[0] & 0x0F) != 0 || reply[3] != 0xFF || (reply[2] != 0x02 && reply[2] != 0x03))
        return 0;
    // A reply of 90 50 02 FF gives state 1, and 90 50 03 FF gives 0.
    p_nState = reply[2] == 0x02 ? 1 : 0;
    return 1;
}

// --- Lens --------------------------------------------------------------------------

namespace {
// A 16-bit position as four nibbles, high first.
// Lens positions are 16-bit; anything else would be cut to another position.
bool isLensPosition(int p_nValue) { return p_nValue >= 0 && p_nValue <= 0xFFFF; }
// With four bits to a byte, a position can never put the end byte FF inside a frame. The shifts
// are 12, 8, 4 and 0: 27264 is 0x6A80 and becomes 06 0A 08 00.
void nibbles(int p_nValue, uint8_t (&p_out)[4]) {
    for (int i = 0; i < 4; ++i) p_out[i] = static_cast<uint8_t>((p_nValue >> (12 - 4 * i)) & 0x0F);
}
// The inverse of nibbles: 06 0A 08 00 builds up 0x6, 0x6A, 0x6A8 and 0x6A80, which is 27264. The
// high digit of a byte is ignored.
int readNibbles(const uint8_t *p_pBytes) {
    int nValue = 0;
    for (int i = 0; i < 4; ++i) nValue = (nValue << 4) | (p_pBytes[i] & 0x0F);
    return nValue;
}
} // namespace

// A mode is sent only where the request differs from what the camera has. Exposure goes first, and
// if it fails the focus mode is not tried.
int FCBEV7310SenseController::restoreAeMode() {
    if (m_nRequestedExposalMode != m_nCameraExposalMode &&
        setExposalMode(m_nRequestedExposalMode) == 0) {
        ErrorPrintf("restoreAeMode call setExposalMode error,value is %d", m_nRequestedExposalMode);
        return 0;
    }
    if (m_nRequestedFocusMode != m_nCameraFocusMode && setFocusMode(m_nRequestedFocusMode) == 0) {
        ErrorPrintf("restoreAeMode call setFocusMode error,value is %d", m_nRequestedFocusMode);
        return 0;
    }
    return 1;
}

// The speed is cut to four bits and not checked, so that it cannot spill into the direction digit:
// 5 sends 0x25, and 18 sends 0x22.
int FCBEV7310SenseController::FocusFar(int p_nSpeed) {
    if (setFocusMode(3) == 0) return 0;
    return sendCommand(0x08, {static_cast<uint8_t>(0x20 | (p_nSpeed & 0x0F))});
}

// The high digit 3 gives the opposite direction to FocusFar: speed 5 sends 0x35.
int FCBEV7310SenseController::FocusNear(int p_nSpeed) {
    if (setFocusMode(3) == 0) return 0;
    return sendCommand(0x08, {static_cast<uint8_t>(0x30 | (p_nSpeed & 0x0F))});
}

int FCBEV7310SenseController::ZoomIn(int p_nSpeed) {
    // The cast makes a negative speed a large number, so this test rejects it too. The accepted
    // speeds stay within the low digit: 5 sends 0x25.
    if (static_cast<unsigned>(p_nSpeed) > 8) {
        ErrorPrintf("ZoomUp(%d) is out of range", p_nSpeed);
        return 0;
    }
    return sendCommand(0x07, {static_cast<uint8_t>(0x20 + p_nSpeed)});
}

int FCBEV7310SenseController::ZoomOut(int p_nSpeed) {
    if (static_cast<unsigned>(p_nSpeed) > 8) {
        ErrorPrintf("ZoomOut(%d) is out of range", p_nSpeed);
        return 0;
    }
    return sendCommand(0x07, {static_cast<uint8_t>(0x30 + p_nSpeed)});
}

int FCBEV7310SenseController::getZoomValue(int &p_nZoom, int &p_nMagnification) {
    uint8_t reply[7];
    if (inquire({0x47}, reply, sizeof reply) == 0) return 0;
    if ((reply[0] & 0x0F) != 0 || reply[1] != 0x50 || reply[6] != 0xFF) {
        // Clearing without the mutex could drop the reply that another thread is waiting for.
        KLMutexManager lock(m_UARTMutex, __FILE__, __LINE__);
        clearUartBuffer();
        return 0;
    }
    int nPosition = readNibbles(reply + 2);
    // Stored before the table is searched, so the position is valid even when the magnification is
    // left unchanged.
    p_nZoom = nPosition;
    // The magnification is counted in thousandths, and positions up to the first entry are x1,
    // which is 1000.
    if (nPosition <= kZoomTable[0]) {
        p_nMagnification = 1000;
        return 1;
    }
    for (int i = 1; i < 12; ++i) {
        // The first entry not below the position is the upper end of its interval; the table must
        // stay strictly ascending for this, and to keep the span from being zero.
        if (nPosition > kZoomTable[i]) continue;
        int nSpan = kZoomTable[i] - kZoomTable[i - 1];
        // Interpolates linearly, counting back from the upper entry, which stands for x(i + 1).
        // Position 20480 falls to i = 1 with a span of 8192: 2000 - 1000 * 4096 / 8192 = 1500, or
        // x1.5.
        p_nMagnification = (i + 1) * 1000 - 1000 * (kZoomTable[i] - nPosition) / nSpan;
        return 1;
    }
    return 1; // beyond the table: the magnification stays as it was
}

int FCBEV7310SenseController::setZoomValue(int p_nZoom) {
    // A position out of range returns 0 without a log line and without sending a frame.
    if (!isLensPosition(p_nZoom)) return 0;
    uint8_t z[4];
    nibbles(p_nZoom, z);
    return sendCommand(0x47, {z[0], z[1], z[2], z[3]});
}

int FCBEV7310SenseController::setFocusValue(int p_nFocus) {
    if (!isLensPosition(p_nFocus)) return 0;
    uint8_t f[4];
    nibbles(p_nFocus, f);
    return sendCommand(0x48, {f[0], f[1], f[2], f[3]});
}

// Both positions travel in one command, so if either is out of range neither is sent.
int FCBEV7310SenseController::setZoomAndFocusValue(int p_nZoom, int p_nFocus) {
    if (!isLensPosition(p_nZoom) || !isLensPosition(p_nFocus)) return 0;
    uint8_t z[4], f[4];
    nibbles(p_nZoom, z);
    nibbles(p_nFocus, f);
    // The same command byte as in setZoomValue; the four further data bytes carry the focus
    // position.
    return sendCommand(0x47, {z[0], z[1], z[2], z[3], f[0], f[1], f[2], f[3]});
}

int FCBEV7310SenseController::getFocusValue(int &p_nFocus) {
    uint8_t reply[7];
    if (inquire({0x48}, reply, sizeof reply) == 0) return 0;
    // The position sits in bytes 2 to 5, as in the zoom reply. After a failed inquiry p_nFocus
    // keeps its value.
    p_nFocus = readNibbles(reply + 2);
    return 1;
}

// A zoom started by ZoomIn or ZoomOut runs on until it is stopped or reaches the end of its range.
int FCBEV7310SenseController::StopZoomContrl() { return sendCommand(0x07, {0x00}); }

int FCBEV7310SenseController::StopFocusContrl() {
    // Only a manual focus drive has a motion to stop.
    if (m_nRequestedFocusMode != 2) return 0;
    return sendCommand(0x08, {0x00});
}

int FCBEV7310SenseController::getCameraFocusMode(int &p_nMode) {
    // Answered from the member, so no frame is sent and the line need not be free.
    p_nMode = m_nCameraFocusMode;
    return 1;
}

int FCBEV7310SenseController::setCameraOsdOff() { return sendCommand(0x15, {0x03}); }
