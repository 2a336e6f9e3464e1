/*
 * Tests SONYCH3310SenseController against a simulated VISCA camera that returns planted replies
 * and records the frames it receives. The fixture plants the replies needed at start-up, and
 * single tests replace them to bring about other states. Exposure ids depend on the mode in id 10,
 * so tests set that first and discard its frames with take(). Waiting is measured on a virtual
 * stopwatch.
 */
#include <gtest/gtest.h>

#include <utility>

#include "SONYCH3310SenseController.h"
#include "sensorctl/VirtualStopwatch.h"
#include "visca/ViscaModule.h"

namespace {

using sensorctl_test::kSecond;
using sensorctl_test::VirtualStopwatch;
using viscatest::Bytes;
using viscatest::command;
using viscatest::Frames;
using viscatest::kReinitialise;
using viscatest::kSyncInquiry;
using viscatest::kVideoInquiry;

struct CH3310 : viscatest::ControllerTest<SONYCH3310SenseController> {
    CH3310() {
        // In VISCA, 0x90 0x50 opens an inquiry reply and 0xFF ends it. The last data byte 0x01
        // reports the sync as on, so start-up need not switch it on.
        module.answer(kSyncInquiry, {0x90, 0x50, 0x00, 0x01, 0xFF});
        module.answer(kVideoInquiry, {0x90, 0x50, 0x01, 0x01, 0xFF});
        module.answer({0x81, 0x09, 0x04, 0x39, 0xFF}, {0x90, 0x50, 0x00, 0xFF});
        for (uint8_t inquiry : {0x4A, 0x4B, 0x4C})
            module.answer({0x81, 0x09, 0x04, inquiry, 0xFF}, {0x90, 0x50, 0, 0, 0, 0x05, 0xFF});
    }
    void start() { startWithFactorySet(); }
};

TEST_F(CH3310, IdsThatDifferFromTheOtherBlock) {
    start();
    for (int id : {0, 53, 64}) EXPECT_EQ(controller.setParameterToSensor(id, 1), -1) << id;
    int value = 0;
    EXPECT_EQ(controller.getParameterFromSensor(53, value), 0);
    ASSERT_EQ(controller.setParameters("(10,0)"), 0);
    module.take();
    EXPECT_EQ(set(52, 100),
              (Frames{command({0x3E, 0x02}), command({0x4E, 0x00, 0x00, 0x00, 0x0E})}));
    std::string text;
    ASSERT_EQ(controller.getParameters("13", text), 1);
    EXPECT_EQ(text, "(13,14)");
    ASSERT_EQ(controller.setParameters("(10,3)"), 0);
    module.take();
    EXPECT_EQ(set(12, 3), Frames{command({0x4B, 0x00, 0x00, 0x00, 0x03})});
    EXPECT_TRUE(set(12, 2, 0).empty());
    ASSERT_EQ(controller.setParameters("(10,4)"), 0);
    module.take();
    // Positions travel one hex digit per byte. Gain 29 becomes 29 + 2 = 31 = 0x1F, hence 0x01,
    // 0x0F at the end.
    EXPECT_EQ(set(13, 29), Frames{command({0x4D, 0x00, 0x00, 0x01, 0x0F})});
    ASSERT_EQ(controller.getParameters("50", text), 1);
    EXPECT_EQ(text, "(50,100)");
}

// The host's day/night modes onto the base's; another value leaves the mode
// in force and still succeeds.
TEST_F(CH3310, DayNightModes) {
    start();
    // The last two pairs rely on the one before: 2 and 0 are no known modes, so the 3 set by 5
    // stays in force.
    const std::pair<int, int> kCases[] = {{1, 4}, {3, 1}, {4, 2}, {5, 3}, {2, 3}, {0, 3}};
    for (const auto &c : kCases) {
        EXPECT_TRUE(set(26, c.first).empty()) << c.first;
        EXPECT_EQ(controller.m_nDayNightMode, c.second) << c.first;
    }
}

TEST_F(CH3310, GettersThatAskTheCamera) {
    int mode = -1;
    start();
    module.answer({0x81, 0x09, 0x04, 0x39, 0xFF}, {0x90, 0x50, 0x0B, 0xFF});
    EXPECT_EQ(controller.getExposalMode(mode), 1);
    EXPECT_EQ(mode, 3);
    module.answer({0x81, 0x09, 0x04, 0x39, 0xFF}, {0x90, 0x50, 0x05, 0xFF});
    EXPECT_EQ(controller.getExposalMode(mode), 0);
    // Position 1 reads as iris 0, so 0 is a valid result here, and iris starts at -1 to tell it
    // from no write.
    module.answer({0x81, 0x09, 0x04, 0x4B, 0xFF}, {0x90, 0x50, 0x00, 0x00, 0x00, 0x01, 0xFF});
    int iris = -1;
    EXPECT_EQ(controller.getParameterFromSensor(12, iris), 1);
    EXPECT_EQ(iris, 0);
}

TEST_F(CH3310, InterSyncSwitchedOnRestartsTheCameraOnce) {
    // The sync reads as off, so init switches it on and notes that a restart is due. The next
    // video system call carries that out and clears the note, which is why the second call sends
    // the inquiry alone.
    module.answer(kSyncInquiry, {0x90, 0x50, 0x00, 0x00, 0xFF});
    ModuleConfigure configure;
    configure.setDetail("RS485=/dev/ttyS1;isInfrared=0");
    configure.setParameters("RS485=9600,8,0,1");
    ASSERT_EQ(controller.initController(1, configure), 1);
    Frames frames = module.take();
    EXPECT_EQ(frames.back(), command({0x24, 0x56, 0x00, 0x01}));
    // The format already matches, but the camera restarts for the sync.
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), (Frames{kVideoInquiry, kReinitialise}));
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), Frames{kVideoInquiry});
}

TEST_F(CH3310, AnUnknownSyncValueFailsTheStart) {
    module.answer(kSyncInquiry, {0x90, 0x50, 0x00, 0x02, 0xFF});
    EXPECT_EQ(bench.init(), 0);
    EXPECT_NE(bench.errorLog().find("get sync error!"), std::string::npos);
}

TEST_F(CH3310, DayNightReadingAndACompletionAsAnswer) {
    start();
    const Bytes inquiry = {0x81, 0x09, 0x04, 0x01, 0xFF};
    module.answer(inquiry, {0x90, 0x50, 0x04, 0xFF});
    int dn = -1;
    const VirtualStopwatch pause;
    EXPECT_EQ(controller.getDNStatusFromSensor(dn), 0);
    // 0x04 is not accepted as a day/night state, and the call fails only after at least three
    // seconds of virtual time.
    EXPECT_GE(pause.elapsed(), 3 * kSecond);
    module.take();
    // 0x51 is a VISCA completion where an acknowledgement would come first; the command still
    // counts as answered and is not repeated.
    module.refuseCommands({0x90, 0x51, 0xFF});
    EXPECT_EQ(set(1, 100).size(), 1u);
}

} // namespace
