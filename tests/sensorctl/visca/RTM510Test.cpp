#include <gtest/gtest.h>

#include "RTM510SenseController.h"
#include "RTM510_OldSenseController.h"
#include "standin/VirtualClock.h"
#include "visca/ViscaModule.h"

namespace {

using viscatest::Bytes;
using viscatest::command;
using viscatest::Frames;
using viscatest::kVideoInquiry;

const Bytes kRestart = {0xFE, 0x05, 0x03, 0x01, 0x01, 0x0A, 0xFF};

template <class Controller>
struct Rtm510 : viscatest::ControllerTest<Controller> {
    void start() {
        this->module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
        ASSERT_EQ(this->bench.init(), 1);
    }
};
using RTM510 = Rtm510<RTM510SenseController>;
using RTM510Old = Rtm510<RTM510_OldSenseController>;

TEST_F(RTM510, IdsOfItsOwnAndPrivacyMasks) {
    start();
    EXPECT_EQ(controller.setParameterToSensor(18, 1), -1);
    int value = 5;
    EXPECT_EQ(controller.getParameterFromSensor(18, value), 0);
    EXPECT_EQ(controller.setParameterToSensor(75, 1), -1);
    // No region selected: the mask operation fails without a line of the dispatcher.
    EXPECT_EQ(set(67, 0, 0), Frames{});
    // The completion an earlier command left in the port is drained before
    // the mask frame, so one attempt does.
    EXPECT_EQ(set(65, 2), (Frames{{0xA1, 0x00, 0x02, 0xFF}}));
    EXPECT_EQ(set(67, 0), (Frames{{0xA1, 0x04, 0x02, 0xFF}}));
    EXPECT_EQ(set(20, 12), Frames{command({0xA3, 0x00, 0x00, 0x00, 0x0C})});
    EXPECT_EQ(set(1, 50), Frames{command({0x4E, 0x00, 0x00, 0x00, 0x07})});
    EXPECT_EQ(controller.getCurrentGain(value), 0);
}

TEST_F(RTM510, VideoSystemRegister) {
    start();
    module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x06, 0xFF});
    EXPECT_EQ(controller.setSensorVideoSystem(0, VideoResolution()), 1);
    EXPECT_EQ(module.take(), Frames{kVideoInquiry});
    module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
    EXPECT_EQ(controller.setSensorVideoSystem(0, VideoResolution()), 1);
    EXPECT_EQ(module.take(), (Frames{kVideoInquiry, command({0x24, 0x72, 0x00, 0x06}), kRestart}));
}

TEST_F(RTM510, ARefusedBrightnessOnStillInitialises) {
    module.refuseCommands({0x90, 0x60, 0xFF});
    module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
    EXPECT_EQ(bench.init(), 1);
    EXPECT_NE(bench.errorLog().find("Brightness on Failed."), std::string::npos);
}

TEST_F(RTM510Old, SettingsThatDiffer) {
    start();
    struct Case {
        int id, value;
        Frames frames;
    } cases[] = {
        {1, 0, {command({0x4E, 0x00, 0x00, 0x00, 0x02})}},
        {1, 100, {command({0x4E, 0x00, 0x00, 0x00, 0x0C})}},
        {2, 100, {command({0x42, 0x00, 0x00, 0x00, 0x0F})}},
        {14, 2, {command({0x2C, 0x02})}},
        {14, 3, {command({0x2C, 0x03})}},
        {14, 28, {command({0x2C, 0x0F})}},
        {17, 3, {command({0x58, 0x03})}},
        {13, 20, {command({0x21, 0x00, 0x00, 0x01, 0x04})}},
    };
    for (const Case &c : cases) EXPECT_EQ(set(c.id, c.value), c.frames) << c.id << "=" << c.value;
    controller.m_nIsInfrared = 1; // the threshold is sent all the same
    EXPECT_EQ(set(13, 20).size(), 1u);
    for (auto refused : {std::pair<int, int>{0, 3}, {14, 29}, {17, 4}, {19, 9}, {7, 18}})
        EXPECT_TRUE(set(refused.first, refused.second, 0).empty()) << refused.first;
    EXPECT_NE(bench.errorLog().find("p_nMaxGain(29) is out of range"), std::string::npos);
    EXPECT_EQ(controller.setParameterToSensor(20, 1), -1);
}

TEST_F(RTM510Old, DayNightReadsReversed) {
    start();
    const Bytes inquiry = {0x81, 0x09, 0x04, 0x01, 0xFF};
    int dn = -1;
    module.answer(inquiry, {0x90, 0x50, 0x02, 0xFF});
    EXPECT_EQ(controller.getDNStatusFromSensor(dn), 1);
    EXPECT_EQ(dn, 1);
    module.answer(inquiry, {0x90, 0x50, 0x07, 0xFF});
    EXPECT_EQ(controller.getDNStatusFromSensor(dn), 0);
    EXPECT_NE(bench.errorLog().find("get daynight value out of range value = 7"),
              std::string::npos);
}

TEST_F(RTM510Old, RestartPendingIsClearedOnceTheCameraRestarted) {
    start();
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), Frames{kVideoInquiry});
    module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x06, 0xFF});
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), (Frames{kVideoInquiry, command({0x24, 0x72, 0x00, 0x08}), kRestart}));
    module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), Frames{kVideoInquiry});
}

TEST_F(RTM510Old, ARefusedFormatWriteNeitherRestartsNorMarksARestart) {
    start();
    module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x06, 0xFF});
    module.refuseCommands({0x90, 0x60, 0xFF});
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 0);
    Frames frames = module.take();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), kRestart), 0);
    module.refuseCommands({});
    module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), Frames{kVideoInquiry});
}

} // namespace
