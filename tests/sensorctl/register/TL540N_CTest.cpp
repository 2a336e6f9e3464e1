/*
 * Tests TL540N_CSenseController over two kinds of frames: ASCII register commands and raw byte
 * frames that the module has to echo. Register tests compare the text frames from commands(),
 * whereas the mask tests read the raw bytes and plant an echo before each send that should
 * succeed. The selected region is state shared by the mask ids, so id 19 has to succeed before
 * most of them will send. A missing echo leads to three attempts and then failure.
 */
#include "TL540N_CSenseController.h"

#include "register/AsciiFixture.h"

namespace {

using regtest::Texts;
using Bytes = regtest::SimulatedPort::Bytes;

struct TL540N_C : regtest::AsciiControllerFixture<TL540N_CSenseController> {
    void SetUp() override {
        // Planted before start(), so that the controller finds the register as it wants it when it
        // begins.
        module.registers["1701"] = "00"; // PAL already
        ASSERT_EQ(start("RS485=/dev/ttyS2;isInfrared=0;GPIO=1,4,0", "RS485=9600,8,0,1"), 1);
        // Gives id 18 a known value; noise reduction mode 4 sends it again as the 08 in FF4F.
        ASSERT_EQ(controller.setParameters("(18,8)"), 0);
        commands();
    }
};

TEST_F(TL540N_C, NoiseReductionModes) {
    EXPECT_EQ(controller.setParameters("(17,3)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFF4A01", ":WFF4B02"}));
    EXPECT_EQ(controller.setParameters("(17,4)"), 0);
    EXPECT_EQ(commands(), (Texts{":WFF4A01", ":WFF4B03", ":WFF4F08"}));
    // The refused mode leaves only its error code, -17. For id 18 the limit is 15, sent as 0F.
    EXPECT_EQ(controller.setParameters("(17,5)"), -17);
    EXPECT_EQ(controller.setParameters("(18,15)"), 0);
    EXPECT_EQ(commands(), Texts{":WFF4F0F"});
    EXPECT_EQ(controller.setParameters("(18,16)"), -18);
    EXPECT_TRUE(commands().empty());
}

