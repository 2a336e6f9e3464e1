/*
 * Builds and parses the register texts and runs them over the serial link with retries. A public
 * call first refuses a frame that the receive buffer could not hold, then takes the link's lock
 * and makes up to three attempts. sendData and sendRaw share writeEchoed and differ only in the
 * WriteForm they pass; recvData has its own loop because part of its answer is new data. Every
 * failed attempt is logged with the bytes involved and then drained, so the next attempt does not
 * start on leftovers. The receive buffer belongs to the caller and is overwritten by each read.
 */
#include "AsciiExchange.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace sensorctl {
namespace reg {

namespace {

constexpr int kAttempts = 3;
constexpr int kEchoTimeout = 5;
constexpr int kAnswerTimeout = 4;
// The modules' command buffer: 19 characters and the terminator.
constexpr int kCommandBuffer = 20;

const uint8_t *bytesOf(const std::string &text) {
    return reinterpret_cast<const uint8_t *>(text.data());
}

} // namespace

std::string assembleString(const std::string &prefix, unsigned int value, int width) {
    // The first pass writes the width into the format: width 2 gives "%s%02x", so ":WFF30" with 26
    // becomes ":WFF301a", and ":WFF301A" after the loop below.
    char format[32];
    std::snprintf(format, sizeof format, "%%s%%0%dx", width);
    char text[kCommandBuffer];
    // The format is built at run time, as the width is.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int length = std::snprintf(text, sizeof text, format, prefix.c_str(), value);
#pragma GCC diagnostic pop
    if (length < 0) return std::string();
    // snprintf answers the length the full text would have had, so it is cut back to what the
    // buffer really holds.
    if (length >= kCommandBuffer) length = kCommandBuffer - 1;
    if (width > 0) {
        // The width is only a minimum. With no prefix, 0xabc at width 2 gives "aBC": the digit
        // beyond the width stays in lower case.
        int first = length - width < 0 ? 0 : length - width;
        for (int i = first; i < length; ++i) {
            text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        }
    }
    return std::string(text, static_cast<size_t>(length));
}

// A text of "-1A" reads as -26. Digits beyond eight push the highest ones out, so "100000001"
// reads as 1.
bool readHex(const std::string &text, int &value) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Unsigned, so that a long text wraps alike on every target.
    uint32_t magnitude = 0;
    size_t digits = 0;
    for (; at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at]));
         ++at, ++digits) {
        const char c = text[at];
        const uint32_t digit = std::isdigit(static_cast<unsigned char>(c))
                                   ? static_cast<uint32_t>(c - '0')
                                   : static_cast<uint32_t>(std::toupper(c) - 'A' + 10);
        magnitude = magnitude * 16u + digit;
    }
    if (digits == 0) return false;
    value = static_cast<int>(negative ? 0u - magnitude : magnitude);
    return true;
}

int ascToHex(const std::string &text) {
    int value = 0;
    return readHex(text, value) ? value : 0;
}

// What differs between the two write paths: the log format for a short write, which takes the
// attempt and the count written, and whether the notice skips its echo check.
struct AsciiExchange::WriteForm {
    const char *shortWrite;
    bool noticeCountsAsSent;
};

// Link, log and receive buffer are borrowed, not copied, and must outlive this object.
AsciiExchange::AsciiExchange(SerialLink &link, ExchangeLog &log, uint8_t *receive, int receiveBytes,
                             std::function<void()> drain)
    : m_link(link),
      m_log(log),
      m_receive(receive),
      m_receiveBytes(receiveBytes),
      m_drain(std::move(drain)) {}

int AsciiExchange::sendData(const std::string &command) {
    static const WriteForm kCommand = {"===send(%d times) @setParameterValue failed,send(%d):",
                                       true};
    if (static_cast<int>(command.size()) > m_receiveBytes) return 0;
    LinkGuard guard(m_link);
    return writeEchoed(bytesOf(command), static_cast<int>(command.size()), kCommand);
}

