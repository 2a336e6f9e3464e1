/*
 * Runs the Effio controller against a simulated module: requests go in through setParameters or a
 * named setter, travel as framed bytes over a simulated serial port, and end up in the module's
 * register table. Tests check three places: the controller's result, the frames drawn from the
 * port, and the registers afterwards. Drawing frames consumes them, so each check sees what was
 * sent since the last draw. Most tests share a fixture that has already completed bring-up; the
 * bit helpers and the lamp-line case stand apart from it.
 */
#include "EffioSenseController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "register/ControllerHarness.h"

namespace {

using Bytes = regtest::SimulatedPort::Bytes;

// Members are built in declaration order, which this fixture relies on: the harness takes its
// reply rule from module, and the two references are bound through owner. Destruction runs in
// reverse, so the harness goes before the module its rule came from.
struct Effio : ::testing::Test {
    regtest::EffioModule module;
    std::unique_ptr<regtest::Harness<EffioSenseController>> owner{
        new regtest::Harness<EffioSenseController>(module.rule())};
    regtest::Harness<EffioSenseController> &harness = *owner;
    regtest::Exposed<EffioSenseController> &controller = *harness.controller;

    // Bring-up itself talks to the module, so its frames are drawn off here. Without that, every
    // frame count in the tests would include start-up traffic.
    void SetUp() override {
        ASSERT_EQ(harness.init("RS232=/dev/ttyS0;isInfrared=0;GPIO=1,2,1", "RS232=9600,8,0,1"), 1);
        harness.port->take(3);
    }
    bool logged(const std::string &text) {
        return harness.folder.read("/mnt/mtd/log/SensorError.log").find(text) != std::string::npos;
    }
};

// 0xFE is negative where char is signed. The expected "0xfe" shows that it is printed as one byte
// and not sign-extended to "0xfffffffe".
TEST(EffioTool, PrintsEachElementAsTwoHexDigitsAndATab) {
    char bytes[] = {0x3A, static_cast<char>(0xFE)};
    int values[] = {7, 0x1F};
    testing::internal::CaptureStdout();
    EFFIO_TOOL::printArray(bytes, 2);
    EFFIO_TOOL::printIntArray(values, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0x3a\t0xfe\t\n0x07\t0x1f\t\n");
}

TEST_F(Effio, BringUpEntersDayThroughTheColourField) {
    // Bits 4 and 5 of register 0x8D on page 0x02 hold the colour field; 1 is its day value.
    EXPECT_EQ(module.at(0x02, 0x8D) >> 4 & 3, 1);
    // Day drives the IR-cut filter line of "GPIO" to its day level.
    auto writes = harness.gpio->writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ((std::vector<int>{writes[0].group, writes[0].pin, writes[0].level}),
              (std::vector<int>{1, 2, 1}));
}

// Brightness occupies bits 5 to 12 of a word whose low byte is register 0x63 and high byte 0x64,
// so a write must read the pair first and put the foreign bits back. Here 50 becomes 50 * 255 /
// 100 = 127, and the word goes from 0xE01F to 0xEFFF.
TEST_F(Effio, BrightnessIsAFieldOfTheSixteenBitPair) {
    module.at(0x02, 0x63) = 0x1F; // bits 0 to 4 belong to another setting
    module.at(0x02, 0x64) = 0xE0; // bits 13 to 15 too
    EXPECT_EQ(controller.setParameters("(1,50)"), 0);
    auto frames = harness.port->take(3);
    ASSERT_EQ(frames.size(), 2u);
    // A read frame holds its length, 'R', the page, the first and last register, and the low byte
    // of the sum: 0x06 + 0x52 + 0x02 + 0x63 + 0x64 = 0x121, sent as 0x21.
    EXPECT_EQ(frames[0], (Bytes{0x06, 0x52, 0x02, 0x63, 0x64, 0x21}));
    const unsigned word = module.at(0x02, 0x63) | module.at(0x02, 0x64) << 8;
    EXPECT_EQ(word >> 5 & 0xFF, 127u);
    EXPECT_EQ(word & 0x1F, 0x1Fu);
    EXPECT_EQ(word >> 13, 7u);
    int value = 0;
    EXPECT_EQ(controller.getParameterFromSensor(1, value), 1);
    // Both conversions truncate, so a value may come back one lower: 127 * 100 / 255 is 49.8, read
    // as 49.
    EXPECT_EQ(value, 49);
}

// A setting that fills its register has no neighbours to preserve, so two settings cost two frames
// instead of four. The value of id 19 is cut to its low byte: 300 is 0x12C and 0x2C is stored.
TEST_F(Effio, WholeByteRegistersAreWrittenWithoutReading) {
    EXPECT_EQ(controller.setParameters("(2,100)(19,300)"), 0);
    auto frames = harness.port->take(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0][1], 'W');
    EXPECT_EQ(module.at(0x02, 0x99), 0xFF);
    EXPECT_EQ(module.at(0x03, 0x0D), 0x2C);
    int value = 0;
    EXPECT_EQ(controller.getParameterFromSensor(2, value), 1);
    EXPECT_EQ(value, 100);
}

// The range check has to come before the read half of a read-modify-write, so a refused value
// leaves the port silent. Most rows sit one past the largest accepted value, and (7,-1) covers the
// lower end.
TEST_F(Effio, ValuesThatDoNotFitTheirFieldAreRefusedWithoutAFrame) {
    const char *refused[] = {"(1,101)", "(2,101)", "(3,2)",  "(4,3)",  "(5,16)",
                             "(6,256)", "(7,-1)",  "(12,2)", "(13,8)", "(14,4)",
                             "(15,4)",  "(16,32)", "(17,2)", "(18,2)"};
    for (const char *text : refused) {
        EXPECT_LT(controller.setParameters(text), 0) << text;
    }
    EXPECT_TRUE(harness.port->take(3).empty());
    EXPECT_TRUE(logged("setBackLightLevel failed"));
}

TEST_F(Effio, FieldsKeepTheirNeighbours) {
    module.at(0x03, 0x02) = 0xC7; // exposure 7 in bits 0-2, other bits 6-7
    EXPECT_EQ(controller.setParameters("(18,1)"), 0);
    // Id 18 is bit 3 alone: 0xC7 | 0x08 = 0xCF. Exposure and the top two bits stay as they were.
    EXPECT_EQ(module.at(0x03, 0x02), 0xCF);
    module.at(0x03, 0x17) = 0x07;
    EXPECT_EQ(controller.setParameters("(16,31)"), 0);
    // Id 16 fills bits 3 to 7: 31 << 3 is 0xF8, and the low three bits 0x07 are kept.
    EXPECT_EQ(module.at(0x03, 0x17), 0xFF);
    int value = 0;
    // The register still holds exposure 7, outside the accepted 0 to 2, so the getter reports
    // failure instead of passing the raw field on.
    EXPECT_EQ(controller.getParameterFromSensor(4, value), 0);
    EXPECT_TRUE(logged("getExposal failed "));
}

// Id 9 must stay strictly above id 10: with 100 stored, 100 is refused and 101 accepted. A failing
// request answers the negated id. Both thresholds live in the controller only, hence no frames.
TEST_F(Effio, ThresholdsStayOrdered) {
    EXPECT_EQ(controller.setParameters("(9,150)(10,100)"), 0);
    EXPECT_EQ(controller.setParameters("(9,100)"), -9);
    EXPECT_EQ(controller.setParameters("(9,101)"), 0);
    EXPECT_TRUE(harness.port->take(3).empty());
}

// The level is the low ten bits of the register pair scaled to 0..255: 500 * 255 / 1023 gives 124.
// At or above id 9 it is night (0), low enough for id 10 it is day (1), and in between the result
// is 0.
TEST_F(Effio, DayNightFromTheAutoExposureLevel) {
    struct Case {
        unsigned value;
        int result, state;
    } cases[] = {
        {1023, 1, 0},         // level 255: night
        {0, 1, 1},            // level 0: day
        {0x3FF & 500, 0, 7},  // level 124: between, no decision
        {0xFC00 | 601, 1, 0}, // bits above 9 are ignored: level 149 reaches the threshold
    };
    controller.setParameters("(9,149)(10,100)");
    for (const Case &c : cases) {
        module.at(0x12, 0x29) = c.value & 0xFF;
        module.at(0x12, 0x2A) = c.value >> 8;
        // 7 is neither day nor night, so the third case can show that an undecided call leaves the
        // caller's variable alone.
        int state = 7;
        EXPECT_EQ(controller.getDNStatusFromSensor(state), c.result) << c.value;
        EXPECT_EQ(state, c.state) << c.value;
    }
}

// With the day/night state unknown (-1), mode 3 has nothing to follow and the call returns 0
// without a frame. At night (0) mode 3 clears bit 0 of register 0x03 on page 0x0C, while mode 1
// sets it.
TEST_F(Effio, ATRFollowsDayAndNightOnlyWhenTheStateIsKnown) {
    controller.m_nDNState = -1;
    EXPECT_EQ(controller.setATR(3), 0);
    EXPECT_TRUE(harness.port->take(3).empty());
    controller.m_nDNState = 0;
    EXPECT_EQ(controller.setATR(3), 1);
    EXPECT_EQ(module.at(0x0C, 0x03) & 1, 0);
    EXPECT_EQ(controller.m_nHDRMode, 3);
    EXPECT_EQ(controller.setATR(1), 1);
    EXPECT_EQ(module.at(0x0C, 0x03) & 1, 1);
    EXPECT_EQ(controller.setATR(2), 0);
}

TEST_F(Effio, FrameworkIdsPassThrough) {
    EXPECT_EQ(controller.setParameters("(57,8)(58,19)"), 0);
    int value = 0;
    EXPECT_EQ(controller.getParameterFromSensor(58, value), 1);
    // The read answers 18 although 19 was just set, so reading id 58 back does not confirm a
    // write.
    EXPECT_EQ(value, 18);
    // A direct call with an id the controller does not know answers -1, unlike a value out of
    // range, which gives 0.
    EXPECT_EQ(controller.setParameterToSensor(11, 1), -1);
}

// The ids reach the framework's own settings: minutes come in tens, equal
// times are let through while a scheme is applied, and the noise-reduction
// mode reads back as the factory mode.
TEST_F(Effio, FrameworkSettingsBehaveAsTheFramework) {
    EXPECT_EQ(controller.setParameterToSensor(60, 7), 1);
    EXPECT_EQ(controller.setParameterToSensor(61, 3), 1);
    // Times are kept as hour * 100 + minutes: hour 7 and minute step 3 give 7 * 100 + 30 = 730.
    EXPECT_EQ(controller.m_nNTDTime, 730);
    EXPECT_EQ(controller.setParameterToSensor(58, 7), 1);
    EXPECT_EQ(controller.setParameterToSensor(59, 3), 0); // 07:30 both ways
    controller.m_bApplyingScheme = true;
    EXPECT_EQ(controller.setParameterToSensor(59, 3), 1);
    controller.m_bApplyingScheme = false;
    EXPECT_EQ(controller.setParameterToSensor(21, 2), 1);
    int mode = -1;
    EXPECT_EQ(controller.getParameterFromSensor(21, mode), 1);
    EXPECT_EQ(mode, 0);
}

// The day/night thread and host calls share the port: while another thread
// holds the serial lock, an exchange waits and writes nothing.
TEST_F(Effio, ExchangesWaitForTheSerialLock) {
    module.at(0x02, 0x99) = 0xFF;
    controller.m_UARTMutex.Lock(__FILE__, __LINE__);
    std::atomic<int> result{-1};
    int value = 0;
    std::thread reader([&] { result = controller.getParameterFromSensor(2, value); });
    // Gives the reader time to reach the lock. The -1 in result then proves that the call has not
    // returned yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(harness.port->take(3).empty());
    EXPECT_EQ(result, -1);
    controller.m_UARTMutex.Unlock(__FILE__, __LINE__);
    // value is written by the other thread without synchronisation, so it may be read only after
    // the join.
    reader.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(value, 100);
    EXPECT_EQ(harness.port->take(3).size(), 1u);
}

// GPIO names only the filter line, here group 1, pin 2, day level 1. Night drives that same pin to
// the opposite level 0, and with no light-sensor line configured the LDR query returns 0.
TEST(EffioLines, UnsetLampLineIsNeverDriven) {
    regtest::EffioModule module;
    regtest::Harness<EffioSenseController> harness(module.rule());
    ASSERT_EQ(harness.init("RS232=/dev/ttyS0;isInfrared=1;isNewInfrared=1;GPIO=1,2,1",
                           "RS232=9600,8,0,1"),
              1);
    EXPECT_TRUE(harness.controller->m_bIsNewInfrared);
    for (const auto &write : harness.gpio->writes()) EXPECT_EQ(write.pin, 2);
    EXPECT_EQ(harness.controller->SwitchInfraredIrCutToNight(), 1);
    auto writes = harness.gpio->writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().level, 0);
    int state = 5;
    EXPECT_EQ(harness.controller->getDNStatusFromLDR(state), 0);
}

