// Privacy masks of zoom modules: region selection and the echoed mask frames.
#include <cstring>

#include "IDXM520ZoomSensorController.h"
#include "KLMutexManager.h"

namespace {
constexpr int kMaskFrameSize = 4;
constexpr uint8_t kMaskStart = 0xA1;
constexpr uint8_t kMaskEnd = 0xFF;
constexpr int kAttempts = 3;
constexpr int kEchoTimeout = 5;

enum MaskCommand : uint8_t {
    SelectRegion = 0x00,
    SetMask = 0x01,
    ShowMask = 0x04,
    HideMask = 0x05,
    ClearMask = 0x06,
    ClearAllMasks = 0x07,
    ResizeMask = 0x20, // argument: which side grows or shrinks
};
enum ResizeArgument : uint8_t { WiderArg = 1, NarrowerArg = 2, HigherArg = 3, LowerArg = 4 };
} // namespace

IDXM520ZoomSensorController::IDXM520ZoomSensorController(int p_nSensorType)
    : ISensorController(p_nSensorType) {}

IDXM520ZoomSensorController::~IDXM520ZoomSensorController() { stopDayNightThread(); }

int IDXM520ZoomSensorController::getMirrorValue(int &p_nValue) {
    p_nValue = 0;
    return 1;
}
int IDXM520ZoomSensorController::getParameterFromSensor(int, int &) { return 1; }
int IDXM520ZoomSensorController::setParameterToSensor(int, int) { return 1; }
int IDXM520ZoomSensorController::setSensorVideoSystem(int, const VideoResolution &) { return 1; }
int IDXM520ZoomSensorController::initController(int, const ModuleConfigure &) { return 1; }

int IDXM520ZoomSensorController::KLSendParam(const uint8_t *p_pFrame, int p_nLength) {
    if (p_nLength < 1 || p_nLength > kRecvBufferSize) {
        ErrorPrintf("KLSendParam: frame of %d bytes refused", p_nLength);
        return 0;
    }
    KLMutexManager guard(m_UARTMutex, __FILE__, __LINE__);
    for (int nAttempt = 1; nAttempt <= kAttempts; ++nAttempt) {
        int nWritten = m_pUART->write(m_nUARTIndex, p_pFrame, p_nLength);
        if (nWritten != p_nLength) {
            ErrorPrintf("===send(%d times) @KLSendParam failed,send(%d):", nAttempt, nWritten);
            recodeArray(p_pFrame, p_nLength);
            clearUartBuffer();
            continue;
        }
        int nRead = m_pUART->read(m_nUARTIndex, m_pRecvBuffer, p_nLength, kEchoTimeout);
        if (nRead != p_nLength) {
            ErrorPrintf("===recv(%d times) @KLSendParam failed,send:", nAttempt);
            recodeArray(p_pFrame, p_nLength);
            ErrorPrintf("===recv(%d):", nRead);
            recodeArray(m_pRecvBuffer, nRead);
            clearUartBuffer();
            continue;
        }
        if (std::memcmp(m_pRecvBuffer, p_pFrame, p_nLength) == 0) return 1;
        ErrorPrintf("===check(%d times) @KLSendParam failed,send:", nAttempt);
        recodeArray(p_pFrame, p_nLength);
        ErrorPrintf("===recv(%d):", nRead);
        recodeArray(m_pRecvBuffer, nRead);
        clearUartBuffer();
    }
    return 0;
}

int IDXM520ZoomSensorController::setRegion(int p_nRegion) {
    if (p_nRegion == 0 || !m_bInitComplete) {
        m_nRegion = p_nRegion;
        return 1;
    }
    const uint8_t frame[kMaskFrameSize] = {kMaskStart, SelectRegion,
                                           static_cast<uint8_t>(p_nRegion), kMaskEnd};
    if (KLSendParam(frame, kMaskFrameSize) == 0) {
        ErrorPrintf("setRegion failed");
        return 0;
    }
    m_nRegion = p_nRegion;
    return 1;
}

int IDXM520ZoomSensorController::getRegion(int &p_nRegion) {
    p_nRegion = 0;
    return 1;
}

int IDXM520ZoomSensorController::sendMaskCommand(uint8_t p_nCommand, uint8_t p_nArgument,
                                                 bool p_bNeedsRegion, const char *p_szFailure) {
    if (p_bNeedsRegion && m_nRegion == 0) {
        ErrorPrintf("0==m_nRegion");
        return 0;
    }
    const uint8_t frame[kMaskFrameSize] = {kMaskStart, p_nCommand, p_nArgument, kMaskEnd};
    if (KLSendParam(frame, kMaskFrameSize) != 0) return 1;
    ErrorPrintf("%s", p_szFailure);
    return 0;
}

int IDXM520ZoomSensorController::setMask() {
    return sendMaskCommand(SetMask, static_cast<uint8_t>(m_nRegion), true, "setMask failed");
}
int IDXM520ZoomSensorController::showMask() {
    return sendMaskCommand(ShowMask, static_cast<uint8_t>(m_nRegion), true, "showMask failed");
}
int IDXM520ZoomSensorController::hideMask() {
    return sendMaskCommand(HideMask, static_cast<uint8_t>(m_nRegion), true, "hideMask failed");
}
int IDXM520ZoomSensorController::clearMask() {
    return sendMaskCommand(ClearMask, static_cast<uint8_t>(m_nRegion), true, "clearMask failed");
}
int IDXM520ZoomSensorController::clearAllMask() {
    return sendMaskCommand(ClearAllMasks, static_cast<uint8_t>(m_nRegion), false,
                           "clearAllMask failed");
}
int IDXM520ZoomSensorController::increaseWidth() {
    return sendMaskCommand(ResizeMask, WiderArg, true, "increaseWidth failed");
}
int IDXM520ZoomSensorController::decreaseWidth() {
    return sendMaskCommand(ResizeMask, NarrowerArg, true, "decreaseWidth failed");
}
int IDXM520ZoomSensorController::increaseHight() {
    return sendMaskCommand(ResizeMask, HigherArg, true, "increaseHight failed");
}
int IDXM520ZoomSensorController::decreaseHight() {
    return sendMaskCommand(ResizeMask, LowerArg, true, "decreaseHight failed");
}
