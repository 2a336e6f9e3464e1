/*
 * Tests SONYCV7500SenseController against a simulated VISCA camera: the video format numbers, the
 * point light focus sequence with its read-back and reboot, and the settings whose ids or ranges
 * are this camera's own. The simulated camera returns planted replies, so a write does not change
 * what a later inquiry reports; holdSet() plants the read-back instead. Reboots are recorded, not
 * carried out, and the tests look at the reasons given. As with the other camera, exposure
 * settings depend on the mode in id 10.
 */
#include <gtest/gtest.h>

#include <utility>

#include "SONYCV7500SenseController.h"
#include "sensorctl/VirtualStopwatch.h"
#include "standin/Reboots.h"
#include "visca/ViscaModule.h"

namespace {

using sensorctl_test::kMillisecond;
using sensorctl_test::VirtualStopwatch;
using viscatest::Bytes;
using viscatest::command;
using viscatest::Frames;
using viscatest::kReinitialise;
using viscatest::kVideoInquiry;

// The using-declaration makes the format lookup callable from a test without an instance.
struct Exposed7500 : viscatest::Exposed<SONYCV7500SenseController> {
    using SONYCV7500SenseController::videoFormatNumber;
};

struct CV7500 : viscatest::ControllerTest<SONYCV7500SenseController> {
    CV7500() {
        // The reply carries 0x08, the format number for system 1 at 1920 x 1080, so that request
        // finds nothing to change.
        module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
        // The reboot list outlives a single test, so it has to be emptied here or old reasons
        // would be compared too.
        standin::clearReboots();
    }
    void start() { startWithFactorySet(); }
    // The camera answers the read-back with one set: rows 1 to 9.
    void holdSet(bool on) {
        // Each row starts with the two address bytes of an inquiry, followed by the values of the
        // "off" set. onValues holds the "on" values for the same addresses, so both tables must
        // stay in the same order.
        const uint8_t rows[9][5] = {
            {0x04, 0x09, 0x0F, 0x00, 0}, {0x04, 0x0B, 0x0F, 0x00, 0}, {0x04, 0x0C, 0x0F, 0x0F, 0},
            {0x04, 0x0D, 0x0F, 0x0F, 0}, {0x04, 0x08, 0x00, 0x00, 0}, {0x0F, 0x06, 0x0E, 0x00, 0},
            {0x0F, 0x07, 0x0D, 0x00, 0}, {0x0F, 0x08, 0x0F, 0x0F, 0}, {0x0F, 0x09, 0x00, 0x00, 0}};
        const uint8_t onValues[9][2] = {{0x03, 0x00}, {0x03, 0x00}, {0x03, 0x05},
                                        {0x00, 0x05}, {0x00, 0x01}, {0x0A, 0x00},
                                        {0x09, 0x08}, {0x0E, 0x00}, {0x00, 0x02}};
        for (int i = 0; i < 9; ++i) {
            uint8_t p = on ? onValues[i][0] : rows[i][2];
            uint8_t q = on ? onValues[i][1] : rows[i][3];
            module.answer({0x81, 0x09, 0x7F, 0x7F, 0x01, 0x0B, rows[i][0], rows[i][1], 0xFF},
                          {0x90, 0x50, 0x00, 0x00, p, q, 0xFF});
        }
    }
};

TEST(CV7500Formats, FormatNumberByVideoSystemAndStreamSize) {
    // A number of 0 means that there is no format, either because the system is unknown, as 2 and
    // 5, or because the size is, as 704 x 576.
    struct Case {
        int system, width, height, number;
    } cases[] = {{0, 1920, 1080, 6}, {1, 1920, 1080, 8}, {3, 1920, 1080, 19}, {4, 1920, 1080, 20},
                 {0, 1280, 720, 14}, {1, 1280, 720, 17}, {3, 1280, 720, 9},   {4, 1280, 720, 12},
                 {2, 1920, 1080, 0}, {1, 704, 576, 0},   {5, 1280, 720, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(Exposed7500::videoFormatNumber(c.system, c.width, c.height), c.number)
            << c.system << " " << c.width;
}

TEST_F(CV7500, AutoModePrintsNoLine) {
    start();
    testing::internal::CaptureStdout();
    EXPECT_EQ(controller.enterAutoMode(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("enter auto mode"), std::string::npos);
}

TEST_F(CV7500, VideoFormatIsWrittenAsItsNumber) {
    start();
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution(1920, 1080)), 1);
    EXPECT_EQ(module.take(), Frames{kVideoInquiry});
    // 1280 x 720 on system 1 is format 17 = 0x11, sent one hex digit per byte as 0x01, 0x01. The
    // new format needs the restart that follows.
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution(1280, 720)), 1);
    EXPECT_EQ(module.take(),
              (Frames{kVideoInquiry, command({0x24, 0x72, 0x01, 0x01}), kReinitialise}));
    // No format for the size: nothing written, no restart.
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution(704, 576)), 1);
    EXPECT_EQ(module.take(), Frames{kVideoInquiry});
}