// The named operations of the controller: words and fields of registers,
// the exchanges on a ready request, and one getter and setter per register.
TEST(EffioBits, WordsAndFieldsOfRegisters) {
    EXPECT_EQ(EffioSenseController::assembleData(0x1F, 0xE0), 0x1FE0);
    EXPECT_EQ(EffioSenseController::assembleData(0x1FF, 0x01), 0xFF01); // 16 bits
    int high = -1, low = -1;
    EffioSenseController::splitData(0x1FE0, high, low);
    EXPECT_EQ(high, 0x1F);
    EXPECT_EQ(low, 0xE0);
    // Brightness 50 into bits 5 to 12 of 0xE01F: the field 127, the rest kept.
    EXPECT_EQ(EffioSenseController::modifyAppointedBits(0xE01F, 16, 127, 5, 8), 0xEFFF);
    EXPECT_EQ(EffioSenseController::getAppointedBit(0xEFFF, 16, 5, 8), 127);
    EXPECT_EQ(EffioSenseController::getAppointedBit(0x1234, 8, 4, 4), 3); // width 8: 0x34
    EXPECT_EQ(EffioSenseController::modifyAppointedBits(0x1FF, 8, 0, 0, 1), 0xFE);
    EXPECT_EQ(EffioSenseController::modifyAppointedBits(0x00, 8, 3, 0, 1), 3); // not masked
}

