/*
 * Runs the controller against a simulated module and checks the frames taken from the port, the
 * register values the module then holds, and the result codes. The start helper brings the
 * controller to a known state and empties the port, so that later frames belong to the call under
 * test. setParameters takes a list of (id,value) pairs and gives 0 or the negated id it refused,
 * while setParameterToSensor and getParameterFromSensor handle one id and give 1 or 0. The state
 * m_nDNState, 1 in day and 0 at night, changes what is sent.
 */
#include "KBNSenseController.h"

#include <gtest/gtest.h>

#include "GlobalEnv.h"
#include "register/ControllerHarness.h"
#include "sensorctl/VirtualStopwatch.h"

namespace {

using sensorctl_test::kSecond;
using sensorctl_test::VirtualStopwatch;
using Bytes = regtest::SimulatedPort::Bytes;

const char kDetail[] = "RS232=/dev/ttyS0;isInfrared=0;GPIO=4,7,1";
const char kParameters[] = "RS232=115200,8,0,1";
// The stored set the framework applies first; id 25 in day ends the first pass.
const char kPrimed[] = "(6,0)(7,3)(8,0)(9,7)(12,30)(13,10)(15,1)(16,1)(19,0)(23,4)(24,3)(25,1)";

// The module comes before the harness that takes its rule, so it is built first and destroyed
// last. The two references point into *owner and must follow it for the same reason.
struct KBN : ::testing::Test {
    regtest::KBNModule module;
    std::unique_ptr<regtest::Harness<KBNSenseController>> owner{
        new regtest::Harness<KBNSenseController>(module.rule())};
    regtest::Harness<KBNSenseController> &harness = *owner;
    regtest::Exposed<KBNSenseController> &controller = *harness.controller;

    // The order matters: a reply left over from init would be read as the answer to the first
    // primed parameter, so it is cleared before setParameters. The closing take drops the frames
    // of both steps. Tests that need the frames of init, or no stored values, call harness.init
    // themselves.
    void start(const char *detail = kDetail, VideoResolution size = VideoResolution(1920, 1080)) {
        ASSERT_EQ(harness.init(detail, kParameters, 1, size), 1);
        // The start-up's low-light frame is written without reading its reply.
        harness.port->clearPending();
        ASSERT_EQ(controller.setParameters(kPrimed), 0);
        harness.port->take(3);
    }
    Bytes last() {
        auto frames = harness.port->take(3);
        return frames.empty() ? Bytes() : frames.back();
    }
};

TEST_F(KBN, VideoSystemFramesAndSensorReset) {
    ASSERT_EQ(harness.init(kDetail, kParameters, 1, VideoResolution(1920, 1080)), 1);
    auto frames = harness.port->take(3);
    ASSERT_GE(frames.size(), 5u);
    // The start-up's low-light frame, then the video system from init.
    EXPECT_EQ(frames[0], (Bytes{0x09, 0x01, 0x06, 0x02, 0x1C, 0x00, 0x01, 0x00, 0x2F}));
    EXPECT_EQ(frames[1], (Bytes{0x09, 0x01, 0x06, 0x00, 0x57, 0x52, 0x45, 0x4E, 0x4C}));
    // The format frame goes out between the enable and disable frames, and the register write with
    // the same 0x56 follows after them.
    EXPECT_EQ(frames[2], (Bytes{0x08, 0x01, 0x05, 0x04, 0x00, 0x80, 0x56, 0xE8}));
    EXPECT_EQ(frames[3], (Bytes{0x09, 0x01, 0x06, 0x00, 0x57, 0x52, 0x44, 0x53, 0x50}));
    EXPECT_EQ(frames[4], (Bytes{0x09, 0x01, 0x06, 0x02, 0x00, 0x00, 0x00, 0x56, 0x68}));
    auto gpio = harness.gpio->writes();
    ASSERT_GE(gpio.size(), 3u);
    // The reset is a low pulse on one line: high, low, high.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gpio[i].group, 4);
        EXPECT_EQ(gpio[i].pin, 57);
        EXPECT_EQ(gpio[i].level, i == 1 ? 0 : 1);
    }
    EXPECT_EQ(controller.setSensorVideoSystem(0, VideoResolution(704, 576)), 1);
    frames = harness.port->take(3);
    // No low-light frame is sent this time, so each index is one lower than above: frames[1] is
    // the format frame and frames[3] the register write. The unlisted size puts 0x00 in the format
    // frame, and system 0 writes 0x53.
    EXPECT_EQ(frames[1][6], 0x00);
    EXPECT_EQ(frames[3], (Bytes{0x09, 0x01, 0x06, 0x02, 0x00, 0x00, 0x00, 0x53, 0x65}));
}

