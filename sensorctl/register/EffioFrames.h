#pragma once
#include <cstdint>

#include "SerialLink.h"

namespace sensorctl {
namespace reg {

// A register of the Effio DSP: category and address, one byte each. A 16-bit
// value spans two addresses of one category, low byte first.
struct EffioRegister {
    uint8_t category;
    uint8_t address;
};

// Read request: 06 'R' category first last sum. Write request: 06 'W'
// category address byte sum, or 07 'W' category address low high sum. The
// sum is the 8-bit sum of every byte before it.
constexpr int kEffioReadRequestBytes = 6;
constexpr int kEffioMaxReadBytes = 2;

void buildEffioRead(EffioRegister reg, int count, uint8_t (&frame)[kEffioReadRequestBytes]);

// Error status in byte 1 of a reply; nullptr when the status is no error.
const char *effioStatusError(uint8_t status);

// One attempt per exchange: no retry, no drain. Each exchange holds the
// link's lock (the controller's serial lock) from its request to the 10 ms
// pause after success; a read-modify-write is two exchanges.
class EffioLink {
public:
    EffioLink(SerialLink &link, ExchangeLog &log) : m_link(link), m_log(log) {}

    // Reads `count` (1 or 2) bytes from the register on; 1 or 0.
    int readRegisters(EffioRegister reg, int count, uint8_t *out);
    // Writes one byte, or a 16-bit value low byte first; 1 or 0.
    int writeByte(EffioRegister reg, uint8_t value);
    int writeWord(EffioRegister reg, uint16_t value);

    // The exchanges on a ready frame; the last byte takes the sum.
    int getParameters(uint8_t *request, int length, uint8_t *out, int n);
    int setParameters(uint8_t *request, int length);

private:
    bool sendRequest(uint8_t *request, int length, const char *failure);

    SerialLink &m_link;
    ExchangeLog &m_log;
};

} // namespace reg
} // namespace sensorctl
