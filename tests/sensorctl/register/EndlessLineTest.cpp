// The binary families on a line that never stops sending: every failed
// exchange drains the line, and the drain must end.
#include <gtest/gtest.h>

#include <chrono>

#include "KB1Exchange.h"
#include "KBNFrames.h"
#include "KestrowFrames.h"
#include "register/ScriptedLink.h"

using namespace sensorctl::reg;
using regtest::Bytes;

namespace {

// A fresh fixture is built for each test, so start marks the beginning of that test and
// elapsedSeconds covers its whole run.
struct EndlessLine : ::testing::Test {
    regtest::ScriptedLink link;
    regtest::RecordingLog log;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    double elapsedSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// The cap is what ends a drain when bytes never run out. Five pending bytes cost six reads,
// because the empty sixth read is what shows that the line is quiet.
TEST_F(EndlessLine, DrainStopsAfterSixtyFourReads) {
    link.endless = {0x00};
    drainLink(link, 1, 1);
    EXPECT_EQ(link.reads, 64);
    link.reads = 0;
    link.endless.clear();
    link.pending.assign(5, 0x55);
    drainLink(link, 1, 1); // a quiet line ends the drain at once
    EXPECT_EQ(link.reads, 6);
}

// Each stream feeds the three families different first bytes, so that their parsers can give up at
// different points.
TEST_F(EndlessLine, FailedExchangesOfEveryFamilyReturn) {
    for (const Bytes &stream : {Bytes{0x00}, Bytes{0x90, 0x51, 0xFF}, Bytes{0x02, 0x01}}) {
        link.endless = stream;
        KestrowLink kestrow{link, log};
        uint8_t save[] = {0x07, 0x00, 0x00};
        EXPECT_EQ(kestrow.command(save, 3), 0);
        int32_t kestrowValue = 0;
        EXPECT_EQ(kestrow.readRegister(0, 0x44, kestrowValue), 0);

        KB1Link kb1{link, log};
        int value = 5;
        EXPECT_EQ(kb1.readRegister(0x0A03, 1, value), 0);

        KBNLink kbn{link, log};
        uint8_t frame[] = {0x09, 0x01, 0x06, 0x01, 0x1A, 0x00, 0x05, 0x01, 0x00};
        uint8_t data[1];
        EXPECT_LT(kbn.sendCommand(frame, 9, data, 1), 0);
        // A failed exchange must still release the port; a lock left held would block the next
        // caller.
        EXPECT_EQ(link.lockDepth, 0);
    }
    EXPECT_LT(elapsedSeconds(), 1.0);
}

} // namespace
