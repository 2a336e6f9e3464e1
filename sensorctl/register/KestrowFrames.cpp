#include "KestrowFrames.h"

#include <cstring>

#include "RegisterBits.h"

namespace sensorctl {
namespace reg {

namespace {

constexpr int kTimeout = 3;
constexpr int kScratchBytes = 256;

uint8_t complementOfSum(const uint8_t *bytes, int count) {
    return static_cast<uint8_t>(~byteSum(bytes, count));
}

} // namespace

void computeKestrowCheckSum(uint8_t *frame, int length) {
    if (length < 1) return;
    frame[length - 1] = complementOfSum(frame, length - 1);
}

bool KestrowLink::readExact(uint8_t *into, int count) {
    int received = m_link.read(into, count, kTimeout);
    if (received == count) return true;
    logError(m_log, "recv ResultCode failed,nRecvLength=%d,nResult = %d", received, m_result);
    return false;
}

int KestrowLink::sendCommand(uint8_t *frame, int length, uint8_t *out, int capacity,
                             int &dataLength) {
    dataLength = 0;
    computeKestrowCheckSum(frame, length);
    int written = m_link.write(frame, length);
    if (written != length) {
        logError(m_log, "sendData failed,actualSendLength=%d,expectedSendLength=%d", written,
                 length);
        // A partial write still waits for the module's result.
        if (written <= 0) return -1;
    }
    m_result = 0;
    if (!readExact(&m_result, 1)) return -2;
    switch (m_result) {
        case kestrow::kDone:
            return 1;
        case kestrow::kData:
            break;
        case kestrow::kFrameError:
            logError(m_log, "command , data length or checksum error");
            return -3;
        case kestrow::kError: {
            uint8_t detail[2];
            if (!readExact(&detail[0], 1) || !readExact(&detail[1], 1)) return -2;
            return -4;
        }
        default:
            return -3;
    }
    uint8_t count = 0;
    if (!readExact(&count, 1)) return -2;
    if (count > capacity) {
        logError(m_log, "ERROR !!!!!!nLen > p_RecvLength");
        return 0;
    }
    if (count > 0 && !readExact(out, count)) return -2;
    uint8_t sum = 0;
    if (!readExact(&sum, 1)) return -2;
    unsigned total = kestrow::kData + count + byteSum(out, count);
    if (sum != static_cast<uint8_t>(~total)) {
        logError(m_log, "the checksum get from sensor is error!");
        return 0;
    }
    dataLength = count;
    return 2;
}

void KestrowLink::recvLeftData() { drainLink(m_link, 1, kTimeout); }

int KestrowLink::query(uint8_t *frame, int length, uint8_t *out, int count) {
    LinkGuard guard(m_link);
    std::memset(out, 0, static_cast<size_t>(count));
    int dataLength = 0;
    int result = sendCommand(frame, length, out, count, dataLength);
    // Only an answer of the length asked for is a value; anything else, and
    // whatever follows it, is dropped so it cannot answer the next command.
    if (result == 2 && dataLength == count) return 1;
    logConsole(m_log, "getParameterValue error,nRet = %d\n\tsend command is:", result);
    dumpConsole(m_log, frame, length, "0x%02x\t");
    m_log.console("\trecv command is:");
    dumpConsole(m_log, out, count, "0x%02x\t");
    recvLeftData();
    return 0;
}

int KestrowLink::readBytes(uint8_t page, uint8_t address, uint8_t *out, int count) {
    uint8_t frame[] = {kestrow::kReadRegister, 2, page, address, 0};
    if (query(frame, sizeof frame, out, count)) return 1;
    if (page == 0) {
        logError(m_log, "______________getParameterValue(0x%02x)failed", address);
    } else {
        logError(m_log, "______________getParameterValue(0x%02x),(0x%02x)failed", page, address);
    }
    return 0;
}

int KestrowLink::readRegister(uint8_t page, uint8_t address, int32_t &value) {
    uint8_t data[kestrow::kRegisterBytes];
    if (!readBytes(page, address, data, sizeof data)) return 0;
    value = bigEndianWord(data);
    return 1;
}

int KestrowLink::command(uint8_t *frame, int length) {
    LinkGuard guard(m_link);
    uint8_t scratch[kScratchBytes] = {};
    int dataLength = 0;
    if (sendCommand(frame, length, scratch, kScratchBytes, dataLength) == 1) return 1;
    recvLeftData();
    return 0;
}

int KestrowLink::writeRegister(uint8_t page, uint8_t address, int32_t value) {
    uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    uint8_t frame[] = {kestrow::kWriteRegister,
                       6,
                       page,
                       address,
                       static_cast<uint8_t>(word >> 24),
                       static_cast<uint8_t>(word >> 16),
                       static_cast<uint8_t>(word >> 8),
                       static_cast<uint8_t>(word),
                       0};
    return command(frame, sizeof frame);
}

} // namespace reg
} // namespace sensorctl