TEST_F(CV7500, PointLightOnSetIsWrittenCheckedAndRebootsOnce) {
    start();
    holdSet(true);
    // One opening command, ten row writes and nine read-back inquiries; row 0 is written but not
    // read back.
    EXPECT_EQ(set(67, 0).size(), 1u + 10u + 9u);
    EXPECT_EQ(standin::rebootReasons(),
              std::vector<std::string>{"SensorController OpenPointLightFocus mode"});
    EXPECT_TRUE(set(67, 0).empty()); // already switching
}

TEST_F(CV7500, PointLightRowsOnTheWire) {
    start();
    holdSet(false);
    Frames frames = set(68, 0);
    ASSERT_GE(frames.size(), 11u);
    EXPECT_EQ(frames[0], (Bytes{0x81, 0x01, 0x7F, 0x01, 0x7F, 0xFF}));
    EXPECT_EQ(frames[1], (Bytes{0x81, 0x01, 0x7F, 0x7F, 0x02, 0x00, 0x00, 0x01, 0x00, 0x01, 0xFF}));
    EXPECT_EQ(frames[2], (Bytes{0x81, 0x01, 0x7F, 0x7F, 0x02, 0x0B, 0x04, 0x09, 0x0F, 0x00, 0xFF}));
    // The read-back starts at index 11, after the opening command at 0 and rows 0 to 9 at 1 to 10.
    EXPECT_EQ(frames[11], (Bytes{0x81, 0x09, 0x7F, 0x7F, 0x01, 0x0B, 0x04, 0x09, 0xFF}));
    EXPECT_EQ(standin::rebootReasons(),
              std::vector<std::string>{"SensorController ClosePointLightFocus mode"});
}

TEST_F(CV7500, APointLightSetThatDidNotTakeNeitherRebootsNorStaysSwitching) {
    start();
    // The camera keeps reporting the "off" set although "on" is requested, so the check finds mode
    // 0 and the call fails after its 20 frames. The switching mark must be dropped then, or the
    // next call would send nothing.
    holdSet(false);
    EXPECT_EQ(set(67, 0, 0).size(), 20u);
    EXPECT_TRUE(standin::rebootReasons().empty());
    EXPECT_NE(
        bench.errorLog().find("checkPointLightFocusMode value(0) @openPointLightFocusMode failed"),
        std::string::npos);
    EXPECT_FALSE(set(67, 0, 0).empty()); // a new call starts over
}

TEST_F(CV7500, ReadBackRules) {
    start();
    int mode = -1;
    // Inquiry 0 fixes the mode; a wrong reply to inquiry 1 is passed over.
    holdSet(true);
    // 0x07, 0x07 belongs to neither set, yet mode 1 is still found because inquiry 0 has already
    // matched the "on" values.
    module.answer({0x81, 0x09, 0x7F, 0x7F, 0x01, 0x0B, 0x04, 0x0B, 0xFF},
                  {0x90, 0x50, 0x00, 0x00, 0x07, 0x07, 0xFF});
    EXPECT_EQ(controller.checkPointLightFocusMode(mode), 1);
    EXPECT_EQ(mode, 1);
    // From inquiry 2 on every reply must match.
    module.answer({0x81, 0x09, 0x7F, 0x7F, 0x01, 0x0B, 0x04, 0x0C, 0xFF},
                  {0x90, 0x50, 0x00, 0x00, 0x07, 0x07, 0xFF});
    // Reset so that the check below can show that a failed read-back leaves mode untouched.
    mode = -1;
    EXPECT_EQ(controller.checkPointLightFocusMode(mode), 0);
    EXPECT_EQ(mode, -1);
    // Inquiry 0 matching neither set fails at once.
    module.answer({0x81, 0x09, 0x7F, 0x7F, 0x01, 0x0B, 0x04, 0x09, 0xFF},
                  {0x90, 0x50, 0x00, 0x00, 0x01, 0x01, 0xFF});
    EXPECT_EQ(controller.checkPointLightFocusMode(mode), 0);
}

// The brightness, lamps and power mode sit at this camera's own ids, above
// where the other blocks have them.
TEST_F(CV7500, BrightnessLampsAndPowerModeAtItsOwnIds) {
    start();
    const std::pair<int, int> kAnswers[] = {{58, 50}, {59, 50}, {60, 50}, {61, 50}, {66, 0}};
    for (const auto &answer : kAnswers) {
        // -7 is outside the expected answers, so a getter that reports success without writing
        // would be noticed.
        int value = -7;
        EXPECT_EQ(controller.getParameterFromSensor(answer.first, value), 1) << answer.first;
        EXPECT_EQ(value, answer.second) << answer.first;
    }
    // The compensation is switched on before its level is sent; 100 percent is level 0x0E.
    EXPECT_EQ(set(58, 100),
              (Frames{command({0x3E, 0x02}), command({0x4E, 0x00, 0x00, 0x00, 0x0E})}));
    EXPECT_TRUE(set(58, 101, 0).empty());
    EXPECT_NE(bench.errorLog().find("p_nBright(101) is out of range"), std::string::npos);
}

