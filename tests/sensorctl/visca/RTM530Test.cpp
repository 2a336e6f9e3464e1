/*
 * These tests drive an RTM530SenseController against a scripted VISCA module and compare the
 * frames it sends with literal ones. A test first calls start(), which scripts the reply to one
 * inquiry and initialises the controller through the bench. Settings then go in by id through
 * set(), or by a direct call on the controller, and the outcome is read from the returned frames,
 * the module or the bench's error log. Where a preparing step sends frames of its own,
 * module.take() removes them before the next comparison. The start script tests work on files in
 * the bench's folder instead.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "RTM530SenseController.h"
#include "sensorctl/VirtualStopwatch.h"
#include "standin/SystemCommands.h"
#include "visca/ViscaModule.h"

namespace {

using sensorctl_test::kMillisecond;
using sensorctl_test::VirtualStopwatch;
using viscatest::Bytes;
using viscatest::command;
using viscatest::Frames;

struct RTM530 : viscatest::ControllerTest<RTM530SenseController> {
    void start(const std::string &detail = "RS485=/dev/ttyS1;isInfrared=0;generation=3") {
        // The answer is scripted before init, so that an inquiry sent during start-up finds it.
        // Its value byte 0x08 is the one the controller writes itself when the module reports
        // 0x06, as the video system test shows.
        module.answer({0x81, 0x09, 0x04, 0x24, 0x72, 0xFF}, {0x90, 0x50, 0x00, 0x08, 0xFF});
        ASSERT_EQ(bench.init(detail), 1);
    }
};

// The module text has no "GPIO" key, so no filter line is ever driven.
TEST_F(RTM530, DayAndNightDriveNoFilterLine) {
    start();
    EXPECT_EQ(controller.SwitchInfraredIrCutToNight(), 1);
    EXPECT_EQ(controller.SwitchInfraredIrCutToDay(), 1);
    // The cast is unchecked and holds only while the bench supplies a RecordingGPIO.
    auto *gpio = static_cast<standin::RecordingGPIO *>(bench.gpio.operator->());
    EXPECT_TRUE(gpio->writes().empty());
}

TEST_F(RTM530, OneFrameSettings) {
    start();
    // The rows pin how a value becomes a payload. For id 25, 100 ends in 0x0F and 0 in 0x01, so
    // the scale starts at one and not at zero. Id 30 changes the whole command with its value: 2
    // goes out under 0x28, but 5 under 0x18.
    struct Case {
        int id, value;
        Bytes frame;
    } cases[] = {
        {25, 100, command({0xA4, 0x00, 0x00, 0x00, 0x0F})},
        {25, 0, command({0xA4, 0x00, 0x00, 0x00, 0x01})},
        {1, 100, command({0xA1, 0x00, 0x00, 0x00, 0x0F})},
        {7, 50, command({0xA3, 0x07})},
        {10, 4, command({0x39, 0x0D})},
        {18, 9, command({0x35, 0x09})},
        {30, 2, command({0x28, 0x02, 0x00, 0x00, 0x00})},
        {30, 5, command({0x18, 0x02})},
        {28, 0, command({0x18, 0x01})},
    };
    for (const Case &c : cases) EXPECT_EQ(set(c.id, c.value), Frames{c.frame}) << c.id;
    // Refusal does not always mean past the upper end: id 18 takes 9 but not 6. For ids 25 and 30
    // the value is one above an accepted one, 101 after 100 and 6 after 5.
    for (auto refused : {std::pair<int, int>{25, 101}, {18, 6}, {15, 3}, {27, 0}, {30, 6}})
        EXPECT_TRUE(set(refused.first, refused.second, 0).empty()) << refused.first;
    EXPECT_NE(bench.errorLog().find("setBrightness(101) is out of range"), std::string::npos);
}

TEST_F(RTM530, ExposureModeRulesTheBrightFrame) {
    start();
    ASSERT_EQ(controller.setParameters("(10,1)"), 0);
    // Drops the frames of the mode change, which would otherwise be counted with the next
    // setting's.
    module.take();
    EXPECT_TRUE(set(13, 3, 0).empty());
    EXPECT_NE(bench.errorLog().find("setBright(3) is out of range"), std::string::npos);
    // 20 is 0x14, and its two hex digits travel in separate bytes, 0x01 and 0x04.
    EXPECT_EQ(set(13, 20), Frames{command({0x4D, 0x00, 0x00, 0x01, 0x04})});
    ASSERT_EQ(controller.setParameters("(10,0)"), 0);
    module.take();
    EXPECT_TRUE(set(13, 3).empty()); // ruled out, so not even checked
}

TEST_F(RTM530, SensitivitiesKeepTheirGap) {
    start();
    // Id 32 has to be set first, because the check on id 31 subtracts from the value stored here:
    // 20 - 11 = 9 is refused, while 20 - 10 = 10 just passes.
    EXPECT_EQ(set(32, 20), Frames{command({0x21, 0x01, 0x00, 0x01, 0x04})});
    EXPECT_TRUE(set(31, 11, 0).empty());
    EXPECT_NE(bench.errorLog().find("m_nDtoNSensitivity(20) - p_nNtoDSensitivity(11) < 10"),
              std::string::npos);
    EXPECT_EQ(set(31, 10), Frames{command({0x21, 0x00, 0x00, 0x00, 0x0A})});
    // The gap is checked from this side too: with 10 now stored for id 31, 19 - 10 = 9 is too
    // small.
    EXPECT_TRUE(set(32, 19, 0).empty());
}

TEST_F(RTM530, FocusModes) {
    start();
    // Modes 1 and 2 share their first frame and differ only in the second, so both frames and
    // their order matter. Mode 3 needs a single frame.
    EXPECT_EQ(set(27, 1), (Frames{command({0x38, 0x02}), command({0x57, 0x02})}));
    EXPECT_EQ(set(27, 2), (Frames{command({0x38, 0x02}), command({0x57, 0x00})}));
    EXPECT_EQ(set(27, 3), Frames{command({0x38, 0x03})});
    EXPECT_TRUE(set(27, 4, 0).empty());
    EXPECT_NE(bench.errorLog().find("setFocusMode(4) is out of range"), std::string::npos);
}

TEST_F(RTM530, DayNightModesAndSwitching) {
    start();
    EXPECT_EQ(set(22, 2, 0), Frames{});
    // Setting id 22 sends nothing here and only changes the stored mode, which is not the value
    // passed in: 1 is stored as 4, and 5 as 3.
    EXPECT_EQ(set(22, 1), Frames{});
    EXPECT_EQ(controller.m_nDayNightMode, 4);
    EXPECT_EQ(set(22, 5), Frames{});
    EXPECT_EQ(controller.m_nDayNightMode, 3);
    EXPECT_EQ(controller.turnPictureToNight(), 1);
    EXPECT_EQ(module.take(),
              (Frames{command({0x51, 0x03}), command({0x01, 0x03}), command({0x01, 0x03})}));
    // Infrared values whose table entry is missing are refused.
    EXPECT_TRUE(set(21, 1, 0).empty());
    EXPECT_EQ(set(21, 3), (Frames{command({0x51, 0x03}), command({0x01, 0x03})}));
    EXPECT_TRUE(set(65, 0x80, 0).empty());
    EXPECT_EQ(set(66, 0x7F), Frames{command({0x53, 0x7F})});
}

TEST_F(RTM530, OnlyAnExactAcknowledgementIsAccepted) {
    start();
    // Despite the method's name, this only fixes the reply that commands get. A lone completion,
    // 0x51, is not accepted, so the frame goes out three times before the setting fails; 0x42 is
    // accepted at the first attempt.
    module.refuseCommands({0x90, 0x51, 0xFF});
    EXPECT_EQ(set(25, 50, 0).size(), 3u);
    module.refuseCommands({0x90, 0x42, 0xFF});
    EXPECT_EQ(set(25, 50).size(), 1u);
}

TEST_F(RTM530, VideoSystemRestartsWithTheCameraReset) {
    start();
    // Replaces the 0x08 answer from start() with 0x06, so the inquiry no longer matches what
    // system 1 needs. The controller must then write 0x08 and follow it with the 0x19 command, in
    // that order.
    module.answer({0x81, 0x09, 0x04, 0x24, 0x72, 0xFF}, {0x90, 0x50, 0x00, 0x06, 0xFF});
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), (Frames{{0x81, 0x09, 0x04, 0x24, 0x72, 0xFF},
                                     command({0x24, 0x72, 0x00, 0x08}),
                                     command({0x19, 0x03})}));
}

TEST_F(RTM530, StartScriptIsCopiedInPlace) {
    start();
    // Cleared after start-up, so that the last check of this test covers only the copying, which
    // must run no system command.
    standin::clearSystemCommands();
    const char *target = "/mnt/mtd/code/config_file/sensorInit.sh";
    bench.folder.write("/mnt/mtd/hd1/system/modules/sensor/rtm530/rtm530_PAL.sh", "pal script");
    bench.folder.write(target, "old script");
    EXPECT_EQ(controller.updateSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(bench.folder.read(target), "pal script");
    // No temporary file may stay beside the target once the copy has succeeded.
    EXPECT_FALSE(bench.folder.exists("/mnt/mtd/code/config_file/sensorInit.sh.tmp"));
    // No NTSC script: the old one stays and the copy reports its failure.
    EXPECT_EQ(controller.updateSensorVideoSystem(0, VideoResolution()), 0);
    EXPECT_EQ(bench.folder.read(target), "pal script");
    // Unlike 0, whose script is absent, the value 2 reports success without a script for it in the
    // folder.
    EXPECT_EQ(controller.updateSensorVideoSystem(2, VideoResolution()), 1);
    EXPECT_TRUE(standin::systemCommands().empty());
}

// A platform may run the start script itself: the new script keeps the old
// one's mode, or takes the source's where there was none.
TEST_F(RTM530, StartScriptKeepsItsMode) {
    start();
    const std::string target = "/mnt/mtd/code/config_file/sensorInit.sh";
    const std::string source = "/mnt/mtd/hd1/system/modules/sensor/rtm530/rtm530_PAL.sh";
    auto mode = [&](const std::string &path) {
        struct stat status {};
        EXPECT_EQ(stat(bench.folder.real(path).c_str(), &status), 0) << path;
        // The mask drops the file type bits that stat reports along with the permissions, so the
        // result compares directly with an octal mode.
        return status.st_mode & 07777;
    };
    bench.folder.write(source, "pal script");
    bench.folder.write(target, "old script");
    // Both modes are set explicitly, so the process umask has no influence, and they differ, so
    // the result shows which file the mode came from.
    ASSERT_EQ(chmod(bench.folder.real(source).c_str(), 0644), 0);
    ASSERT_EQ(chmod(bench.folder.real(target).c_str(), 0755), 0);
    EXPECT_EQ(controller.updateSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(bench.folder.read(target), "pal script");
    EXPECT_EQ(mode(target), 0755u);

    // With the target gone there is no mode to keep. The source gets 0750, which neither file had
    // before, so a mode left over from the first copy cannot pass.
    ASSERT_EQ(std::remove(bench.folder.real(target).c_str()), 0);
    ASSERT_EQ(chmod(bench.folder.real(source).c_str(), 0750), 0);
    EXPECT_EQ(controller.updateSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(bench.folder.read(target), "pal script");
    EXPECT_EQ(mode(target), 0750u);
}

TEST_F(RTM530, ClosingThePortForgetsItsHandle) {
    start();
    controller.closeUART();
    EXPECT_EQ(controller.m_nUARTIndex, -1);
    // The second close finds the handle at -1 and must not reach the module, which is why one
    // close is counted.
    controller.closeUART();
    EXPECT_EQ(module.closes(), 1);
}

TEST_F(RTM530, ANamedSetterRefusalIsTheSettersOwnLine) {
    start();
    // The refusal is the setter's own line; the failure line is the dispatcher's.
    const VirtualStopwatch pause;
    EXPECT_EQ(controller.setSaturation(101), 0);
    EXPECT_TRUE(module.take().empty());
    EXPECT_NE(bench.errorLog().find("setSaturation(101) is out of range"), std::string::npos);
    // This second message belongs to the dispatch by id, which a direct call to the setter
    // bypasses.
    EXPECT_EQ(bench.errorLog().find("setSaturation error,value is 101"), std::string::npos);
    EXPECT_LT(pause.elapsed(), kMillisecond);
}

} // namespace