TEST_F(KBN, TypedReadsAndTheirMappings) {
    start();
    module.set(0x15, 0x00, 0x0E, {0x8A, 0x01});
    module.set(0x15, 0x00, 0x0C, {0x31});
    module.set(0x1C, 0x00, 0x00, {0x88});
    module.set(0x1B, 0x01, 0x10, {0x80, 0x02, 0xC0, 0x00, 0x60, 0x00});
    struct Case {
        // Worked through for 1920x1080: id 8 reads 0x018A = 394, which stands for value 0, and id
        // 9 reads 0x31, which stands for 4. The six bytes of id 25 are matched as a whole to level
        // 3.
        int id, value;
    } cases[] = {{8, 0}, {9, 4}, {26, 2}, {25, 3}};
    for (const Case &c : cases) {
        int value = -1;
        EXPECT_EQ(controller.getParameterFromSensor(c.id, value), 1) << c.id;
        EXPECT_EQ(value, c.value) << c.id;
    }
    // One above the code for 4 has no entry, so the read fails instead of picking the nearest
    // value.
    module.set(0x15, 0x00, 0x0C, {0x32});
    int value = 0;
    EXPECT_EQ(controller.getParameterFromSensor(9, value), 0);
}

TEST_F(KBN, MinimumShutterByFormatAndItsTable) {
    start(kDetail, VideoResolution(2048, 1536));
    // The register code depends on the format given to init as well as on the value; for 2048x1536
    // the value 6 becomes 0x0D.
    EXPECT_EQ(controller.setParameters("(9,6)"), 0);
    EXPECT_EQ(module.at(0x15, 0x00, 0x0C), Bytes{0x0D});
    harness.port->take(3);
    // Values 0 to 2 have no register code.
    EXPECT_EQ(controller.setParameters("(9,2)"), -9);
    EXPECT_TRUE(harness.port->take(3).empty());
}

TEST_F(KBN, MinimumShutterOfAnUnknownFormatWritesZero) {
    start(kDetail, VideoResolution(704, 576));
    // A format without a table is no error: the request succeeds and the register gets 0, whereas
    // a value without a code in a known format gives -9.
    EXPECT_EQ(controller.setParameters("(9,5)"), 0);
    EXPECT_EQ(module.at(0x15, 0x00, 0x0C), Bytes{0x00});
}

TEST_F(KBN, ThresholdsOfOneRequestAreComparedWithEachOther) {
    start();
    // The primed set holds 10 for id 13, so 8 for id 12 would be too low against the stored value.
    // It passes because the 5 from the same request is used. The product 757.76 is cut to 757 =
    // 0x02F5 and stored low byte first.
    EXPECT_EQ(controller.setParameters("(12,8)(13,5)"), 0);
    EXPECT_EQ(module.at(0x1B, 0x05, 0x58), (Bytes{0xF5, 0x02})); // 8 × 9472 / 100 = 757
    // Id 12 must be greater than id 13, now stored as 5; an equal value is refused.
    EXPECT_EQ(controller.setParameters("(12,5)"), -12);
}

TEST_F(KBN, SpotCellsBeyondTheGridAreRefused) {
    start();
    // The two ids share one register, which holds a single cell number, so they are checked and
    // sent together. The values 8 and 6 give cell 62, and raising id 24 to 7 is refused.
    EXPECT_EQ(controller.setParameters("(23,8)(24,6)"), 0);
    EXPECT_EQ(module.at(0x15, 0x00, 0x24), Bytes{62});
    EXPECT_EQ(controller.setParameters("(24,7)"), -24);
    // The register of id 22 is one byte wide, so 256 is the first value that cannot fit.
    EXPECT_EQ(controller.setParameters("(22,256)"), -22);
}

