/*
 * Checks the controller's log files, its serial helpers and the module watchdog against a test
 * folder, a scripted UART and a clock that the test moves. The logging tests initialise the
 * controller and then stop its day/night thread, so that the text they look for comes from their
 * own calls. Serial tests queue reads or inspect writes on the UART, and the watchdog tests count
 * how often the zoom reader is asked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sensorctl/FakeController.h"
#include "sensorctl/TestFolder.h"

namespace {

using namespace sensorctl_test;
using standin::Bytes;

// The order of the members matters: the two references point into *wired, which must exist first,
// and the folder is declared before it so that it is destroyed after the controller.
class LogsAndSerial : public testing::Test {
protected:
    TestFolder folder;
    std::unique_ptr<WiredController> wired{new WiredController()};
    FakeController &controller = wired->controller;
    standin::ScriptedUART &uart = *wired->uart;
};

TEST_F(LogsAndSerial, ReplyMatcherFindsTheBytesAnywhere) {
    const uint8_t kAck[] = {0x90, 0x41, 0xFF};
    // A stray byte before the reply must not hide it. The cut buffer lacks the final 0xFF, so a
    // match there would mean that the search ran past the given length. An empty pattern counts as
    // not found.
    const uint8_t kWithNoise[] = {0x00, 0x90, 0x41, 0xFF};
    const uint8_t kCut[] = {0x00, 0x90, 0x41};
    EXPECT_EQ(1, FakeController::checkUARTRecv(kAck, 3, kWithNoise, 4));
    EXPECT_EQ(0, FakeController::checkUARTRecv(kAck, 3, kCut, 3));
    EXPECT_EQ(0, FakeController::checkUARTRecv(kAck, 0, kWithNoise, 4));
    EXPECT_EQ(0, FakeController::checkUARTRecv(kAck, 3, kWithNoise, 0));
    EXPECT_EQ(1, FakeController::checkUARTRecv(kAck, 3, kAck, 3));
}

TEST_F(LogsAndSerial, LogLinesReachTheirFilesCutToTheBuffer) {
    controller.init(1, ModuleConfigure(), VideoResolution());
    controller.stopDayNightThread();
    testing::internal::CaptureStdout();
    controller.ErrorPrintf("error %d", 7);
    // 150 characters are cut to 99, which fits a 100-byte buffer with its terminating zero; the
    // file must still get a complete line with its newline.
    controller.InitPrintf("%s", std::string(150, 'i').c_str());
    std::string strConsole = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, strConsole.find("error 7\n"));
    EXPECT_NE(std::string::npos,
              folder.read("/mnt/mtd/log/SensorError.log").find("SensorError: error 7\n"));
    EXPECT_NE(std::string::npos, folder.read("/mnt/mtd/log/SensorInit.log")
                                     .find("SensorInit: " + std::string(99, 'i') + "\n"));
}

// Each controller log keeps 3 files of about 10240 bytes: the current one
// and two older ones.
TEST_F(LogsAndSerial, LogsRotateOverThreeFilesOfTenKilobytes) {
    controller.init(1, ModuleConfigure(), VideoResolution());
    controller.stopDayNightThread();
    const std::string kLog = "/mnt/mtd/log/SensorError.log";
    const std::string strLine(90, 'e');
    testing::internal::CaptureStdout();
    // A line takes at least 104 bytes: 13 for the prefix, 90 for the text and 1 for the newline.
    // 90 lines come to about 9360 bytes and stay in one file. The 400 lines that follow bring the
    // total to about 51000 bytes, enough to fill the three files and push old text out.
    for (int i = 0; i < 90; ++i) controller.ErrorPrintf("%s", strLine.c_str());
    EXPECT_FALSE(folder.exists(kLog + ".1")) << "rotated before 10240 bytes";
    for (int i = 0; i < 400; ++i) controller.ErrorPrintf("%s", strLine.c_str());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(folder.exists(kLog + ".1"));
    EXPECT_TRUE(folder.exists(kLog + ".2"));
    EXPECT_FALSE(folder.exists(kLog + ".3"));
    // A file may pass the limit by the line that crosses it, so the bound allows one text plus 20
    // bytes for prefix and newline.
    EXPECT_LE(folder.read(kLog + ".1").size(), 10240u + strLine.size() + 20);
}

TEST_F(LogsAndSerial, DumpOfAFrame) {
    controller.init(1, ModuleConfigure(), VideoResolution());
    controller.stopDayNightThread();
    const uint8_t kFrame[] = {0x81, 0x01, 0x04, 0x19, 0x01, 0xFF};
    controller.recodeArray(kFrame, 6);
    controller.recodeArray(kFrame, 0);
    std::string strLog = folder.read("/mnt/mtd/log/SensorError.log");
    // Values are printed as hex without zero padding, so 0x01 appears as 0x1, with commas between
    // the values and none at the end.
    EXPECT_NE(std::string::npos, strLog.find("SensorError: 0x81,0x1,0x4,0x19,0x1,0xff\n"))
        << strLog;
}

TEST_F(LogsAndSerial, DrainStopsAtAShortReadOrAfterSixtyFourReads) {
    // The read of 20 bytes is followed by another one. The 7-byte read ends the drain, so the
    // third queued read is not consumed.
    uart.queueRead(Bytes(20, 1));
    uart.queueRead(Bytes(7, 2));
    uart.queueRead(Bytes(5, 3));
    controller.clearUartBuffer();
    EXPECT_EQ(2, uart.readCount());
    EXPECT_EQ((std::vector<int>{1, 1}), uart.readTimeouts());
    // When the line never goes quiet, the cap of 64 reads ends the loop; without it the call would
    // not return.
    uart.setEndlessNoise(true);
    controller.clearUartBuffer();
    EXPECT_EQ(2 + 64, uart.readCount());
}

TEST_F(LogsAndSerial, StopPTZWritesMenuOnOnlyToModuleDrivenModules) {
    controller.initController(1, ModuleConfigure()); // opens the port
    EXPECT_EQ(1, controller.stopPTZ());
    EXPECT_TRUE(uart.writes().empty());
    controller.setModuleDriven(true);
    EXPECT_EQ(1, controller.stopPTZ());
    EXPECT_EQ((std::vector<Bytes>{{'M', 'E', 'N', 'U', 'O', 'N'}}), uart.writes());
    uart.failNextWrite(3);
    EXPECT_EQ(0, controller.stopPTZ());
}

// A controller whose zoom reader answers as told.
class ZoomController : public FakeController {
public:
    int getZoomValue(int &, int &) override {
        ++m_nReads;
        return m_nAnswer;
    }
    int m_nReads = 0;
    int m_nAnswer = 1;
};

TEST_F(LogsAndSerial, ModuleWatchdog) {
    std::unique_ptr<ZoomController> zoom(new ZoomController());
    // The watchdog asks the module once more than 60 seconds have gone by; 61 is just past that
    // limit.
    standin::advanceClock(61);
    EXPECT_EQ(1, zoom->checkModule());
    EXPECT_EQ(1, zoom->m_nReads);
    EXPECT_EQ(1, zoom->checkModule()); // within 60 s of the last good check
    EXPECT_EQ(1, zoom->m_nReads);
    standin::advanceClock(61);
    zoom->m_nAnswer = 0;
    EXPECT_EQ(0, zoom->checkModule());
    // The count goes from 1 to 3 in a single call, so a failed read is tried once more before the
    // reboot is logged and the watchdog interval is written.
    EXPECT_EQ(3, zoom->m_nReads);
    EXPECT_EQ("Reboot: module error\n", folder.read("/mnt/mtd/log/Reboot.log"));
    EXPECT_EQ("1\n", folder.read("/proc/wtd/user_interval"));
    EXPECT_EQ((std::vector<std::string>{"echo 1 >/proc/wtd/user_interval"}),
              standin::systemCommands());
}

TEST_F(LogsAndSerial, ModuleWatchdogSurvivesAClockSetBack) {
    std::unique_ptr<ZoomController> zoom(new ZoomController());
    standin::advanceClock(1000);
    EXPECT_EQ(1, zoom->checkModule());
    EXPECT_EQ(1, zoom->m_nReads);
    // After the step back the elapsed time is negative. A plain "less than 60 seconds" test would
    // skip checks until the clock had caught up, so the check must run here and take the new time
    // as its base.
    standin::setLocalTime(0, 0, 0); // the clock goes back 1000 s
    EXPECT_EQ(1, zoom->checkModule());
    EXPECT_EQ(2, zoom->m_nReads);
    EXPECT_EQ(1, zoom->checkModule()); // within 60 s of that check
    EXPECT_EQ(2, zoom->m_nReads);
}

// The plain FakeController has no zoom reader of its own, and that must not count as a module
// failure even after the interval has passed.
TEST_F(LogsAndSerial, WatchdogLeavesAControllerWithoutZoomAlone) {
    standin::advanceClock(61);
    EXPECT_EQ(1, controller.checkModule());
    EXPECT_FALSE(folder.exists("/mnt/mtd/log/Reboot.log"));
    EXPECT_TRUE(standin::systemCommands().empty());
}

TEST_F(LogsAndSerial, DebugDumpRunsOnEveryThirdPassWithTheSignFile) {
    EXPECT_EQ(0, controller.printDebugMessage());
    folder.write("/mnt/mtd/sign/Debug.sign", "");
    std::vector<int> passes;
    testing::internal::CaptureStdout();
    // Passes 1, 4 and 7 answer 1. The call made before the sign file existed does not shift the
    // rhythm: the first pass with the file already dumps.
    for (int i = 0; i < 7; ++i) passes.push_back(controller.printDebugMessage());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ((std::vector<int>{1, 0, 0, 1, 0, 0, 1}), passes);
}

} // namespace