TEST_F(CV7500, SettingsOfItsOwn) {
    start();
    EXPECT_EQ(controller.setParameterToSensor(9, 1), -1);
    int value = 7;
    EXPECT_EQ(controller.getParameterFromSensor(37, value), 0);
    EXPECT_EQ(controller.getParameterFromSensor(34, value), 1);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(set(6, 1), (Frames{command({0x61, 0x02}), command({0x66, 0x03})}));
    // The value goes out one higher than given, 4 as 0x05, after the command that selects the
    // manual mode.
    EXPECT_EQ(set(23, 4), (Frames{command({0x35, 0x03}), command({0x10, 0x05})}));
    EXPECT_TRUE(set(23, 11, 0).empty());
    EXPECT_TRUE(set(30, 3, 0).empty());
    EXPECT_EQ(set(57, 2), Frames{command({0x37, 0x02, 0x00})}); // 7 bytes
    // The frame for id 44 also carries ids 40 and 39, so they are set first to known values: 6, 1
    // and 2 appear in it as 0x06, 0x01, 0x02.
    ASSERT_EQ(controller.setParameters("(40,1)(39,2)"), 0);
    module.take();
    EXPECT_EQ(set(44, 6), Frames{command({0x2D, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00})});
    ASSERT_EQ(controller.setParameters("(10,4)"), 0);
    module.take();
    // 27 is sent as 27 + 4 = 31 = 0x1F. The offset differs between cameras, so the same position
    // belongs to another value on the CH3310.
    EXPECT_EQ(set(13, 27), Frames{command({0x4D, 0x00, 0x00, 0x01, 0x0F})});
    std::string text;
    ASSERT_EQ(controller.getParameters("50", text), 1);
    EXPECT_EQ(text, "(50,100)");
}

TEST_F(CV7500, GainReadingAndItsFailureLines) {
    start();
    const Bytes inquiry = {0x81, 0x09, 0x04, 0x4C, 0xFF};
    module.answer(inquiry, {0x90, 0x50, 0x00, 0x00, 0x01, 0x02, 0xFF});
    int gain = -1;
    EXPECT_EQ(controller.getCurrentGain(gain), 1);
    EXPECT_EQ(gain, 34); // (0x12 - 1) x 2
    // A reply of another shape: the whole reply, one byte a line.
    module.answer(inquiry, {0x90, 0x50, 0x03, 0x00, 0x01, 0x02, 0xFF});
    EXPECT_EQ(controller.getCurrentGain(gain), 0);
    // The failed reading leaves the earlier 34 in gain.
    EXPECT_EQ(gain, 34);
    std::string log = bench.errorLog();
    size_t at = log.find("get currentGain failed");
    ASSERT_NE(at, std::string::npos);
    // The search starts at the failure line, so bytes logged earlier can't satisfy it.
    for (const char *line : {"0x90", "0x50", "0x3", "0x1", "0x2", "0xff"})
        EXPECT_NE(log.find(line, at), std::string::npos) << line;
    // No answer at all: the plain line, without a count.
    module.answer(inquiry, {});
    EXPECT_EQ(controller.getCurrentGain(gain), 0);
    EXPECT_EQ(bench.errorLog().find("get currentGain failed,nRet"), std::string::npos);
}

TEST_F(CV7500, AnExposureChainCallsItsSettersNotTheDispatcher) {
    start();
    // The requested mode is still 0, so the manual settings send nothing;
    // only the id being set pauses, once.
    const VirtualStopwatch pause;
    EXPECT_EQ(set(10, 1), Frames{command({0x39, 0x03})});
    EXPECT_EQ(pause.elapsed(), 30 * kMillisecond);
    // A chained setter that fails leaves only the line of the id being set.
    ASSERT_EQ(controller.setParameters("(10,1)(11,22)"), -10);
    module.take();
    EXPECT_EQ(set(10, 1, 0).size(), 1u);
    std::string log = bench.errorLog();
    EXPECT_NE(log.find("setExposalMode error,value is 1"), std::string::npos);
    // Equal positions from find and rfind mean that the shutter line is not in the log twice: the
    // chained call added none of its own.
    EXPECT_EQ(log.find("setShutter error,value is 22"), log.rfind("setShutter error,value is 22"));
}

} // namespace