// The plain register rows: each value's frames (sum included) and result.
TEST_F(KBN, PlainRowsWriteTheirRegisters) {
    start();
    // Percentages are scaled to the register and cut, not rounded: 50 for id 2 is 50 × 255 / 100 =
    // 127 = 0x7F. Id 11 scales to 187 instead, so 100 gives 0xBB, sent as two bytes with the low
    // one first. Id 16 is inverted in the last bit: 1 writes 0x70 and 0 writes 0x71. Id 19 needs
    // two frames, in this order.
    struct Case {
        int id, value, result;
        std::vector<Bytes> frames;
    } cases[] = {
        {1, 1, 1, {{0x09, 0x01, 0x06, 0x02, 0x1F, 0x00, 0x00, 0x05, 0x36}}},
        {1, 0, 1, {{0x09, 0x01, 0x06, 0x02, 0x1F, 0x00, 0x00, 0x04, 0x35}}},
        {1, 2, 0, {}},
        {2, 100, 1, {{0x09, 0x01, 0x06, 0x02, 0x1A, 0x00, 0x05, 0xFF, 0x30}}},
        {2, 50, 1, {{0x09, 0x01, 0x06, 0x02, 0x1A, 0x00, 0x05, 0x7F, 0xB0}}},
        {2, 101, 0, {}},
        {2, -1, 0, {}},
        {4, 40, 1, {{0x09, 0x01, 0x06, 0x02, 0x1A, 0x00, 0x03, 0x66, 0x95}}},
        {4, 101, 0, {}},
        {5, 3, 1, {{0x09, 0x01, 0x06, 0x02, 0x00, 0x00, 0x04, 0x03, 0x19}}},
        {5, 4, 0, {}},
        {11, 100, 1, {{0x0A, 0x01, 0x07, 0x02, 0x15, 0x00, 0x10, 0xBB, 0x00, 0xF4}}},
        {11, 101, 0, {}},
        {14, 100, 1, {{0x09, 0x01, 0x06, 0x02, 0x1A, 0x00, 0x02, 0xFF, 0x2D}}},
        {14, 101, 0, {}},
        {15, 3, 1, {{0x09, 0x01, 0x06, 0x02, 0x17, 0x00, 0x00, 0x03, 0x2C}}},
        {15, 2, 0, {}},
        {15, 4, 0, {}},
        {16, 1, 1, {{0x09, 0x01, 0x06, 0x02, 0x15, 0x00, 0xC4, 0x70, 0x5B}}},
        {16, 0, 1, {{0x09, 0x01, 0x06, 0x02, 0x15, 0x00, 0xC4, 0x71, 0x5C}}},
        {16, 2, 0, {}},
        {19,
         3,
         1,
         {{0x09, 0x01, 0x06, 0x02, 0x15, 0x00, 0x02, 0x04, 0x2D},
          {0x10, 0x01, 0x0D, 0x02, 0x15, 0x00, 0xBC, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x32, 0x74,
           0xFD}}},
        {19, 5, 0, {}},
        {20, 0, 1, {{0x09, 0x01, 0x06, 0x02, 0x15, 0x00, 0x01, 0x0D, 0x35}}},
        {20, 1, 1, {{0x09, 0x01, 0x06, 0x02, 0x15, 0x00, 0x01, 0x0B, 0x33}}},
        {20, 2, 0, {}},
        {21, 2, 1, {{0x09, 0x01, 0x06, 0x02, 0x17, 0x00, 0x9E, 0x34, 0xFB}}},
        {21, 5, 0, {}},
        {26, 3, 1, {{0x09, 0x01, 0x06, 0x02, 0x1C, 0x00, 0x00, 0x8C, 0xBA}}},
        {26, 4, 0, {}},
        {27, 0, 0, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(controller.setParameterToSensor(c.id, c.value), c.result)
            << c.id << "," << c.value;
        // A refused value has an empty frame list, so this also proves that the range check comes
        // before the port is touched. Taking the frames leaves the port empty for the next row.
        EXPECT_EQ(harness.port->take(3), c.frames) << c.id << "," << c.value;
    }
}

// Reads: the register value, its mapping and what an unmapped value gives.
TEST_F(KBN, PlainRowsReadTheirRegisters) {
    start();
    // Scaling is reversed with a cut: 0x80 for id 2 is 128 × 100 / 255 = 50. Id 11 looks at the
    // low byte only, so BB 07 still gives 100. Id 12 takes both bytes, 0x2500 = 9472 being 100
    // percent. For id 26 the codes 0x88 and 0x8C stand for 2 and 3, in steps of 4 from 0x80; 0x82
    // falls between steps and 0x90 would be 4, so both fail.
    struct Case {
        int id;
        Bytes held;        // empty: a fixed answer without a read
        int result, value; // the value is looked at on success only
    } cases[] = {
        {1, {}, 1, 0},
        {7, {}, 1, 3},
        {20, {}, 1, 1},
        {23, {}, 1, 4},
        {24, {}, 1, 3},
        {2, {0xFF}, 1, 100},
        {2, {0x80}, 1, 50},
        {4, {0x66}, 1, 40},
        {5, {0x02}, 1, 2},
        {11, {0xBB, 0x07}, 1, 100},
        {12, {0x00, 0x25}, 1, 100},
        {13, {0x80, 0x12}, 1, 50},
        {14, {0x33}, 1, 20},
        {15, {0x03}, 1, 3},
        {16, {0x70}, 1, 1},
        {16, {0x71}, 1, 0},
        {16, {0x72}, 0, 0},
        {17, {0x28}, 1, 40},
        {18, {0x29}, 1, 41},
        {19, {0x04}, 1, 4},
        {21, {0x2D}, 1, 3},
        {21, {0x2E}, 0, 0},
        {22, {0xC8}, 1, 200},
        {26, {0x8C}, 1, 3},
        {26, {0x82}, 0, 0},
        {26, {0x90}, 0, 0},
        {8, {0x03, 0x00}, 0, 0},
        {27, {}, 0, 0},
    };
    // Register address for each id that has held bytes above. A new row with held bytes needs its
    // id here, or the module is never given them.
    struct Where {
        int id;
        uint8_t a, b, c;
    } const where[] = {{2, 0x1A, 0x00, 0x05},  {4, 0x1A, 0x00, 0x03},  {5, 0x00, 0x00, 0x04},
                       {8, 0x15, 0x00, 0x0E},  {11, 0x15, 0x00, 0x10}, {12, 0x1B, 0x05, 0x58},
                       {13, 0x1B, 0x05, 0x5A}, {14, 0x1A, 0x00, 0x02}, {15, 0x17, 0x00, 0x00},
                       {16, 0x15, 0x00, 0xC4}, {17, 0x13, 0x00, 0x1B}, {18, 0x13, 0x00, 0x18},
                       {19, 0x15, 0x00, 0x02}, {21, 0x17, 0x00, 0x9E}, {22, 0x15, 0x00, 0x25},
                       {26, 0x1C, 0x00, 0x00}};
    for (const Case &c : cases) {
        for (const Where &w : where)
            if (w.id == c.id && !c.held.empty()) module.set(w.a, w.b, w.c, c.held);
        // No row expects -7, so a read that reports success without storing a value is caught.
        int value = -7;
        EXPECT_EQ(controller.getParameterFromSensor(c.id, value), c.result) << c.id;
        if (c.result == 1) {
            EXPECT_EQ(value, c.value) << c.id;
        }
        harness.port->take(3);
    }
}

// Console lines of the print flag, captured around one call.
template <class Call>
std::string printedBy(Call call) {
    // The print flag belongs to a process-wide instance and is put back to 0, or later tests would
    // print as well. A failing EXPECT inside the call also writes to standard output and so alters
    // the captured text.
    GlobalEnv::getInstance()->setPrintFlag(1);
    testing::internal::CaptureStdout();
    call();
    const std::string printed = testing::internal::GetCapturedStdout();
    GlobalEnv::getInstance()->setPrintFlag(0);
    return printed;
}

TEST_F(KBN, FixedShutterModeRefusesTheAutomaticLimitsBeforeLookingAtTheOther) {
    // start is not used because its primed set would give ids 8 and 9 values, and the test needs
    // both to be absent.
    ASSERT_EQ(harness.init(kDetail, kParameters, 1, VideoResolution(1920, 1080)), 1);
    harness.port->clearPending();
    // Id 25 in day ends the first pass; id 7 is then applied with id 6.
    ASSERT_EQ(controller.setParameters("(7,3)(25,1)"), 0);
    // Value 1 of id 6 is the fixed mode; the primed set uses 0, the automatic one.
    ASSERT_EQ(controller.setParameters("(6,1)"), 0);
    harness.port->take(3);
    // Neither limit has a value: the shutter mode alone refuses them.
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(controller.setParameterToSensor(8, 2), 0); }),
              "not in auto shutter mode,can't set Maxshutter!");
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(controller.setParameterToSensor(9, 5), 0); }),
              "not in auto shutter mode,can't set MinShutter!");
    EXPECT_TRUE(harness.port->take(3).empty());
}

