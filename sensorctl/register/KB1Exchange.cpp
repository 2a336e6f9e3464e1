#include "KB1Exchange.h"

#include <cstring>

namespace sensorctl {
namespace reg {

namespace {
// No valid reply is shorter than its count byte and its sum.
constexpr int kShortestReply = 2;
} // namespace

void computeKB1CheckSum(uint8_t *frame, int length) {
    if (length < 1) return;
    frame[length - 1] = length > 1 ? byteSum(frame, length - 1) : 0;
}

int KB1Link::baseSendCommand(uint8_t *frame, int length, uint8_t *reply, int capacity) {
    LinkGuard guard(m_link);
    computeKB1CheckSum(frame, length);
    int written = m_link.write(frame, length);
    if (written != length) {
        logError(m_log, "p_pszSendCommandLen = %d,nSendLength=%d", length, written);
        return -1;
    }
    uint8_t count = 0;
    int received = m_link.read(&count, 1, kb1::kTimeout);
    if (received != 1) {
        logError(m_log, "recv dataCount failed,nRecvLength=%d", received);
        return -2;
    }
    if (count > capacity) {
        logConsole(m_log, "recv dataCount failed,dataCount=%d,nResult=0x%02x", count, capacity);
        return -4;
    }
    if (count < kShortestReply) {
        logError(m_log, "recv dataCount failed,dataCount=%d", count);
        return -2;
    }
    received = m_link.read(reply + 1, count - 1, kb1::kTimeout);
    if (received < count - 1) {
        logError(m_log, "recv data failed,nRecvLength=%d,nRecvCount=%d", received, count);
        return -2;
    }
    reply[0] = count;
    uint8_t actual = reply[count - 1];
    computeKB1CheckSum(reply, count);
    if (reply[count - 1] != actual) {
        logError(m_log, "checkSum error,nExpectedCheckSum = 0x%02x,actualCheckSum=0x%02x",
                 reply[count - 1], actual);
        return -3;
    }
    return count;
}

int KB1Link::sendCommand(uint8_t *frame, int length, uint8_t *reply, int capacity) {
    int result = baseSendCommand(frame, length, reply, capacity);
    if (result > 0) return result;
    result = baseSendCommand(frame, length, reply, capacity);
    if (result <= 0) logConsole(m_log, "second sendCommand failed,nCount=%d\n", result);
    return result;
}

void KB1Link::dumpRequest(const uint8_t *frame, int length) {
    dumpConsole(m_log, frame, length, "%02x ");
}

int KB1Link::getParameterValue(uint8_t *frame, int length, int &value) {
    uint8_t reply[kb1::kReplyCapacity] = {};
    int result = sendCommand(frame, length, reply, kb1::kReplyCapacity);
    if (result == kb1::kWordReplyBytes) {
        value = reply[4] + 256 * reply[5];
        return 1;
    }
    if (result == kb1::kByteReplyBytes) {
        value = reply[4];
        return 1;
    }
    logConsole(m_log, "getParameterValue error,nRet = %d,command is:", result);
    dumpRequest(frame, length);
    recvLeftData();
    return 0;
}

int KB1Link::setParameterValue(uint8_t *frame, int length) {
    uint8_t reply[kb1::kReplyCapacity] = {};
    int result = sendCommand(frame, length, reply, kb1::kReplyCapacity);
    if (result == kb1::kWriteAckBytes) return 1;
    logConsole(m_log, "setParameterValue error,nRet = %d,\n\tsendCommand is:", result);
    dumpRequest(frame, length);
    m_log.console("\trecvCommand:");
    dumpRequest(reply, kb1::kReplyCapacity);
    recvLeftData();
    return 0;
}

int KB1Link::readRegister(uint16_t reg, int bytes, int &value) {
    uint8_t frame[] = {0x08,
                       0x01,
                       0x05,
                       0x01,
                       static_cast<uint8_t>(reg >> 8),
                       static_cast<uint8_t>(reg),
                       static_cast<uint8_t>(bytes),
                       0};
    return getParameterValue(frame, sizeof frame, value);
}

int KB1Link::writeByte(uint16_t reg, uint8_t value) {
    uint8_t frame[] = {
        0x08,  0x01, 0x05, 0x02, static_cast<uint8_t>(reg >> 8), static_cast<uint8_t>(reg),
        value, 0};
    return setParameterValue(frame, sizeof frame);
}

int KB1Link::writeWord(uint16_t reg, uint16_t value) {
    uint8_t frame[] = {0x09,
                       0x01,
                       0x06,
                       0x02,
                       static_cast<uint8_t>(reg >> 8),
                       static_cast<uint8_t>(reg),
                       static_cast<uint8_t>(value & 0xFF),
                       static_cast<uint8_t>(value >> 8),
                       0};
    return setParameterValue(frame, sizeof frame);
}

bool KB1Link::writeRaw(const uint8_t *frame, int length) {
    return m_link.write(frame, length) == length;
}

void KB1Link::recvLeftData() { drainLink(m_link, 1, kb1::kTimeout); }

} // namespace reg
} // namespace sensorctl
