/*
 * Drives KestrowSenseController against a simulated serial module and checks the frames on the
 * port as well as the registers left behind. The simulated module supplies the rule by which the
 * port answers, holds registers by page and address, and collects function frames in a list. Tests
 * on the Kestrow fixture begin after a successful init with its traffic thrown away, while the
 * bring-up tests build their own harness so that registers can be set before init. setParameters
 * reports 0 or the negated id; setParameterToSensor and the getters report 1 or 0.
 */
#include "KestrowSenseController.h"

#include <gtest/gtest.h>

#include "GlobalEnv.h"
#include "register/ControllerHarness.h"

namespace {

using Bytes = regtest::SimulatedPort::Bytes;

const char kDetail[] = "RS232=/dev/ttyS0;isInfrared=0;GPIO=1,3,1";
const char kParameters[] = "RS232=9600,8,0,1";

// module stands before owner because the harness is built from module.rule(), and members are
// constructed in declaration order and destroyed in reverse. The references come last, as they
// bind to what owner points at.
struct Kestrow : ::testing::Test {
    regtest::KestrowModule module;
    std::unique_ptr<regtest::Harness<KestrowSenseController>> owner{
        new regtest::Harness<KestrowSenseController>(module.rule())};
    regtest::Harness<KestrowSenseController> &harness = *owner;
    regtest::Exposed<KestrowSenseController> &controller = *harness.controller;

    void SetUp() override {
        ASSERT_EQ(harness.init(kDetail, kParameters), 1);
        harness.port->take(3);
        module.functions.clear();
    }
    bool logged(const std::string &text) {
        return harness.folder.read("/mnt/mtd/log/SensorError.log").find(text) != std::string::npos;
    }
    int32_t signedAt(int page, int address) {
        return static_cast<int32_t>(module.at(page, address));
    }
};

TEST(KestrowBringUp, SecondGenerationKeepsRegister0x20AcrossTheFirstDayEntry) {
    regtest::KestrowModule module;
    // A 1 at page 4, address 0x3D makes init treat the module as second generation; the second
    // frame expected below reads that register.
    module.at(4, 0x3D) = 1;
    module.at(0, 0x20) = 0x1500003C; // gain boost nibble 5... and maximum gain 60
    regtest::Harness<KestrowSenseController> harness(module.rule());
    int value = 0;
    EXPECT_EQ(harness.controller->getParameterFromSensor(2, value), 0);
    EXPECT_TRUE(harness.port->frames.empty());

    ASSERT_EQ(harness.init(kDetail, kParameters), 1);
    auto frames = harness.port->take(3);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0], (Bytes{0x00, 0xFF}));
    // The last byte is the inverted sum of the others: 0x03 + 0x02 + 0x04 + 0x3D = 0x46, inverted
    // 0xB9.
    EXPECT_EQ(frames[1], (Bytes{0x03, 0x02, 0x04, 0x3D, 0xB9}));
    // Day: colour mode 8 in the high nibble, the rest as the module had it.
    EXPECT_EQ(module.at(0, 0x20), 0x8500003Cu);
}

// With page 4, address 0x3D left alone, colour goes to register 0x21 instead, 4 for day and 3 for
// night.
TEST(KestrowBringUp, FirstGenerationSwitchesColourInRegister0x21) {
    regtest::KestrowModule module;
    regtest::Harness<KestrowSenseController> harness(module.rule());
    ASSERT_EQ(harness.init(kDetail, kParameters), 1);
    EXPECT_EQ(module.at(0, 0x21), 4u);
    EXPECT_EQ(harness.controller->turnPictureToNight(), 1);
    EXPECT_EQ(module.at(0, 0x21), 3u);
}

TEST_F(Kestrow, InterfaceScalesOntoSignedRegisters) {
    // The figures fit v * 16 / 100 - 8 in integer arithmetic: 10 gives 1 - 8 = -7, 50 gives 0 and
    // 100 gives 8. The way back loses precision, since (-7 + 8) * 100 / 16 is 6, so a value read
    // need not equal the value set.
    EXPECT_EQ(controller.setParameters("(2,10)(6,50)(3,100)"), 0);
    EXPECT_EQ(signedAt(0, 0x59), -7);
    EXPECT_EQ(signedAt(0, 0x22), 0);
    EXPECT_EQ(signedAt(0, 0x5C), 8);
    int value = 0;
    EXPECT_EQ(controller.getParameterFromSensor(2, value), 1);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(controller.getParameterFromSensor(6, value), 1);
    EXPECT_EQ(value, 50);
    EXPECT_EQ(controller.setParameters("(2,101)"), -2);
    EXPECT_TRUE(logged("p_Sharpness(101) is out of range"));
}

