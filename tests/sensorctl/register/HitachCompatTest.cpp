/*
 * Checks the ASCII commands that the HitachCompat controller sends for each parameter id, and how
 * it learns whether it is day or night. The fixture brings up a module of version 106, and
 * commands() then hands over and clears what was sent since its last call. Settings go out as ":W"
 * plus register and value in hex, while the getters answer stored factory values without any
 * traffic. The day/night poll depends on the version read at start-up, so the newer module has a
 * test with its own harness.
 */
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

// The scale does not start at zero: 0 is sent as 0x50 (80) and 100 as 0x64 (100).
TEST_F(HitachCompat, BrightnessKeepsTheModulesOffset) {
    EXPECT_EQ(controller.setParameters("(1,0)"), 0);
    EXPECT_EQ(controller.setParameters("(1,100)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFD9E50", ":WFD9E64"}));
}

// The register carries both settings at once, so changing either one resends the combined value.
// That is why mode 3 with sensitivity 1 appears twice as 0x11.
TEST_F(HitachCompat, CameraModeAndSensitivityShareRegisterFCC8) {
    EXPECT_EQ(controller.setParameters("(6,3)(9,1)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFCC811", ":WFCC811"}));
    // Max gain: nothing in camera mode 2, the register in camera mode 0.
    EXPECT_EQ(controller.setParameters("(6,2)(7,120)"), 0);
    // The gain is accepted although nothing is sent for it in mode 2.
    EXPECT_EQ(commands(), Texts{":WFCC810"});
    EXPECT_EQ(controller.setParameters("(6,0)(7,121)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFCC800", ":WFFE6C0", ":WFA2079"}));
    EXPECT_EQ(controller.setParameters("(7,161)"), -7);
    EXPECT_TRUE(logged("p_nMaxGain out of range"));
}

// 300 is 0x12C, written as three digits after register FCC9. It goes out twice: applying mode 4
// already uses the shutter value from the same request, then id 10 is applied in its turn.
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

// The rows the tests above leave unpinned: each value's commands and result.
TEST_F(HitachCompat, RowsSendTheirCommands) {
    struct Case {
        int id, value, result;
        Texts commands;
    } cases[] = {
        {2, 100, 1, {":WFBF93F"}},
        {2, 101, 0, {}},
        {3, 100, 1, {":WFC10FF"}},
        {3, 50, 1, {":WFC107F"}},
        {3, -1, 0, {}},
        {4, 255, 1, {":WFC11FF"}},
        {4, 256, 0, {}},
        {12, 0, 1, {":WFF3000", ":WFF3100"}},
        {12, 2, 1, {":WFF3102", ":WFF3001"}},
        {12, 4, 0, {}},
        {13, 3, 1, {":WE139F7"}},
        {13, 4, 0, {}},
        {14, 2, 1, {":WFF0E08"}},
        {14, 3, 0, {}},
        {16, 50, 1, {":WFBF61F"}},
        {16, 101, 0, {}},
        {17, 0, 1, {":WFFFB00"}},
        {17, 2, 0, {}},
        {18, 112, 1, {":WFFFD70"}},
        {18, 145, 1, {":WFFFD91"}},
        {18, 111, 0, {}},
        {18, 146, 0, {}},
        {19, 1, 1, {":WFBFF08"}},
        {19, 2, 0, {}},
        {22, 0, -1, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(controller.setParameterToSensor(c.id, c.value), c.result)
            << c.id << "," << c.value;
        EXPECT_EQ(commands(), c.commands) << c.id << "," << c.value;
    }
    EXPECT_TRUE(logged("p_nIrisVoltage is out of range"));
}

TEST_F(HitachCompat, FactoryValuesAreAnsweredWithoutACommand) {
    const struct {
        int id, value;
    } cases[] = {{1, 50},  {2, 50}, {3, 49}, {4, 48},  {6, 2},  {7, 112},  {9, 2},
                 {10, 13}, {12, 0}, {13, 3}, {16, 50}, {17, 1}, {18, 128}, {19, 0}};
    for (const auto &c : cases) {
        // -7 is not a factory value in the table, so a getter that reports success without storing
        // anything shows up.
        int value = -7;
        EXPECT_EQ(controller.getParameterFromSensor(c.id, value), 1) << c.id;
        EXPECT_EQ(value, c.value) << c.id;
    }
    int value = 0;
    EXPECT_EQ(controller.getParameterFromSensor(22, value), 0);
    EXPECT_TRUE(commands().empty());
}

// At version 106 and without infrared there is no register to ask, so an earlier state is replaced
// by -1, unknown, and nothing is sent.
TEST_F(HitachCompat, OldModuleWithoutInfraredReportsNoState) {
    controller.m_nDNState = 1;
    controller.getDNbody();
    EXPECT_EQ(controller.m_nDNState, -1);
    EXPECT_TRUE(harness.port->take(3).empty());
}

// The two answers differ in bit 6 only: 0x80 means night (0) and 0xC0 means day (1).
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
    // The register is read first; it holds 00 here, so the new value 02 is written.
    EXPECT_EQ(commands(), (Texts{":RFFFE00", ":WFFFE02"}));
}

// 0x6B is 107, one above the limit. Such a module is polled through FFE7 even with isInfrared=0,
// where version 106 would report no state.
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
