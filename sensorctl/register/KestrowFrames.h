#pragma once
#include <cstdint>

#include "SerialLink.h"

namespace sensorctl {
namespace reg {

// Frames of the Kestrow module: command, length, data, and the complement
// of the 8-bit sum of every byte before it.
namespace kestrow {
constexpr uint8_t kReadRegister = 0x03;
constexpr uint8_t kWriteRegister = 0x02;
constexpr uint8_t kFunction = 0x20;
constexpr uint8_t kSave = 0x07;
constexpr uint8_t kRestoreDefaults = 0x09;
constexpr uint8_t kVideoSystemChanged = 0x0A;
constexpr uint8_t kWhiteBalanceChanged = 0x18;
constexpr uint8_t kQuery = 0x28;

// Result codes of the module's first reply byte.
constexpr uint8_t kDone = 1;
constexpr uint8_t kData = 2;
constexpr uint8_t kFrameError = 3;
constexpr uint8_t kError = 4;

constexpr int kRegisterBytes = 4;
} // namespace kestrow

// Stores the checksum into the last byte of the frame.
void computeKestrowCheckSum(uint8_t *frame, int length);

// The exchange of the Kestrow module. Every read uses time-out 3.
class KestrowLink {
public:
    KestrowLink(SerialLink &link, ExchangeLog &log) : m_link(link), m_log(log) {}

    // One exchange without the lock: 1 done, 2 data (`dataLength` bytes in
    // `out`), 0 reply longer than `capacity` or bad checksum, -1 nothing
    // written, -2 a reply byte missing, -3 frame error or an unknown result,
    // -4 module error.
    int sendCommand(uint8_t *frame, int length, uint8_t *out, int capacity, int &dataLength);

    // Under the lock, for commands that answer data: exactly `count` bytes
    // into `out` (zeroed first). Any other answer drains the port; 1 or 0.
    int query(uint8_t *frame, int length, uint8_t *out, int count);
    // The `count` bytes that a read of a register of `page` answers (zeroed
    // first); a failure is logged with the register. 1 or 0.
    int readBytes(uint8_t page, uint8_t address, uint8_t *out, int count);
    // A register of `page` as a signed 32-bit value, most significant first.
    int readRegister(uint8_t page, uint8_t address, int32_t &value);
    // Under the lock, for commands that answer only a result; 1 or 0.
    int command(uint8_t *frame, int length);
    int writeRegister(uint8_t page, uint8_t address, int32_t value);

    // Drops what the module still sends, one byte at a time.
    void recvLeftData();

private:
    bool readExact(uint8_t *into, int count);

    SerialLink &m_link;
    ExchangeLog &m_log;
    uint8_t m_result = 0;
};

} // namespace reg
} // namespace sensorctl