TEST_F(Kestrow, FlipReadIsPrintedUnderThePrintFlag) {
    module.at(0, 0x45) = 2;
    // The print flag sits in a shared GlobalEnv, so it goes back to 0 below before the checks;
    // left on, it would carry over into later tests.
    GlobalEnv::getInstance()->setPrintFlag(1);
    testing::internal::CaptureStdout();
    int value = -1;
    const int result = controller.getParameterFromSensor(7, value);
    const std::string printed = testing::internal::GetCapturedStdout();
    GlobalEnv::getInstance()->setPrintFlag(0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(value, 2);
    EXPECT_NE(printed.find("\nint getFlip,value = 2\n"), std::string::npos);
}

TEST_F(Kestrow, GarbledScaledRegistersAreOutOfRange) {
    // 100 × w would overflow 32 bits for both words.
    module.at(0, 0x22) = 0x7FFFFFFF;
    module.at(0, 0x59) = 0x80000000;
    int value = -1;
    EXPECT_EQ(controller.getParameterFromSensor(6, value), 0);
    EXPECT_TRUE(logged("!!!!!!p_Bright(2147483647) is out of range"));
    EXPECT_EQ(controller.getParameterFromSensor(2, value), 0);
    EXPECT_TRUE(logged("!!!!!!p_Sharpness(-2147483648) is out of range"));
    EXPECT_EQ(value, 0);
}

TEST_F(Kestrow, ShutterLimitWritesStepAndNoiseReduction) {
    // Setting id 10 has side effects: 4 is stored as 4 - 1 = 3 in both 0x61 and 0x62, and 0x44 is
    // overwritten with 90. Id 5 reads that register, so its value changes too.
    EXPECT_EQ(controller.setParameters("(10,4)"), 0);
    EXPECT_EQ(module.at(0, 0x61), 3u);
    EXPECT_EQ(module.at(0, 0x62), 3u);
    EXPECT_EQ(module.at(0, 0x44), 90u);
    int value = 0;
    EXPECT_EQ(controller.getParameterFromSensor(10, value), 1);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(controller.getParameterFromSensor(5, value), 1);
    EXPECT_EQ(value, 90);
}

TEST_F(Kestrow, WhiteBalanceModes) {
    // 3 is refused although 2 and 5 are accepted, so the check can't be a plain lower and upper
    // bound.
    EXPECT_EQ(controller.setParameters("(13,3)"), -13);
    EXPECT_TRUE(logged("p_WBmode(3) is out of range"));
    EXPECT_EQ(controller.setParameters("(13,2)"), 0);
    ASSERT_EQ(module.functions.size(), 2u);
    EXPECT_EQ(module.functions[0], (Bytes{0x18, 0x00, 0xE7}));
    EXPECT_EQ(module.functions[1], (Bytes{0x07, 0x00, 0xF8}));
    EXPECT_EQ(controller.setParameters("(13,5)"), 0);
    EXPECT_EQ(module.at(0, 0x86), 2800u);
    EXPECT_EQ(module.at(0, 0x87), 7500u);
}

// Once id 22 has been set, a change of id 12 also sends the area frame anew. Its last byte before
// the checksum is 0x24 plus the value of id 12: 3 gives 0x27 and 2 gives 0x26.
TEST_F(Kestrow, ExposureAreaResendsTheShownFrame) {
    EXPECT_EQ(controller.setParameters("(12,3)(22,0)"), 0);
    EXPECT_EQ(controller.setParameters("(12,2)"), 0);
    ASSERT_EQ(module.functions.size(), 4u);
    EXPECT_EQ(module.functions[0][2], 0x01); // refresh before the change
    EXPECT_EQ(Bytes(module.functions[1].begin(), module.functions[1].end() - 1),
              (Bytes{0x20, 0x02, 0x11, 0x27}));
    EXPECT_EQ(Bytes(module.functions[3].begin(), module.functions[3].end() - 1),
              (Bytes{0x20, 0x02, 0x11, 0x26}));
    EXPECT_EQ(controller.setParameters("(23,0)"), 0);
    EXPECT_EQ(controller.setParameters("(12,1)"), 0);
    EXPECT_EQ(module.functions.size(), 6u);
}

TEST_F(Kestrow, DayNightFromTheAGCValue) {
    // The two thresholds read here, 21 and 3, decide the cases below. A value equal to a threshold
    // counts as reaching it, and one in between leaves state alone while the call still succeeds.
    int value = 0;
    EXPECT_EQ(controller.getParameterFromSensor(16, value), 1);
    EXPECT_EQ(value, 21);
    EXPECT_EQ(controller.getParameterFromSensor(17, value), 1);
    EXPECT_EQ(value, 3);
    struct Case {
        // The AGC value is the low half of the second byte followed by the high half of the third:
        // 0x01, 0x50 gives 0x15 = 21. With 0xFF as the first byte, 255 is taken off.
        Bytes agc;
        int state;
    } cases[] = {
        {{0x00, 0x00, 0x30, 0x00}, 1}, // 3: day
        {{0x00, 0x01, 0x50, 0x00}, 0}, // 21: night
        {{0x00, 0x00, 0xA0, 0x00}, 7}, // 10: unchanged
        {{0xFF, 0x0A, 0x30, 0x00}, 1}, // 0xA3 - 255 = -92: day
    };
    for (const Case &c : cases) {
        module.agc = c.agc;
        int state = 7;
        EXPECT_EQ(controller.getDNStatusFromSensor(state), 1);
        EXPECT_EQ(state, c.state);
    }
    // An answer of another length is no AGC value.
    module.agc.resize(2);
    int state = 7;
    EXPECT_EQ(controller.getDNStatusFromSensor(state), 0);
    EXPECT_TRUE(logged("get AGC failed"));
}

TEST_F(Kestrow, ThresholdsAndMaxGainRanges) {
    EXPECT_EQ(controller.setParameterToSensor(16, 49), 0);
    EXPECT_EQ(controller.setParameterToSensor(16, 48), 1);
    EXPECT_EQ(controller.setParameterToSensor(18, 61), 0);
    EXPECT_EQ(controller.setParameterToSensor(18, 60), 1);
    // The mask is needed because register 0x20 is shared: the maximum gain has the low byte, and
    // id 19 uses the top nibble.
    EXPECT_EQ(module.at(0, 0x20) & 0xFF, 60u);
}

TEST_F(Kestrow, LensTypeAndFluorescentInterlock) {
    // The two settings lock each other out: with lens type 0, id 8 refuses 1, and with id 8 at 1
    // the lens refuses 0. The controller remembers both between calls, so each step relies on the
    // one before.
    EXPECT_EQ(controller.setParameters("(8,0)(29,0)"), 0);
    EXPECT_EQ(controller.setParameters("(8,1)"), -8);
    EXPECT_TRUE(logged("CurrentLensType is manual,can't set Fluorescent CRR2"));
    EXPECT_EQ(controller.setParameters("(29,1)(8,1)"), 0);
    EXPECT_EQ(controller.setParameters("(29,0)"), -29);
    EXPECT_TRUE(logged("nCurrentFluorescent is only auto lens,can't set Manual"));
}

TEST_F(Kestrow, MirrorValueIsTheCachedBrightness) {
    // On the scale that fits sharpness, 70 would come back from a register as 11 * 100 / 16 = 68,
    // so the exact 70 below points to the cached setting.
    EXPECT_EQ(controller.setParameters("(6,70)"), 0);
    int value = 0;
    EXPECT_EQ(controller.getMirrorValue(value), 1);
    EXPECT_EQ(value, 70);
}

// The named operations: checksums and byte orders, the exchanges on a ready
// frame, and the readings that no parameter id has.
// The rows not pinned above: for each id and value the frames written (their
// checksum byte left out) and the result. First generation, image 0x20 zero.
TEST_F(Kestrow, RowsWriteTheirFrames) {
    // A register write is 0x02, 0x06, page, address and the value in four bytes, highest first; 25
    // for id 4 ends in 0x19. A result of 0 goes with an empty frame list, since a refused value
    // must not reach the module.
    struct Case {
        int id, value, result;
        std::vector<Bytes> frames;
    } cases[] = {
        {1, 1, 1, {{0x02, 0x06, 0x00, 0x9C, 0x00, 0x00, 0x00, 0x01}}},
        {1, 2, 0, {}},
        {4, 25, 1, {{0x02, 0x06, 0x00, 0x41, 0x00, 0x00, 0x00, 0x19}}},
        {4, 24, 0, {}},
        {5, 127, 1, {{0x02, 0x06, 0x00, 0x44, 0x00, 0x00, 0x00, 0x7F}}},
        {5, 128, 0, {}},
        {7, 3, 1, {{0x02, 0x06, 0x00, 0x45, 0x00, 0x00, 0x00, 0x03}}},
        {7, -1, 0, {}},
        {11, 1, 1, {{0x02, 0x06, 0x00, 0x32, 0x00, 0x00, 0x00, 0x01}}},
        {11, 2, 0, {}},
        {9,
         1,
         1,
         {{0x02, 0x06, 0x04, 0x2C, 0x00, 0x00, 0x00, 0x01},
          {0x20, 0x02, 0x0F, 0x23},
          {0x20, 0x02, 0x0F, 0x3A}}},
        {9, 2, 0, {}},
        {20,
         2,
         1,
         {{0x02, 0x06, 0x04, 0x2C, 0x00, 0x00, 0x00, 0x02},
          {0x20, 0x02, 0x0F, 0x22},
          {0x02, 0x06, 0x00, 0x23, 0x00, 0x00, 0x00, 0x14},
          {0x20, 0x02, 0x0F, 0x24}}},
        {20, 0, 0, {}},
        {20, 5, 0, {}},
        {18, 60, 1, {{0x02, 0x06, 0x00, 0x20, 0x00, 0x00, 0x00, 0x3C}}},
        {19, 1, 1, {{0x02, 0x06, 0x00, 0x20, 0x10, 0x00, 0x00, 0x3C}}},
        {19, 0, 1, {{0x02, 0x06, 0x00, 0x20, 0x00, 0x00, 0x00, 0x3C}}},
        {19, 2, 0, {}},
        {24, 0, 1, {{0x20, 0x01, 0x02}}},
        {25, 0, 1, {{0x20, 0x01, 0x03}}},
        {26, 0, 1, {{0x20, 0x01, 0x04}}},
        {27, 0, 1, {{0x20, 0x01, 0x05}}},
        {28, 0, 1, {{0x20, 0x01, 0x00}}},
        {15, 0, 0, {}},
        {31, 0, 0, {}},
    };
    // The rows run on one controller, so their order counts: id 18 leaves 0x3C in register 0x20,
    // and the id 19 rows expect that byte kept while they set and clear the top nibble.
    for (const Case &c : cases) {
        EXPECT_EQ(controller.setParameterToSensor(c.id, c.value), c.result)
            << c.id << "," << c.value;
        std::vector<Bytes> frames;
        for (const Bytes &frame : harness.port->take(3))
            frames.emplace_back(frame.begin(), frame.end() - 1);
        EXPECT_EQ(frames, c.frames) << c.id << "," << c.value;
    }
}

TEST_F(Kestrow, RowsReadTheirRegisters) {
    // Register 0x68 serves several ids: id 8 reads it from bit 4 up (0x30 is 3, 0x10 is 1, and 2
    // is refused), while id 20 takes 3 from the low bits and refuses 0 and 5. Reading can be more
    // lenient than setting: id 5 returns 200 here, though setting it to 128 fails.
    struct Case {
        int id;
        int address; // of page 0; -1 reads nothing
        uint32_t held;
        int result, value; // the value is looked at on success only
    } cases[] = {
        {1, 0x9C, 1, 1, 1},
        {4, 0x41, 100, 1, 100},
        {4, 0x41, 24, 0, 0},
        {5, 0x44, 200, 1, 200},
        {11, 0x32, 7, 1, 7},
        {12, 0x4C, 9, 1, 9},
        {8, 0x68, 0x30, 1, 3},
        {8, 0x68, 0x10, 1, 1},
        {8, 0x68, 0x20, 0, 0},
        {9, 0x68, 0x200000, 1, 1},
        {9, 0x68, 0x1FFFFF, 1, 0},
        {20, 0x68, 0x03, 1, 3},
        {20, 0x68, 0x00, 0, 0},
        {20, 0x68, 0x05, 0, 0},
        {13, 0x8F, 5, 1, 5},
        {13, 0x8F, 3, 0, 0},
        {19, 0x20, 0x10000000, 1, 1},
        {19, 0x20, 0x20000000, 0, 0},
        {18, 0x20, 0x0000003C, 1, 60},
        {29, -1, 0, 1, 1},
        {22, -1, 0, 0, 0},
        {15, -1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        if (c.address >= 0) module.at(0, c.address) = c.held;
        int value = -7;
        EXPECT_EQ(controller.getParameterFromSensor(c.id, value), c.result) << c.id;
        if (c.result == 1) {
            EXPECT_EQ(value, c.value) << c.id;
        }
    }
}

TEST(KestrowBytes, ChecksumsAndByteOrders) {
    EXPECT_EQ(KestrowSenseController::getCheckSum(0x07), 0xF8);
    uint8_t read[] = {0x03, 0x02, 0x04, 0x3D, 0x00};
    KestrowSenseController::computeCheckSum(read, sizeof read);
    EXPECT_EQ(read[4], 0xB9);
    int value = 0;
    const uint8_t minusTwo[] = {0xFF, 0xFF, 0xFF, 0xFE};
    KestrowSenseController::changToInt(minusTwo, value);
    EXPECT_EQ(value, -2);
    const uint8_t word[] = {0x00, 0x00, 0x01, 0x02};
    KestrowSenseController::changToInt(word, value);
    EXPECT_EQ(value, 258);
    EXPECT_EQ(KestrowSenseController::changCharToInt(200), -56);
    // Bytes above 128 turn negative, as in 200 - 256 = -56, but 128 itself stays positive, which a
    // plain cast to a signed byte would not give.
    EXPECT_EQ(KestrowSenseController::changCharToInt(128), 128);
    EXPECT_EQ(KestrowSenseController::changCharToInt(5), 5);
}

TEST_F(Kestrow, ExchangesOnAReadyFrame) {
    module.at(4, 0x3D) = 0x01020304;
    uint8_t read[] = {0x03, 0x02, 0x04, 0x3D, 0x00};
    uint8_t out[4] = {};
    EXPECT_EQ(controller.sendCommand(read, sizeof read, out, sizeof out), 2);
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{1, 2, 3, 4}));
    uint8_t again[4] = {};
    EXPECT_EQ(controller.getParameterValue(read, sizeof read, again, sizeof again), 1);
    EXPECT_EQ(Bytes(again, again + 4), (Bytes{1, 2, 3, 4}));
    uint8_t bytes[4] = {};
    EXPECT_EQ(controller.getParameterValue(4, 0x3D, bytes, 4), 1);
    EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{1, 2, 3, 4}));
    module.at(0, 0x44) = 90;
    EXPECT_EQ(controller.getParameterValue(0x44, bytes, 4), 1);
    EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{0, 0, 0, 90}));
    // The last byte is a placeholder: the frame leaves with the checksum 0xF8 in its place.
    uint8_t save[] = {0x07, 0x00, 0x00};
    EXPECT_EQ(controller.setParameterValue(save, sizeof save), 1);
    EXPECT_EQ(harness.port->take(3).back(), (Bytes{0x07, 0x00, 0xF8}));
    // A short answer fails the read and is drained.
    EXPECT_EQ(controller.getParameterValue(0x44, bytes, 2), 0);
    EXPECT_TRUE(logged("______________getParameterValue(0x44)failed"));
}

TEST_F(Kestrow, ReadingsWithoutAnId) {
    int value = -1;
    EXPECT_EQ(controller.getLensType(value), 1);
    EXPECT_EQ(value, 1);
    struct Case {
        // Register 0x78 counts from 1 and the video system from 0, so 2 reads as 1. A refused 3
        // leaves value at -1.
        uint32_t stored;
        int result, system;
    } systems[] = {{2, 1, 1}, {1, 1, 0}, {3, 0, -1}};
    for (const Case &c : systems) {
        module.at(0, 0x78) = c.stored;
        value = -1;
        EXPECT_EQ(controller.getVideoSystem(value), c.result) << c.stored;
        EXPECT_EQ(value, c.system) << c.stored;
    }
    // First generation: the 28 01 18 query.
    module.agc = {0x00, 0x00, 0x01, 0x02};
    harness.port->take(3);
    // The four answer bytes count as one number here, 0x0102 = 258, without the nibble picking of
    // getDNStatusFromSensor.
    EXPECT_EQ(controller.getDayNightValue(value), 1);
    EXPECT_EQ(value, 258);
    EXPECT_EQ(harness.port->take(3), (std::vector<Bytes>{{0x28, 0x01, 0x18, 0xBE}}));
}

} // namespace
