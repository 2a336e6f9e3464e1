#include "EffioFrames.h"

#include <gtest/gtest.h>

#include "register/ScriptedLink.h"

using namespace sensorctl::reg;
using regtest::Bytes;

namespace {

struct EffioFixture : ::testing::Test {
    regtest::ScriptedLink link;
    regtest::RecordingLog log;
    EffioLink effio{link, log};
};

TEST(EffioFrames, BrightnessReadRequest) {
    uint8_t frame[kEffioReadRequestBytes];
    buildEffioRead({0x02, 0x63}, 2, frame);
    EXPECT_EQ(Bytes(frame, frame + 6), (Bytes{0x06, 0x52, 0x02, 0x63, 0x64, 0x21}));
}

TEST_F(EffioFixture, ReadDeliversTheRegisterBytesAndSettles) {
    // byte 0 unchecked, status 0, data 0x34 0x12, sum of the four bytes.
    link.replies = {{0x99, 0x00, 0x34, 0x12, static_cast<uint8_t>(0x99 + 0x34 + 0x12)}};
    uint8_t out[2] = {};
    ASSERT_EQ(effio.readRegisters({0x02, 0x63}, 2, out), 1);
    EXPECT_EQ(out[0], 0x34);
    EXPECT_EQ(out[1], 0x12);
    EXPECT_EQ(link.pausedMs, 10);
}

TEST_F(EffioFixture, ErrorStatusesFailAndOtherStatusesLeaveItToTheSum) {
    struct Case {
        uint8_t status;
        const char *message;
    } errors[] = {{0xF0, "Communication error"},
                  {0xF1, "Category number error"},
                  {0xF2, "Byte number error"},
                  {0xFE, "Other error"}};
    uint8_t out[1];
    for (const Case &c : errors) {
        link.replies = {{0x06, c.status, 0x10, static_cast<uint8_t>(0x06 + c.status + 0x10)}};
        EXPECT_EQ(effio.readRegisters({0x02, 0x99}, 1, out), 0) << c.message;
        EXPECT_TRUE(log.logged(c.message));
    }
    link.replies = {{0x06, 0xF3, 0x10, static_cast<uint8_t>(0x06 + 0xF3 + 0x10)}};
    EXPECT_EQ(effio.readRegisters({0x02, 0x99}, 1, out), 1);
}

TEST_F(EffioFixture, BadSumOrShortReplyFailsWithoutRetry) {
    uint8_t out[1];
    link.replies = {{0x06, 0x00, 0x10, 0x00}};
    EXPECT_EQ(effio.readRegisters({0x02, 0x99}, 1, out), 0);
    EXPECT_TRUE(log.logged("check sum error expect=0 , but actual = 22"));
    link.replies = {{0x06, 0x00}};
    EXPECT_EQ(effio.readRegisters({0x02, 0x99}, 1, out), 0);
    EXPECT_TRUE(log.logged("getParmaters recv len error"));
    EXPECT_EQ(link.written.size(), 2u);
    EXPECT_EQ(link.pausedMs, 0);
}

TEST_F(EffioFixture, WriteFramesCarryTheirSum) {
    link.replies = {{0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}};
    EXPECT_EQ(effio.writeByte({0x03, 0x0D}, 0x2C), 1);
    EXPECT_EQ(effio.writeWord({0x02, 0x63}, 0x1FE0), 1);
    EXPECT_EQ(link.written[0], (Bytes{0x06, 0x57, 0x03, 0x0D, 0x2C, 0x99}));
    EXPECT_EQ(link.written[1], (Bytes{0x07, 0x57, 0x02, 0x63, 0xE0, 0x1F, 0xC2}));
}

TEST_F(EffioFixture, WriteReplySumWrapsAtEightBits) {
    link.replies = {{0xC0, 0x50, 0x10}};
    EXPECT_EQ(effio.writeByte({0x03, 0x0D}, 1), 1);
    link.replies = {{0xC0, 0x50, 0x11}};
    EXPECT_EQ(effio.writeByte({0x03, 0x0D}, 1), 0);
    link.replies = {{0xC0, 0xF2, 0xB2}};
    EXPECT_EQ(effio.writeByte({0x03, 0x0D}, 1), 0);
    EXPECT_TRUE(log.logged("Byte number error"));
}

// The lock depth seen at each write and each pause of an exchange.
struct LockWatchingLink : regtest::ScriptedLink {
    std::vector<int> depthAtWrite, depthAtPause;
    int write(const uint8_t *bytes, int count) override {
        depthAtWrite.push_back(lockDepth);
        return ScriptedLink::write(bytes, count);
    }
    void pause(long milliseconds) override {
        depthAtPause.push_back(lockDepth);
        ScriptedLink::pause(milliseconds);
    }
};

TEST(EffioLock, EachExchangeHoldsTheSerialLockUntilItsPauseEnds) {
    LockWatchingLink link;
    regtest::RecordingLog log;
    EffioLink effio{link, log};
    link.replies = {{0x06, 0x00, 0x10, 0x16}, {0x00, 0x00, 0x00}, {0x06, 0x00}};
    uint8_t out[1];
    EXPECT_EQ(effio.readRegisters({0x02, 0x99}, 1, out), 1);
    EXPECT_EQ(effio.writeByte({0x03, 0x0D}, 0x2C), 1);
    EXPECT_EQ(effio.readRegisters({0x02, 0x99}, 1, out), 0); // short reply
    EXPECT_EQ(link.depthAtWrite, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(link.depthAtPause, (std::vector<int>{1, 1}));
    EXPECT_EQ(link.maxLockDepth, 1);
    EXPECT_EQ(link.lockDepth, 0);
}

TEST_F(EffioFixture, ShortWriteOfTheRequestIsReportedAsText) {
    link.accepted = {2};
    uint8_t out[1];
    EXPECT_EQ(effio.readRegisters({0x02, 0x99}, 1, out), 0);
    EXPECT_EQ(link.reads, 0);
    EXPECT_TRUE(log.logged("getParameters::send command failed ("));
}

} // namespace
