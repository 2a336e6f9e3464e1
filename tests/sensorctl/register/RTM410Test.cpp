/*
 * Checks RTM410SenseController through the text frames it exchanges with a simulated ASCII module.
 * Settings go in by id, and the tests compare the resulting ":W" writes and ":R" reads in exact
 * order, with the day/night polls filtered out. Registers are kept as hex text under their hex
 * address, so a test can plant a reading before it calls the controller. The fixture runs init and
 * empties the port first; the bring-up tests do their own init to look at the start-up traffic.
 */
#include "RTM410SenseController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "register/ControllerHarness.h"

namespace {

using regtest::AsciiModule;
using Texts = std::vector<std::string>;

const char kDetail[] = "RS485=/dev/ttyS1;isInfrared=0";
// The fields are baud rate, data bits, parity and stop bits, in that order; the bring-up test
// finds parity 0 and one stop bit on the opened line.
const char kParameters[] = "RS485=9600,8,0,1";

// The frames of one step, without the day/night polls.
Texts commands(regtest::SimulatedPort &port) {
    Texts texts = port.takeTexts(3);
    texts.erase(std::remove(texts.begin(), texts.end(), ":RFFE700"), texts.end());
    return texts;
}

struct RTM410 : ::testing::Test {
    AsciiModule module;
    std::unique_ptr<regtest::Harness<RTM410SenseController>> owner{
        new regtest::Harness<RTM410SenseController>(module.rule())};
    regtest::Harness<RTM410SenseController> &harness = *owner;
    RTM410SenseController &controller = *harness.controller;

