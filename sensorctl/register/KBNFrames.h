#pragma once
#include <cstdint>

#include "SerialLink.h"

namespace sensorctl {
namespace reg {

// A 24-bit register number of the KBN module, A B C on the wire.
struct KBNRegister {
    uint8_t a, b, c;
};

// Frames: length, 01, length - 3, operation, then the operation's bytes and
// the 8-bit sum of every byte before it (as the KB1 frames).
namespace kbn {
constexpr uint8_t kRead = 0x01;
constexpr uint8_t kWrite = 0x02;
constexpr int kMaxWriteBytes = 8;
constexpr int kMaxFrameBytes = 8 + kMaxWriteBytes;
constexpr int kTimeout = 3;
constexpr int kScratchBytes = 256;
// Write enable and disable, sum included.
constexpr uint8_t kWriteEnable[] = {0x09, 0x01, 0x06, 0x00, 0x57, 0x52, 0x45, 0x4E, 0x4C};
constexpr uint8_t kWriteDisable[] = {0x09, 0x01, 0x06, 0x00, 0x57, 0x52, 0x44, 0x53, 0x50};
} // namespace kbn

// A write of `count` (1 to 8) data bytes into `frame`; answers its length.
int buildKBNWrite(KBNRegister reg, const uint8_t *data, int count,
                  uint8_t (&frame)[kbn::kMaxFrameBytes]);
// The video-format frame 08 01 05 04 00 80 VV SS.
void buildKBNVideoFormat(uint8_t value, uint8_t (&frame)[8]);

class KBNLink {
public:
    KBNLink(SerialLink &link, ExchangeLog &log) : m_link(link), m_log(log) {}

    // One request and reply without the lock: 1 write acknowledged, 2 data
    // (1, 2 or 6 bytes by reply type) in `data`, -1 nothing written or an
    // unknown reply, -2 any other failure, among them more data than
    // `capacity` holds. The sum byte of a data reply is read, not compared.
    int sendCommand(uint8_t *frame, int length, uint8_t *data, int capacity);

    // Under the lock; any failure drains the port. 1 or 0.
    int getParameterValue(uint8_t *frame, int length, uint8_t *data, int capacity);
    int setParameterValue(uint8_t *frame, int length);

    // Reads `count` (1, 2 or 6) bytes; 1 or 0.
    int read(KBNRegister reg, int count, uint8_t *data);
    // A one-byte or two-byte (little-endian) register value.
    int readValue(KBNRegister reg, int count, int &value);
    int write(KBNRegister reg, const uint8_t *data, int count);
    int writeByte(KBNRegister reg, uint8_t value);
    int writeWord(KBNRegister reg, uint16_t value);

    // A ready frame straight to the port, without the lock or a reply.
    bool writeRaw(const uint8_t *frame, int length) {
        return writeRawCount(frame, length) == length;
    }
    // The same, answering the count the port wrote.
    int writeRawCount(const uint8_t *frame, int length);
    void recvLeftData();

private:
    bool readBody(uint8_t *into, int count, const char *failure);

    SerialLink &m_link;
    ExchangeLog &m_log;
};

} // namespace reg
} // namespace sensorctl
