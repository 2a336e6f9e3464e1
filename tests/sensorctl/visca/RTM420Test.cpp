#include <gtest/gtest.h>

#include "RTM420SenseController.h"
#include "sensorctl/VirtualStopwatch.h"
#include "visca/ViscaModule.h"

namespace {

using sensorctl_test::kMillisecond;
using sensorctl_test::kSecond;
using sensorctl_test::VirtualStopwatch;
using viscatest::Bytes;
using viscatest::command;

struct RTM420 : viscatest::ControllerTest<RTM420SenseController> {
    void start(const std::string &detail = "RS485=/dev/ttyS1;isInfrared=0;generation=3") {
        ASSERT_EQ(bench.init(detail), 1);
    }
    std::vector<Bytes> set(int id, int value, int result = 1) {
        EXPECT_EQ(controller.setParameterToSensor(id, value), result) << id << "=" << value;
        return module.take();
    }
};

TEST_F(RTM420, OneRequestEndToEnd) {
    start();
    const VirtualStopwatch pause;
    EXPECT_EQ(controller.setParameters("(1,50)"), 0);
    EXPECT_EQ(module.take(), (std::vector<Bytes>{command({0x4E, 0x00, 0x00, 0x00, 0x07})}));
    EXPECT_EQ(module.timeouts().back(), 4);
    EXPECT_GE(pause.elapsed(), 30 * kMillisecond);
    std::string text;
    ASSERT_EQ(controller.getParameters("1", text), 1);
    EXPECT_EQ(text, "(1,50)");
}

TEST_F(RTM420, NothingIsSentBeforeInit) {
    EXPECT_EQ(controller.setParameterToSensor(1, 50), 0);
    int value = -5;
    EXPECT_EQ(controller.getParameterFromSensor(1, value), 0);
    EXPECT_EQ(value, -5);
    EXPECT_TRUE(module.take().empty());
}

TEST_F(RTM420, OneFrameSettings) {
    start();
    struct Case {
        int id, value;
        Bytes frame;
    } cases[] = {
        {1, 100, command({0x4E, 0x00, 0x00, 0x00, 0x0E})},
        {2, 90, command({0x42, 0x00, 0x00, 0x00, 0x0C})},
        {3, 0, command({0x49, 0x00, 0x00, 0x00, 0x00})},
        {14, 0, command({0x2C, 0x00})},
        {14, 3, command({0x2C, 0x01})},
        {14, 4, command({0x2C, 0x02})},
        {14, 38, command({0x2C, 0x0F})},
        {17, 1, command({0x58, 0x00})},
        {19, 9, command({0x35, 0x09})},
        {16, 4, command({0x28, 0x00, 0x00, 0x00, 0x04})},
        {20, 12, command({0xA3, 0x00, 0x00, 0x00, 0x0C})},
        {52, 7, command({0x0B, 0x02})},
        {55, 0, command({0x08, 0x02})},
        {64, 0, command({0x18, 0x01})},
    };
    for (const Case &c : cases) EXPECT_EQ(set(c.id, c.value), std::vector<Bytes>{c.frame}) << c.id;
}

TEST_F(RTM420, OutOfRangeValuesSendNothing) {
    start();
    struct Case {
        int id, value;
    } cases[] = {{1, 101}, {1, -1}, {14, 39}, {17, 0}, {17, 7}, {19, 1}, {10, 0}, {0, 4}, {4, 4}};
    for (const Case &c : cases) EXPECT_TRUE(set(c.id, c.value, 0).empty()) << c.id;
    EXPECT_NE(bench.errorLog().find("p_nBrightness(101) is out of range"), std::string::npos);
    EXPECT_NE(bench.errorLog().find("setBrightness error,value is 101"), std::string::npos);
}

TEST_F(RTM420, UnhandledIds) {
    start();
    for (int id : {8, 21, 65}) EXPECT_EQ(controller.setParameterToSensor(id, 1), -1) << id;
    EXPECT_EQ(controller.setParameterToSensor(500, 1), 1);
    int value = 9;
    EXPECT_EQ(controller.getParameterFromSensor(52, value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(controller.getParameterFromSensor(1, value), 1);
    EXPECT_EQ(value, 50);
    EXPECT_TRUE(module.take().empty());
}

TEST_F(RTM420, ExposureModeChainsToIrisOrShutter) {
    start();
    ASSERT_EQ(controller.setParameters("(0,0)"), 0);
    module.take();
    ASSERT_EQ(controller.setParameters("(5,10)"), 0); // mode 0: only cached
    EXPECT_TRUE(module.take().empty());
    EXPECT_EQ(controller.setParameters("(0,2)"), 0);
    EXPECT_EQ(module.take(),
              (std::vector<Bytes>{command({0x39, 0x0B}), command({0x4B, 0x00, 0x00, 0x00, 0x0A})}));
    EXPECT_EQ(controller.setParameters("(7,18)"), 0); // mode 2: no shutter frame
    EXPECT_TRUE(module.take().empty());
    EXPECT_EQ(controller.setParameters("(0,1)"), 0);
    EXPECT_EQ(module.take(),
              (std::vector<Bytes>{command({0x39, 0x0A}), command({0x4A, 0x00, 0x00, 0x01, 0x02})}));
}

TEST_F(RTM420, MirrorByGeneration) {
    start();
    EXPECT_EQ(set(4, 1), (std::vector<Bytes>{command({0x61, 0x02}), command({0x66, 0x03})}));
}

TEST_F(RTM420, MirrorOfGenerationFour) {
    start("RS485=/dev/ttyS1;isInfrared=0;generation=4");
    EXPECT_EQ(set(4, 1), (std::vector<Bytes>{command({0x61, 0x03}), command({0x66, 0x02})}));
    EXPECT_EQ(set(4, 3), (std::vector<Bytes>{command({0x61, 0x03}), command({0x66, 0x03})}));
}

TEST_F(RTM420, FocusModeAndThreshold) {
    start();
    EXPECT_EQ(set(15, 0), (std::vector<Bytes>{command({0x38, 0x02}), command({0x57, 0x02})}));
    EXPECT_EQ(set(15, 2), (std::vector<Bytes>{command({0x38, 0x03})}));
    EXPECT_TRUE(set(15, 5).empty());
    EXPECT_EQ(set(13, 20), (std::vector<Bytes>{command({0x21, 0x00, 0x00, 0x01, 0x04})}));
    controller.m_nIsInfrared = 1;
    EXPECT_TRUE(set(13, 20).empty());
}

TEST_F(RTM420, ARefusedFirstFrameStopsATwoFrameSetter) {
    start();
    module.refuseCommands({0x90, 0x60, 0xFF});
    EXPECT_EQ(set(4, 1, 0).size(), 3u); // three attempts of the reverse frame only
    EXPECT_NE(bench.errorLog().find("setMirror error,value is 1"), std::string::npos);
}

TEST_F(RTM420, VideoSystem) {
    start();
    const Bytes inquiry = {0x81, 0x09, 0x04, 0x24, 0x72, 0xFF};
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), std::vector<Bytes>{inquiry});
    module.answer(inquiry, {0x90, 0x50, 0x00, 0x0E, 0xFF});
    const VirtualStopwatch pause;
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), (std::vector<Bytes>{inquiry, command({0x24, 0x72, 0x01, 0x01}),
                                                 Bytes{0xFE, 0x05, 0x03, 0x01, 0x01, 0x0A, 0xFF}}));
    EXPECT_GE(pause.elapsed(), 20 * kSecond);
    module.answer(inquiry, {0x90, 0x50, 0x00, 0x01, 0xFF});
    EXPECT_EQ(controller.setSensorVideoSystem(0, VideoResolution()), 1);
    EXPECT_EQ(module.take()[1], command({0x24, 0x72, 0x00, 0x0E}));
}

