/*
 * Single command and inquiry exchanges of an RTM420SenseController run here against a scripted
 * serial port. The fixture puts a port into the controller without running init, and a test
 * scripts what the port answers to each write before it calls command() or inquire(). The result,
 * the number of writes and the read time-outs then show how replies are judged and when an attempt
 * is repeated. An exchange gives up after three attempts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RTM420SenseController.h"
#include "standin/RecordingGPIO.h"
#include "standin/ScriptedUART.h"
#include "visca/ViscaModule.h"

namespace {

using standin::Bytes;

const Bytes kBrightness50 = {0x81, 0x01, 0x04, 0x4E, 0x00, 0x00, 0x00, 0x07, 0xFF};
// In VISCA the high half of the second byte gives the kind of reply, 4 for acknowledge and 5 for
// completion, and the low half the socket, here 1.
const Bytes kAck = {0x90, 0x41, 0xFF};
const Bytes kCompletion = {0x90, 0x51, 0xFF};

// The exchanges of a controller on a scripted port, without init.
struct Exchange : ::testing::Test {
    // Declared ahead of the controller, so it exists before the controller is built and is
    // destroyed after it.
    sensorctl_test::TestFolder folder;
    // A plain view of the port that was handed to the controller in a SafePointer. newPort()
    // replaces it, so a copy taken earlier must not be used afterwards.
    standin::ScriptedUART *uart = nullptr;
    std::unique_ptr<viscatest::Exposed<RTM420SenseController>> controller{
        new viscatest::Exposed<RTM420SenseController>()};

    Exchange() {
        newPort();
        // Without init no port has been opened, so the handle is set by hand.
        controller->m_nUARTIndex = 3;
    }
    // Gives a table row a port with no writes or expectations left from the row before.
    void newPort() {
        uart = new standin::ScriptedUART;
        controller->setOperator(SafePointer<IUARTController>(uart),
                                SafePointer<IGPIO>(new standin::RecordingGPIO));
    }
    int command(const Bytes &frame) {
        return controller->setParameterValue(frame.data(), static_cast<int>(frame.size()));
    }
    // The size is the reply length the exchange must see, as well as the room in the buffer.
    int inquire(const Bytes &frame, uint8_t *reply, int size) {
        return controller->getParameterValue(reinterpret_cast<const char *>(frame.data()),
                                             static_cast<int>(frame.size()),
                                             reinterpret_cast<char *>(reply), size);
    }
};

TEST_F(Exchange, CommandRepliesAndAttempts) {
    struct Case {
        const char *name;
        std::vector<std::vector<Bytes>> replies; // per attempt
        int result, writes;
    } cases[] = {
        {"ack then completion", {{kAck, kCompletion}}, 1, 1},
        {"completion alone", {{kCompletion}}, 1, 1},
        {"other socket", {{{0x90, 0x42, 0xFF}}, {{0x90, 0x42, 0xFF}}, {{0x90, 0x42, 0xFF}}}, 0, 3},
        {"short reply", {{{0x90, 0x41}}, {{0x90, 0x41}}, {{0x90, 0x41}}}, 0, 3},
        {"silence", {{}, {}, {}}, 0, 3},
        {"noise, then ack", {{{0x12, 0x34, 0x56}}, {kAck}}, 1, 2},
    };
    // A row's writes count its attempts. Noise followed by an acknowledge takes two, while a wrong
    // socket, a reply cut to two bytes or silence uses up three and returns 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newPort();
        // One expectation is queued per attempt, so a further write would turn up among the
        // unexpected ones.
        for (const auto &attempt : c.replies) uart->expect(kBrightness50, attempt);
        EXPECT_EQ(command(kBrightness50), c.result);
        EXPECT_EQ(static_cast<int>(uart->writes().size()), c.writes);
        EXPECT_TRUE(uart->unexpectedWrites().empty());
    }
}

TEST_F(Exchange, CommandReadsThreeBytesWithTimeoutFour) {
    uart->expect(kBrightness50, {kAck, kCompletion});
    EXPECT_EQ(command(kBrightness50), 1);
    std::vector<int> timeouts = uart->readTimeouts();
    // The drain before the write, then the reply.
    ASSERT_FALSE(timeouts.empty());
    // Only the last read is checked, since the drain before it uses a different time-out.
    EXPECT_EQ(timeouts.back(), 4);
}

TEST_F(Exchange, AShortWriteIsRetriedWithoutARead) {
    // The first write falls short of the nine-byte frame, so its attempt ends before reading and
    // the whole frame is sent again.
    uart->failNextWrite(4);
    uart->expect(kBrightness50, {kAck});
    EXPECT_EQ(command(kBrightness50), 1);
    EXPECT_EQ(uart->writes().size(), 2u);
    // Only the second attempt read a reply (drains read with time-out 1).
    std::vector<int> timeouts = uart->readTimeouts();
    EXPECT_EQ(std::count(timeouts.begin(), timeouts.end(), 4), 1);
}

TEST_F(Exchange, AStaleCompletionIsNotTakenForTheAnswer) {
    // The completion of an earlier command is still waiting in the port.
    uart->queueRead(kCompletion);
    // The waiting bytes equal a completion, which on its own counts as success. The result can be
    // 0 only if they are drained before the write, leaving these three attempts in silence.
    uart->expect(kBrightness50, {});
    uart->expect(kBrightness50, {});
    uart->expect(kBrightness50, {});
    EXPECT_EQ(command(kBrightness50), 0);
}

TEST_F(Exchange, EndlessNoiseEndsAfterThreeAttempts) {
    // The drain before a write must be bounded as well, or the command would never return.
    uart->setEndlessNoise(true);
    EXPECT_EQ(command(kBrightness50), 0);
    EXPECT_EQ(uart->writes().size(), 3u);
}

TEST_F(Exchange, InquiryTakesOnlyAFramedReplyOfTheRightLength) {
    const Bytes inquiry = {0x81, 0x09, 0x04, 0x01, 0xFF};
    uint8_t reply[4] = {};
    uart->expect(inquiry, {{0x90, 0x50, 0x02, 0xFF}});
    EXPECT_EQ(inquire(inquiry, reply, 4), 1);
    EXPECT_EQ(Bytes(reply, reply + 4), (Bytes{0x90, 0x50, 0x02, 0xFF}));

    struct Case {
        const char *name;
        Bytes reply;
    } cases[] = {
        {"short", {0x90, 0x50, 0x02}},
        {"syntax error", {0x90, 0x60, 0x02, 0xFF}},
        {"not executable", {0x90, 0x61, 0x41, 0xFF}},
        {"no terminator", {0x90, 0x50, 0x02, 0x03}},
        {"acknowledge", {0x90, 0x41, 0xFF, 0x00}},
        {"noise", {0x01, 0x02, 0x03, 0x04}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newPort();
        // A bad reply is not final: the inquiry is sent again, so the same answer is needed for
        // three attempts.
        for (int i = 0; i < 3; ++i) uart->expect(inquiry, {c.reply});
        // The sevens show that a rejected reply is not copied out. The scripted replies begin with
        // 0x90 or 0x01, so a copy would change the first byte.
        uint8_t untouched[4] = {7, 7, 7, 7};
        EXPECT_EQ(inquire(inquiry, untouched, 4), 0);
        EXPECT_EQ(untouched[0], 7);
        EXPECT_EQ(uart->writes().size(), 3u);
    }
}

TEST_F(Exchange, InquiryLengthOutsideTheReceiveBufferIsRefused) {
    const Bytes inquiry = {0x81, 0x09, 0x04, 0x01, 0xFF};
    std::vector<uint8_t> reply(200);
    // Both lengths are refused before anything is written. The caller's buffer has 200 bytes, so
    // the refusal of 101 comes from the controller's own limit.
    EXPECT_EQ(inquire(inquiry, reply.data(), 0), 0);
    EXPECT_EQ(inquire(inquiry, reply.data(), 101), 0);
    EXPECT_TRUE(uart->writes().empty());
}

} // namespace
