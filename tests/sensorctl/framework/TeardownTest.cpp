// Tearing down a controller whose threads run ends within a second: every
// pause of a controller thread ends when the thread is told to stop. The
// controller's own destructor stops its threads before any part of it is
// gone: under the thread sanitizer no thread calls into a half-destroyed
// controller.
#include <gtest/gtest.h>

#include <dirent.h>

#include <chrono>
#include <memory>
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

// Both line keys and every optional one, so each family opens its port and
// starts its own threads; the port answers nothing.
const char kDetail[] =
    "RS232=/dev/ttyS0;RS485=/dev/ttyS1;isInfrared=0;isNewInfrared=0;"
    "GPIO=1,2,1;generation=3";
const char kParameters[] = "RS232=9600,8,0,1;RS485=9600,8,0,1";

template <class Controller>
constexpr bool kPollsOverAscii =
    std::is_base_of<AsciiSenseController<ISensorController>, Controller>::value ||
    std::is_base_of<AsciiSenseController<IDXM520ZoomSensorController>, Controller>::value;

// Starts a controller's threads from outside, as its initController and
// init do: the controller stays an object of its own class, so deleting it
// runs that class's destructor first, as a host's delete does.
template <class Controller>
struct ThreadStarter : Controller {
    static void startThreads(Controller &p_controller) {
        ModuleConfigure module;
        module.setDetail(kDetail);
        module.setParameters(kParameters);
        p_controller.initController(1, module);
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
    const int nBefore = threadCount();
    std::unique_ptr<TypeParam> controller(newController<TypeParam>());
    controller->setOperator(SafePointer<IUARTController>(new standin::ScriptedUART),
                            SafePointer<IGPIO>(new standin::RecordingGPIO));
    // On the virtual clock: the set-up waits cost nothing.
    ThreadStarter<TypeParam>::startThreads(*controller);
    standin::useVirtualClock(false);
    // Long enough for every body to reach its pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(threadCount(), nBefore + ThreadStarter<TypeParam>::threads());
    const Clock::time_point start = Clock::now();
    controller.reset();
    const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(dSeconds, 1.0);
    EXPECT_EQ(threadCount(), nBefore);
}

} // namespace
