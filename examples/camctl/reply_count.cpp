#include "reply_count.h"

namespace camctl {

namespace {
constexpr uint8_t kFromCamera = 0x90; // camera address 1
constexpr uint8_t kTerminator = 0xFF;
// The high nibble of a reply's second byte.
constexpr uint8_t kAcknowledged = 0x4, kCompleted = 0x5, kError = 0x6;
} // namespace

int CountingUART::read(int p_nHandle, uint8_t *p_pBuffer, int p_nLength, int p_nTimeout) {
    const int nRead = TermiosUART::read(p_nHandle, p_pBuffer, p_nLength, p_nTimeout);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < nRead; ++i) take(p_pBuffer[i]);
    return nRead;
}

Replies CountingUART::replies() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_replies;
}

void CountingUART::take(uint8_t p_byte) {
    if (p_byte != kTerminator) {
        if (m_nFrame == kMostReplyBytes) m_nFrame = 0;
        m_frame[m_nFrame++] = p_byte;
        return;
    }
    // m_frame holds the reply up to its FF.
    if (m_nFrame >= 2 && m_frame[0] == kFromCamera) {
        const uint8_t kind = m_frame[1] >> 4;
        if (kind == kAcknowledged || kind == kCompleted) ++m_replies.answers;
        if (kind == kError) ++m_replies.errors;
    }
    m_nFrame = 0;
}

} // namespace camctl
