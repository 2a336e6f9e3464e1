// The termios port with a count of the module's replies, as camctl sees
// them pass: a VISCA reply from the camera is 90 4y FF (acknowledged),
// 90 5y ... FF (completed, or an inquiry answered) or 90 6y ... FF (an
// error, such as 90 60 02 FF, syntax error). The controller's start-up goes
// on after inquiries that got no answer, and its getters answer the values
// it holds, so these counts are what tells camctl that no module is there.
#ifndef EXAMPLES_CAMCTL_REPLY_COUNT_H
#define EXAMPLES_CAMCTL_REPLY_COUNT_H

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "termios_uart.h"

namespace camctl {

// Replies counted so far.
struct Replies {
    int answers = 0; // acknowledgements, completions and inquiry answers
    int errors = 0;
};

class CountingUART : public TermiosUART {
public:
    int read(int p_nHandle, uint8_t *p_pBuffer, int p_nLength, int p_nTimeout) override;
    Replies replies() const;

private:
    // Takes one received byte; a reply is counted at its FF.
    void take(uint8_t p_byte);

    // The longest VISCA packet: a longer run without FF is line noise.
    static constexpr size_t kMostReplyBytes = 16;

    mutable std::mutex m_mutex; // reads may come from the controller's threads
    uint8_t m_frame[kMostReplyBytes] = {};
    size_t m_nFrame = 0;
    Replies m_replies;
};

} // namespace camctl

#endif
