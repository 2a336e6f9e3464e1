#include "AsciiExchange.h"

#include <gtest/gtest.h>

#include "register/ScriptedLink.h"

using namespace sensorctl::reg;
using regtest::Bytes;
using regtest::bytesOf;

namespace {

struct AsciiFixture : ::testing::Test {
    regtest::ScriptedLink link;
    regtest::RecordingLog log;
    uint8_t receive[100] = {};
    int drains = 0;
    AsciiExchange exchange{link, log, receive, sizeof receive, [this] {
                               ++drains;
                               drainLink(link, 20, 1);
                           }};

    void echo() {
        link.responder = [](const Bytes &frame) { return frame; };
    }
};

TEST(AssembleString, PadsAndUppercasesTheValueDigits) {
    struct Case {
        const char *prefix;
        unsigned value;
        int width;
        const char *text;
    } cases[] = {
        {":WFD9E", 128, 2, ":WFD9E80"},
        {":WFD9E", 10, 2, ":WFD9E0A"},
        {":wFD46", 896, 4, ":wFD460380"},
        // Digits beyond the width keep their case; the prefix is untouched.
        {":W", 0xabc, 2, ":WaBC"},
        {":wfd", 0xff, 2, ":wfdFF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(assembleString(c.prefix, c.value, c.width), c.text) << c.text;
}

TEST(AssembleString, NeverExceedsNineteenCharacters) {
    EXPECT_EQ(assembleString(":WFCC9FFFFFFFFFFFF", 0xFFFFFFFFu, 2).size(), 19u);
}

TEST(AscToHex, ReadsLikeABaseSixteenNumber) {
    EXPECT_EQ(ascToHex("7F"), 127);
    EXPECT_EQ(ascToHex("0380"), 896);
    EXPECT_EQ(ascToHex(" -1A"), -26);
    EXPECT_EQ(ascToHex("1g"), 1);
    EXPECT_EQ(ascToHex("zz"), 0);
    EXPECT_EQ(ascToHex(""), 0);
    // Reading stops at the first non-digit: no base prefix is taken.
    EXPECT_EQ(ascToHex("0x38"), 0);
    // Eight digits wrap alike on every target.
    EXPECT_EQ(ascToHex("FFFFFFFF"), -1);
}

TEST_F(AsciiFixture, EchoedWriteIsSentOnce) {
    echo();
    EXPECT_EQ(exchange.sendData(":WFD9E7F"), 1);
    EXPECT_EQ(link.writtenTexts(), std::vector<std::string>{":WFD9E7F"});
    EXPECT_EQ(drains, 0);
}

TEST_F(AsciiFixture, DifferingEchoIsRetriedThreeTimesWithDrains) {
    link.responder = [](const Bytes &frame) {
        Bytes wrong = frame;
        wrong.back() ^= 1;
        return wrong;
    };
    EXPECT_EQ(exchange.sendData(":WFD9E7F"), 0);
    EXPECT_EQ(link.written.size(), 3u);
    EXPECT_EQ(drains, 3);
    EXPECT_TRUE(log.logged("===check(3 times) @sendData failed,send:"));
}

TEST_F(AsciiFixture, MissingEchoIsRetriedAndASecondEchoAnswers) {
    link.replies = {Bytes(), bytesOf(":WFD9E7F")};
    EXPECT_EQ(exchange.sendData(":WFD9E7F"), 1);
    EXPECT_EQ(link.written.size(), 2u);
    EXPECT_TRUE(log.logged("===recv(1 times) @sendData failed,send:"));
    EXPECT_TRUE(log.logged("===recv(0):"));
}

TEST_F(AsciiFixture, PartialWriteDrainsAndWritesAgainWithoutReading) {
    echo();
    link.accepted = {3};
    EXPECT_EQ(exchange.sendData(":WFD9E7F"), 1);
    ASSERT_EQ(link.written.size(), 2u);
    EXPECT_TRUE(log.logged("===send(1 times) @setParameterValue failed,send(3):"));
    EXPECT_EQ(drains, 1);
}

TEST_F(AsciiFixture, InitCompleteNoticeCountsAsSentWhenWritten) {
    link.replies = {bytesOf("garbage!!!")};
    EXPECT_EQ(exchange.sendData(kInitCompleteNotice), 1);
    EXPECT_EQ(link.reads, 0);
    // The module's answer stays in the port.
    EXPECT_EQ(link.pending.size(), 10u);
}

TEST_F(AsciiFixture, ReadTakesTheValueAfterTheRepeatedPrefix) {
    link.replies = {bytesOf(":RFFE701")};
    int value = -7;
    EXPECT_EQ(exchange.recvData(":RFFE700", 2, value), 1);
    EXPECT_EQ(value, 1);
}

TEST_F(AsciiFixture, ReadWithAWrongRegisterFailsAfterThreeTries) {
    link.responder = [](const Bytes &) { return bytesOf(":RFFE801"); };
    int value = -7;
    EXPECT_EQ(exchange.recvData(":RFFE700", 2, value), 0);
    EXPECT_EQ(value, -7);
    EXPECT_EQ(link.written.size(), 3u);
    EXPECT_EQ(drains, 3);
    EXPECT_TRUE(log.logged("===check(3 times) @getParameterValue failed,send:"));
}

TEST_F(AsciiFixture, ReadWithoutAValueDigitFails) {
    for (const char *answer : {":RFFE7ZZ", ":RFFE7 -", ":RFFE7x1"}) {
        SCOPED_TRACE(answer);
        link.written.clear();
        link.responder = [answer](const Bytes &) { return bytesOf(answer); };
        int value = -7;
        EXPECT_EQ(exchange.recvData(":RFFE700", 2, value), 0);
        EXPECT_EQ(value, -7);
        EXPECT_EQ(link.written.size(), 3u);
    }
    link.responder = [](const Bytes &) { return bytesOf(":RFFE70x"); };
    int value = -7;
    EXPECT_EQ(exchange.recvData(":RFFE700", 2, value), 1);
    EXPECT_EQ(value, 0);
}

TEST_F(AsciiFixture, ZeroByteCutsTheAnswer) {
    int value = -7;
    // Cut inside the prefix: the check fails on every attempt.
    link.responder = [](const Bytes &) { return Bytes{':', 'R', 'F', 0, 'E', '7', '0', '1'}; };
    EXPECT_EQ(exchange.recvData(":RFFE700", 2, value), 0);
    // Cut among the value digits: fewer digits.
    link.responder = [](const Bytes &) { return Bytes{':', 'R', 'F', 'F', 'E', '7', 'A', 0}; };
    EXPECT_EQ(exchange.recvData(":RFFE700", 2, value), 1);
    EXPECT_EQ(value, 10);
}

TEST_F(AsciiFixture, FourDigitReadOfTheGainRegister) {
    link.replies = {bytesOf(":RFB380380")};
    int value = 0;
    EXPECT_EQ(exchange.recvData(":RFB380000", 4, value), 1);
    EXPECT_EQ(value, 0x380);
}

TEST_F(AsciiFixture, RawFramesAreBoundedByTheReceiveBuffer) {
    echo();
    Bytes frame(101, 0x55);
    EXPECT_EQ(exchange.sendRaw(frame.data(), 101), 0);
    EXPECT_EQ(exchange.sendRaw(frame.data(), -1), 0);
    EXPECT_TRUE(link.written.empty());
    EXPECT_EQ(exchange.sendRaw(frame.data(), 0), 1);
    EXPECT_TRUE(link.written.empty());
    EXPECT_EQ(exchange.sendRaw(frame.data(), 100), 1);
    EXPECT_EQ(link.written.size(), 1u);
}

TEST_F(AsciiFixture, RawFrameRetriedAfterADifferingLastByte) {
    const Bytes frame = {0xFE, 0x01, 0x1E, 0x02, 0x01, 0x05, 0x25, 0xFF};
    Bytes wrong = frame;
    wrong.back() = 0x00;
    link.replies = {wrong, frame};
    EXPECT_EQ(exchange.sendRaw(frame.data(), static_cast<int>(frame.size())), 1);
    EXPECT_EQ(link.written.size(), 2u);
    EXPECT_EQ(drains, 1);
}

TEST_F(AsciiFixture, RawNoticeIsNoException) {
    link.replies = {Bytes()};
    const Bytes notice = bytesOf(kInitCompleteNotice);
    link.responder = [](const Bytes &) { return Bytes(); };
    EXPECT_EQ(exchange.sendRaw(notice.data(), static_cast<int>(notice.size())), 0);
    EXPECT_TRUE(log.logged("===recv(3 times) @sendData failed,send:"));
}

} // namespace
