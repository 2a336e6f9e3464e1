/*
 * Drives the KB1 controller and its zoom variant against a simulated register map, from bring-up
 * to single parameter rows. start() initialises the controller, stores the interlocked ids and
 * discards the traffic so far; the tests then send requests and compare the write frames, the
 * registers and the filter line. Register contents that bring-up reads, such as the chroma words,
 * must be set before start(). The zoom variant adds a second serial line for lens commands.
 */
#include "KB1SenseController.h"
#include "KB1ZoomModuleSenseController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "register/ControllerHarness.h"
#include "sensorctl/VirtualStopwatch.h"

namespace {

using sensorctl_test::kSecond;
using sensorctl_test::VirtualStopwatch;
using Bytes = regtest::SimulatedPort::Bytes;

const char kDetail[] = "RS232=/dev/ttyS0;isInfrared=0;GPIO=2,5,1;GPIODNLevel=2,6,1";
const char kParameters[] = "RS232=115200,8,0,1";
// What the first pass over the stored parameters gives every interlocked id.
const char kPrimed[] = "(5,184)(6,50)(8,1)(11,5)(18,0)(19,0)";

// A template so that both controllers get the same set-up. Inside it, module must be declared
// before owner, because the harness is constructed from the module's rule.
template <class Controller>
struct KB1Fixture : ::testing::Test {
    regtest::KB1Module module;
    std::unique_ptr<regtest::Harness<Controller>> owner{
        new regtest::Harness<Controller>(module.rule())};
    regtest::Harness<Controller> &harness = *owner;
    regtest::Exposed<Controller> &controller = *harness.controller;