TEST_F(KBN, NoiseReductionAtNightPrintsTheLevelItSends) {
    start();
    controller.m_nDNState = 0;
    // The night state overrides the argument: 1 is asked for, but level 3 is printed and sent.
    // These are the six bytes that a read maps to 3.
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(controller.setParameterToSensor(25, 1), 1); }),
              "set nr = 3");
    EXPECT_EQ(module.at(0x1B, 0x01, 0x10), (Bytes{0x80, 0x02, 0xC0, 0x00, 0x60, 0x00}));
}

TEST_F(KBN, ConditionsThatSucceedWithoutAFrame) {
    start();
    // With id 16 at 0, ids 17 and 18 are accepted without being sent.
    EXPECT_EQ(controller.setParameters("(16,0)"), 0);
    harness.port->take(3);
    EXPECT_EQ(controller.setParameters("(17,40)(18,40)"), 0);
    EXPECT_TRUE(harness.port->take(3).empty());
    // Under video system 2, id 20 is likewise accepted and nothing is written; under the one set
    // by init it writes 0x0B for 1.
    EXPECT_EQ(controller.setSensorVideoSystem(2, VideoResolution(1920, 1080)), 1);
    harness.port->take(3);
    EXPECT_EQ(controller.setParameterToSensor(20, 1), 1);
    EXPECT_TRUE(harness.port->take(3).empty());
}

