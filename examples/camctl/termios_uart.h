// The serial port interface over a real tty through termios: raw bytes at
// the rate the controller asks for, 8 data bits, no parity or the parity it
// asks for, 1 or 2 stop bits. A read time-out counts in tenths of a second
// (termios' own unit): read waits that long for the first byte, then takes
// what follows until the line has been quiet for a few byte times or the
// buffer is full, so a reply that arrives as one burst comes back whole.
#ifndef EXAMPLES_CAMCTL_TERMIOS_UART_H
#define EXAMPLES_CAMCTL_TERMIOS_UART_H

#include <cstdint>

#include "IUARTController.h"

namespace camctl {

class TermiosUART : public IUARTController {
public:
    // Opens the device read-write, not as the controlling terminal; -1 on
    // failure (errno tells why).
    int open(const char *p_szDevice) override;
    int close(int p_nHandle) override;
    // Rates from 1200 to 115200 baud; data bits 5 to 8; stop bits 1 or 2;
    // parity 0 none, 1 odd, 2 even. 0 for anything else, the line unchanged.
    int setParameter(int p_nHandle, int p_nBaudRate, int p_nDataBits, int p_nStopBits,
                     int p_nParity) override;
    // Writes every byte (waiting while the line is busy) and drains them.
    int write(int p_nHandle, const uint8_t *p_pBytes, int p_nLength) override;
    int read(int p_nHandle, uint8_t *p_pBuffer, int p_nLength, int p_nTimeout) override;
};

// The gap that ends a burst: the line quiet this many milliseconds.
constexpr int kQuietMs = 20;
// Milliseconds of one unit of the read time-out.
constexpr int kTimeoutUnitMs = 100;

} // namespace camctl

#endif
