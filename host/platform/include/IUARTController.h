#pragma once
#include <cstdint>

// A serial port of the host. The host owns the object and shares it with the
// controllers through SafePointer; every call may come from any thread.
class IUARTController {
public:
    virtual ~IUARTController() {}
    // Opens the named device. Answers the handle passed to every later call;
    // a negative handle is a failure.
    virtual int open(const char *p_szDevice) = 0;
    virtual int close(int p_nHandle) = 0;
    // Line settings. Nonzero on success. Note the order: stop bits before parity.
    virtual int setParameter(int p_nHandle, int p_nBaudRate, int p_nDataBits, int p_nStopBits,
                             int p_nParity) = 0;
    // Answers the count written; anything other than p_nLength is a failed attempt.
    virtual int write(int p_nHandle, const uint8_t *p_pBytes, int p_nLength) = 0;
    // Reads at most p_nLength bytes, waiting at most p_nTimeout (the port's own
    // unit; callers pass 1 to 6). A shorter count means the time-out ran out.
    virtual int read(int p_nHandle, uint8_t *p_pBuffer, int p_nLength, int p_nTimeout) = 0;
};
