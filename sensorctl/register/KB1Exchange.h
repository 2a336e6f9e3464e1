#pragma once
#include <cstdint>

#include "SerialLink.h"

namespace sensorctl {
namespace reg {

// Register frames of the KB1 modules. Read: 08 01 05 01 RH RL NN SS; write
// of one byte: 08 01 05 02 RH RL VV SS; of two: 09 01 06 02 RH RL LO HI SS.
// SS is the 8-bit sum of every byte before it. Replies: count byte L, body,
// and the 8-bit sum of bytes 0 to L-2 as byte L-1.
namespace kb1 {
constexpr int kWriteAckBytes = 5;
constexpr int kByteReplyBytes = 6;
constexpr int kWordReplyBytes = 7;
constexpr int kReplyCapacity = 10;
constexpr int kTimeout = 6;
} // namespace kb1

// Stores the 8-bit sum of bytes 0 to length-2 into byte length-1 (0 for a
// frame of one byte or less).
void computeKB1CheckSum(uint8_t *frame, int length);

class KB1Link {
public:
    KB1Link(SerialLink &link, ExchangeLog &log) : m_link(link), m_log(log) {}

    // One exchange under the lock: the reply length, or -1 short write, -2
    // reply missing or shorter than two bytes, -3 bad checksum, -4 count
    // larger than `capacity`.
    int baseSendCommand(uint8_t *frame, int length, uint8_t *reply, int capacity);
    // baseSendCommand, once more when the first result is not positive.
    int sendCommand(uint8_t *frame, int length, uint8_t *reply, int capacity);

    // A read answered with one byte (reply of 6) or two (reply of 7); any
    // other answer drains the port. 1 or 0.
    int getParameterValue(uint8_t *frame, int length, int &value);
    // A write acknowledged by a reply of 5; 1 or 0.
    int setParameterValue(uint8_t *frame, int length);

    int readRegister(uint16_t reg, int bytes, int &value);
    int writeByte(uint16_t reg, uint8_t value);
    int writeWord(uint16_t reg, uint16_t value);

    // Writes a ready frame (sum included) without waiting for a reply.
    bool writeRaw(const uint8_t *frame, int length);
    // Drops what the module still sends, one byte at a time.
    void recvLeftData();

private:
    void dumpRequest(const uint8_t *frame, int length);

    SerialLink &m_link;
    ExchangeLog &m_log;
};

} // namespace reg
} // namespace sensorctl