TEST_F(KBN, AutomaticModeFollowsTheModuleAndReappliesDayValues) {
    start();
    EXPECT_EQ(controller.setParameters("(3,40)"), 0);
    // The module reports night with 0x01 and day with 0x00 in this register. One call of
    // autoThreadFunc reads it and, on a change, sends the values for the new state: id 3 goes to 0
    // and noise reduction to level 3.
    module.set(0x2A, 0x02, 0x40, {0x01});
    controller.autoThreadFunc();
    EXPECT_EQ(controller.m_nDNState, 0);
    EXPECT_EQ(module.at(0x1A, 0x00, 0x06), Bytes{0x00});
    EXPECT_EQ(module.at(0x1B, 0x01, 0x10), (Bytes{0x80, 0x02, 0xC0, 0x00, 0x60, 0x00}));
    // Set at night: sent as the night values, not remembered.
    EXPECT_EQ(controller.setParameters("(3,90)"), 0);
    EXPECT_EQ(module.at(0x1A, 0x00, 0x06), Bytes{0x00});
    module.set(0x2A, 0x02, 0x40, {0x00});
    controller.autoThreadFunc();
    EXPECT_EQ(controller.m_nDNState, 1);
    // The 40 set in day comes back as 102, not the 90 given at night, and noise reduction returns
    // to level 1 from the primed set.
    EXPECT_EQ(module.at(0x1A, 0x00, 0x06), Bytes{40 * 255 / 100});
    EXPECT_EQ(module.at(0x1B, 0x01, 0x10), (Bytes{0x00, 0x01, 0x40, 0x00, 0x20, 0x00}));
}

