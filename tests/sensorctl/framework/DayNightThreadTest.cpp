#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "sensorctl/DayNightController.h"
#include "sensorctl/TestFolder.h"

namespace {

using namespace sensorctl_test;
using Calls = std::vector<std::string>;

// The one-second thread, started by init, switches to night on the first
// night reading and back to day on the sixth day reading, through the
// virtual operations in their order, while the host changes settings.
TEST(DayNightThread, ThreadSwitchesNightAndDayThroughTheVirtualOperations) {
    TestFolder folder;
    folder.writeSchemeCount(1);
    std::unique_ptr<WiredDayNight> wired(new WiredDayNight());
    DayNightController &controller = wired->controller;
    controller.setVersions(4, 3);
    controller.queueReadings({0, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(1, controller.init(1, ModuleConfigure(), VideoResolution()));

    std::thread host([&] {
        for (int i = 0; i < 200; ++i) {
            controller.setDNSwitchDelay(5);
            controller.setDTNTime_H(18);
            int nMode = 0;
            controller.getDayNightMode(nMode);
            std::this_thread::yield();
        }
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (controller.calls().size() < 8 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    host.join();
    controller.stopDayNightThread();

    EXPECT_EQ((Calls{"SwitchInfraredIrCutToDay", "turnPictureToDay",                      // init
                     "set2AParam(0)", "turnPictureToNight", "SwitchInfraredIrCutToNight", // night
                     "set2AParam(1)", "SwitchInfraredIrCutToDay", "turnPictureToDay"}),   // day
              controller.calls());
    EXPECT_EQ(1, controller.m_nDNState);
}

} // namespace
