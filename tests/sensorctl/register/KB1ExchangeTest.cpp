/*
 * Tests the KB1 frame exchange below the controllers, with a scripted link that plays back
 * prepared replies and records what was written. A register call builds a frame, adds the sum,
 * sends it and checks the reply's length and sum; a refused reply leads to one more attempt.
 * baseSendCommand is the single attempt with its detailed error code, while the register calls
 * reduce any failure to 0.
 */
#include "KB1Exchange.h"

#include <gtest/gtest.h>

#include "register/ScriptedLink.h"

using namespace sensorctl::reg;
using regtest::Bytes;

namespace {

struct KB1Fixture : ::testing::Test {
    regtest::ScriptedLink link;
    regtest::RecordingLog log;
    KB1Link kb1{link, log};

    // Wraps a body as the module would: the count in front includes itself and the trailing sum,
    // hence size + 2. {01, 02, 01} becomes 05 01 02 01 09.
    static Bytes reply(Bytes body) {
        body.insert(body.begin(), static_cast<uint8_t>(body.size() + 2));
        body.push_back(byteSum(body.data(), static_cast<int>(body.size())));
        return body;
    }
};

TEST(KB1Frames, StartUpFramesCarryTheirSum) {
    uint8_t off[] = {0x08, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x00};
    computeKB1CheckSum(off, 8);
    EXPECT_EQ(off[7], 0x12);
    uint8_t write[] = {0x08, 0x01, 0x05, 0x02, 0x01, 0x01, 0x15, 0x00};
    computeKB1CheckSum(write, 8);
    EXPECT_EQ(write[7], 0x27);
    // With length 1 there is nothing before the sum byte, so the sum is 0 and replaces the 0x42.
    uint8_t one[] = {0x42};
    computeKB1CheckSum(one, 1);
    EXPECT_EQ(one[0], 0);
}

// 10234 is 0x27FA, sent as FA 27. Only the data is low byte first; the register address goes high
// byte first.
TEST_F(KB1Fixture, TwoByteWriteIsLittleEndian) {
    link.replies = {reply({0x01, 0x02, 0x01})};
    EXPECT_EQ(kb1.writeWord(0x0A0C, 10234), 1);
    EXPECT_EQ(link.written[0], (Bytes{0x09, 0x01, 0x06, 0x02, 0x0A, 0x0C, 0xFA, 0x27, 0x49}));
}

TEST_F(KB1Fixture, ReadRepliesOfOneAndTwoBytes) {
    int value = 0;
    link.replies = {reply({0x01, 0x03, 0x01, 0x34, 0x12})};
    EXPECT_EQ(kb1.readRegister(0x3D0B, 2, value), 1);
    EXPECT_EQ(value, 0x1234);
    EXPECT_EQ(link.written[0], (Bytes{0x08, 0x01, 0x05, 0x01, 0x3D, 0x0B, 0x02, 0x59}));
    // A two-byte read answered with six bytes yields the single byte.
    link.replies = {reply({0x01, 0x02, 0x01, 0x7F})};
    EXPECT_EQ(kb1.readRegister(0x3D0B, 2, value), 1);
    EXPECT_EQ(value, 0x7F);
}

// A reply may fail by its count (11 does not fit the 10-byte buffer, 0 and 1 are too small for a
// frame), by its sum, or by ending early. The caller's value stays 5 each time.
TEST_F(KB1Fixture, RefusedRepliesAreRetriedOnceThenDrained) {
    struct Case {
        Bytes reply;
        int result;
        const char *message;
    } cases[] = {
        {{0x0B, 1, 2, 3}, -4, nullptr},
        {{0x01, 0xEE}, -2, "recv dataCount failed,dataCount=1"},
        {{0x00, 0xEE}, -2, "recv dataCount failed,dataCount=0"},
        {{0x06, 0x01, 0x02, 0x01, 0x7F, 0x00},
         -3,
         "checkSum error,nExpectedCheckSum = 0x89,actualCheckSum=0x00"},
        {{0x06, 0x01}, -2, "recv data failed,nRecvLength=1,nRecvCount=6"},
        {{}, -2, "recv dataCount failed,nRecvLength=0"},
    };
    for (const Case &c : cases) {
        link.written.clear();
        link.replies = {c.reply, c.reply};
        int value = 5;
        EXPECT_EQ(kb1.readRegister(0x0A03, 1, value), 0);
        EXPECT_EQ(value, 5);
        EXPECT_EQ(link.written.size(), 2u);
        EXPECT_TRUE(link.pending.empty());
        if (c.message) {
            EXPECT_TRUE(log.logged(c.message)) << c.message;
        }
        uint8_t frame[] = {0x08, 0x01, 0x05, 0x01, 0x0A, 0x03, 0x01, 0x00};
        uint8_t buffer[10];
        // Keeps leftover bytes from being taken for the start of the next reply.
        link.pending.clear();
        link.replies = {c.reply};
        EXPECT_EQ(kb1.baseSendCommand(frame, 8, buffer, 10), c.result);
        link.pending.clear();
    }
}

TEST_F(KB1Fixture, SecondAttemptCanSucceed) {
    link.replies = {Bytes{}, reply({0x01, 0x02, 0x01})};
    EXPECT_EQ(kb1.writeByte(0x0A03, 127), 1);
    EXPECT_EQ(link.written.size(), 2u);
    EXPECT_EQ(link.written[1], (Bytes{0x08, 0x01, 0x05, 0x02, 0x0A, 0x03, 0x7F, 0x9C}));
}

// The reply is well formed with a correct sum but is six bytes long, so length alone tells an
// acknowledgement from data. The lock depth of 1 shows that the retry does not take the lock again
// inside itself.
TEST_F(KB1Fixture, WriteNeedsAnAcknowledgementOfFive) {
    link.replies = {reply({0x01, 0x03, 0x01, 0x00}), reply({0x01, 0x03, 0x01, 0x00})};
    EXPECT_EQ(kb1.writeByte(0x0A03, 1), 0);
    EXPECT_EQ(link.maxLockDepth, 1);
}

} // namespace