TEST_F(RTM420, DayNightReadingAndSwitching) {
    start();
    const Bytes inquiry = {0x81, 0x09, 0x04, 0x01, 0xFF};
    int dn = -1;
    module.answer(inquiry, {0x90, 0x50, 0x02, 0xFF});
    EXPECT_EQ(controller.getDNStatusFromSensor(dn), 1);
    EXPECT_EQ(dn, 0);
    module.answer(inquiry, {0x90, 0x50, 0x03, 0xFF});
    EXPECT_EQ(controller.getDNStatusFromSensor(dn), 1);
    EXPECT_EQ(dn, 1);
    module.answer(inquiry, {0x90, 0x50, 0x04, 0xFF});
    EXPECT_EQ(controller.getDNStatusFromSensor(dn), 0);
    EXPECT_EQ(dn, 1);
    EXPECT_NE(bench.errorLog().find("get daynight value out of range:0x90,0x50,0x4,0xff"),
              std::string::npos);
    module.take();

    EXPECT_EQ(controller.turnPictureToNight(), 1);
    EXPECT_EQ(module.take(), (std::vector<Bytes>{command({0x51, 0x03}), command({0x01, 0x02})}));
    EXPECT_EQ(controller.enterAutoMode(), 1);
    EXPECT_EQ(module.take(), std::vector<Bytes>{command({0x51, 0x02})});
    controller.m_nIsInfrared = 1;
    EXPECT_EQ(controller.turnPictureToDay(), 1);
    EXPECT_EQ(module.take(),
              (std::vector<Bytes>{{0xFE, 0x01, 0x1E, 0x02, 0x00, 0x02, 0x23, 0xFF}}));

    EXPECT_EQ(controller.setDayNightMode(0), 1);
    EXPECT_EQ(controller.m_nDayNightMode, 4);
    EXPECT_EQ(controller.setDayNightMode(7), 1);
    EXPECT_EQ(controller.m_nDayNightMode, 7);
}

