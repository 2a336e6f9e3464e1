/*
 * Checks the Hi351x controller by the ISP commands it sends, recorded as pairs of command and
 * value and compared in exact order. IspBench::start() brings a controller up from a detail string
 * and leaves init's answer in initResult; a test then scripts ISP answers, light readings or
 * failures, calls one operation and compares the record. standin::resetISP() clears the record and
 * the scripted answers, so whatever a step needs must be set after it. The last tests follow the
 * light sensor from raw reading to day or night, with the infrared lamp switched by a GPIO line or
 * dimmed by PWM.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SystemCommand.h"
#include "sensorctl/IspFixture.h"
#include "sensorctl/VirtualStopwatch.h"

namespace {

using namespace sensorctl_test;
using Calls = std::vector<std::pair<int, int>>;

// The least that init accepts here: the infrared kind and a GPIO entry of three numbers.
// StartUpReadsTheDetailKeys shows that leaving out any of these fails.
const std::string kPlainDetail = "isInfrared=0;GPIO=1,2,1";

TEST(Hi351x, RefusesEverythingBeforeInit) {
    IspBench bench;
    // Built directly and not through bench.start(), so init has not run.
    std::unique_ptr<TestHi351x> controller(new TestHi351x());
    int nValue = 0;
    EXPECT_EQ(0, controller->setParameterToSensor(1, 50));
    EXPECT_EQ(0, controller->getParameterFromSensor(1, nValue));
    EXPECT_TRUE(IspBench::calls().empty());
}

TEST(Hi351x, ParameterIdsReachTheirISPCommands) {
    IspBench bench;
    std::unique_ptr<TestHi351x> controller = bench.start(kPlainDetail);
    ASSERT_EQ(1, bench.initResult);
    // An empty sent list has two meanings, told apart by the result: 1 is accepted with nothing to
    // send, 0 is refused before any command. For id 7, value 18 sends {5, 18} and 19 is refused.
    struct Case {
        int id, value, result;
        Calls sent;
    };
    // clang-format off
    const Case cases[] = {
        {44, 7, 1, {{1575, 7}}},
        {48, 5, 1, {}},
        {0, 5, 1, {}},
        {7, 18, 1, {{5, 18}}},
        {7, 19, 0, {}},
        {1, -1, 0, {}},
        {1, 100, 1, {{13, 100}}},
        {39, -5, 1, {{33, -5}}},     // not checked
        {16, 3, 0, {}},
        {20, 1, 1, {{1570, 0}, {1567, 1}}},
        {35, 2, 1, {}},              // only with the controller's own IR
    };
    // clang-format on
    for (const Case &c : cases) {
        // Each case must see its own commands only; without this the record would grow from case
        // to case.
        standin::resetISP();
        EXPECT_EQ(c.result, controller->setParameterToSensor(c.id, c.value)) << c.id;
        EXPECT_EQ(c.sent, IspBench::calls()) << c.id;
    }
    standin::resetISP();
    standin::setISPResult(1539, -3); // unsupported counts as applied
    EXPECT_EQ(1, controller->setParameterToSensor(4, 50));
    // Unlike -3, the results -2 and -1 make the setter fail.
    standin::setISPResult(1539, -2);
    EXPECT_EQ(0, controller->setParameterToSensor(4, 50));
    standin::setISPResult(1539, -1);
    EXPECT_EQ(0, controller->setParameterToSensor(4, 50));
}

// Every ISP command row: its highest value is set, one more is refused
// without a call, and a read asks the get command.
TEST(Hi351x, CommandRowsByTheirRanges) {
    IspBench bench;
    std::unique_ptr<TestHi351x> controller = bench.start(kPlainDetail);
    ASSERT_EQ(1, bench.initResult);
    // Marks a row without an upper limit. It can share the field with real limits because none of
    // those is negative.
    constexpr int kAny = -1; // not checked
    struct Row {
        int id, set, get, highest;
    };
    // clang-format off
    const Row rows[] = {
        {1, 13, 14, 100},      {2, 1537, 1538, 100},  {3, 1541, 1542, 100},  {4, 1539, 1540, 100},
        {5, 1, 2, 1},          {6, 3, 4, 16},         {7, 5, 6, 18},         {8, 7, 8, 1},
        {9, 9, 10, 100},       {10, 11, 12, 100},     {14, 25, 26, 1},       {15, 27, 28, 100},
        {16, 1543, 1544, 2},   {17, 1561, 1562, 1},   {18, 1563, 1564, 100}, {19, 23, 24, 3},
        {22, 1545, 1546, 2},   {23, 1547, 1548, 100}, {24, 1549, 1550, 100}, {25, 1551, 1552, 2},
        {26, 1557, 1558, 100}, {27, 1559, 1560, 100}, {37, 29, 30, 1},       {38, 31, 32, 100},
        {39, 33, 34, kAny},    {40, 1571, 1572, 100}, {41, 1573, 1574, 100}, {42, 37, 38, 3},
        {47, 1577, 1578, kAny},
    };
    // clang-format on
    for (const Row &row : rows) {
        // For a row without a limit any large number will do; it must reach the command unchanged.
        const int value = row.highest == kAny ? 12345 : row.highest;
        standin::resetISP();
        EXPECT_EQ(1, controller->setParameterToSensor(row.id, value)) << row.id;
        EXPECT_EQ((Calls{{row.set, value}}), IspBench::calls()) << row.id;
        // Row {7, 5, 6, 18} sends {5, 18} and refuses 19. Rows without a limit have no value to
        // refuse and skip this part.
        if (row.highest != kAny) {
            standin::resetISP();
            EXPECT_EQ(0, controller->setParameterToSensor(row.id, row.highest + 1)) << row.id;
            EXPECT_TRUE(IspBench::calls().empty()) << row.id;
        }
        standin::resetISP();
        int nValue = -1;
        EXPECT_EQ(1, controller->getParameterFromSensor(row.id, nValue)) << row.id;
        const Calls calls = IspBench::calls();
        // Guards the index below: with an empty record calls[0] would be out of bounds. A failure
        // here also ends the remaining rows.
        ASSERT_EQ(1u, calls.size()) << row.id;
        EXPECT_EQ(row.get, calls[0].first) << row.id;
    }
}

TEST(Hi351x, ReadsAnswerTheISPAndTheFactoryValues) {
    IspBench bench;
    std::unique_ptr<TestHi351x> controller = bench.start(kPlainDetail);
    // Answers for the get commands behind ids 12 and 1. The other ids in the table are expected to
    // give fixed values, for which no answer is scripted.
    standin::setISPValue(18, 75);
    standin::setISPValue(14, 42);
    struct Case {
        int id, expected;
    };
    const Case cases[] = {{12, 75}, {1, 42}, {28, 18}, {31, 0}, {32, 70}, {33, 30}, {34, 5}};
    for (const Case &c : cases) {
        int nValue = -1;
        EXPECT_EQ(1, controller->getParameterFromSensor(c.id, nValue)) << c.id;
        EXPECT_EQ(c.expected, nValue) << c.id;
    }
    // Reading id 12 also stored the ISP's answer in the controller; the 75 was scripted only after
    // start-up.
    EXPECT_EQ(75, controller->m_nDTNThreshold);
    int nValue = -1;
    EXPECT_EQ(1, controller->getParameterFromSensor(44, nValue)); // set only
    EXPECT_EQ(-1, nValue);
}

TEST(Hi351x, MirrorAndBeAwayModeAreCoupled) {
    IspBench bench;
    std::unique_ptr<TestHi351x> controller = bench.start(kPlainDetail);
    // This scripts what the controller reads through 1570. The record still shows {1570, 0},
    // because a read is logged with the value its variable held before the answer.
    standin::setISPValue(1570, 1); // be-away on
    // With be-away on, mirror 1 is sent as 2, while 3 is sent unchanged. Each setMirror first
    // reads be-away through 1570 and then writes 1567.
    EXPECT_EQ(1, controller->setMirror(1));
    EXPECT_EQ(1, controller->setMirror(3));
    EXPECT_EQ((Calls{{1570, 0}, {1567, 2}, {1570, 0}, {1567, 3}}), IspBench::calls());

    // Mirror 1 with be-away on; turning be-away off sends the mirror swapped.
    standin::resetISP();
    standin::setISPValue(1568, 1);
    standin::setISPValue(1570, 1);
    // The mirror is read through 1568 and written as 0 before 1569 changes be-away, and is sent
    // again only afterwards. It is thus off during the change, and a different order would break
    // the expected list.
    EXPECT_EQ(1, controller->setBeAwayMode(0));
    EXPECT_EQ((Calls{{1568, 0}, {1570, 0}, {1570, 0}, {1567, 0}, {1569, 0}, {1570, 0}, {1567, 1}}),
              IspBench::calls());
}

TEST(Hi351x, VideoSystemAndPictureSwitch) {
    IspBench bench;
    std::unique_ptr<TestHi351x> controller = bench.start(kPlainDetail);
    // System 2 is refused without a command, as the single {2049, 0} from the next call shows.
    EXPECT_EQ(0, controller->updateSensorVideoSystem(2, VideoResolution()));
    EXPECT_EQ(1, controller->updateSensorVideoSystem(0, VideoResolution()));
    EXPECT_EQ((Calls{{2049, 0}}), IspBench::calls());

    // A wait that runs out is no failure: the switch still returns 1 after its second of polls. A
    // failing command 15, below, makes it return 0.
    standin::setISPValue(4106, 1); // the switch never reports completion
    const VirtualStopwatch pause;
    EXPECT_EQ(1, controller->turnPictureToNight());
    const long long llTaken = pause.elapsed();
    EXPECT_GE(llTaken, kSecond + 40 * kMillisecond); // a second of polls, then 40 ms
    // Leaves 60 ms of slack over the expected 1040 ms, too little for a second full wait.
    EXPECT_LT(llTaken, kSecond + 100 * kMillisecond);
    standin::setISPResult(15, -1);
    EXPECT_EQ(0, controller->turnPictureToNight());

    // A clock set back an hour during the wait ends it at the next poll
    // instead of after an hour of polls.
    standin::resetISP();
    int nPolls = 0;
    standin::onISPCall([&](int p_nCommand) {
        // Only command 4106 is counted, and the clock moves back at the first poll alone.
        if (p_nCommand == 4106 && ++nPolls == 1) standin::advanceClock(-3600);
    });
    EXPECT_EQ(1, controller->turnPictureToNight());
    EXPECT_EQ(1, nPolls);
}

TEST(Hi351x, StartUpReadsTheDetailKeys) {
    IspBench bench;
    // Kind 2 is the controller's own infrared: the lamp has no GPIO line and the PWM device must
    // be open.
    std::unique_ptr<TestHi351x> controller = bench.start("isInfrared=2;GPIO=1,2,1");
    EXPECT_EQ(1, bench.initResult);
    EXPECT_TRUE(controller->m_bIsNewInfrared);
    EXPECT_FALSE(controller->m_GPIOInfraredLight.isSet());
    EXPECT_GE(controller->m_nPWMFd, 0);
    std::vector<std::string> commands = standin::systemCommands();
    EXPECT_NE(commands.end(), std::find(commands.begin(), commands.end(), "himm 0x200F00BC 0x1"));

    // In turn these lack the GPIO key, the isInfrared key and the third GPIO number.
    for (const char *szDetail : {"isInfrared=0", "GPIO=1,2,1", "isInfrared=0;GPIO=1,2"}) {
        bench.start(szDetail);
        EXPECT_EQ(0, bench.initResult) << szDetail;
    }
    // A missing PWM device does not stop init; the descriptor just stays -1.
    standin::setDevicePresent("/dev/pwm", false);
    std::unique_ptr<TestHi351x> noPwm = bench.start(kPlainDetail);
    EXPECT_EQ(1, bench.initResult);
    EXPECT_EQ(-1, noPwm->m_nPWMFd);
}

// Descriptor 0 is an open device: the lamp is driven through it and it is
// closed with the controller.
TEST(Hi351x, LampPWMOnDescriptorZero) {
    IspBench bench;
    // Must come before start(), which opens the device. A check for a descriptor greater than 0
    // would take this one for closed.
    standin::setNextDeviceDescriptor(0);
    std::unique_ptr<TestHi351x> controller = bench.start("isInfrared=2;GPIO=1,2,1");
    ASSERT_EQ(0, controller->m_nPWMFd);
    EXPECT_EQ(1, controller->setPWMIrLight(50));
    std::vector<standin::PwmRecord> pwm = standin::pwmRecords();
    ASSERT_EQ(1u, pwm.size());
    EXPECT_EQ(330u, pwm[0].duty);
    EXPECT_EQ(1000u, pwm[0].period);
    EXPECT_EQ(1, standin::openDeviceCount());
    controller.reset();
    EXPECT_EQ(0, standin::openDeviceCount());
}

TEST(Hi351x, ThresholdsKeepTheirOrder) {
    IspBench bench;
    std::unique_ptr<TestHi351x> controller = bench.start("isInfrared=1;GPIO=1,2,1");
    // Id 33 supplies the lower neighbour of the threshold. The order is strict: 60 against 60 is
    // refused, 61 is taken.
    controller->m_pSensorLastValueCache->setSensorValue(33, 60);
    EXPECT_EQ(0, controller->setInfraredDTNThreshold(60));
    EXPECT_EQ(1, controller->setInfraredDTNThreshold(61));
    EXPECT_EQ(61, controller->m_nDTNThreshold);
    // Returns 1 although nothing changes, so callers cannot tell from the result that the value
    // was ignored.
    EXPECT_EQ(1, controller->setDTNThreshold(10)); // not this arrangement's pair
    EXPECT_EQ(61, controller->m_nDTNThreshold);
    EXPECT_EQ(0, controller->setInfraredNTDThreshold(101));
}

TEST(Hi351x, LightLevelsAndPWMDuties) {
    // The samples fit 98 - 0.32 * raw, cut toward zero: raw 100 gives 66 and raw 400 gives -30. A
    // higher level means less light, so night lies above the thresholds.
    const std::pair<int, int> levels[] = {{0, 98}, {100, 66}, {306, 0}, {400, -30}};
    for (const auto &level : levels)
        EXPECT_EQ(level.second, Hi351xSenseController::lightLevel(level.first)) << level.first;
    // From 1 to 99 the duty is 230 + 2 * value, so 50 gives 330. The ends are separate: 0 is off,
    // and 100 gives the full period of 1000 where the formula would give 430.
    const std::pair<int, uint32_t> duties[] = {{0, 0}, {1, 232}, {50, 330}, {99, 428}, {100, 1000}};
    for (const auto &duty : duties)
        EXPECT_EQ(duty.second, Hi351xSenseController::pwmDuty(duty.first)) << duty.first;
}

// First night reading measures the lamp on its GPIO line; the band between
// the thresholds keeps the state; day needs the compensated threshold.
TEST(Hi351x, LightSensorWithTheLampLine) {
    IspBench bench;
    std::unique_ptr<TestHi351x> controller =
        bench.start("isInfrared=1;GPIO=1,2,1;GPIOInfraredLight=3,4,0");
    controller->m_nNTDThreshold = 30;
    controller->m_nDTNThreshold = 70;
    // Writes made before this point are not part of the measurement, so the checks index from
    // here.
    size_t nWritesBefore = bench.gpio->writes().size();
    standin::queueAdcRaw({0, 243, 118}); // levels 98, then 20 lamp on and 60 lamp off
    int nDayNight = -1;
    EXPECT_EQ(1, controller->getDNStatusFromLDR(nDayNight));
    EXPECT_EQ(0, nDayNight);
    // The lamp's share is the level with the lamp on minus the level with it off: 20 - 60 = -40.
    // It lowers the day threshold from 30 to -10, so the lamp's own light is not taken for
    // daylight.
    EXPECT_EQ(-40, controller->m_nIRCompensation);
    std::vector<standin::RecordingGPIO::Write> writes = bench.gpio->writes();
    ASSERT_EQ(nWritesBefore + 2, writes.size());
    EXPECT_EQ(1, writes[nWritesBefore].level);
    EXPECT_EQ(0, writes[nWritesBefore + 1].level);

    standin::queueAdcRaw({181}); // level 40: between -10 and 70
    EXPECT_EQ(1, controller->getDNStatusFromLDR(nDayNight));
    EXPECT_EQ(0, nDayNight);
    // Reaching the compensated threshold is enough for day. The switch also clears the
    // compensation, and the next night reading measures again.
    standin::queueAdcRaw({340}); // level -10
    EXPECT_EQ(1, controller->getDNStatusFromLDR(nDayNight));
    EXPECT_EQ(1, nDayNight);
    EXPECT_EQ(0, controller->m_nIRCompensation);

    // The difference would be 10 - 90 = -80, but the compensation is limited to -60.
    standin::queueAdcRaw({0, 275, 25}); // lamp levels 10 and 90: at most -60
    controller->getDNStatusFromLDR(nDayNight);
    EXPECT_EQ(-60, controller->m_nIRCompensation);

    standin::failAdcRequest(0xC00C4101);
    EXPECT_EQ(0, controller->getDNStatusFromLDR(nDayNight));
    // Shows that the ADC device is closed even when its request fails.
    EXPECT_EQ(0, standin::openDeviceCount() - 1); // only the PWM stays open
}

// With the controller's own IR the lamp is dimmed by PWM and the smart-IR
// settings are saved and restored around the measurement; a host change
// made meanwhile survives the restore.
TEST(Hi351x, LightSensorWithThePWMLamp) {
    IspBench bench;
    std::unique_ptr<TestHi351x> controller = bench.start("isInfrared=2;GPIO=1,2,1");
    controller->m_nNTDThreshold = 30;
    controller->m_nDTNThreshold = 70;
    // Scripts the settings to be saved: mode 2 through command 40 and manual value 55 through
    // command 42.
    standin::setISPValue(40, 2);
    standin::setISPValue(42, 55);
    standin::queueAdcRaw({0, 243, 118});
    int nReads = 0;
    standin::onAdcRead([&] {
        // The first read decides night and the second belongs to the measurement, so the host's
        // change arrives between saving and restoring.
        if (++nReads == 2) controller->setInfraredManualValue(80);
    });
    int nDayNight = -1;
    EXPECT_EQ(1, controller->getDNStatusFromLDR(nDayNight));
    EXPECT_EQ(-40, controller->m_nIRCompensation);
    // After the two reads, 39 sets mode 2 for the measurement and then writes back the saved mode,
    // also 2 here. The manual value comes back as the host's 80; the saved 55 is never sent.
    EXPECT_EQ((Calls{{40, -1}, {42, 0}, {39, 2}, {39, 2}, {41, 80}}), IspBench::calls());
    std::vector<standin::PwmRecord> pwm = standin::pwmRecords();
    ASSERT_EQ(2u, pwm.size());
    // The lamp is measured at full duty and is switched off afterwards.
    EXPECT_EQ(1000u, pwm[0].duty);
    EXPECT_EQ(1, pwm[0].enable);
    EXPECT_EQ(0u, pwm[1].duty);
    EXPECT_EQ(0, pwm[1].enable);

    // A failed reading leaves the compensation, but the settings come back.
    standin::onAdcRead(nullptr);
    controller->m_nIRCompensation = -12;
    standin::queueAdcRaw({340, 0});
    controller->getDNStatusFromLDR(nDayNight); // day: measurement armed again
    // Set again because the day reading has just cleared it; a value other than 0 shows whether
    // the failed measurement touches it.
    controller->m_nIRCompensation = -12;
    standin::resetISP();
    standin::setISPValue(40, 1);
    standin::queueAdcRaw({0});
    standin::failAdcRequest(0);
    int nCalls = 0;
    standin::onAdcRead([&] {
        // The first read must succeed so that night is decided and a measurement begins; only then
        // does the ADC fail.
        if (++nCalls == 2) standin::failAdcRequest(0xC00C4101);
    });
    // Still 1, since the light reading itself worked. Mode 1 is written back after the temporary
    // 2, and with that mode the manual value is neither read nor restored.
    EXPECT_EQ(1, controller->getDNStatusFromLDR(nDayNight));
    EXPECT_EQ(-12, controller->m_nIRCompensation);
    EXPECT_EQ((Calls{{40, -1}, {39, 2}, {39, 1}}), IspBench::calls());
}

} // namespace
