// Tearing down a controller whose threads run ends within a second: every
// pause of a controller thread ends when the thread is told to stop. The
// controller's own destructor stops its threads before any part of it is
// gone: under the thread sanitizer no thread calls into a half-destroyed
// controller.
#include <gtest/gtest.h>

#include <dirent.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

#include "EffioSenseController.h"
#include "FCBEV7310SenseController.h"
#include "Hi351xSenseController.h"
#include "HitachCompatSenseController.h"
#include "HitachSenseController.h"
#include "KB1SenseController.h"
#include "KB1ZoomModuleSenseController.h"
#include "KBNSenseController.h"
#include "KestrowSenseController.h"
#include "KorvelISPSenseController.h"
#include "NoSensorUIController.h"
#include "NullSenseController.h"
#include "RTM410SenseController.h"
#include "RTM420SenseController.h"
#include "RTM510SenseController.h"
#include "RTM510_OldSenseController.h"
#include "RTM530SenseController.h"
#include "SONYCH3310SenseController.h"
#include "SONYCV7500SenseController.h"
#include "SONYEH4300SenseController.h"
#include "TL540N_CSenseController.h"
#include "sensorctl/TestFolder.h"
#include "standin/RecordingGPIO.h"
#include "standin/ScriptedISP.h"
#include "standin/ScriptedUART.h"
#include "standin/VirtualClock.h"

namespace {

using Clock = std::chrono::steady_clock;

// The threads of this process.
int threadCount() {
    int nCount = 0;
    if (DIR *pTasks = opendir("/proc/self/task")) {
        while (const dirent *pEntry = readdir(pTasks))
            if (pEntry->d_name[0] != '.') ++nCount;
        closedir(pTasks);
    }
    return nCount;
}

// The threads of this process once the count holds still: the ARM emulator
// lists a thread that has just ended for a moment longer.
int settledThreadCount() {
    constexpr int kSteadyReads = 5;
    constexpr int kMaxReads = 200;
    int nCount = threadCount();
    for (int nSame = 1, nRead = 1; nSame < kSteadyReads && nRead < kMaxReads; ++nRead) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int nNow = threadCount();
        nSame = nNow == nCount ? nSame + 1 : 1;
        nCount = nNow;
    }
    return nCount;
}

// Both line keys and every optional one, so each family opens its port and
// starts its own threads; the port answers nothing.
const char kDetail[] =
    "RS232=/dev/ttyS0;RS485=/dev/ttyS1;isInfrared=0;isNewInfrared=0;"
    "GPIO=1,2,1;generation=3";
const char kParameters[] = "RS232=9600,8,0,1;RS485=9600,8,0,1";
constexpr int kNightMode = 2;

template <class Controller>
constexpr bool kPollsOverAscii =
    std::is_base_of<AsciiSenseController<ISensorController>, Controller>::value ||
    std::is_base_of<AsciiSenseController<IDXM520ZoomSensorController>, Controller>::value;

// Starts a controller's threads from outside, as its initController and
// init do: the controller stays an object of its own class, so deleting it
// runs that class's destructor first, as a host's delete does.
template <class Controller>
struct ThreadStarter : Controller {
    // The module set-up of initController, which also starts threads of some
    // controllers.
    static void initialise(Controller &p_controller) {
        ModuleConfigure module;
        module.setDetail(kDetail);
        module.setParameters(kParameters);
        p_controller.initController(1, module);
    }
    // The passes of the day/night thread switch to night.
    static void requestNight(Controller &p_controller) {
        p_controller.*&ThreadStarter::m_nDayNightMode = kNightMode;
    }
    static void startThreads(Controller &p_controller) {
        // Threads that wait for a module answer or the first scheme pass.
        if constexpr (kPollsOverAscii<Controller>)
            (p_controller.*&ThreadStarter::startPollThread)();
        if constexpr (std::is_base_of<IBaseKB1SenseController, Controller>::value ||
                      std::is_base_of<KBNSenseController, Controller>::value)
            p_controller.startSwitchThread();
        (p_controller.*&ThreadStarter::m_DNChangeThread)->start();
    }
    // The threads that startThreads runs.
    static int threads() {
        if (std::is_same<Controller, HitachSenseController>::value) return 3;
        if (kPollsOverAscii<Controller> ||
            std::is_base_of<IBaseKB1SenseController, Controller>::value ||
            std::is_base_of<KBNSenseController, Controller>::value ||
            std::is_same<Controller, NoSensorUIController>::value)
            return 2;
        return 1;
    }
};

