/*
 * Builds KBN frames and exchanges them over a serial link. The register reads and writes build a
 * frame and pass it to getParameterValue or setParameterValue, which hold the link's lock while
 * sendCommand writes it and sorts the reply by its first byte. A result of the wrong kind is
 * logged and the leftover input drained, so that the next exchange does not begin with old bytes.
 * writeRawCount goes round all of this.
 */
#include "KBNFrames.h"

#include <cstring>

#include "KB1Exchange.h"

namespace sensorctl {
namespace reg {

namespace {

// One kind of data reply: `first` picks the row, the header must match, then dataBytes bytes and a
// sum follow. `first` is also the total length: 0x0B is 1 + 3 + 6 + 1 = 11.
struct ReplyType {
    uint8_t first;
    uint8_t header[3];
    int dataBytes;
    const char *shortData;
    const char *missingSum;
};

// Follows a first byte of 05 when a write is acknowledged; 09 is the sum of 05, 01, 02 and 01.
constexpr uint8_t kAck[] = {0x01, 0x02, 0x01, 0x09};
constexpr ReplyType kDataReplies[] = {
    {0x06, {0x01, 0x03, 0x01}, 1, "__recv failed,nRet = %d !=1\n", "2 recv checksum error"},
    {0x07, {0x01, 0x04, 0x01}, 2, "__recv failed,nRet = %d !=2\n", "3 recv checksum error"},
    {0x0B, {0x01, 0x08, 0x01}, 6, "__recv failed,nRet = %d !=6\n", "4 recv checksum error"},
};

} // namespace

// The count is clamped, not refused, which keeps the copy inside `frame`: 0 becomes 1 and 9
// becomes 8. `data` must therefore hold at least one byte. Two data bytes give length 0x0A and 07
// in byte 2.
int buildKBNWrite(KBNRegister reg, const uint8_t *data, int count,
                  uint8_t (&frame)[kbn::kMaxFrameBytes]) {
    if (count < 1) count = 1;
    if (count > kbn::kMaxWriteBytes) count = kbn::kMaxWriteBytes;
    const int length = 8 + count;
    frame[0] = static_cast<uint8_t>(length);
    frame[1] = 0x01;
    frame[2] = static_cast<uint8_t>(length - 3);
    frame[3] = kbn::kWrite;
    frame[4] = reg.a;
    frame[5] = reg.b;
    frame[6] = reg.c;
    std::memcpy(frame + 7, data, static_cast<size_t>(count));
    computeKB1CheckSum(frame, length);
    return length;
}

void buildKBNVideoFormat(uint8_t value, uint8_t (&frame)[8]) {
    // The last 0 only holds the place of the sum: value 0x56 ends in 0xE8.
    const uint8_t body[] = {0x08, 0x01, 0x05, 0x04, 0x00, 0x80, value, 0};
    std::memcpy(frame, body, sizeof frame);
    computeKB1CheckSum(frame, sizeof frame);
}

// `failure` is a format that takes one integer, the count received.
bool KBNLink::readBody(uint8_t *into, int count, const char *failure) {
    int received = m_link.read(into, count, kbn::kTimeout);
    if (received == count) return true;
    logConsole(m_log, failure, received);
    return false;
}

int KBNLink::sendCommand(uint8_t *frame, int length, uint8_t *data, int capacity) {
    computeKB1CheckSum(frame, length);
    int written = m_link.write(frame, length);
    if (written != length) {
        logConsole(m_log, "sendData failed,actualSendLength=%d,expectedSendLength=%d\n", written,
                   length);
        // A short write is only logged and the reply still awaited; nothing written, or an error
        // from the port, ends the exchange here.
        if (written <= 0) return -1;
    }
    uint8_t first = 0;
    int received = m_link.read(&first, 1, kbn::kTimeout);
    if (received != 1) {
        logConsole(m_log, "recv ResultCode failed,nRecvLength=%d,nResult = %d\n", received, first);
        return -2;
    }
    uint8_t header[4] = {};
    if (first == 0x05) {
        if (!readBody(header, 4, "__recv failed,nRet = %d !=4\n")) return -2;
        return std::memcmp(header, kAck, sizeof kAck) == 0 ? 1 : -2;
    }
    for (const ReplyType &type : kDataReplies) {
        if (type.first != first) continue;
        if (!readBody(header, 3, "__recv failed,nRet = %d !=3\n")) return -2;
        if (std::memcmp(header, type.header, 3) != 0) return -2;
        // More data than the caller holds is refused before it is read.
        if (type.dataBytes > capacity) return -2;
        if (!readBody(data, type.dataBytes, type.shortData)) return -2;
        uint8_t sum = 0;
        if (m_link.read(&sum, 1, kbn::kTimeout) != 1) {
            logConsole(m_log, "%s", type.missingSum);
            return -2;
        }
        return 2;
    }
    logConsole(m_log, "recv code failed,first recv code = 0x%x\n", first);
    return -1;
}

int KBNLink::getParameterValue(uint8_t *frame, int length, uint8_t *data, int capacity) {
    LinkGuard guard(m_link);
    int result = sendCommand(frame, length, data, capacity);
    // A read needs a data reply, so even an acknowledgement (1) counts as a failure here;
    // setParameterValue is the reverse.
    if (result == 2) return 1;
    logConsole(m_log, "getParameterValue error,nRet = %d\n\tsend command is:", result);
    dumpConsole(m_log, frame, length, "0x%02x\t");
    m_log.console("\trecv command is:");
    dumpConsole(m_log, data, capacity, "0x%02x\t");
    recvLeftData();
    return 0;
}

int KBNLink::setParameterValue(uint8_t *frame, int length) {
    LinkGuard guard(m_link);
    uint8_t scratch[kbn::kScratchBytes] = {};
    int result = sendCommand(frame, length, scratch, kbn::kScratchBytes);
    if (result == 1) return 1;
    logConsole(m_log, "setParameterValue error,nRet = %d\n\tsend command is:", result);
    dumpConsole(m_log, frame, length, "0x%02x\t");
    m_log.console("\trecv command is:");
    dumpConsole(m_log, scratch, kbn::kScratchBytes, "0x%02x\t");
    recvLeftData();
    return 0;
}

int KBNLink::read(KBNRegister reg, int count, uint8_t *data) {
    uint8_t frame[] = {
        0x09, 0x01, 0x06, kbn::kRead, reg.a, reg.b, reg.c, static_cast<uint8_t>(count), 0};
    // The count asked for is also the capacity, so a longer reply is refused before its data is
    // read.
    return getParameterValue(frame, sizeof frame, data, count);
}

int KBNLink::readValue(KBNRegister reg, int count, int &value) {
    uint8_t data[2] = {};
    if (count < 1 || count > 2 || !read(reg, count, data)) return 0;
    // Low byte first: 10 02 gives 16 + 512 = 528. A failed read leaves `value` as it was.
    value = data[0] + 256 * (count == 2 ? data[1] : 0);
    return 1;
}

int KBNLink::write(KBNRegister reg, const uint8_t *data, int count) {
    uint8_t frame[kbn::kMaxFrameBytes];
    int length = buildKBNWrite(reg, data, count, frame);
    return setParameterValue(frame, length);
}

int KBNLink::writeByte(KBNRegister reg, uint8_t value) { return write(reg, &value, 1); }

int KBNLink::writeWord(KBNRegister reg, uint16_t value) {
    const uint8_t data[] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
    return write(reg, data, 2);
}

int KBNLink::writeRawCount(const uint8_t *frame, int length) { return m_link.write(frame, length); }

void KBNLink::recvLeftData() { drainLink(m_link, 1, kbn::kTimeout); }

} // namespace reg
} // namespace sensorctl