// The caller leaves the last byte 0 and the exchange fills in the sum, 0x8C and 0x99 here. A
// single-register read names the same register as first and last.
TEST_F(Effio, ExchangesOnAReadyRequest) {
    module.at(0x02, 0x99) = 0x42;
    uint8_t read[] = {0x06, 0x52, 0x02, 0x99, 0x99, 0x00};
    uint8_t out[1] = {};
    EXPECT_EQ(controller.getParameters(read, sizeof read, out, 1), 1);
    EXPECT_EQ(out[0], 0x42);
    uint8_t write[] = {0x06, 0x57, 0x03, 0x0D, 0x2C, 0x00};
    EXPECT_EQ(controller.setParameters(write, sizeof write), 1);
    EXPECT_EQ(module.at(0x03, 0x0D), 0x2C);
    EXPECT_EQ(harness.port->take(3), (std::vector<Bytes>{{0x06, 0x52, 0x02, 0x99, 0x99, 0x8C},
                                                         {0x06, 0x57, 0x03, 0x0D, 0x2C, 0x99}}));
}

// One controller runs through the whole table, so earlier rows stay in effect for later ones.
// readBack differs from value where scaling truncates (50 to 49) or the register keeps one byte
// (300 to 0x2C).
TEST_F(Effio, NamedGettersAndSettersReachTheirRegisters) {
    using C = EffioSenseController;
    struct Case {
        int (C::*set)(int);
        int (C::*get)(int &);
        int value, readBack;
    } cases[] = {
        {&C::setBrightness, &C::getBrightness, 50, 49},
        {&C::setSharpness, &C::getSharpness, 100, 100},
        {&C::setMirror, &C::getMirror, 1, 1},
        {&C::setExposal, &C::getExposal, 2, 2},
        {&C::setWB, &C::getWB, 9, 9},
        {&C::setRGain, &C::getRGain, 200, 200},
        {&C::setBGain, &C::getBGain, 17, 17},
        {&C::setExposalMode, &C::getExposalMode, 1, 1},
        {&C::setShutterSpeed, &C::getShutterSpeed, 6, 6},
        {&C::setNR2_FILMODE, &C::getNR2_FILMODE, 2, 2},
        {&C::setBackLight, &C::getBackLight, 3, 3},
        {&C::setBackLightLevel, &C::getBackLightLevel, 20, 20},
        {&C::setATR, &C::getATR, 1, 1},
        {&C::setAGCMode, &C::getAGCMode, 1, 1},
        {&C::setMaxAGC, &C::getMaxAGC, 300, 0x2C},
        {&C::setNightToDayTransition, &C::getNightToDayTransition, 90, 90},
        {&C::setDayToNightTransition, &C::getDayToNightTransition, 170, 170},
    };
    C *effio = &controller;
    for (const Case &c : cases) {
        int value = -1;
        EXPECT_EQ((effio->*c.set)(c.value), 1) << c.value;
        EXPECT_EQ((effio->*c.get)(value), 1) << c.value;
        EXPECT_EQ(value, c.readBack) << c.value;
    }
    EXPECT_EQ(module.at(0x03, 0x0D), 0x2C);
    // Drops the table's frames so that the refused exposure below can be shown to send nothing.
    harness.port->take(3);
    EXPECT_EQ(controller.setExposal(3), 0);
    EXPECT_TRUE(harness.port->take(3).empty());
}

} // namespace
