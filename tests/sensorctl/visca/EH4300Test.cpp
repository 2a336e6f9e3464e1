/*
 * Tests the EH4300 controller on a simulated VISCA module by comparing the exact frames it writes
 * and the way it takes the replies. The fixture prepares the module's answers, then start() brings
 * the controller up; the sync test changes an answer first and calls initController itself. Calls
 * add to the module's frame record, and take() hands that record over and empties it, so a take()
 * with its result dropped clears the ground for the next check.
 */
#include <gtest/gtest.h>

#include "SONYEH4300SenseController.h"
#include "sensorctl/VirtualStopwatch.h"
#include "visca/ViscaModule.h"

namespace {

using sensorctl_test::kMillisecond;
using sensorctl_test::VirtualStopwatch;
using viscatest::Bytes;
using viscatest::command;
using viscatest::Frames;
using viscatest::kReinitialise;
using viscatest::kSyncInquiry;
using viscatest::kVideoInquiry;

struct EH4300 : viscatest::ControllerTest<SONYEH4300SenseController> {
    EH4300() {
        // Sync value 01 is the one init writes itself when it reads 00, as the sync test below
        // shows.
        module.answer(kSyncInquiry, {0x90, 0x50, 0x00, 0x01, 0xFF});
        module.answer(kVideoInquiry, {0x90, 0x50, 0x01, 0x08, 0xFF});
    }
    void start() { startWithFactorySet(); }
};

TEST_F(EH4300, AutoModePrintsItsLineFirst) {
    start();
    testing::internal::CaptureStdout();
    EXPECT_EQ(controller.enterAutoMode(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("enter auto mode\n"), 0u);
}

TEST_F(EH4300, VisibilityEnhancerFrame) {
    start();
    ASSERT_EQ(controller.setParameters("(38,1)(39,2)(41,0)(44,20)"), 0);
    module.take();
    // One frame carries the whole group: ids 39, 40 and 41 go out as 02 02 00, and id 44's 20,
    // which is 0x14, as the nibbles 01 04.
    EXPECT_EQ(set(40, 2), Frames{command({0x2D, 0x01, 0x02, 0x02, 0x00, 0x01, 0x04, 0x00, 0x00})});
    // A direct set leaves the caches alone: id 40 is still its factory 3.
    EXPECT_EQ(set(38, 1), Frames{command({0x2D, 0x02, 0x02, 0x03, 0x00, 0x01, 0x04, 0x00, 0x00})});
    EXPECT_TRUE(set(44, 0, 0).empty());
    EXPECT_TRUE(set(44, 151, 0).empty());
    EXPECT_NE(bench.errorLog().find("p_nShortTimeExp(151) is out of range"), std::string::npos);
}

TEST_F(EH4300, SettingsThatDifferFromTheCV7500) {
    start();
    ASSERT_EQ(controller.setParameters("(10,1)"), 0);
    module.take();
    EXPECT_EQ(set(28, 3), Frames{command({0x3D, 0x00})});
    EXPECT_TRUE(set(28, 6, 0).empty());
    EXPECT_TRUE(set(22, 1).empty());
    // Focus mode 3 is manual focus followed by the one-push trigger, in that order.
    EXPECT_EQ(set(30, 3), (Frames{command({0x38, 0x03}), command({0x18, 0x01})}));
    EXPECT_TRUE(set(23, 10, 0).empty());
    EXPECT_EQ(controller.setParameterToSensor(9, 1), -1);
    EXPECT_EQ(controller.setParameterToSensor(75, 1), -1);
    int value = 5;
    EXPECT_EQ(controller.getParameterFromSensor(66, value), 0);
}

TEST_F(EH4300, LampsAnswerWithoutThePause) {
    start();
    VirtualStopwatch pause;
    EXPECT_EQ(controller.setParameterToSensor(59, 40), 1);
    EXPECT_LT(pause.elapsed(), kMillisecond);
    ASSERT_EQ(controller.setParameters("(10,0)"), 0);
    // Restarting drops the time setParameters took, which could otherwise meet the 30 ms bound by
    // itself.
    pause.restart();
    EXPECT_EQ(controller.setParameterToSensor(56, 50), 1);
    EXPECT_GE(pause.elapsed(), 30 * kMillisecond);
}

TEST_F(EH4300, SyncSwitchedOnRestartsTheCameraAtTheFormatStep) {
    module.answer(kSyncInquiry, {0x90, 0x50, 0x00, 0x00, 0xFF});
    ModuleConfigure configure;
    configure.setDetail("RS485=/dev/ttyS1;isInfrared=0");
    configure.setParameters("RS485=9600,8,0,1");
    ASSERT_EQ(controller.initController(1, configure), 1);
    EXPECT_EQ(module.take().back(), command({0x24, 0x56, 0x00, 0x01}));
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    // The format already matches, so no register is written. The restart is owed to the sync
    // switch made during init and is sent once, as the second call shows.
    EXPECT_EQ(module.take(), (Frames{kVideoInquiry, kReinitialise}));
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), Frames{kVideoInquiry});
}

TEST_F(EH4300, PrivacyMasksThroughTheDispatcher) {
    start();
    EXPECT_EQ(set(65, 3).back(), (Bytes{0xA1, 0x00, 0x03, 0xFF}));
    EXPECT_EQ(set(70, 0).back(), (Bytes{0xA1, 0x07, 0x03, 0xFF}));
}

TEST_F(EH4300, GainFailureLogsTheFirstReplyByteOnly) {
    start();
    const Bytes inquiry = {0x81, 0x09, 0x04, 0x4C, 0xFF};
    // Length and terminator are right, so it is the data 03 00 01 02 that makes the read fail.
    module.answer(inquiry, {0x90, 0x50, 0x03, 0x00, 0x01, 0x02, 0xFF});
    int gain = -1;
    EXPECT_EQ(controller.getCurrentGain(gain), 0);
    std::string log = bench.errorLog();
    size_t at = log.find("get currentGain failed");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(log.find("0x90", at), std::string::npos);
    EXPECT_EQ(log.find("0xff", at), std::string::npos);
    module.answer(inquiry, {});
    EXPECT_EQ(controller.getCurrentGain(gain), 0);
    EXPECT_NE(bench.errorLog().find("get currentGain failed,nRet=0"), std::string::npos);
}

} // namespace
