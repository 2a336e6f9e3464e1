// CRC-32 over the reflected polynomial 0xEDB88320, with a register that
// starts at 0 and is never inverted. Stored files carry it in this form, so
// it is not the common CRC-32 with its inversions.
#include <array>
#include <cstring>

#include "qcv_buffer.h"

namespace qcv {
namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<uint32_t, 256> make_table() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? kPolynomial ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

constexpr std::array<uint32_t, 256> kTable = make_table();

uint32_t crc_of(const uint8_t *buf, int32_t length) {
    uint32_t crc = 0;
    for (int32_t i = 0; i < length; ++i) crc = kTable[(crc ^ buf[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t stored_crc(const uint8_t *p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
}

} // namespace
} // namespace qcv

extern "C" {

QCV_API uint32_t QCV_GenerateCRC(uint8_t *buf, int32_t length) {
    if (buf == nullptr) return 0;
    if (length < 0) length = 0;
    const uint32_t crc = qcv::crc_of(buf, length);
    const uint8_t le[4] = {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8),
                           static_cast<uint8_t>(crc >> 16), static_cast<uint8_t>(crc >> 24)};
    std::memcpy(buf + length, le, sizeof le);
    return crc;
}

QCV_API int32_t QCV_CheckCRC(const uint8_t *buf, int32_t length) {
    if (buf == nullptr) return 0;
    if (length < 0) length = 0;
    return qcv::stored_crc(buf + length) == qcv::crc_of(buf, length) ? 1 : 0;
}

} // extern "C"
