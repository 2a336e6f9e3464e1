/*
 * Checks the Hitach controller's commands where settings depend on one another: backlight with
 * WDR, camera mode with fixed shutter, picture mode with brightness and gain. The fixture first
 * stores a value for each interlocked id and discards the resulting commands, so every test starts
 * from a known combination. Within one request the ids apply in ascending order, but an earlier id
 * already sees the values requested for later ones. The remaining tests cover the refresh, the
 * day/night poll and the video system.
 */
#include "HitachSenseController.h"

#include "GlobalEnv.h"
#include "register/AsciiFixture.h"

namespace {

using regtest::Texts;

struct Hitach : regtest::AsciiControllerFixture<HitachSenseController> {
    void SetUp() override {
        // A module already in PAL 1280 x 720.
        module.answers[":W170100"] = ":W170101";
        ASSERT_EQ(start("RS485=/dev/ttyS2;isInfrared=1", "RS485=9600,8,0,1"), 1);
        // What the first scheme pass applies: every interlocked id has a value.
        ASSERT_EQ(controller.setParameters("(1,50)(6,0)(7,28)(8,0)(9,2)(10,5)(11,0)(15,0)"), 0);
        commands();
    }
};

// One value drives three registers, each with its own scale and truncated: 50 gives 116, 110 and
// 92 (0x74, 0x6E, 0x5C), while 1 gives 2, 2 and 1. Zero is outside the range.
TEST_F(Hitach, NightColourWritesThreeScaledRegisters) {
    EXPECT_EQ(controller.setParameters("(4,1)"), 0);
    EXPECT_EQ(controller.setParameters("(4,50)"), 0);
    EXPECT_EQ(commands(),
              (Texts{":WFC1202", ":WFC1302", ":WFC1401", ":WFC1274", ":WFC136E", ":WFC145C"}));
    EXPECT_EQ(controller.setParameters("(4,0)"), -4);
    EXPECT_EQ(controller.setParameters("(4,51)"), -4);
    EXPECT_TRUE(commands().empty());
}

// The gain is written times 32 to FD46 and times 4 to FA20: 29 gives 0x3A0 and 0x74. 63 is the
// last gain that fits, since 64 * 4 = 256 no longer fits the two hex digits.
TEST_F(Hitach, MaxGainInBothRegisterFields) {
    EXPECT_EQ(controller.setParameters("(7,29)"), 0);
    EXPECT_EQ(commands(), (Texts{":wFD4603A0", ":WFA2074"}));
    EXPECT_EQ(controller.setParameters("(7,28)"), 0);
    EXPECT_EQ(commands(), (Texts{":wFD460380", ":WFA2070"}));
    // A gain whose register field would overflow is refused before any frame.
    EXPECT_EQ(controller.setParameters("(7,64)"), -7);
    EXPECT_EQ(controller.setParameters("(7,-1)"), -7);
    EXPECT_TRUE(commands().empty());
}

// A blocked setting still reports success; only the missing command shows that it was held back.
// WDR is held back while backlight is on, and backlight while camera mode is 4.
TEST_F(Hitach, BacklightAndWDRGuardEachOther) {
    EXPECT_EQ(controller.setParameters("(8,1)"), 0);
    EXPECT_EQ(commands(), Texts{":WFF4C01"});
    EXPECT_EQ(controller.setParameters("(11,1)"), 0);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(controller.setParameters("(8,0)(6,4)"), 0);
    commands();
    EXPECT_EQ(controller.setParameters("(8,1)"), 0);
    EXPECT_TRUE(commands().empty());
}

// Index 14 is sent as code 0x10, once by entering mode 4 and once by id 10 itself.
TEST_F(Hitach, FixedShutterIndexWithoutACodeIsRefused) {
    EXPECT_EQ(controller.setParameters("(6,4)(10,14)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFCC807", ":WFCC910", ":WFCC910"}));
    EXPECT_EQ(controller.setParameters("(10,15)"), -10);
    EXPECT_EQ(controller.setParameters("(6,0)"), 0);
    commands();
    // Camera mode 4 with the requested index 15: refused before any frame.
    EXPECT_EQ(controller.setParameters("(6,4)(10,15)"), -6);
    EXPECT_TRUE(commands().empty());
}

// The first two frames do not depend on the value, so they are out before the lookup fails with 0.
// A valid mode adds a third frame.
TEST_F(Hitach, FocusModeOutsideTheTableStillSendsItsFirstFrames) {
    EXPECT_EQ(controller.setParameterToSensor(14, 7), 0);
    EXPECT_EQ(commands(), (Texts{":WFF0E00", ":WF8E000"}));
    EXPECT_EQ(controller.setParameterToSensor(14, 2), 1);
    EXPECT_EQ(commands(), (Texts{":WFF0E00", ":WF8E000", ":WF8E005"}));
}

// The new bank has to receive the stored values again: brightness 100 as 0xFF and gain 10 as 10 *
// 4 = 0x28.
TEST_F(Hitach, PictureModeMovesBrightnessAndGainToTheOtherBank) {
    EXPECT_EQ(controller.setParameters("(1,100)(7,10)"), 0);
    commands();
    EXPECT_EQ(controller.setParameters("(15,1)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFF6002", ":WFDAEFF", ":WFF6D28"}));
}

TEST_F(Hitach, ReadingTheCameraModeMakesTheRefreshApplyMode0) {
    int value = -1;
    EXPECT_EQ(controller.getParameterFromSensor(6, value), 1);
    EXPECT_EQ(value, 0);
    controller.threadBody();
    EXPECT_EQ(commands(), (Texts{":WFCC800", ":WFFE6C0"}));
}

TEST_F(Hitach, DayNightPollPrintsTheValueItRead) {
    module.registers["FFE7"] = "01";
    GlobalEnv::getInstance()->setPrintFlag(1);
    testing::internal::CaptureStdout();
    controller.getDNbody();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The flag sits in a process-wide singleton, so leaving it on would make later tests print as
    // well.
    GlobalEnv::getInstance()->setPrintFlag(0);
    EXPECT_NE(printed.find("nGetValue=1\n"), std::string::npos);
    EXPECT_EQ(controller.m_nDNState, 1);
}

// Matching answers mean that nothing has to be changed, so two queries suffice. Once the first
// answer differs (FF), the setting 01 is written and followed by the FCC0 and FCAC registers.
// System 2 succeeds without touching the module.
TEST_F(Hitach, VideoSystemReadsTwoRegistersInWriteForm) {
    module.answers[":WFCC000"] = ":WFCC000";
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution(1280, 720)), 1);
    EXPECT_EQ(commands(), (Texts{":W170100", ":WFCC000"}));
    module.answers[":W170100"] = ":W1701FF";
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution(1280, 720)), 1);
    EXPECT_EQ(commands(), (Texts{":W170100", ":WFCC000", ":W170101", ":WFCC000", ":WFCAC00"}));
    EXPECT_EQ(controller.setSensorVideoSystem(2, VideoResolution()), 1);
    EXPECT_TRUE(commands().empty());
}

} // namespace