TEST_F(RTM420, GainReading) {
    start();
    const Bytes inquiry = {0x81, 0x09, 0x04, 0x4C, 0xFF};
    module.answer(inquiry, {0x90, 0x50, 0x00, 0x00, 0x1A, 0x05, 0xFF});
    int gain = -1;
    EXPECT_EQ(controller.getCurrentGain(gain), 1);
    EXPECT_EQ(gain, 0xA5);
    // No answer: logged, 3 s, and a failure rather than a gain of 0.
    module.answer(inquiry, {});
    const VirtualStopwatch pause;
    EXPECT_EQ(controller.getCurrentGain(gain), 0);
    EXPECT_EQ(gain, 0xA5);
    EXPECT_GE(pause.elapsed(), 3 * kSecond);
    EXPECT_NE(bench.errorLog().find("get AGC failed"), std::string::npos);
}

TEST_F(RTM420, InitStepsAndTheirFailures) {
    // No generation: still initialised, with generation 0 (mirror as not 4).
    ASSERT_EQ(bench.init("RS485=/dev/ttyS1;isInfrared=0"), 1);
    EXPECT_EQ(set(4, 0), (std::vector<Bytes>{command({0x61, 0x03}), command({0x66, 0x03})}));
    struct Case {
        const char *detail, *parameters, *line;
    } cases[] = {
        {"isInfrared=0", "RS485=9600,8,0,1", "get RS232DeviceName from detail failed"},
        {"RS485=/dev/ttyS1", "RS485=9600,8,0,1", "get isInfrared from detail failed"},
        {"RS485=/dev/ttyS1;isInfrared=0", "RS232=9600,8,0,1",
         "get RS232Parameter from senseParameter failed"},
        {"RS485=/dev/ttyS1;isInfrared=0", "RS485=9600,8", "parse RS485 param failed,nRet=2"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<viscatest::Bench<RTM420SenseController>> other{
            new viscatest::Bench<RTM420SenseController>};
        EXPECT_EQ(other->init(c.detail, c.parameters), 0) << c.line;
        EXPECT_NE(other->errorLog().find(c.line), std::string::npos) << c.line;
    }
}

} // namespace
