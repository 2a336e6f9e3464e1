// Feeds arbitrary bytes to the reply readers of every VISCA controller: the
// inquiry and command exchanges, the day/night, video-system and gain
// readers, and a few parameter ids. The port hands out the input in chunks
// whose lengths the input itself gives, so short replies, noise and
// silence all occur. Each controller then reads once more from a port that
// keeps sending after the input ends (the input over again), where a reader
// that waits for silence never returns and the fuzzer reports a timeout.
// Nothing may crash, hang or read past its buffer.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "FCBEV7310SenseController.h"
#include "IUARTController.h"
#include "RTM420SenseController.h"
#include "RTM510SenseController.h"
#include "RTM510_OldSenseController.h"
#include "RTM530SenseController.h"
#include "SONYCH3310SenseController.h"
#include "SONYCV7500SenseController.h"
#include "SONYEH4300SenseController.h"
#include "SafePointer.h"
#include "standin/RecordingGPIO.h"
#include "standin/VirtualClock.h"

namespace {

// A port whose reads take the input: one byte gives the chunk length, the
// bytes after it are the chunk. Once the input is used up the port falls
// silent, or, when it keeps sending, answers every read in full with the
// input over again (zeros for an empty one).
class FuzzPort : public IUARTController {
public:
    FuzzPort(const uint8_t *p_pData, size_t p_nSize, bool p_bKeepSending)
        : m_pData(p_pData), m_nSize(p_nSize), m_bKeepSending(p_bKeepSending) {}
    int open(const char *) override { return 3; }
    int close(int) override { return 0; }
    int setParameter(int, int, int, int, int) override { return 1; }
    int write(int, const uint8_t *, int p_nLength) override { return p_nLength; }
    int read(int, uint8_t *p_pBuffer, int p_nLength, int) override {
        if (p_nLength < 1) return 0;
        if (m_nAt >= m_nSize && m_bKeepSending) {
            for (int i = 0; i < p_nLength; ++i, ++m_nReplayed)
                p_pBuffer[i] = m_nSize == 0 ? 0 : m_pData[m_nReplayed % m_nSize];
            return p_nLength;
        }
        if (m_nAt >= m_nSize) return 0;
        size_t nChunk = m_pData[m_nAt] % 16;
        ++m_nAt;
        nChunk = std::min(nChunk, m_nSize - m_nAt);
        nChunk = std::min<size_t>(nChunk, static_cast<size_t>(p_nLength));
        std::memcpy(p_pBuffer, m_pData + m_nAt, nChunk);
        m_nAt += nChunk;
        return static_cast<int>(nChunk);
    }

private:
    const uint8_t *m_pData;
    size_t m_nSize;
    bool m_bKeepSending;
    size_t m_nAt = 0;
    size_t m_nReplayed = 0;
};

// Opens the status and port handle so the readers run without init.
template <class Controller>
struct Opened : Controller {
    explicit Opened(IUARTController *p_pPort) {
        this->setOperator(SafePointer<IUARTController>(p_pPort),
                          SafePointer<IGPIO>(new standin::RecordingGPIO));
        this->m_nUARTIndex = 3;
        this->m_SensorStatus = InitSuccess;
    }
};

template <class Controller>
void readRepliesOn(const uint8_t *p_pData, size_t p_nSize, bool p_bKeepSending) {
    std::unique_ptr<Opened<Controller>> controller(
        new Opened<Controller>(new FuzzPort(p_pData, p_nSize, p_bKeepSending)));
    int nValue = 0;
    controller->getDNStatusFromSensor(nValue);
    controller->getCurrentGain(nValue);
    controller->setSensorVideoSystem(p_nSize % 3, VideoResolution(1920, 1080));
    const uint8_t inquiry[] = {0x81, 0x09, 0x04, 0x4C, 0xFF};
    char reply[128]; // more than the receive buffer, for the refused length
    for (int nLength : {1, 4, 7, 100, 101})
        controller->getParameterValue(reinterpret_cast<const char *>(inquiry), sizeof inquiry,
                                      reply, nLength);
    for (int nId : {1, 4, 12, 22, 52})
        controller->setParameterToSensor(nId, static_cast<int>(p_nSize % 7));
    controller->turnPictureToNight();
    int nZoom = 0, nFocus = 0;
    controller->getZoomValue(nZoom, nFocus);
    controller->getFocusValue(nFocus);
    controller->getDayNightState(nValue);
    if constexpr (std::is_same<Controller, SONYCV7500SenseController>::value)
        controller->checkPointLightFocusMode(nValue);
}

template <class Controller>
void readReplies(const uint8_t *p_pData, size_t p_nSize) {
    readRepliesOn<Controller>(p_pData, p_nSize, false);
    readRepliesOn<Controller>(p_pData, p_nSize, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_pData, size_t p_nSize) {
    standin::useVirtualClock(true);
    readReplies<RTM420SenseController>(p_pData, p_nSize);
    readReplies<RTM510SenseController>(p_pData, p_nSize);
    readReplies<RTM510_OldSenseController>(p_pData, p_nSize);
    readReplies<RTM530SenseController>(p_pData, p_nSize);
    readReplies<FCBEV7310SenseController>(p_pData, p_nSize);
    readReplies<SONYCH3310SenseController>(p_pData, p_nSize);
    readReplies<SONYCV7500SenseController>(p_pData, p_nSize);
    readReplies<SONYEH4300SenseController>(p_pData, p_nSize);
    return 0;
}
