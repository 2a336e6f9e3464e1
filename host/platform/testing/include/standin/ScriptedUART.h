#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "IUARTController.h"

namespace standin {

using Bytes = std::vector<uint8_t>;

// A serial port driven by a script. Received bytes wait in chunks: one read
// takes bytes from the first chunk only, so a chunk shorter than the read
// asks for is a short read that ran into its time-out, and a read with no
// chunk waiting times out with 0. Replies can be tied to an expected write:
// they arrive when that write is made.
class ScriptedUART : public IUARTController {
public:
    struct LineSettings {
        int handle, baudRate, dataBits, stopBits, parity;
    };

    // Script.
    void setOpenResult(int p_nHandle) { m_nOpenResult = p_nHandle; }
    void setParameterResult(int p_nResult) { m_nSetParameterResult = p_nResult; }
    // When p_write is written, p_reply chunks arrive (none for an empty reply).
    void expect(const Bytes &p_write, const std::vector<Bytes> &p_replies = {});
    // Bytes that arrive now, as one chunk (noise, or a reply without a write).
    void queueRead(const Bytes &p_chunk);
    // The next write answers this count instead of the length.
    void failNextWrite(int p_nResult);
    // The port never stops sending: every read is answered in full with kNoise.
    static constexpr uint8_t kNoise = 0x5A;
    void setEndlessNoise(bool p_bOn) { setEndlessStream(p_bOn ? Bytes{kNoise} : Bytes{}); }
    // The same with the pattern repeated (empty: off); chunks waiting stay
    // unread while it is on.
    void setEndlessStream(const Bytes &p_pattern);

    // What happened.
    std::vector<Bytes> writes() const;
    // Writes that did not match the next expected write.
    std::vector<Bytes> unexpectedWrites() const;
    int pendingExpectations() const;
    int readCount() const;
    std::vector<LineSettings> lineSettings() const;
    std::vector<int> readTimeouts() const;
    std::string openedDevice() const;
    int closeCount() const;

    // IUARTController.
    int open(const char *p_szDevice) override;
    int close(int p_nHandle) override;
    int setParameter(int p_nHandle, int p_nBaudRate, int p_nDataBits, int p_nStopBits,
                     int p_nParity) override;
    int write(int p_nHandle, const uint8_t *p_pBytes, int p_nLength) override;
    int read(int p_nHandle, uint8_t *p_pBuffer, int p_nLength, int p_nTimeout) override;

private:
    struct Expectation {
        Bytes write;
        std::vector<Bytes> replies;
    };

    mutable std::mutex m_mutex;
    int m_nOpenResult = 3;
    int m_nSetParameterResult = 1;
    Bytes m_endless;
    size_t m_nEndlessAt = 0;
    std::deque<Expectation> m_expected;
    std::deque<Bytes> m_received;
    std::deque<int> m_failedWrites;
    std::vector<Bytes> m_writes;
    std::vector<Bytes> m_unexpected;
    std::vector<LineSettings> m_lineSettings;
    std::vector<int> m_readTimeouts;
    std::string m_strDevice;
    int m_nCloseCount = 0;
};

} // namespace standin