TEST_F(TL540N_C, CurrentGainAndFixedAnswers) {
    // The answer carries 0x0380 = 896 after the address, and 896 / 32 is the 28 expected as gain.
    module.answers[":RFB380000"] = ":RFB380380";
    int gain = 0;
    EXPECT_EQ(controller.getCurrentGain(gain), 1);
    EXPECT_EQ(gain, 28);
    int value = -1;
    EXPECT_EQ(controller.getParameterFromSensor(6, value), 1);
    EXPECT_EQ(value, 2);
    // Id 6 is not read from the module: its answer follows this field, 2 without infrared and 0
    // with it.
    controller.m_nIsInfrared = 1;
    EXPECT_EQ(controller.getParameterFromSensor(6, value), 1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(controller.getParameterFromSensor(25, value), 0);
    EXPECT_EQ(controller.setParameterToSensor(21, 1), -1);
}

TEST_F(TL540N_C, HitachiImageRegistersThroughTheFrameworkLock) {
    EXPECT_EQ(controller.setParameters("(1,50)(4,1)(6,0)(7,28)(15,0)"), 0);
    const Texts sent = commands();
    const Texts nightColour = {":WFC1202", ":WFC1302", ":WFC1401"};
    // std::search wants the three night colour frames next to each other and in this order;
    // finding them scattered would not pass.
    EXPECT_NE(std::search(sent.begin(), sent.end(), nightColour.begin(), nightColour.end()),
              sent.end());
    EXPECT_EQ(sent.front(), ":WFD9E7F");
}

// The module echoes each privacy-mask frame A1 command argument FF.
struct TL540N_CMasks : TL540N_C {
    static std::string text(const Bytes &bytes) { return std::string(bytes.begin(), bytes.end()); }
    // The frame is both question and answer. Without this entry the controller gives up after
    // three attempts.
    void echo(const Bytes &frame) { module.answers[text(frame)] = text(frame); }
    std::vector<Bytes> frames() {
        std::vector<Bytes> sent = harness.port->take(3);
        const Bytes poll = {':', 'R', 'F', 'F', 'E', '7', '0', '0'};
        sent.erase(std::remove(sent.begin(), sent.end(), poll), sent.end());
        return sent;
    }
};

TEST_F(TL540N_CMasks, RegionAndMaskIdsSendTheMaskFrames) {
    const Bytes region = {0xA1, 0x00, 0x03, 0xFF};
    echo(region);
    EXPECT_EQ(controller.setParameters("(19,3)"), 0);
    EXPECT_EQ(frames(), std::vector<Bytes>{region});
    int value = -1;
    // Reading id 19 succeeds but gives 0, not the region 3 just selected.
    EXPECT_EQ(controller.getParameterFromSensor(19, value), 1);
    EXPECT_EQ(value, 0);

    struct Case {
        int id;
        Bytes frame;
    };
    // For ids 20 to 25 the third byte is the selected region, here 3. For ids 26 to 29 the second
    // byte is fixed at 0x20 and the third runs from 1 to 4.
    const Case cases[] = {
        {20, {0xA1, 0x01, 0x03, 0xFF}}, {22, {0xA1, 0x04, 0x03, 0xFF}},
        {23, {0xA1, 0x05, 0x03, 0xFF}}, {24, {0xA1, 0x06, 0x03, 0xFF}},
        {25, {0xA1, 0x07, 0x03, 0xFF}}, {26, {0xA1, 0x20, 0x01, 0xFF}},
        {27, {0xA1, 0x20, 0x02, 0xFF}}, {28, {0xA1, 0x20, 0x03, 0xFF}},
        {29, {0xA1, 0x20, 0x04, 0xFF}},
    };
    for (const Case &c : cases) {
        echo(c.frame);
        EXPECT_EQ(controller.setParameterToSensor(c.id, 1), 1) << c.id;
        EXPECT_EQ(frames(), std::vector<Bytes>{c.frame}) << c.id;
        // Set-only ids are never read back.
        EXPECT_EQ(controller.getParameterFromSensor(c.id, value), 0) << c.id;
    }
    EXPECT_EQ(controller.setParameterToSensor(21, 1), -1);
}

TEST_F(TL540N_CMasks, NoRegionSelectedOnlyClearAllIsSent) {
    // Id 25 is left out because it does send without a region, with 0 in the region byte, as
    // checked below. The others fail with 0, not the -1 of an unknown id.
    for (int id : {20, 22, 23, 24, 26, 27, 28, 29}) {
        EXPECT_EQ(controller.setParameterToSensor(id, 1), 0) << id;
    }
    EXPECT_TRUE(frames().empty());
    EXPECT_TRUE(logged("0==m_nRegion"));
    const Bytes clearAll = {0xA1, 0x07, 0x00, 0xFF};
    echo(clearAll);
    EXPECT_EQ(controller.setParameters("(25,1)"), 0);
    EXPECT_EQ(frames(), std::vector<Bytes>{clearAll});
}

TEST_F(TL540N_CMasks, UnechoedMaskFrameFailsAfterThreeAttempts) {
    EXPECT_EQ(controller.setParameters("(19,2)"), -19);
    EXPECT_EQ(frames().size(), 3u);
    EXPECT_TRUE(logged("setRegion failed"));
    // The region was not taken: the mask ids still have none.
    EXPECT_EQ(controller.setParameterToSensor(20, 1), 0);
    EXPECT_TRUE(frames().empty());
}

TEST_F(TL540N_C, VideoSystemByRegister1701) {
    // For video system 0 the register should hold FF, so this call just reads it. With 00 planted
    // below, the read is followed by two writes.
    module.registers["1701"] = "FF";
    EXPECT_EQ(controller.setSensorVideoSystem(0, VideoResolution()), 1);
    EXPECT_EQ(commands(), Texts{":R170100"});
    module.registers["1701"] = "00";
    EXPECT_EQ(controller.setSensorVideoSystem(0, VideoResolution()), 1);
    EXPECT_EQ(commands(), (Texts{":R170100", ":W1701FF", ":WFCAC00"}));
}

TEST_F(TL540N_C, RawFramesAreEchoCheckedAndBounded) {
    const Bytes lamp = {0xFE, 0x01, 0x1E, 0x02, 0x06, 0x32, 0x57, 0xFF};
    module.answers[std::string(lamp.begin(), lamp.end())] = std::string(lamp.begin(), lamp.end());
    EXPECT_EQ(controller.setParameterValue(lamp.data(), 8), 1);
    // A length of 0 succeeds without sending, while 101 and -1 fail without sending, so the one
    // frame counted below is the lamp frame.
    EXPECT_EQ(controller.setParameterValue(lamp.data(), 0), 1);
    const Bytes big(101, 0x55);
    EXPECT_EQ(controller.setParameterValue(big.data(), 101), 0);
    EXPECT_EQ(controller.setParameterValue(big.data(), -1), 0);
    EXPECT_EQ(harness.port->take(3).size(), 1u);
    // A full 100-byte frame that the module never echoes: three attempts,
    // each dumped to the error log, whose lines are cut, not overrun.
    EXPECT_EQ(controller.setParameterValue(big.data(), 100), 0);
    EXPECT_EQ(harness.port->take(3).size(), 3u);
    EXPECT_TRUE(logged("===recv(3 times) @sendData failed,send:"));
    EXPECT_TRUE(logged("0x55,0x55,0x55"));
}

} // namespace
