#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ISensorController.h"
#include "IUARTController.h"
#include "SafePointer.h"
#include "sensorctl/TestFolder.h"
#include "standin/RecordingGPIO.h"

namespace viscatest {

using Bytes = std::vector<uint8_t>;
using Frames = std::vector<Bytes>;

// The command frame 81 01 04 body... FF.
inline Bytes command(std::initializer_list<uint8_t> p_body) {
    Bytes frame = {0x81, 0x01, 0x04};
    for (uint8_t byte : p_body) frame.push_back(byte);
    frame.push_back(0xFF);
    return frame;
}

// Frames the blocks' start-up writes: the sync-mode and video-format
// inquiries and the re-initialisation command.
inline const Bytes kSyncInquiry = {0x81, 0x09, 0x04, 0x24, 0x56, 0xFF};
inline const Bytes kVideoInquiry = {0x81, 0x09, 0x04, 0x24, 0x72, 0xFF};
inline const Bytes kReinitialise = {0x81, 0x01, 0x04, 0x19, 0x03, 0xFF};

// A VISCA camera block on the far end of the port: a command 81 01 ... FF
// (and an IR-lamp board frame FE 01 ...) is answered with an acknowledgement
// and then a completion, each arriving as its own chunk; an inquiry
// 81 09 ... FF is answered from the table the test fills; other writes get
// no answer, but a privacy-mask frame A1 ... FF is echoed. A read takes bytes from the first chunk
// only.
class ViscaModule : public IUARTController {
public:
    void answer(const Bytes &p_inquiry, const Bytes &p_reply) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_answers[p_inquiry] = p_reply;
    }
    // Commands are refused with this reply instead (empty: acknowledged).
    void refuseCommands(const Bytes &p_reply) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_refusal = p_reply;
    }
    // The frames written since the last take.
    std::vector<Bytes> take() {
        std::lock_guard<std::mutex> g(m_mutex);
        std::vector<Bytes> frames;
        frames.swap(m_writes);
        return frames;
    }
    std::vector<int> timeouts() const {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_timeouts;
    }

    int open(const char *) override { return 3; }
    int close(int) override {
        std::lock_guard<std::mutex> g(m_mutex);
        ++m_nCloses;
        return 0;
    }
    int closes() const {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_nCloses;
    }
    // The camera talks at this baud rate only (0: at any); at another rate
    // of the line it answers nothing.
    void setCameraRate(int p_nRate) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_nCameraRate = p_nRate;
    }
    std::vector<int> lineRates() const {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_lineRates;
    }
    int setParameter(int, int p_nBaudRate, int, int, int) override {
        std::lock_guard<std::mutex> g(m_mutex);
        m_lineRates.push_back(p_nBaudRate);
        return 1;
    }
    int write(int, const uint8_t *p_pBytes, int p_nLength) override {
        std::lock_guard<std::mutex> g(m_mutex);
        Bytes frame(p_pBytes, p_pBytes + p_nLength);
        m_writes.push_back(frame);
        if (m_nCameraRate != 0 && !m_lineRates.empty() && m_lineRates.back() != m_nCameraRate)
            return p_nLength;
        bool bCommand = p_nLength > 2 && ((frame[0] == 0x81 && frame[1] == 0x01) ||
                                          (frame[0] == 0xFE && frame[1] == 0x01));
        if (bCommand && !m_refusal.empty()) {
            m_chunks.push_back(m_refusal);
        } else if (bCommand) {
            m_chunks.push_back({0x90, 0x41, 0xFF});
            m_chunks.push_back({0x90, 0x51, 0xFF});
        } else if (frame[0] == 0xA1) {
            m_chunks.push_back(frame); // privacy-mask frames are echoed
        } else if (m_answers.count(frame) != 0) {
            m_chunks.push_back(m_answers[frame]);
        }
        return p_nLength;
    }
    int read(int, uint8_t *p_pBuffer, int p_nLength, int p_nTimeout) override {
        std::lock_guard<std::mutex> g(m_mutex);
        m_timeouts.push_back(p_nTimeout);
        if (m_chunks.empty()) return 0;
        Bytes &chunk = m_chunks.front();
        int n = std::min<int>(p_nLength, static_cast<int>(chunk.size()));
        if (n > 0) std::memcpy(p_pBuffer, chunk.data(), static_cast<size_t>(n));
        chunk.erase(chunk.begin(), chunk.begin() + n);
        if (chunk.empty()) m_chunks.pop_front();
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::map<Bytes, Bytes> m_answers;
    Bytes m_refusal;
    std::deque<Bytes> m_chunks;
    std::vector<Bytes> m_writes;
    std::vector<int> m_timeouts;
    int m_nCloses = 0;
    int m_nCameraRate = 0;
    std::vector<int> m_lineRates;
};

