#include "EffioFrames.h"

#include <cstring>

namespace sensorctl {
namespace reg {

namespace {

constexpr uint8_t kRead = 0x52;
constexpr uint8_t kWrite = 0x57;
constexpr int kReplyTimeout = 3;
constexpr long kSettleMs = 10;
constexpr int kWriteReplyBytes = 3;
constexpr int kMaxReplyBytes = kEffioMaxReadBytes + 3;

void dumpPair(ExchangeLog &log, const uint8_t *request, int length, const uint8_t *reply,
              int replyBytes, const char *requestLabel) {
    logError(log, "%s", requestLabel);
    dumpConsole(log, request, length, "0x%02x\t");
    logError(log, "\nresult :");
    dumpConsole(log, reply, replyBytes, "0x%02x\t");
    log.console("\n");
}

} // namespace

void buildEffioRead(EffioRegister reg, int count, uint8_t (&frame)[kEffioReadRequestBytes]) {
    frame[0] = kEffioReadRequestBytes;
    frame[1] = kRead;
    frame[2] = reg.category;
    frame[3] = reg.address;
    frame[4] = static_cast<uint8_t>(reg.address + (count > 1 ? 1 : 0));
    frame[5] = byteSum(frame, 5);
}

const char *effioStatusError(uint8_t status) {
    switch (status) {
        case 0xF0:
            return "Communication error";
        case 0xF1:
            return "Category number error";
        case 0xF2:
            return "Byte number error";
        case 0xFE:
            return "Other error";
        default:
            return nullptr;
    }
}

bool EffioLink::sendRequest(uint8_t *request, int length, const char *failure) {
    request[length - 1] = byteSum(request, length - 1);
    if (m_link.write(request, length) == length) return true;
    // The request shown as characters, never past its length.
    logError(m_log, failure, length, reinterpret_cast<const char *>(request));
    return false;
}

int EffioLink::getParameters(uint8_t *request, int length, uint8_t *out, int n) {
    if (n < 1 || n > kEffioMaxReadBytes || length < 2) return 0;
    LinkGuard guard(m_link); // request to pause: the day/night thread shares the port
    if (!sendRequest(request, length, "getParameters::send command failed (%.*s)")) return 0;
    uint8_t reply[kMaxReplyBytes] = {};
    const int expected = n + 3;
    int received = m_link.read(reply, expected, kReplyTimeout);
    if (received < expected) {
        logError(m_log, "getParmaters recv len error");
        dumpPair(m_log, request, length, reply, received < 0 ? 0 : received, "recv request : ");
        return 0;
    }
    if (const char *status = effioStatusError(reply[1])) {
        logError(m_log, "%s", status);
        return 0;
    }
    uint8_t sum = byteSum(reply, n + 2);
    if (sum != reply[n + 2]) {
        logError(m_log, "check sum error expect=%d , but actual = %d", reply[n + 2], sum);
        dumpPair(m_log, request, length, reply, expected, "recv request : ");
        return 0;
    }
    std::memcpy(out, reply + 2, static_cast<size_t>(n));
    m_link.pause(kSettleMs);
    return 1;
}

int EffioLink::setParameters(uint8_t *request, int length) {
    if (length < 2) return 0;
    LinkGuard guard(m_link);
    if (!sendRequest(request, length, "setParameters::send command failed (%.*s)")) return 0;
    uint8_t reply[kWriteReplyBytes] = {};
    int received = m_link.read(reply, kWriteReplyBytes, kReplyTimeout);
    if (received < kWriteReplyBytes) {
        logError(m_log, "setParameters : recv len failed expectlen=3,actuallen=%d", received);
        logError(m_log, "\nset send : ");
        dumpConsole(m_log, request, length, "0x%02x\t");
        logError(m_log, "set recv :");
        dumpConsole(m_log, reply, kWriteReplyBytes, "0x%02x\t");
        return 0;
    }
    if (const char *status = effioStatusError(reply[1])) {
        logError(m_log, "%s", status);
        return 0;
    }
    if (reply[2] == byteSum(reply, 2)) {
        m_link.pause(kSettleMs);
        return 1;
    }
    dumpPair(m_log, request, length, reply, kWriteReplyBytes, "set request : ");
    return 0;
}

int EffioLink::readRegisters(EffioRegister reg, int count, uint8_t *out) {
    uint8_t frame[kEffioReadRequestBytes];
    buildEffioRead(reg, count, frame);
    return getParameters(frame, kEffioReadRequestBytes, out, count);
}

int EffioLink::writeByte(EffioRegister reg, uint8_t value) {
    uint8_t frame[] = {0x06, kWrite, reg.category, reg.address, value, 0};
    return setParameters(frame, sizeof frame);
}

int EffioLink::writeWord(EffioRegister reg, uint16_t value) {
    uint8_t frame[] = {0x07,
                       kWrite,
                       reg.category,
                       reg.address,
                       static_cast<uint8_t>(value & 0xFF),
                       static_cast<uint8_t>(value >> 8),
                       0};
    return setParameters(frame, sizeof frame);
}

} // namespace reg
} // namespace sensorctl