    // ASSERT_ macros leave only the function they stand in: if bring-up fails here, the failure is
    // recorded but the calling test goes on.
    void start(const char *detail = kDetail, const char *parameters = kParameters) {
        ASSERT_EQ(harness.init(detail, parameters), 1);
        ASSERT_EQ(controller.setParameters(kPrimed), 0);
        harness.port->take(3);
    }
    // Returns only write frames, recognised by 0x02 in the fourth byte, and drops the reads drawn
    // along with them. The size test comes first because the wake-up is a single byte.
    std::vector<Bytes> writes() {
        std::vector<Bytes> frames;
        for (const Bytes &frame : harness.port->take(3)) {
            if (frame.size() > 3 && frame[3] == 0x02) frames.push_back(frame);
        }
        return frames;
    }
    bool logged(const std::string &text) {
        return harness.folder.read("/mnt/mtd/log/SensorError.log").find(text) != std::string::npos;
    }
};

using KB1 = KB1Fixture<KB1SenseController>;
using KB1Zoom = KB1Fixture<KB1ZoomModuleSenseController>;

TEST_F(KB1, BringUpWakesTheModuleReadsItsBytesAndTurnsItsSwitchingOff) {
    module.registers[0x1500] = 2;
    module.registers[0x0101] = 0x15;
    // Calls init directly, since start() would discard the very frames that this test looks at.
    ASSERT_EQ(harness.init(kDetail, kParameters), 1);
    auto frames = harness.port->take(3);
    ASSERT_GE(frames.size(), 14u);
    EXPECT_EQ(frames[0], Bytes{0x61});
    auto at = [&](const Bytes &frame) {
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    };
    // Register 0x0101 is read and then written back with the 0x15 it held, so the module's own
    // setting survives bring-up.
    EXPECT_TRUE(at(Bytes{0x08, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x12}));
    EXPECT_TRUE(at(Bytes{0x08, 0x01, 0x05, 0x02, 0x01, 0x01, 0x15, 0x27}));
    EXPECT_EQ(module.registers[0x1412], 0);
    EXPECT_FALSE(controller.m_bDNHandleEnable);
}

// The valid mirror codes end at 3; one above makes the whole start fail instead of being replaced
// by a default.
TEST_F(KB1, MirrorRegisterAboveThreeFailsTheStart) {
    module.registers[0x1500] = 4;
    EXPECT_EQ(harness.init(kDetail, kParameters), 0);
    EXPECT_TRUE(logged("Init getMirror Value failed"));
}

TEST_F(KB1, ShutterCodes) {
    start();
    // The code is log2 of the argument times 1024, truncated: log2(1020) is about 9.994, which
    // gives 10234.
    EXPECT_EQ(IBaseKB1SenseController::shutterValue(20.4 * 50), 10234);
    EXPECT_EQ(IBaseKB1SenseController::shutterValue(20.4 * 10000), 18061);
    EXPECT_EQ(IBaseKB1SenseController::shutterValue(204 * 10 / 10), 7856);
    EXPECT_EQ(controller.setParameters("(8,8)"), 0);
    EXPECT_EQ(module.registers[0x0A0C], 18061);
    // Maximum shutter 2: the low-shutter flag first, then the shutter register.
    EXPECT_EQ(controller.setParameters("(11,2)"), 0);
    // The first frame still belongs to the (8,8) request above, because nothing has been drawn
    // since. The flag and the shutter register follow as the second and third.
    auto frames = writes();
    ASSERT_EQ(frames.size(), 3u);
    // Bytes 4 and 5 are the register address, high byte first, and byte 6 is the first data byte.
    EXPECT_EQ(frames[1][4] << 8 | frames[1][5], 0x0A01);
    EXPECT_EQ(frames[1][6] & 1, 1);
    EXPECT_EQ(module.registers[0x0A08], 7856);
    EXPECT_EQ(controller.setParameters("(8,1)"), 0);
    EXPECT_EQ(writes().back(), (Bytes{0x09, 0x01, 0x06, 0x02, 0x0A, 0x0C, 0xFA, 0x27, 0x49}));
}

// Ids 8 and 11 bound the automatic shutter, so each is checked against the other: with minimum 1,
// maximum 6 is refused, while minimum 5 admits maximum 13.
TEST_F(KB1, ShutterConflictsAndModes) {
    start();
    EXPECT_EQ(controller.setParameters("(11,6)"), -11); // minimum 1 refuses maximum 6
    EXPECT_EQ(controller.setParameters("(8,5)(11,13)"), 0);
    writes();
    // A fixed shutter while automatic is stored but not sent.
    EXPECT_EQ(controller.setParameters("(18,3)"), 0);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(controller.setParameters("(19,1)"), 0);
    auto frames = writes();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(module.registers[0x0A08], IBaseKB1SenseController::shutterValue(20.4 * 200));
    // A fixed shutter is produced by writing the same code to both limits, which leaves the
    // automatic control no room. Index 3 stands for 200 here.
    EXPECT_EQ(module.registers[0x0A0C], module.registers[0x0A08]);
    // With the shutter fixed, minimum and maximum report success and send nothing.
    EXPECT_EQ(controller.setParameters("(8,2)(11,3)"), 0);
    EXPECT_TRUE(writes().empty());
}

// A bad index passes while the shutter is automatic, because it is only stored. Switching to fixed
// looks it up, and the error then carries id 19 and no limit has been written.
TEST_F(KB1, ShutterModeChecksCachedValuesAgainstTheirTables) {
    start();
    EXPECT_EQ(controller.setParameters("(18,9)"), 0); // stored while automatic
    EXPECT_EQ(controller.setParameters("(19,1)"), -19);
    EXPECT_TRUE(writes().empty());
}

// The factor is (value + 50) / 100, so 50 leaves the factory words as they are and 0 halves them.
// Each row scales from the words read at start-up and not from the last written ones; otherwise
// 100 after 0 would give 0x0C0 instead of 0x180.
TEST_F(KB1, ChromaScalesTheFactoryWordsReadAtStartUp) {
    const int kRegisters[] = {0x141F, 0x1421, 0x1427, 0x1429, 0x142F, 0x1431, 0x1437, 0x1439};
    // Must happen before start(), which reads these words once. Eight different values make a
    // mixed-up register visible.
    for (int i = 0; i < 8; ++i) module.registers[kRegisters[i]] = 0x100 * (i + 1);
    start();
    struct Case {
        int value;
        int first, last; // RY1 (factory 0x100) and BY4 (factory 0x800) as written
    };
    const Case cases[] = {
        {50, 0x100, 0x800},          {0, 0x080, 0x400}, {100, 0x180, 0xC00},
        {-150, 0xFF00, 0xF800},      // factor -1: the two low bytes of the negative words
        {INT32_MAX, 0xFFFF, 0xFFFF}, // beyond the int range: held at its end
    };
    for (const Case &c : cases) {
        EXPECT_EQ(controller.setParameterToSensor(13, c.value), 1) << c.value;
        EXPECT_EQ(module.registers[0x141F], c.first) << c.value;
        EXPECT_EQ(module.registers[0x1439], c.last) << c.value;
    }
}

// Id 5 must stay above id 6 and fit in a byte, so 256 is refused too. Both are kept in the
// controller and send no frame.
TEST_F(KB1, ThresholdsKeepTheirOrder) {
    start();
    EXPECT_EQ(controller.setParameters("(5,40)"), -5); // not above NTD 50
    EXPECT_EQ(controller.setParameters("(6,200)"), -6);
    EXPECT_EQ(controller.setParameters("(5,256)"), -5);
    // Lowering both takes two requests: ids apply in ascending order.
    EXPECT_EQ(controller.setParameters("(6,10)"), 0);
    EXPECT_EQ(controller.setParameters("(5,40)"), 0);
    EXPECT_TRUE(writes().empty());
}

// The readings fit (log2(register) - 7) * 32: 0x0080 gives 0, 0x1000 gives 160 and 0x8000 gives
// 256. Between the thresholds 50 and 184 the previous decision stands, which stops the picture
// from flipping at dusk. A register of 0 has no logarithm and counts as day.
TEST_F(KB1, GainTestWithHysteresis) {
    start();
    int day = -1;
    module.registers[0x3D0B] = 0x0080; // level 0: below NTD 50
    EXPECT_EQ(controller.getDayNightValue(day), 1);
    EXPECT_EQ(day, 1);
    module.registers[0x3D0B] = 0x8000; // level 256: above DTN 184
    controller.getDayNightValue(day);
    EXPECT_EQ(day, 0);
    module.registers[0x3D0B] = 0x1000; // level 160: inside the band, night stands
    controller.getDayNightValue(day);
    EXPECT_EQ(day, 0);
    module.registers[0x3D0B] = 0; // below every threshold
    controller.getDayNightValue(day);
    EXPECT_EQ(day, 1);
}

// Night sets bit 6 of register 0x0101 and drives the filter pin to 0, the opposite of the day
// level 1 given in GPIO=2,5,1. Day clears the bit again, and setup 3 is refused.
TEST_F(KB1, DayNightSetupDrivesTheBlackAndWhiteBitAndTheFilter) {
    start();
    EXPECT_EQ(controller.setParameterToSensor(4, 2), 1);
    EXPECT_EQ(module.registers[0x0101] & 0x40, 0x40);
    EXPECT_EQ(controller.m_nDNState, 0);
    auto gpio = harness.gpio->writes();
    ASSERT_FALSE(gpio.empty());
    EXPECT_EQ((std::vector<int>{gpio.back().group, gpio.back().pin, gpio.back().level}),
              (std::vector<int>{2, 5, 0}));
    EXPECT_EQ(controller.setParameterToSensor(4, 1), 1);
    EXPECT_EQ(module.registers[0x0101] & 0x40, 0);
    EXPECT_EQ(controller.m_nDNState, 1);
    EXPECT_EQ(controller.setParameterToSensor(4, 3), 0);
}

// The pause has to come even on a pass that switches nothing, or the polling loop would run
// without a break. The stopwatch is a virtual one.
TEST_F(KB1, EveryThreadPassEndsWithAPause) {
    start();
    module.registers[0x3D0B] = 0x0080; // day, with the switch delay still running
    controller.setDayNightSetup(1);
    const VirtualStopwatch pause;
    controller.autoThreadFunc();
    EXPECT_GE(pause.elapsed(), kSecond);
}

// Mode 2 is a known value but is refused while the setup is fixed to day; 3 is out of range
// whatever the setup, and only that case is checked in the log.
TEST_F(KB1, InfraredModeWaitsForTheAutomaticSetup) {
    start();
    EXPECT_EQ(controller.setParameterToSensor(4, 1), 1);
    EXPECT_EQ(controller.setParameterToSensor(22, 2), 0);
    EXPECT_EQ(controller.setParameterToSensor(22, 3), 0);
    EXPECT_TRUE(logged("setInfrared out of range,p_nInfrared=3"));
}

// The setter accepts id 7 when called directly, but a request through setParameters is refused
// with -7. Neither way writes to the module.
TEST_F(KB1, UnregisteredVideoOutId) {
    start();
    EXPECT_EQ(controller.setParameterToSensor(7, 1), 1);
    EXPECT_EQ(controller.setParameters("(7,1)"), -7);
    EXPECT_TRUE(writes().empty());
}

// The rows the tests above leave unpinned: each value's write frames (sum
// included) and result. The module's registers start at zero.
TEST_F(KB1, RowsWriteTheirRegisters) {
    start();
    struct Case {
        int id, value, result;
        std::vector<Bytes> frames;
    } cases[] = {
        {1, 100, 1, {{0x08, 0x01, 0x05, 0x02, 0x0A, 0x03, 0xFF, 0x1C}}},
        {1, 101, 0, {}},
        {1, -1, 0, {}},
        {2,
         100,
         1,
         {{0x08, 0x01, 0x05, 0x02, 0x14, 0x02, 0x0F, 0x35},
          {0x08, 0x01, 0x05, 0x02, 0x14, 0x03, 0x0F, 0x36}}},
        {2, 101, 0, {}},
        {3, 1, 1, {{0x08, 0x01, 0x05, 0x02, 0x15, 0x00, 0x01, 0x26}}},
        {3, 4, 0, {}},
        {9,
         25,
         1,
         {{0x08, 0x01, 0x05, 0x02, 0x0A, 0x15, 0x19, 0x48},
          {0x08, 0x01, 0x05, 0x02, 0x0A, 0x16, 0x19, 0x49}}},
        {9, 24, 0, {}},
        {9, 256, 0, {}},
        {10, 1, 1, {{0x08, 0x01, 0x05, 0x02, 0x0A, 0x01, 0x00, 0x1B}}},
        {10, 0, 1, {{0x08, 0x01, 0x05, 0x02, 0x0A, 0x01, 0x02, 0x1D}}},
        {10, 2, 0, {}},
        {12, 96, 1, {{0x08, 0x01, 0x05, 0x02, 0x16, 0x04, 0x60, 0x8A}}},
        {12, 95, 0, {}},
        {12, 161, 0, {}},
        {14, 2, 1, {{0x08, 0x01, 0x05, 0x02, 0x0B, 0x00, 0x22, 0x3D}}},
        {14, 1, 1, {{0x08, 0x01, 0x05, 0x02, 0x0B, 0x00, 0x00, 0x1B}}},
        {14, 3, 0, {}},
        {15, 0x1FF, 1, {{0x08, 0x01, 0x05, 0x02, 0x14, 0x10, 0xFF, 0x33}}},
        {16, 7, 1, {{0x08, 0x01, 0x05, 0x02, 0x1C, 0x03, 0x07, 0x36}}},
        {17,
         1,
         1,
         {{0x08, 0x01, 0x05, 0x02, 0x0A, 0x27, 0x05, 0x46},
          {0x08, 0x01, 0x05, 0x02, 0x0A, 0x28, 0x0A, 0x4C},
          {0x08, 0x01, 0x05, 0x02, 0x0A, 0x29, 0x10, 0x53},
          {0x08, 0x01, 0x05, 0x02, 0x0A, 0x2A, 0x10, 0x54}}},
        {17, 7, 0, {}},
        {20, 0, -1, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(controller.setParameterToSensor(c.id, c.value), c.result)
            << c.id << "," << c.value;
        EXPECT_EQ(writes(), c.frames) << c.id << "," << c.value;
    }
}

// Rows with a register are read from the module and converted back, so id 1 turns 0xFF into 100.
// The others answer factory values and ignore what was set: id 8 answers 8 although start() stored
// 1.
TEST_F(KB1, RowsReadTheirRegistersOrAnswerTheirFactoryValues) {
    start();
    struct Case {
        int id;
        int reg, held; // reg 0: nothing to set up
        int result, value;
    } cases[] = {
        {1, 0x0A03, 0xFF, 1, 100},
        {12, 0x1604, 0x80, 1, 128},
        {14, 0x0B00, 0x00, 1, 1},
        {14, 0x0B00, 0x22, 1, 2},
        {15, 0x1410, 0x33, 1, 0x33},
        {16, 0x1C03, 0x09, 1, 9},
        {10, 0x0A01, 0x02, 1, 0},
        {10, 0x0A01, 0x00, 1, 1},
        {3, 0x1500, 0x02, 1, 0},
        {3, 0x1500, 0x04, 0, 0},
        {2, 0, 0, 1, 50},
        {13, 0, 0, 1, 50},
        {4, 0, 0, 1, 0},
        {5, 0, 0, 1, 184},
        {6, 0, 0, 1, 50},
        {7, 0, 0, 1, 0},
        {8, 0, 0, 1, 8},
        {9, 0, 0, 1, 194},
        {11, 0, 0, 1, 5},
        {17, 0, 0, 1, 2},
        {18, 0, 0, 1, 0},
        {19, 0, 0, 1, 0},
        {22, 0, 0, 1, 0},
        {20, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        if (c.reg != 0) module.registers[c.reg] = c.held;
        int value = -7;
        EXPECT_EQ(controller.getParameterFromSensor(c.id, value), c.result) << c.id;
        // After a failed read the value carries no meaning, so only the result is compared.
        if (c.result == 1) {
            EXPECT_EQ(value, c.value) << c.id;
        }
    }
}

// Values 0 and 5 of id 20 are refused and leave no frame, so three frames remain for the three
// accepted requests. They run from 0x81 to 0xFF without a length or sum, unlike the frames on the
// first line.
TEST_F(KB1Zoom, LensCommandsGoToTheSecondLineWithoutThePause) {
    start("RS232=/dev/ttyS0;RS485=/dev/ttyS1;isInfrared=0;GPIO=2,5,1",
          "RS232=115200,8,0,1;RS485=9600,8,0,1");
    ASSERT_EQ(harness.port->devices, (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS1"}));
    harness.port->take(4);
    const VirtualStopwatch pause;
    EXPECT_EQ(controller.setParameterToSensor(20, 0), 0);
    EXPECT_EQ(controller.setParameterToSensor(20, 5), 0);
    EXPECT_EQ(controller.setParameterToSensor(20, 1), 1);
    EXPECT_EQ(controller.setParameterToSensor(21, 2), 1);
    EXPECT_EQ(controller.setParameters("(22,7)"), 0);
    EXPECT_EQ(pause.elapsed(), 0);
    EXPECT_EQ(harness.port->take(4), (std::vector<Bytes>{{0x81, 0x01, 0x04, 0xB1, 0x04, 0xFF},
                                                         {0x81, 0x01, 0x04, 0x18, 0x01, 0xFF},
                                                         {0x81, 0x01, 0x04, 0xB1, 0x03, 0xFF}}));
    int value = 0;
    EXPECT_EQ(controller.getParameterFromSensor(20, value), 1);
    EXPECT_EQ(value, 4);
}

TEST_F(KB1Zoom, ModuleDrivenButNoStopTextOnAnUnsetPort) {
    start("RS232=/dev/ttyS0;RS485=/dev/ttyS1;isInfrared=0;GPIO=2,5,1",
          "RS232=115200,8,0,1;RS485=9600,8,0,1");
    EXPECT_TRUE(controller.m_bModuleDriven);
    for (const auto &entry : harness.port->frames)
        EXPECT_NE(entry.second, (Bytes{'M', 'E', 'N', 'U', 'O', 'N'}));
    std::string text;
    EXPECT_EQ(controller.getAllParameters(text), 1);
}

// The named operations of the family base: bit helpers and the exchanges.
TEST(KB1Bits, ByteHelpers) {
    using B = IBaseKB1SenseController;
    EXPECT_EQ(B::getHigh8Bits(0x1234), 0x12);
    EXPECT_EQ(B::getLow8Bits(0x1234), 0x34);
    EXPECT_EQ(B::modifyLowFourBits(0xA5, 0x3), 0xA3);
    EXPECT_EQ(B::modifyAppointedBit(0xFF, 0, 1, 2), 0xFD);
    EXPECT_EQ(B::modifyAppointedBit(0x00, 6, 1, 1), 0x40);
    EXPECT_EQ(B::modifyAppointedBit(0x80, 7, 1, 2), 0x80); // masked to 8 bits
    EXPECT_EQ(B::getAppointedBit(0x40, 6, 1), 1);
    EXPECT_EQ(B::getAppointedBit(0xB6, 1, 2), 3);
    EXPECT_DOUBLE_EQ(B::getLog2Value(1024.0), 10.0);
    uint8_t frame[] = {0x08, 0x01, 0x05, 0x01, 0x0A, 0x03, 0x01, 0x00};
    B::computeCheckSum(frame, sizeof frame);
    EXPECT_EQ(frame[7], 0x1D);
}

// Both send functions return the number of bytes received, 6 for a one-byte read, with the data at
// index 4. The same read buffer serves three exchanges, because the sum covers only the bytes
// before the last.
TEST_F(KB1, ExchangesOnAReadyFrame) {
    start();
    module.registers[0x0A03] = 0x7F;
    uint8_t read[] = {0x08, 0x01, 0x05, 0x01, 0x0A, 0x03, 0x01, 0x00};
    int value = 0;
    EXPECT_EQ(controller.getParameterValue(read, sizeof read, value), 1);
    EXPECT_EQ(value, 0x7F);
    uint8_t reply[10] = {};
    EXPECT_EQ(controller.baseSendCommand(read, sizeof read, reply, sizeof reply), 6);
    EXPECT_EQ(controller.sendCommand(read, sizeof read, reply, sizeof reply), 6);
    EXPECT_EQ(reply[4], 0x7F);
    uint8_t write[] = {0x08, 0x01, 0x05, 0x02, 0x0A, 0x03, 0x40, 0x00};
    EXPECT_EQ(controller.setParameterValue(write, sizeof write), 1);
    EXPECT_EQ(module.registers[0x0A03], 0x40);
}

} // namespace