    void SetUp() override {
        ASSERT_EQ(harness.init(kDetail, kParameters), 1);
        harness.port->take(3);
    }
};

TEST(RTM410BringUp, OpensTheLineSetsTheVideoSystemAndNotifiesTheModule) {
    AsciiModule module;
    module.registers["FFFE"] = "03";
    regtest::Harness<RTM410SenseController> harness(module.rule());
    int value = 0;
    EXPECT_EQ(harness.controller->getParameterFromSensor(1, value), 0);
    EXPECT_TRUE(harness.port->frames.empty());

    ASSERT_EQ(harness.init(kDetail, kParameters), 1);
    ASSERT_EQ(harness.port->devices, Texts{"/dev/ttyS1"});
    const regtest::SimulatedPort::Line &line = harness.port->lines.at(0);
    EXPECT_EQ((std::vector<int>{line.baud, line.data, line.stop, line.parity}),
              (std::vector<int>{9600, 8, 1, 0}));
    EXPECT_TRUE(harness.controller->m_bModuleDriven);
    EXPECT_FALSE(harness.controller->m_bDNHandleEnable);
    Texts sent = commands(*harness.port);
    // The stop text of a module-driven controller, the video system read and
    // changed from NTSC to PAL, and the init-complete notice.
    Texts wanted = {"MENUON", ":RFFFE00", ":WFFFE01", ":rE1ED0000"};
    // Each search starts where the last one matched, so the wanted frames must appear in this
    // order, though others may stand between them.
    auto at = sent.begin();
    for (const std::string &frame : wanted) {
        at = std::find(at, sent.end(), frame);
        ASSERT_NE(at, sent.end()) << frame;
    }
}

TEST(RTM410BringUp, MissingLineSettingsFailTheStart) {
    AsciiModule module;
    regtest::Harness<RTM410SenseController> harness(module.rule());
    // Two of the four line fields are given, which is the 2 in the logged nRet.
    EXPECT_EQ(harness.init(kDetail, "RS485=9600,8"), 0);
    EXPECT_NE(
        harness.folder.read("/mnt/mtd/log/SensorError.log").find("parse RS485 param failed,nRet=2"),
        std::string::npos);
}

TEST_F(RTM410, BrightnessAndSharpnessScaleIntoTheirRegisters) {
    // Each percentage is scaled to its register's own top value: brightness 50 gives 50 * 255 /
    // 100 = 127 = 7F and 100 gives FF, while sharpness 100 gives 3F.
    EXPECT_EQ(controller.setParameters("(1,50)(2,100)"), 0);
    EXPECT_EQ(commands(*harness.port), (Texts{":WFD9E7F", ":WFBF63F"}));
    EXPECT_EQ(controller.setParameters("(1,100)"), 0);
    EXPECT_EQ(commands(*harness.port), Texts{":WFD9EFF"});
    EXPECT_EQ(controller.setParameters("(1,101)"), -1);
    EXPECT_EQ(controller.setParameters("(1,-1)"), -1);
    EXPECT_TRUE(commands(*harness.port).empty());
}

TEST_F(RTM410, ShutterAndDayNightModeShareRegisterFCC8) {
    // Fixed shutter: the FCC8 frame, then the shutter code of id 6 (4 -> 08,
    // the swapped pair), once for id 5 and once for id 6 itself.
    EXPECT_EQ(controller.setParameters("(5,1)(6,4)"), 0);
    EXPECT_EQ(commands(*harness.port), (Texts{":WFCC80A", ":WFCC908", ":WFCC908"}));
    // FCC8 is rebuilt from both settings whenever one changes: it goes from 0A to 09 when id 4
    // changes, then to 08 when id 5 does. The steps therefore depend on their order.
    EXPECT_EQ(controller.setParameters("(4,2)"), 0);
    EXPECT_EQ(commands(*harness.port), (Texts{":WFCC809", ":WFFE680"}));
    EXPECT_EQ(controller.setParameters("(5,0)"), 0);
    EXPECT_EQ(commands(*harness.port), Texts{":WFCC808"});
    // With the shutter automatic a fixed shutter sends nothing and succeeds.
    EXPECT_EQ(controller.setParameters("(6,3)"), 0);
    EXPECT_TRUE(commands(*harness.port).empty());
}

TEST_F(RTM410, MirrorFocusAndWhiteBalanceTables) {
    EXPECT_EQ(controller.setParameters("(3,2)(7,1)(8,5)(9,1)"), 0);
    EXPECT_EQ(commands(*harness.port),
              (Texts{":WFF3102", ":WFF3001", ":WFF0E08", ":WE139F4", ":WFBFF08"}));
    EXPECT_EQ(controller.setParameters("(3,4)"), -3);
    EXPECT_EQ(controller.setParameters("(8,0)"), -8);
    EXPECT_TRUE(commands(*harness.port).empty());
}

TEST_F(RTM410, UnknownIdsAndTheSchemeWindow) {
    // An unknown id gives -1 when set but 0 when read, while id 500 is accepted both ways without
    // a frame. Id 1 is answered with 15 without asking the module, as the empty port at the end
    // shows.
    EXPECT_EQ(controller.setParameterToSensor(11, 1), -1);
    int value = -5;
    EXPECT_EQ(controller.getParameterFromSensor(11, value), 0);
    EXPECT_EQ(controller.getParameterFromSensor(500, value), 1);
    EXPECT_EQ(controller.setParameterToSensor(500, 1), 1);
    EXPECT_EQ(controller.getParameterFromSensor(1, value), 1);
    EXPECT_EQ(value, 15);
    EXPECT_TRUE(commands(*harness.port).empty());
}

TEST_F(RTM410, DayNightPollCopiesOnlyDayOrNight) {
    module.registers["FFE7"] = "00";
    controller.getDNbody();
    EXPECT_EQ(harness.controller->m_nDNState, 0);
    // The bad reading comes after a good 00, so the unchanged 0 shows that the last valid state is
    // kept.
    module.registers["FFE7"] = "02";
    controller.getDNbody();
    EXPECT_EQ(harness.controller->m_nDNState, 0);
    module.registers["FFE7"] = "01";
    controller.getDNbody();
    EXPECT_EQ(harness.controller->m_nDNState, 1);
    EXPECT_NE(harness.folder.read("/mnt/mtd/log/SensorError.log")
                  .find("get nGetValue failed ,nGetValue = 2"),
              std::string::npos);
}

TEST_F(RTM410, VideoSystemUnchangedSendsNothingMore) {
    module.registers["FFFE"] = "01";
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(commands(*harness.port), Texts{":RFFFE00"});
    EXPECT_EQ(controller.setSensorVideoSystem(2, VideoResolution()), 0);
}

} // namespace
