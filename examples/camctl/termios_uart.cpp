#include "termios_uart.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace camctl {
namespace {

struct Rate {
    int baud;
    speed_t speed;
};
constexpr Rate kRates[] = {{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                           {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};

bool speedOf(int p_nBaud, speed_t &p_speed) {
    for (const Rate &rate : kRates) {
        if (rate.baud != p_nBaud) continue;
        p_speed = rate.speed;
        return true;
    }
    return false;
}

bool dataBitsOf(int p_nBits, tcflag_t &p_flag) {
    switch (p_nBits) {
        case 5:
            p_flag = CS5;
            return true;
        case 6:
            p_flag = CS6;
            return true;
        case 7:
            p_flag = CS7;
            return true;
        case 8:
            p_flag = CS8;
            return true;
        default:
            return false;
    }
}

// Waits at most p_nMs for bytes to read; false on time-out or error.
bool readable(int p_nHandle, int p_nMs) {
    pollfd fd{p_nHandle, POLLIN, 0};
    int n;
    do {
        n = ::poll(&fd, 1, p_nMs);
    } while (n < 0 && errno == EINTR);
    return n > 0 && (fd.revents & POLLIN) != 0;
}

} // namespace

int TermiosUART::open(const char *p_szDevice) {
    if (p_szDevice == nullptr) return -1;
    return ::open(p_szDevice, O_RDWR | O_NOCTTY | O_CLOEXEC);
}

int TermiosUART::close(int p_nHandle) { return ::close(p_nHandle); }

int TermiosUART::setParameter(int p_nHandle, int p_nBaudRate, int p_nDataBits, int p_nStopBits,
                              int p_nParity) {
    speed_t speed = B0;
    tcflag_t size = CS8;
    const bool known = speedOf(p_nBaudRate, speed) && dataBitsOf(p_nDataBits, size) &&
                       (p_nStopBits == 1 || p_nStopBits == 2) && p_nParity >= 0 && p_nParity <= 2;
    termios line{};
    if (!known || ::tcgetattr(p_nHandle, &line) != 0) return 0;
    ::cfmakeraw(&line);
    line.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
    line.c_cflag |= size | CLOCAL | CREAD;
    if (p_nStopBits == 2) line.c_cflag |= CSTOPB;
    if (p_nParity != 0) line.c_cflag |= PARENB;
    if (p_nParity == 1) line.c_cflag |= PARODD;
    // Reads never block in the driver: poll does the waiting.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    if (::cfsetispeed(&line, speed) != 0 || ::cfsetospeed(&line, speed) != 0) return 0;
    return ::tcsetattr(p_nHandle, TCSANOW, &line) == 0 ? 1 : 0;
}

int TermiosUART::write(int p_nHandle, const uint8_t *p_pBytes, int p_nLength) {
    if (p_pBytes == nullptr || p_nLength < 0) return -1;
    int nDone = 0;
    while (nDone < p_nLength) {
        const ssize_t n =
            ::write(p_nHandle, p_pBytes + nDone, static_cast<size_t>(p_nLength - nDone));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return nDone;
        nDone += static_cast<int>(n);
    }
    ::tcdrain(p_nHandle);
    return nDone;
}

int TermiosUART::read(int p_nHandle, uint8_t *p_pBuffer, int p_nLength, int p_nTimeout) {
    if (p_pBuffer == nullptr || p_nLength <= 0) return 0;
    int nDone = 0;
    int nWaitMs = p_nTimeout > 0 ? p_nTimeout * kTimeoutUnitMs : 0;
    while (nDone < p_nLength && readable(p_nHandle, nWaitMs)) {
        const ssize_t n =
            ::read(p_nHandle, p_pBuffer + nDone, static_cast<size_t>(p_nLength - nDone));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        nDone += static_cast<int>(n);
        nWaitMs = kQuietMs;
    }
    return nDone;
}

} // namespace camctl