// Opens the framework's protected members that the tests set or look at.
template <class Controller>
class Exposed : public Controller {
public:
    using Controller::Controller;
    using ISensorController::m_bApplyingScheme;
    using ISensorController::m_nDayNightMode;
    using ISensorController::m_nIsInfrared;
    using ISensorController::m_nUARTIndex;
    using ISensorController::m_SensorStatus;
    using ISensorController::stopDayNightThread;
};

// One controller on a simulated module, its files under a fresh folder.
template <class Controller>
struct Bench {
    sensorctl_test::TestFolder folder;
    ViscaModule *module = new ViscaModule;
    SafePointer<IUARTController> port{module};
    SafePointer<IGPIO> gpio{new standin::RecordingGPIO};
    std::unique_ptr<Exposed<Controller>> controller{new Exposed<Controller>()};

    Bench() {
        controller->setOperator(port, gpio);
        // The video-system register already holds what init asks for.
        module->answer({0x81, 0x09, 0x04, 0x24, 0x72, 0xFF}, {0x90, 0x50, 0x00, 0x01, 0xFF});
    }
    ~Bench() { controller.reset(); }

    // init with the module texts and the day/night thread stopped; the
    // frames of the start-up are dropped.
    int init(const std::string &p_strDetail = "RS485=/dev/ttyS1;isInfrared=0;generation=3",
             const std::string &p_strParameters = "RS485=9600,8,0,1", int p_nVideoSystem = 1) {
        ModuleConfigure configure;
        configure.setDetail(p_strDetail);
        configure.setParameters(p_strParameters);
        controller->m_bApplyingScheme = true;
        int nResult = controller->init(p_nVideoSystem, configure, VideoResolution(1920, 1080));
        controller->stopDayNightThread();
        controller->m_bApplyingScheme = false;
        module->take();
        return nResult;
    }
    // The error log as written so far.
    std::string errorLog() const { return folder.read("/mnt/mtd/log/SensorError.log"); }
};

// A test of one controller on a simulated module.
template <class Controller>
struct ControllerTest : ::testing::Test {
    std::unique_ptr<Bench<Controller>> owner{new Bench<Controller>};
    Bench<Controller> &bench = *owner;
    Exposed<Controller> &controller = *bench.controller;
    ViscaModule &module = *bench.module;

    // init, then the factory set applied as the first scheme pass does, so
    // that every id a setter looks at is held by a cache.
    void startWithFactorySet(const std::string &p_strDetail = "RS485=/dev/ttyS1;isInfrared=0",
                             const std::string &p_strParameters = "RS485=9600,8,0,1") {
        ASSERT_EQ(bench.init(p_strDetail, p_strParameters), 1);
        std::string strFactory;
        ASSERT_EQ(controller.getAllParametersFromSensor(strFactory), 1);
        controller.setParameters(strFactory);
        module.take();
    }
    // Sets one id directly and answers the frames it sent.
    Frames set(int p_nId, int p_nValue, int p_nResult = 1) {
        EXPECT_EQ(controller.setParameterToSensor(p_nId, p_nValue), p_nResult)
            << p_nId << "=" << p_nValue;
        return module.take();
    }
};

} // namespace viscatest
