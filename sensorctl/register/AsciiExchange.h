#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "SerialLink.h"

namespace sensorctl {
namespace reg {

// Command texts of the ASCII register modules: ":W" + register + value writes
// a register and is echoed, ":R" + register + "00" reads one and is answered
// ":R" + register + value. No terminator, line end or checksum.
constexpr char kInitCompleteNotice[] = ":rE1ED0000";

// The prefix followed by `value` in hexadecimal, zero-padded to at least
// `width` digits, the last `width` characters in upper case. At most 19
// characters, as the modules' command buffer holds.
std::string assembleString(const std::string &prefix, unsigned int value, int width);

// The text read as a base-16 number: leading blanks and a sign accepted,
// reading stops at the first non-digit ("0x38" reads 0), 0 when there is none.
int ascToHex(const std::string &text);
// The same; false, with value untouched, when the text holds no digit.
bool readHex(const std::string &text, int &value);

// The write and read exchanges with their echo checks and three attempts.
// Each holds the link's lock throughout: the whole exchange, retries and
// draining included, never interleaves with another on the wire.
class AsciiExchange {
public:
    // `receive` is the controller's receive buffer (zeroed before every read);
    // `drain` empties the port after a failed attempt.
    AsciiExchange(SerialLink &link, ExchangeLog &log, uint8_t *receive, int receiveBytes,
                  std::function<void()> drain);

    // Writes the command and checks its echo; the init-complete notice counts
    // as sent once written. 1 when sent, 0 after three failed attempts.
    int sendData(const std::string &command);

    // Writes the command and reads an answer of the same length whose first
    // length - n characters repeat the command; value = its last n characters
    // read as hexadecimal. An answer with no digit there fails the attempt as
    // a wrong one does. 1 on success, else 0 with value untouched.
    int recvData(const std::string &command, int n, int &value);

    // Raw bytes through the write exchange: no notice exception. 0 bytes
    // answer 1; a frame longer than the receive buffer, or of negative length,
    // is refused with 0 and nothing written.
    int sendRaw(const uint8_t *bytes, int count);

private:
    struct WriteForm;
    int writeEchoed(const uint8_t *bytes, int count, const WriteForm &form);
    bool readAnswer(int count, int timeout, int &received);
    void logReceived(int count);

    SerialLink &m_link;
    ExchangeLog &m_log;
    uint8_t *m_receive;
    int m_receiveBytes;
    std::function<void()> m_drain;
};

} // namespace reg
} // namespace sensorctl