TEST_F(KBN, ModeZeroTurnsTheModulesSwitchingOff) {
    start();
    EXPECT_EQ(controller.setParameterToSensor(10, 0), 1);
    // Mode 0 writes 0x03 and leaves the state at day, while the external switch to night further
    // down writes 0x00 to the same register.
    EXPECT_EQ(module.at(0x1A, 0x00, 0x07), Bytes{0x03});
    EXPECT_EQ(controller.m_nDNState, 1);
    EXPECT_EQ(controller.setParameterToSensor(10, 3), 0);
}

TEST_F(KBN, PassesThatDoNotSleepEndWithAPause) {
    start();
    module.silent = true;
    // Started after the set-up so that only the pass itself is measured. A failed read must still
    // wait at least a second, or a loop calling this function would spin while the module is
    // silent.
    const VirtualStopwatch pause;
    controller.autoThreadFunc(); // the status read fails
    EXPECT_GE(pause.elapsed(), kSecond);
}

TEST_F(KBN, ExternalInputWithoutNewInfraredSwitchesOnChange) {
    start();
    // Group 4 and pin 7 are the first two numbers of GPIO in kDetail. Level 0 means night and
    // level 1 means day.
    harness.gpio->setInputLevel(4, 7, 0);
    controller.externalTriggerThreadFunc();
    EXPECT_EQ(controller.m_nDNState, 0);
    EXPECT_EQ(module.at(0x1A, 0x00, 0x07), Bytes{0x00});
    const VirtualStopwatch pause;
    // The level has not changed since the last pass, so this one waits at least three seconds.
    controller.externalTriggerThreadFunc();
    EXPECT_GE(pause.elapsed(), 3 * kSecond);
    harness.gpio->setInputLevel(4, 7, 1);
    controller.externalTriggerThreadFunc();
    EXPECT_EQ(controller.m_nDNState, 1);
}

TEST_F(KBN, NewInfraredWithoutItsInputLineReadsNothing) {
    start("RS232=/dev/ttyS0;isInfrared=1;isNewInfrared=1;GPIO=4,7,1");
    // init already writes to the GPIO for the reset pulse, so the count is compared with the one
    // before the call, not with zero.
    const auto writesBefore = harness.gpio->writes().size();
    controller.externalTriggerThreadFunc();
    EXPECT_EQ(harness.gpio->writes().size(), writesBefore);
}

// The named operations: byte orders and the exchanges on a ready frame.
TEST(KBNBytes, TwoByteReplyReadsLowByteFirst) {
    uint8_t buffer[4] = {0x00, 0x00, 0x34, 0x12}; // D0 D1 of a reply in the low half
    // FlipChar swaps the pair to 12 34, after which changToInt reads all four bytes high byte
    // first. The two leading zeros are therefore part of the number and must be set.
    KBNSenseController::FlipChar(buffer + 2);
    int value = 0;
    KBNSenseController::changToInt(buffer, value);
    EXPECT_EQ(value, 0x1234);
    uint8_t frame[] = {0x09, 0x01, 0x06, 0x00, 0x57, 0x52, 0x45, 0x4E, 0x00};
    // Sums the first eight bytes and stores the low byte of 0x14C in the last one.
    KBNSenseController::computeCheckSum(frame, sizeof frame);
    EXPECT_EQ(frame[8], 0x4C);
}

TEST_F(KBN, ExchangesOnAReadyFrame) {
    start();
    module.set(0x1A, 0x00, 0x05, {0x80});
    uint8_t read[] = {0x09, 0x01, 0x06, 0x01, 0x1A, 0x00, 0x05, 0x01, 0x00};
    uint8_t data[6] = {};
    // The buffer may be longer than the reply: one data byte arrives in room for six. The same
    // exchange gives 1 here but 2 from sendCommand, which tells a data reply from a plain
    // acknowledgement.
    EXPECT_EQ(controller.getParameterValue(read, sizeof read, data, sizeof data), 1);
    EXPECT_EQ(data[0], 0x80);
    EXPECT_EQ(controller.sendCommand(read, sizeof read, data, sizeof data), 2);
    uint8_t write[] = {0x09, 0x01, 0x06, 0x02, 0x1A, 0x00, 0x05, 0x40, 0x00};
    EXPECT_EQ(controller.setParameterValue(write, sizeof write), 1);
    EXPECT_EQ(module.at(0x1A, 0x00, 0x05), (Bytes{0x40}));
}

} // namespace
