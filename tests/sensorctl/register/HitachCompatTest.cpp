#include "HitachCompatSenseController.h"

#include "register/AsciiFixture.h"

namespace {

using regtest::Texts;

struct HitachCompat : regtest::AsciiControllerFixture<HitachCompatSenseController> {
    void SetUp() override {
        module.registers["E1EE"] = "6A"; // version 106
        ASSERT_EQ(start("RS485=/dev/ttyS2;isInfrared=0", "RS485=2400,8,0,1"), 1);
    }
};

TEST_F(HitachCompat, BrightnessKeepsTheModulesOffset) {
    EXPECT_EQ(controller.setParameters("(1,0)"), 0);
    EXPECT_EQ(controller.setParameters("(1,100)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFD9E50", ":WFD9E64"}));
}

TEST_F(HitachCompat, CameraModeAndSensitivityShareRegisterFCC8) {
    EXPECT_EQ(controller.setParameters("(6,3)(9,1)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFCC811", ":WFCC811"}));
    // Max gain: nothing in camera mode 2, the register in camera mode 0.
    EXPECT_EQ(controller.setParameters("(6,2)(7,120)"), 0);
    EXPECT_EQ(commands(), Texts{":WFCC810"});
    EXPECT_EQ(controller.setParameters("(6,0)(7,121)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFCC800", ":WFFE6C0", ":WFA2079"}));
    EXPECT_EQ(controller.setParameters("(7,161)"), -7);
    EXPECT_TRUE(logged("p_nMaxGain out of range"));
}

TEST_F(HitachCompat, FixedShutterTakesAnyValueInCameraMode4) {
    EXPECT_EQ(controller.setParameters("(6,4)(10,300)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFCC807", ":WFCC912C", ":WFCC912C"}));
}

TEST_F(HitachCompat, LensNudgesAreSetOnlyAndAlwaysSent) {
    int value = 7;
    for (int id : {20, 54, 55}) EXPECT_EQ(controller.getParameterFromSensor(id, value), 0);
    EXPECT_EQ(controller.setParameters("(20,9)(54,0)(55,0)"), 0);
    EXPECT_EQ(commands(), (Texts{":WE139F4", ":WFCBBAA", ":WFCBBFE", ":WFCBBAA9", ":WFCBBFE"}));
    // Nothing was stored, so the same request sends the frames again.
    EXPECT_EQ(controller.setParameters("(54,0)"), 0);
    EXPECT_EQ(commands().size(), 2u);
}

TEST_F(HitachCompat, OldModuleWithoutInfraredReportsNoState) {
    controller.m_nDNState = 1;
    controller.getDNbody();
    EXPECT_EQ(controller.m_nDNState, -1);
    EXPECT_TRUE(harness.port->take(3).empty());
}

TEST_F(HitachCompat, OldModuleWithInfraredReadsRegisterFFE6) {
    controller.m_nIsInfrared = 1;
    module.registers["FFE6"] = "80";
    controller.getDNbody();
    EXPECT_EQ(controller.m_nDNState, 0);
    module.registers["FFE6"] = "C0";
    controller.getDNbody();
    EXPECT_EQ(controller.m_nDNState, 1);
}

TEST_F(HitachCompat, VideoSystemByVideoSize) {
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution(1280, 960)), 0);
    EXPECT_TRUE(logged("setSensorVideoSystem is out of range"));
    module.registers["FFFE"] = "00";
    EXPECT_EQ(controller.setSensorVideoSystem(0, VideoResolution(1280, 960)), 1);
    EXPECT_EQ(commands(), (Texts{":RFFFE00", ":WFFFE02"}));
}

TEST(HitachCompatBringUp, VersionAbove106PollsFFE7) {
    regtest::AsciiModule module;
    module.registers["E1EE"] = "6B";
    module.registers["FFE7"] = "00";
    regtest::Harness<HitachCompatSenseController> harness(module.rule());
    ASSERT_EQ(harness.init("RS485=/dev/ttyS2;isInfrared=0", "RS485=2400,8,0,1"), 1);
    harness.controller->getDNbody();
    EXPECT_EQ(harness.controller->m_nDNState, 0);
}

} // namespace
