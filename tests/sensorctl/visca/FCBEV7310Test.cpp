/*
 * Runs the FCBEV7310 controller on a simulated VISCA module and compares line rates, frames,
 * results and stored modes. The first fixture lays down a configuration file and the camera's baud
 * and video answers, which have to stand before init; start() then brings the controller up, and
 * take() separates the frames of one step from those of the next. The second fixture skips init
 * and puts the controller's reader on a scripted serial port, where the tests supply the incoming
 * bytes themselves to try acknowledgements, noise and a line that never falls silent.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "FCBEV7310SenseController.h"
#include "sensorctl/VirtualStopwatch.h"
#include "standin/ScriptedUART.h"
#include "visca/ViscaModule.h"

namespace {

using sensorctl_test::kMillisecond;
using sensorctl_test::VirtualStopwatch;
using viscatest::Bytes;
using viscatest::command;
using viscatest::Frames;
using viscatest::kVideoInquiry;

const Bytes kBaudInquiry = {0x81, 0x09, 0x04, 0x24, 0x00, 0xFF};
const Bytes kZoomInquiry = {0x81, 0x09, 0x04, 0x47, 0xFF};

struct FCBEV7310 : viscatest::ControllerTest<FCBEV7310SenseController> {
    FCBEV7310() {
        bench.folder.write("/hd1/program/config/ZMAParam.txt", "0 100 200\n16384 300 400\n");
        // Value 00 stands for 9600, the rate start() configures; the negotiation test answers 02
        // for 38400.
        module.answer(kBaudInquiry, {0x90, 0x50, 0x00, 0x00, 0xFF});
        module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
    }
    void start() { startWithFactorySet("RS485=/dev/ttyS1;isInfrared=0", "RS485=9600,8,0,1"); }
};

TEST_F(FCBEV7310, BaudRateNegotiation) {
    module.setCameraRate(38400);
    module.answer(kBaudInquiry, {0x90, 0x50, 0x00, 0x02, 0xFF});
    ModuleConfigure configure;
    configure.setDetail("RS485=/dev/ttyS1;isInfrared=0");
    configure.setParameters("RS485=9600,8,0,1");
    ASSERT_EQ(controller.initController(1, configure), 1);
    // The port opens at 9600, tries 9600, 19200 and 38400 until the camera answers, and returns to
    // 9600 once the camera has been told to use that rate.
    EXPECT_EQ(module.lineRates(), (std::vector<int>{9600, 9600, 19200, 38400, 9600}));
    Frames frames = module.take();
    // Keeps the index size() - 2 below from wrapping round on a short list.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[frames.size() - 2], command({0x24, 0x00, 0x00, 0x00}));
    EXPECT_EQ(frames.back(), (Bytes{0xFE, 0x05, 0x03, 0x01, 0x01, 0x0A, 0xFF}));
}

TEST_F(FCBEV7310, AFailedNegotiationPutsThePortBackAtTheConfiguredRate) {
    module.setCameraRate(4800); // never answers
    ASSERT_EQ(bench.init("RS485=/dev/ttyS1;isInfrared=0", "RS485=9600,8,0,1"), 1);
    // init still returns 1, so a failed negotiation shows only in the log. The port must not stay
    // at the last rate tried.
    EXPECT_EQ(module.lineRates().back(), 9600);
    EXPECT_NE(bench.errorLog().find("changeCameraBuadrate(9600)failed"), std::string::npos);
}

TEST_F(FCBEV7310, UnknownRateAndCameraCodes) {
    start();
    EXPECT_EQ(controller.changeCameraBuadrate(57600), 0);
    EXPECT_EQ(controller.setCameraBuadRate(4), 0);
    EXPECT_EQ(controller.setCameraBuadRate(-1), 0);
    EXPECT_TRUE(module.take().empty());
}

TEST_F(FCBEV7310, WideDynamicAndHighlightFrames) {
    start();
    ASSERT_EQ(controller.setParameters("(38,1)(39,2)(40,3)(41,2)(66,2)"), 0);
    module.take();
    // 150 is 0x96 and travels as the nibbles 09 06 behind the cached ids 38 to 41. It is also the
    // highest value taken, since 151 is refused.
    EXPECT_EQ(set(44, 150),
              Frames{command({0x2D, 0x01, 0x02, 0x03, 0x02, 0x09, 0x06, 0x00, 0x00})});
    EXPECT_TRUE(set(44, 151, 0).empty());
    // The cached id 66 fills the byte before the new value, giving 02 05; id 68 at 1 sends both
    // bytes as 00.
    EXPECT_EQ(set(67, 5), Frames{command({0x14, 0x02, 0x05})});
    EXPECT_EQ(set(68, 1), Frames{command({0x14, 0x00, 0x00})});
}

// The position is the low nibbles of the four data bytes joined, highest first: 07 0A 0C 00 is
// 0x7AC0, or 31424. Magnification counts in thousandths, so 1500 is 1.5 times and 12000 is 12
// times.
TEST_F(FCBEV7310, ZoomMagnification) {
    start();
    struct Case {
        Bytes reply;
        int position, magnification;
    } cases[] = {
        {{0x90, 0x50, 0x04, 0x00, 0x00, 0x01, 0xFF}, 16385, 1001},
        {{0x90, 0x50, 0x05, 0x00, 0x00, 0x00, 0xFF}, 20480, 1500},
        {{0x90, 0x50, 0x06, 0x00, 0x00, 0x00, 0xFF}, 24576, 2000},
        {{0x90, 0x50, 0x07, 0x0A, 0x0C, 0x00, 0xFF}, 31424, 12000},
        {{0x90, 0x50, 0x00, 0x00, 0x00, 0x00, 0xFF}, 0, 1000},
        {{0x90, 0x50, 0x07, 0x0F, 0x0F, 0x0F, 0xFF}, 32767, -7}, // beyond the table: untouched
    };
    for (const Case &c : cases) {
        module.answer(kZoomInquiry, c.reply);
        // Fresh markers for each case show what the call wrote: at 32767 it returns 1 and reports
        // the position, but -7 stays in the magnification.
        int position = -1, magnification = -7;
        EXPECT_EQ(controller.getZoomValue(position, magnification), 1);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(magnification, c.magnification) << c.position;
    }
    // Same data as the 12000 case, but with 51 instead of 50 in the second byte it is no inquiry
    // reply, so the call fails and the position keeps its -1.
    module.answer(kZoomInquiry, {0x90, 0x51, 0x07, 0x0A, 0x0C, 0x00, 0xFF});
    int position = -1, magnification = 0;
    EXPECT_EQ(controller.getZoomValue(position, magnification), 0);
    EXPECT_EQ(position, -1);
}

TEST_F(FCBEV7310, LensMotion) {
    start();
    EXPECT_EQ(controller.ZoomIn(8), 1);
    // The speed sits in the low nibble, so 8 gives 0x28. Speed 9 is refused without a frame.
    EXPECT_EQ(module.take(), Frames{command({0x07, 0x28})});
    EXPECT_EQ(controller.ZoomIn(9), 0);
    // The focus drive first sends manual focus and the one-push trigger, and only then the move. A
    // speed of 20 is not refused here but goes out as 4.
    EXPECT_EQ(controller.FocusFar(20), 1);
    EXPECT_EQ(module.take(),
              (Frames{command({0x38, 0x03}), command({0x18, 0x01}), command({0x08, 0x24})}));
    EXPECT_EQ(controller.setZoomAndFocusValue(0x1234, 0xABCD), 1);
    EXPECT_EQ(module.take(),
              Frames{command({0x47, 0x01, 0x02, 0x03, 0x04, 0x0A, 0x0B, 0x0C, 0x0D})});
    // The nearest values on either side of 0 to 0xFFFF, the range four nibbles can hold. The pair
    // call gets a valid zoom of 0, so the focus half alone has to cause its refusal.
    for (int position : {-1, 0x10000}) {
        EXPECT_EQ(controller.setZoomValue(position), 0);
        EXPECT_EQ(controller.setFocusValue(position), 0);
        EXPECT_EQ(controller.setZoomAndFocusValue(0, position), 0);
    }
    EXPECT_TRUE(module.take().empty());
    // The focus drive stops only in manual focus.
    EXPECT_EQ(controller.StopFocusContrl(), 0);
    EXPECT_TRUE(module.take().empty());
}

TEST_F(FCBEV7310, ExposureChains) {
    start();
    // These are stored while full auto is active and wait for their mode. Mode 1 below sends ids
    // 11, 12 and 14 as shutter, iris and gain, with the iris value 17 (0x11) split into 01 01.
    ASSERT_EQ(controller.setParameters("(11,10)(12,17)(14,3)(13,5)"), 0);
    module.take();
    ASSERT_EQ(controller.setParameters("(10,1)"), 0);
    EXPECT_EQ(module.take(), (Frames{command({0x39, 0x03}), command({0x4A, 0x00, 0x00, 0x00, 0x0A}),
                                     command({0x4B, 0x00, 0x00, 0x01, 0x01}),
                                     command({0x4C, 0x00, 0x00, 0x00, 0x03})}));
    // Started here so that it times only the switch to mode 4, which passes through full auto (39
    // 00) before 39 0D and takes at least 100 ms in all.
    const VirtualStopwatch pause;
    ASSERT_EQ(controller.setParameters("(10,4)"), 0);
    EXPECT_EQ(module.take(), (Frames{command({0x39, 0x00}), command({0x39, 0x0D}),
                                     command({0x4D, 0x00, 0x00, 0x00, 0x09})}));
    EXPECT_GE(pause.elapsed(), 100 * kMillisecond);
    EXPECT_TRUE(set(12, 3, 0).empty());
}

TEST_F(FCBEV7310, BrightnessIsStoredAsTheExposureCompensation) {
    start();
    ASSERT_EQ(controller.setParameters("(10,0)"), 0);
    module.take();
    // 3E 02 switches the compensation on before 4E gives its level. 100 becomes 14, and id 13
    // reads back that level rather than the 100.
    EXPECT_EQ(set(56, 100),
              (Frames{command({0x3E, 0x02}), command({0x4E, 0x00, 0x00, 0x00, 0x0E})}));
    std::string text;
    ASSERT_EQ(controller.getParameters("13", text), 1);
    EXPECT_EQ(text, "(13,14)");
}

TEST_F(FCBEV7310, IrisButtonsFollowTheExposureMode) {
    start();
    ASSERT_EQ(controller.setParameters("(10,0)"), 0);
    module.take();
    // In full auto the down button reports success but writes nothing. The up button changes to
    // iris priority first (39 0B) and steps the iris last; the frames between are left unchecked.
    EXPECT_EQ(controller.IrisDown(), 1);
    EXPECT_TRUE(module.take().empty());
    EXPECT_EQ(controller.IrisUp(), 1);
    Frames frames = module.take();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), command({0x39, 0x0B}));
    EXPECT_EQ(frames.back(), command({0x0B, 0x02}));
}

// The iris buttons switch the camera, not the user's choice: restoreAeMode
// brings back the requested exposure and focus modes.
TEST_F(FCBEV7310, RestoreAeModeBringsBackTheRequestedModes) {
    start();
    EXPECT_EQ(controller.IrisUp(), 1);
    module.take();
    EXPECT_EQ(controller.restoreAeMode(), 1);
    // Full auto and its chain with the factory values: gain limit 15, slow
    // shutter off, exposure compensation -1 (off), backlight off, AE response 1.
    EXPECT_EQ(module.take(),
              (Frames{command({0x39, 0x00}), command({0x2C, 0x0F}), command({0x5A, 0x03}),
                      command({0x3E, 0x03}), command({0x33, 0x03}), command({0x5D, 0x01})}));
    // The modes are already back, so a second call has nothing to send.
    EXPECT_EQ(controller.restoreAeMode(), 1);
    EXPECT_TRUE(module.take().empty());

    int mode = -1;
    EXPECT_EQ(controller.getCameraFocusMode(mode), 1);
    EXPECT_EQ(mode, 1);
    // FocusFar leaves focus mode 3 behind; restoreAeMode returns it to 1 and opens with 38 02,
    // automatic focus.
    EXPECT_EQ(controller.FocusFar(1), 1);
    module.take();
    EXPECT_EQ(controller.getCameraFocusMode(mode), 1);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(controller.restoreAeMode(), 1);
    Frames frames = module.take();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), command({0x38, 0x02}));
    EXPECT_EQ(controller.getCameraFocusMode(mode), 1);
    EXPECT_EQ(mode, 1);
}

// The module text has no "GPIO" key: entering day (init) and night drives
// no filter line, group 0 pin 0 included.
TEST_F(FCBEV7310, DayAndNightDriveNoFilterLine) {
    start();
    EXPECT_EQ(controller.SwitchInfraredIrCutToNight(), 1);
    EXPECT_EQ(controller.SwitchInfraredIrCutToDay(), 1);
    // The cast is unchecked at run time, so it holds only while the bench hands in a
    // RecordingGPIO.
    auto *gpio = static_cast<standin::RecordingGPIO *>(bench.gpio.operator->());
    EXPECT_TRUE(gpio->writes().empty());
}

TEST_F(FCBEV7310, IdsWithoutAnOperation) {
    int value = 3;
    EXPECT_EQ(controller.getParameterFromSensor(1, value), 0);
    start();
    // These ids answer 0 for both set and get, whereas the EH4300 controller answers -1 when id 9
    // is set.
    for (int id : {9, 31, 35, 36, 42, 43, 69}) {
        EXPECT_EQ(controller.setParameterToSensor(id, 1), 0) << id;
        EXPECT_EQ(controller.getParameterFromSensor(id, value), 0) << id;
    }
    EXPECT_EQ(controller.getParameterFromSensor(34, value), 1);
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(set(65, 4, 0).empty());
    // Value 2 turns on left-right reverse and picture flip together, with a frame for each.
    EXPECT_EQ(set(6, 2), (Frames{command({0x61, 0x02}), command({0x66, 0x02})}));
}

TEST_F(FCBEV7310, VideoSystemRestartIsPendingUntilItHappened) {
    start();
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), Frames{kVideoInquiry});
    // The register now reads 06 instead of 08, so the next call writes 08 and restarts the camera.
    // The simulated answer does not follow that write; the test sets it back to 08 further down to
    // stand for the camera after its restart.
    module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x06, 0xFF});
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(),
              (Frames{kVideoInquiry, command({0x24, 0x72, 0x00, 0x08}), command({0x19, 0x03})}));
    module.answer(kVideoInquiry, {0x90, 0x50, 0x00, 0x08, 0xFF});
    EXPECT_EQ(controller.setSensorVideoSystem(1, VideoResolution()), 1);
    EXPECT_EQ(module.take(), Frames{kVideoInquiry});
}

// The reader on a scripted port, without init.
struct FCBReader : ::testing::Test {
    sensorctl_test::TestFolder folder;
    // Kept as a raw pointer to script the port. The constructor wraps it in the SafePointer handed
    // to the controller, so nothing here deletes it.
    standin::ScriptedUART *uart = new standin::ScriptedUART;
    std::unique_ptr<viscatest::Exposed<FCBEV7310SenseController>> controller{
        new viscatest::Exposed<FCBEV7310SenseController>()};
    FCBReader() {
        controller->setOperator(SafePointer<IUARTController>(uart),
                                SafePointer<IGPIO>(new standin::RecordingGPIO));
        // Set by hand because no init runs in this fixture.
        controller->m_nUARTIndex = 3;
    }
};

TEST_F(FCBReader, CompletionsAndNoiseAreSkipped) {
    const Bytes frame = command({0x4E, 0x00, 0x00, 0x00, 0x07});
    // The bytes arrive one at a time: a completion (90 51 FF), a stray 12, then the
    // acknowledgement 90 41 FF that ends the exchange. The single write shows that the skipped
    // bytes caused no resend.
    uart->expect(frame, {{0x90}, {0x51}, {0xFF}, {0x12}, {0x90}, {0x41}, {0xFF}});
    EXPECT_EQ(controller->setParameterValue(frame.data(), static_cast<int>(frame.size())), 1);
    EXPECT_EQ(uart->writes().size(), 1u);

    const Bytes inquiry = {0x81, 0x09, 0x04, 0x4C, 0xFF};
    // An acknowledgement carries no data, so the inquiry still fails with three of them scripted.
    for (int i = 0; i < 3; ++i) uart->expect(inquiry, {{0x90}, {0x41}, {0xFF}});
    char reply[7];
    EXPECT_EQ(
        controller->getParameterValue(reinterpret_cast<const char *>(inquiry.data()), 5, reply, 7),
        0);
}

TEST_F(FCBReader, ALineThatNeverStopsSendingEndsEveryExchange) {
    const Bytes frame = command({0x4E, 0x00, 0x00, 0x00, 0x07});
    const Bytes inquiry = {0x81, 0x09, 0x04, 0x4C, 0xFF};
    // Taken from the real clock, not the virtual stopwatch: six exchanges, two for each of three
    // streams, have to give up within one second.
    const auto start = std::chrono::steady_clock::now();
    for (const Bytes &stream : {Bytes{0x00}, Bytes{0x90, 0x51, 0xFF}, Bytes{0x90, 0x52, 0xFF}}) {
        uart->setEndlessStream(stream);
        EXPECT_EQ(controller->setParameterValue(frame.data(), static_cast<int>(frame.size())), 0);
        char reply[7];
        EXPECT_EQ(controller->getParameterValue(reinterpret_cast<const char *>(inquiry.data()), 5,
                                                reply, 7),
                  0);
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    // The serial lock was given back: the next exchange runs.
    uart->setEndlessStream({});
    uart->expect(frame, {{0x90, 0x41, 0xFF}});
    EXPECT_EQ(controller->setParameterValue(frame.data(), static_cast<int>(frame.size())), 1);
}

TEST_F(FCBReader, NoiseCountsAgainstTheMessageLimit) {
    // 98 noise bytes leave room for 90 and one byte more: no terminator.
    Bytes noise(98, 0x12);
    std::vector<Bytes> chunks;
    // One byte per chunk, so the reader has to put the message together over many reads.
    for (uint8_t byte : noise) chunks.push_back({byte});
    for (uint8_t byte : {0x90, 0x50, 0x02, 0xFF}) chunks.push_back({byte});
    for (const Bytes &chunk : chunks) uart->queueRead(chunk);
    char reply[4];
    EXPECT_EQ(controller->getRealData(reply, 4, 2), -1);
    // Under the limit the noise is dropped and the reply read.
    for (int i = 0; i < 10; ++i) uart->queueRead({0x12});
    for (uint8_t byte : {0x90, 0x50, 0x02, 0xFF}) uart->queueRead({byte});
    EXPECT_EQ(controller->getRealData(reply, 4, 2), 4);
    // Copying into Bytes makes the values unsigned; where plain char is signed, 0x90 is negative
    // and would not compare equal.
    EXPECT_EQ(Bytes(reply, reply + 4), (Bytes{0x90, 0x50, 0x02, 0xFF}));
}

} // namespace