template <class Controller>
Controller *newController() {
    return new Controller();
}
// The ISP controller takes its sensor type.
template <>
KorvelISPSenseController *newController<KorvelISPSenseController>() {
    return new KorvelISPSenseController(61);
}

template <class Controller>
struct Teardown : ::testing::Test {};

using Controllers = ::testing::Types<
    NullSenseController, Hi351xSenseController, KorvelISPSenseController, NoSensorUIController,
    RTM420SenseController, RTM510SenseController, RTM510_OldSenseController, RTM530SenseController,
    FCBEV7310SenseController, SONYCH3310SenseController, SONYCV7500SenseController,
    SONYEH4300SenseController, RTM410SenseController, HitachCompatSenseController,
    HitachSenseController, TL540N_CSenseController, EffioSenseController, KestrowSenseController,
    KB1SenseController, KB1ZoomModuleSenseController, KBNSenseController>;
TYPED_TEST_SUITE(Teardown, Controllers);

TYPED_TEST(Teardown, EndsWithinASecondWhileItsThreadsPause) {
    sensorctl_test::TestFolder folder;
    folder.writeSchemeCount(1);
    // The thread sanitizer starts a helper thread of its own with the
    // process's first thread: let it start before counting.
    std::thread([] {}).join();
    const int nBefore = settledThreadCount();
    std::unique_ptr<TypeParam> controller(newController<TypeParam>());
    controller->setOperator(SafePointer<IUARTController>(new standin::ScriptedUART),
                            SafePointer<IGPIO>(new standin::RecordingGPIO));
    // On the virtual clock: the set-up waits cost nothing.
    ThreadStarter<TypeParam>::initialise(*controller);
    ThreadStarter<TypeParam>::startThreads(*controller);
    standin::useVirtualClock(false);
    // Long enough for every body to reach its pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(settledThreadCount(), nBefore + ThreadStarter<TypeParam>::threads());
    const Clock::time_point start = Clock::now();
    controller.reset();
    const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(dSeconds, 1.0);
    EXPECT_EQ(settledThreadCount(), nBefore);
}

// Holds a controller thread at a chosen call of a stand-in until the test
// lets it go, so that all the thread does after that call falls inside the
// teardown that the test times.
class Gate {
public:
    // The next call of hold holds.
    void arm() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bArmed = true;
    }
    void hold() {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_bArmed) return;
        m_bArmed = false;
        m_bReached = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_bOpen; });
    }
    bool waitUntilReached() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_bReached; });
    }
    // For good: a later hold passes.
    void open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bOpen = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bArmed = false;
    bool m_bReached = false;
    bool m_bOpen = false;
};

// A port that acknowledges one frame and holds at its write.
class GatedUART : public standin::ScriptedUART {
public:
    GatedUART(Gate &p_gate, const standin::Bytes &p_frame) : m_gate(p_gate), m_frame(p_frame) {
        expect(p_frame, {{0x90, 0x41, 0xFF}});
    }
    int write(int p_nHandle, const uint8_t *p_pBytes, int p_nLength) override {
        const int nResult = ScriptedUART::write(p_nHandle, p_pBytes, p_nLength);
        if (standin::Bytes(p_pBytes, p_pBytes + p_nLength) == m_frame) m_gate.hold();
        return nResult;
    }

private:
    Gate &m_gate;
    standin::Bytes m_frame;
};

// GPIO lines that refuse every write, holding at a write.
class GatedGPIO : public standin::RecordingGPIO {
public:
    explicit GatedGPIO(Gate &p_gate) : m_gate(p_gate) { setFailing(true, false); }
    int set(int p_nGroup, int p_nPin, int p_nLevel) override {
        const int nResult = RecordingGPIO::set(p_nGroup, p_nPin, p_nLevel);
        m_gate.hold();
        return nResult;
    }

private:
    Gate &m_gate;
};

