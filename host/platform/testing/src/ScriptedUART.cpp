/*
 * Plays the far end of a serial line from queues that the test fills beforehand. A write is
 * logged, then compared with the oldest expectation; a match moves that expectation's replies into
 * the receive queue, from which later reads are served. An endless pattern, while set, takes the
 * place of that queue. The methods here lock the same non-recursive mutex, so none of them may
 * call another while holding it.
 */
#include "standin/ScriptedUART.h"

#include <algorithm>

namespace standin {

void ScriptedUART::expect(const Bytes &p_write, const std::vector<Bytes> &p_replies) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_expected.push_back({p_write, p_replies});
}

void ScriptedUART::queueRead(const Bytes &p_chunk) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_received.push_back(p_chunk);
}

void ScriptedUART::setEndlessStream(const Bytes &p_pattern) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_endless = p_pattern;
    // A new pattern starts from its first byte, wherever the old one had got to.
    m_nEndlessAt = 0;
}

void ScriptedUART::failNextWrite(int p_nResult) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_failedWrites.push_back(p_nResult);
}

std::vector<Bytes> ScriptedUART::writes() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_writes;
}

std::vector<Bytes> ScriptedUART::unexpectedWrites() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_unexpected;
}

int ScriptedUART::pendingExpectations() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return static_cast<int>(m_expected.size());
}

int ScriptedUART::readCount() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    // Each read logs one time-out, so the log's length is the count.
    return static_cast<int>(m_readTimeouts.size());
}

std::vector<ScriptedUART::LineSettings> ScriptedUART::lineSettings() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_lineSettings;
}

std::vector<int> ScriptedUART::readTimeouts() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_readTimeouts;
}

std::string ScriptedUART::openedDevice() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_strDevice;
}

int ScriptedUART::closeCount() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_nCloseCount;
}

int ScriptedUART::open(const char *p_szDevice) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_strDevice = p_szDevice ? p_szDevice : "";
    return m_nOpenResult;
}

int ScriptedUART::close(int) {
    std::lock_guard<std::mutex> guard(m_mutex);
    ++m_nCloseCount;
    return 0;
}

int ScriptedUART::setParameter(int p_nHandle, int p_nBaudRate, int p_nDataBits, int p_nStopBits,
                               int p_nParity) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_lineSettings.push_back({p_nHandle, p_nBaudRate, p_nDataBits, p_nStopBits, p_nParity});
    return m_nSetParameterResult;
}

int ScriptedUART::write(int, const uint8_t *p_pBytes, int p_nLength) {
    std::lock_guard<std::mutex> guard(m_mutex);
    // A negative length is recorded as an empty write instead of forming a backwards range.
    Bytes written(p_pBytes, p_pBytes + std::max(p_nLength, 0));
    m_writes.push_back(written);
    // A scripted failure is used up before expectations are looked at, so the expectation stays in
    // front and a retry of the same bytes can still meet it.
    if (!m_failedWrites.empty()) {
        int nResult = m_failedWrites.front();
        m_failedWrites.pop_front();
        return nResult;
    }
    if (!m_expected.empty() && m_expected.front().write == written) {
        for (const Bytes &reply : m_expected.front().replies) m_received.push_back(reply);
        m_expected.pop_front();
    } else if (!m_expected.empty()) {
        // The expectation keeps its place after a mismatch, and the caller still sees a full
        // write. With no expectation waiting, a write is not counted as unexpected.
        m_unexpected.push_back(written);
    }
    return p_nLength;
}

int ScriptedUART::read(int, uint8_t *p_pBuffer, int p_nLength, int p_nTimeout) {
    std::lock_guard<std::mutex> guard(m_mutex);
    // Logged ahead of the argument check, so a read that is refused counts too.
    m_readTimeouts.push_back(p_nTimeout);
    if (p_nLength <= 0 || p_pBuffer == nullptr) return 0;
    if (!m_endless.empty()) {
        // The position carries over between reads: with pattern 1 2 3, a read of two bytes gives 1
        // 2 and the next gives 3 1.
        for (int i = 0; i < p_nLength; ++i, ++m_nEndlessAt)
            p_pBuffer[i] = m_endless[m_nEndlessAt % m_endless.size()];
        return p_nLength;
    }
    if (m_received.empty()) return 0;
    Bytes &chunk = m_received.front();
    // A 5-byte chunk read three bytes at a time gives 3, then 2, even when another chunk waits
    // behind it.
    int nCount = std::min(p_nLength, static_cast<int>(chunk.size()));
    std::copy(chunk.begin(), chunk.begin() + nCount, p_pBuffer);
    chunk.erase(chunk.begin(), chunk.begin() + nCount);
    // A chunk queued empty answers one read with 0 and is then gone.
    if (chunk.empty()) m_received.pop_front();
    return nCount;
}

} // namespace standin
