/*
 * Checks the frame bytes, reply handling and log texts of KestrowLink against a scripted link.
 * Each frame ends in the complement of the sum of the bytes before it, and numbers travel high
 * byte first. A test queues a reply, makes one call and then looks at the result, the written
 * frame and what is left in link.pending. sendCommand gives detailed codes, while command,
 * readRegister and writeRegister reduce them to 1 or 0.
 */
#include "KestrowFrames.h"

#include <gtest/gtest.h>

#include "register/ScriptedLink.h"

using namespace sensorctl::reg;
using regtest::Bytes;

namespace {

struct KestrowFixture : ::testing::Test {
    regtest::ScriptedLink link;
    regtest::RecordingLog log;
    KestrowLink kestrow{link, log};

    // A data reply: 02, length, data, complement of the sum.
    static Bytes dataReply(const Bytes &data) {
        Bytes reply;
        // The three extra bytes are the marker, the length and the checksum.
        reply.reserve(data.size() + 3);
        reply.push_back(0x02);
        reply.push_back(static_cast<uint8_t>(data.size()));
        for (uint8_t byte : data) reply.push_back(byte);
        // The sum covers the marker and length too, so this comes last. The complement is widened
        // to int, and the cast keeps its low byte.
        reply.push_back(
            static_cast<uint8_t>(~byteSum(reply.data(), static_cast<int>(reply.size()))));
        return reply;
    }
};

TEST(KestrowFrames, SaveAndPageFourReadFrames) {
    uint8_t save[] = {0x07, 0x00, 0x00};
    computeKestrowCheckSum(save, 3);
    // 0x07 + 0x00 = 0x07, whose complement is 0xF8.
    EXPECT_EQ(save[2], 0xF8);
    uint8_t read[] = {0x03, 0x02, 0x04, 0x3D, 0x00};
    computeKestrowCheckSum(read, 5);
    EXPECT_EQ(read[4], 0xB9);
}

TEST_F(KestrowFixture, RegisterReadIsBigEndianAndSigned) {
    link.replies = {dataReply({0xFF, 0xFF, 0xFF, 0xE2})};
    int32_t value = 0;
    ASSERT_EQ(kestrow.readRegister(0, 0x22, value), 1);
    // 0xFFFFFFE2 is -30 in two's complement.
    EXPECT_EQ(value, -30);
    EXPECT_EQ(link.written[0], (Bytes{0x03, 0x02, 0x00, 0x22, 0xD8}));
}

TEST_F(KestrowFixture, RegisterWriteSendsNineBytes) {
    link.replies = {{0x01}};
    EXPECT_EQ(kestrow.writeRegister(0, 0x86, 2800), 1);
    // The second byte counts page, address and four value bytes, which makes 6; 2800 is 0x0AF0.
    Bytes expected = {0x02, 0x06, 0x00, 0x86, 0x00, 0x00, 0x0A, 0xF0, 0x00};
    computeKestrowCheckSum(expected.data(), 9);
    EXPECT_EQ(link.written[0], expected);
}

TEST_F(KestrowFixture, ResultCodes) {
    uint8_t frame[] = {0x07, 0x00, 0x00};
    uint8_t out[4];
    int length = 0;
    struct Case {
        Bytes reply;
        int result;
    } cases[] = {
        {{0x01}, 1},
        {{0x03}, -3},
        {{0x04, 0x10, 0x20}, -4},
        {{0x04, 0x10}, -2},
        {{0x09}, -3},
        {{}, -2},
        {dataReply({1, 2, 3, 4}), 2},
        {{0x02, 0x04, 1, 2, 3, 4, 0x00}, 0},
        {{0x02, 0x04, 1, 2}, -2},
        // Longer than the buffer: refused before the data is read.
        {dataReply({1, 2, 3, 4, 5}), 0},
    };
    for (const Case &c : cases) {
        // A refused reply can leave unread bytes, which the next case would otherwise take as its
        // own.
        link.pending.clear();
        link.replies = {c.reply};
        EXPECT_EQ(kestrow.sendCommand(frame, 3, out, 4, length), c.result);
    }
    EXPECT_TRUE(log.logged("ERROR !!!!!!nLen > p_RecvLength"));
    EXPECT_TRUE(log.logged("the checksum get from sensor is error!"));
    EXPECT_TRUE(log.logged("command , data length or checksum error"));
}

TEST_F(KestrowFixture, PartialWriteStillWaitsAndEmptyWriteDoesNot) {
    uint8_t frame[] = {0x07, 0x00, 0x00};
    uint8_t out[4];
    int length = 0;
    link.accepted = {1};
    link.replies = {{0x01}};
    EXPECT_EQ(kestrow.sendCommand(frame, 3, out, 4, length), 1);
    link.accepted = {0};
    EXPECT_EQ(kestrow.sendCommand(frame, 3, out, 4, length), -1);
    EXPECT_TRUE(log.logged("sendData failed,actualSendLength=0,expectedSendLength=3"));
}

TEST_F(KestrowFixture, ReplyOfAnotherLengthIsNoValueAndIsDrained) {
    // A two-byte answer to a four-byte read, with stale bytes behind it.
    Bytes reply = dataReply({0x12, 0x34});
    reply.insert(reply.end(), {0xAA, 0xBB});
    link.replies = {reply};
    // A recognisable start value shows that a failed read leaves the caller's variable alone.
    int32_t value = 77;
    EXPECT_EQ(kestrow.readRegister(0, 0x44, value), 0);
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(link.pending.empty());
    EXPECT_TRUE(log.logged("______________getParameterValue(0x44)failed"));
    link.replies = {Bytes{0x03}};
    // For a page other than 0 the log names page and address; for page 0 above it names the
    // address only.
    EXPECT_EQ(kestrow.readRegister(4, 0x3D, value), 0);
    EXPECT_TRUE(log.logged("______________getParameterValue(0x04),(0x3d)failed"));
}

TEST_F(KestrowFixture, CommandFailureDrainsThePort) {
    // The checksum should be 0xFC, so the reply fails, and 0x55 is left over for the drain to
    // remove.
    link.replies = {{0x02, 0x01, 0x00, 0x00, 0x55}};
    uint8_t save[] = {0x07, 0x00, 0x00};
    EXPECT_EQ(kestrow.command(save, 3), 0);
    EXPECT_TRUE(link.pending.empty());
    // The lock is taken once, not nested, and is released on the failure path too.
    EXPECT_EQ(link.maxLockDepth, 1);
    EXPECT_EQ(link.lockDepth, 0);
}

} // namespace