// Where a switch to night is held: right before a wait of the switch.
struct HoldPoint {
    enum Kind { Frame, FilterLine, IspSwitchDone } kind;
    standin::Bytes frame; // the frame before the wait (Frame)
};

// The ISP command that the SoC controller polls until the picture switch is done.
constexpr int kIspSwitchDone = 4106;

// Seconds that tearing down the controller takes when its day/night thread
// is held at the point in its switch to night and let go as the teardown
// begins.
template <class Controller>
double tearDownInTheSwitch(const HoldPoint &p_point) {
    sensorctl_test::TestFolder folder;
    folder.writeSchemeCount(1);
    Gate gate;
    standin::resetISP();
    if (p_point.kind == HoldPoint::IspSwitchDone)
        standin::onISPCall([&gate](int p_nCommand) {
            if (p_nCommand == kIspSwitchDone) gate.hold();
        });
    else
        standin::setISPValue(kIspSwitchDone, 0); // the ISP switches at once
    std::unique_ptr<Controller> controller(newController<Controller>());
    IUARTController *pUART = p_point.kind == HoldPoint::Frame ? new GatedUART(gate, p_point.frame)
                                                              : new standin::ScriptedUART;
    IGPIO *pGPIO = p_point.kind == HoldPoint::FilterLine ? static_cast<IGPIO *>(new GatedGPIO(gate))
                                                         : new standin::RecordingGPIO;
    controller->setOperator(SafePointer<IUARTController>(pUART), SafePointer<IGPIO>(pGPIO));
    ThreadStarter<Controller>::initialise(*controller);
    ThreadStarter<Controller>::requestNight(*controller);
    gate.arm();
    ThreadStarter<Controller>::startThreads(*controller);
    standin::useVirtualClock(false);
    EXPECT_TRUE(gate.waitUntilReached());
    const Clock::time_point start = Clock::now();
    gate.open();
    controller.reset();
    const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    standin::onISPCall(nullptr);
    standin::resetISP();
    return dSeconds;
}

// A stop that lands inside a wait of a day/night switch ends it there: the
// one-second waits between the block cameras' and the RTM530's two switch
// frames, the SoC controller's poll of its picture switch, and the pause
// after a refused IR-cut filter write.
TEST(Teardown, EndsWithinASecondInTheMiddleOfASwitchToNight) {
    const standin::Bytes kPictureToNight = {0x81, 0x01, 0x04, 0x01, 0x02, 0xFF};
    const standin::Bytes kRTM530ModeFirst = {0x81, 0x01, 0x04, 0x51, 0x03, 0xFF};
    const struct {
        const char *szController;
        double (*tearDown)(const HoldPoint &);
        HoldPoint point;
    } cases[] = {
        {"FCB-EV7310",
         &tearDownInTheSwitch<FCBEV7310SenseController>,
         {HoldPoint::Frame, kPictureToNight}},
        {"CH3310",
         &tearDownInTheSwitch<SONYCH3310SenseController>,
         {HoldPoint::Frame, kPictureToNight}},
        {"CV7500",
         &tearDownInTheSwitch<SONYCV7500SenseController>,
         {HoldPoint::Frame, kPictureToNight}},
        {"EH4300",
         &tearDownInTheSwitch<SONYEH4300SenseController>,
         {HoldPoint::Frame, kPictureToNight}},
        {"RTM530",
         &tearDownInTheSwitch<RTM530SenseController>,
         {HoldPoint::Frame, kRTM530ModeFirst}},
        {"Hi351x picture",
         &tearDownInTheSwitch<Hi351xSenseController>,
         {HoldPoint::IspSwitchDone, {}}},
        {"Hi351x filter", &tearDownInTheSwitch<Hi351xSenseController>, {HoldPoint::FilterLine, {}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.szController);
        EXPECT_LT(c.tearDown(c.point), 1.0);
    }
}

} // namespace