int AsciiExchange::sendRaw(const uint8_t *bytes, int count) {
    static const WriteForm kRaw = {"===send(%d times) @sendData failed,send(%d):", false};
    // Tested before the pointer, so an empty frame succeeds even when bytes is null.
    if (count == 0) return 1;
    // The echo must fit the receive buffer; a negative count is no frame.
    if (count < 0 || count > m_receiveBytes || bytes == nullptr) return 0;
    LinkGuard guard(m_link);
    return writeEchoed(bytes, count, kRaw);
}

bool AsciiExchange::readAnswer(int count, int timeout, int &received) {
    std::memset(m_receive, 0, static_cast<size_t>(m_receiveBytes));
    received = m_link.read(m_receive, count, timeout);
    return received == count;
}

void AsciiExchange::logReceived(int count) {
    logError(m_log, "===recv(%d):", count);
    m_log.dump(m_receive, count);
}

// The caller must already hold the link's lock; it is not taken here.
int AsciiExchange::writeEchoed(const uint8_t *bytes, int count, const WriteForm &form) {
    // The sizeof counts the terminator, hence the minus one: the whole ten-character text must
    // match, not just its beginning.
    const bool notice = form.noticeCountsAsSent &&
                        count == static_cast<int>(sizeof kInitCompleteNotice) - 1 &&
                        std::memcmp(bytes, kInitCompleteNotice, static_cast<size_t>(count)) == 0;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        int written = m_link.write(bytes, count);
        if (written != count) {
            logError(m_log, form.shortWrite, attempt, written);
            m_log.dump(bytes, count);
            // Late bytes left in the port would otherwise be read as the echo of the next attempt.
            m_drain();
            continue;
        }
        if (notice) return 1;
        int received = 0;
        if (!readAnswer(count, kEchoTimeout, received)) {
            logError(m_log, "===recv(%d times) @sendData failed,send:", attempt);
            m_log.dump(bytes, count);
            logReceived(received);
            m_drain();
            continue;
        }
        if (std::memcmp(m_receive, bytes, static_cast<size_t>(count)) != 0) {
            logError(m_log, "===check(%d times) @sendData failed,send:", attempt);
            m_log.dump(bytes, count);
            logReceived(count);
            m_drain();
            continue;
        }
        return 1;
    }
    return 0;
}

int AsciiExchange::recvData(const std::string &command, int n, int &value) {
    const int length = static_cast<int>(command.size());
    // One byte less than the buffer, so that the zeroed last byte always ends the answer when it
    // is turned into a string below.
    if (length > m_receiveBytes - 1 || n < 0 || n > length) return 0;
    // For ":RFFFE00" with n = 2 the first six characters must come back unchanged; the answer
    // ":RFFFE01" then yields 1.
    const size_t prefix = static_cast<size_t>(length - n);
    LinkGuard guard(m_link);
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        int written = m_link.write(bytesOf(command), length);
        if (written != length) {
            logError(m_log, "===send(%d times) @getParameterValue failed,send(%d):", attempt,
                     written);
            m_log.dump(bytesOf(command), length);
            m_drain();
            continue;
        }
        int received = 0;
        bool complete = readAnswer(length, kAnswerTimeout, received);
        // The answer is a text: it ends at its first zero byte.
        std::string answer(reinterpret_cast<const char *>(m_receive));
        // Kept apart from value so that a failed attempt leaves the caller's variable alone. The
        // prefix comparison must come before substr: it also proves the answer is long enough for
        // that position.
        int read = 0;
        // An answer without a digit where the value stands is no value.
        if (complete && answer.compare(0, prefix, command, 0, prefix) == 0 &&
            readHex(answer.substr(prefix, static_cast<size_t>(n)), read)) {
            value = read;
            return 1;
        }
        logError(m_log,
                 complete ? "===check(%d times) @getParameterValue failed,send:"
                          : "===recv(%d times) @getParameterValue failed,send:",
                 attempt);
        m_log.dump(bytesOf(command), length);
        logReceived(received);
        m_drain();
    }
    return 0;
}

} // namespace reg
} // namespace sensorctl
