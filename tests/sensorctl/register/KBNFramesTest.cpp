/*
 * Builds frames and runs exchanges over a scripted link, then compares bytes, result codes and log
 * lines with fixed values. The first byte of a frame is its whole length and the last is the sum
 * of the bytes before it. The fixture tests queue answers in link.replies, call the KBNLink, and
 * then look at its result, link.written, link.pending or the log.
 */
#include "KBNFrames.h"

#include <gtest/gtest.h>

#include "register/ScriptedLink.h"

using namespace sensorctl::reg;
using regtest::Bytes;

namespace {

const Bytes kAck = {0x05, 0x01, 0x02, 0x01, 0x09};

struct KBNFixture : ::testing::Test {
    regtest::ScriptedLink link;
    regtest::RecordingLog log;
    // Must stay below link and log: members are built in declaration order and this one takes
    // both.
    KBNLink kbn{link, log};
};

TEST(KBNFrames, WriteEnableDisableAndVideoFormatFrames) {
    Bytes enable(std::begin(kbn::kWriteEnable), std::end(kbn::kWriteEnable));
    Bytes disable(std::begin(kbn::kWriteDisable), std::end(kbn::kWriteDisable));
    Bytes check = enable;
    check.back() = byteSum(check.data(), 8);
    EXPECT_EQ(check, enable);
    check = disable;
    check.back() = byteSum(check.data(), 8);
    EXPECT_EQ(check, disable);
    uint8_t video[8];
    buildKBNVideoFormat(0x56, video);
    EXPECT_EQ(Bytes(video, video + 8), (Bytes{0x08, 0x01, 0x05, 0x04, 0x00, 0x80, 0x56, 0xE8}));
}

TEST(KBNFrames, WritesOfOneTwoSixAndEightBytes) {
    uint8_t frame[kbn::kMaxFrameBytes];
    const uint8_t pal = 0x56;
    // The length is 8 plus the data bytes and the third byte is 5 plus them, so one data byte
    // gives 9 and 6. The sum is 0x09 + 0x01 + 0x06 + 0x02 + 0x56 = 0x68.
    ASSERT_EQ(buildKBNWrite({0, 0, 0}, &pal, 1, frame), 9);
    EXPECT_EQ(Bytes(frame, frame + 9),
              (Bytes{0x09, 0x01, 0x06, 0x02, 0x00, 0x00, 0x00, 0x56, 0x68}));
    const uint8_t ntsc = 0x53;
    buildKBNWrite({0, 0, 0}, &ntsc, 1, frame);
    EXPECT_EQ(frame[8], 0x65);
    const uint8_t word[] = {0x8A, 0x01};
    ASSERT_EQ(buildKBNWrite({0x15, 0x00, 0x32}, word, 2, frame), 10);
    EXPECT_EQ(Bytes(frame, frame + 4), (Bytes{0x0A, 0x01, 0x07, 0x02}));
    const uint8_t six[6] = {0x80, 0x02, 0xC0, 0x00, 0x60, 0x00};
    ASSERT_EQ(buildKBNWrite({0x1B, 0x01, 0x10}, six, 6, frame), 14);
    EXPECT_EQ(Bytes(frame, frame + 3), (Bytes{0x0E, 0x01, 0x0B}));
    const uint8_t eight[8] = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x32, 0x74};
    ASSERT_EQ(buildKBNWrite({0x15, 0x00, 0xBC}, eight, 8, frame), 16);
    EXPECT_EQ(Bytes(frame, frame + 3), (Bytes{0x10, 0x01, 0x0D}));
    EXPECT_EQ(frame[15], byteSum(frame, 15));
}

TEST_F(KBNFixture, AcknowledgedWrite) {
    link.replies = {kAck};
    EXPECT_EQ(kbn.writeByte({0x1F, 0x00, 0x00}, 0x05), 1);
    // The sum of the first four bytes is 9, so the 0x08 here makes the write fail.
    link.replies = {{0x05, 0x01, 0x02, 0x01, 0x08}};
    EXPECT_EQ(kbn.writeByte({0x1F, 0x00, 0x00}, 0x05), 0);
}

TEST_F(KBNFixture, TypedDataRepliesAcceptAnySumByte) {
    int value = 0;
    // The true sum is 0x98, yet 0x00 passes, unlike in an acknowledgement. Data comes low byte
    // first: 0x018A = 394.
    link.replies = {{0x07, 0x01, 0x04, 0x01, 0x8A, 0x01, 0x00}};
    ASSERT_EQ(kbn.readValue({0x15, 0x00, 0x0E}, 2, value), 1);
    EXPECT_EQ(value, 394);
    EXPECT_EQ(link.written[0], (Bytes{0x09, 0x01, 0x06, 0x01, 0x15, 0x00, 0x0E, 0x02, 0x36}));
    uint8_t six[6];
    link.replies = {{0x0B, 0x01, 0x08, 0x01, 0x80, 0x02, 0xC0, 0x00, 0x60, 0x00, 0x77}};
    ASSERT_EQ(kbn.read({0x1B, 0x01, 0x10}, 6, six), 1);
    EXPECT_EQ(six[4], 0x60);
}

TEST_F(KBNFixture, BadRepliesFailAndDrain) {
    struct Case {
        Bytes reply;
        int result;
    } cases[] = {
        {{}, -2},
        {{0x06, 0x01, 0x04, 0x01, 0x10, 0x00}, -2},
        {{0x06, 0x01, 0x03}, -2},
        {{0x06, 0x01, 0x03, 0x01, 0x10}, -2},
        {{0x42, 0x01}, -1},
        // Two data bytes for a caller that holds one.
        {{0x07, 0x01, 0x04, 0x01, 0x10, 0x20, 0x00}, -2},
    };
    for (const Case &c : cases) {
        uint8_t frame[] = {0x09, 0x01, 0x06, 0x01, 0x1A, 0x00, 0x05, 0x01, 0x00};
        uint8_t data[1];
        link.pending.clear();
        link.replies = {c.reply};
        EXPECT_EQ(kbn.sendCommand(frame, 9, data, 1), c.result);
        link.replies = {c.reply};
        // Both negative codes become 0 here, and no byte may stay behind for the next exchange to
        // read as its reply.
        EXPECT_EQ(kbn.getParameterValue(frame, 9, data, 1), 0);
        EXPECT_TRUE(link.pending.empty());
    }
}

TEST_F(KBNFixture, PartialWriteReadsTheReplyAsIfComplete) {
    link.accepted = {4};
    link.replies = {kAck};
    EXPECT_EQ(kbn.writeByte({0x1F, 0x00, 0x00}, 0x04), 1);
    EXPECT_TRUE(log.printed("sendData failed,actualSendLength=4,expectedSendLength=9"));
    // With no byte accepted the write fails, whereas 4 of 9 still led to reading the reply.
    link.accepted = {0};
    EXPECT_EQ(kbn.writeByte({0x1F, 0x00, 0x00}, 0x04), 0);
}

} // namespace
