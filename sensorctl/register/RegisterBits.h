#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

// Bit and byte helpers of the register-protocol controllers: fields of
// register bytes and words, and the byte orders of the binary frames.
namespace sensorctl {
namespace reg {

// All ones in the low `count` bits (0 to 31).
constexpr uint32_t lowBits(int count) { return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1; }

// A 16-bit register value from its high and low byte.
constexpr int wordOf(int high, int low) {
    return static_cast<int>(((static_cast<uint32_t>(high) << 8) | static_cast<uint32_t>(low)) &
                            0xFFFFu);
}
constexpr int highByteOf(int value) {
    return static_cast<int>((static_cast<uint32_t>(value) >> 8) & 0xFFu);
}
constexpr int lowByteOf(int value) {
    return static_cast<int>(static_cast<uint32_t>(value) & 0xFFu);
}

// The `count`-bit field from bit `low` of a register of `width` (8 or 16) bits.
constexpr int fieldOf(int value, int width, int low, int count) {
    return static_cast<int>(((static_cast<uint32_t>(value) & lowBits(width)) >> low) &
                            lowBits(count));
}
// The register value restricted to its width with the field cleared and
// `field` put in its place. The field is not masked: callers pass a value
// that fits it.
constexpr int withField(int value, int width, int field, int low, int count) {
    const uint32_t cleared =
        static_cast<uint32_t>(value) & lowBits(width) & ~(lowBits(count) << low);
    return static_cast<int>(cleared | (static_cast<uint32_t>(field) << low));
}

// A byte with its `width` bits from bit `first` replaced by `value` (cut to
// the width), as a byte.
constexpr int withByteBits(int byte, int first, int value, int width) {
    const uint32_t mask = lowBits(width) << first;
    const uint32_t bits = (static_cast<uint32_t>(value) << first) & mask;
    return static_cast<int>(((static_cast<uint32_t>(byte) & ~mask) | bits) & 0xFFu);
}
// A byte with its low nibble replaced.
constexpr int withLowNibble(int byte, int nibble) {
    return static_cast<int>((static_cast<uint32_t>(byte) & 0xF0u) |
                            (static_cast<uint32_t>(nibble) & 0x0Fu));
}

// log2 as the shutter registers are computed: the natural logarithm over ln 2.
inline double log2Of(double value) { return std::log(value) / 0.6931471805599453; }

// Four bytes, most significant first, as a signed 32-bit value.
inline int32_t bigEndianWord(const uint8_t *bytes) {
    const uint32_t word = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                          (uint32_t{bytes[2]} << 8) | bytes[3];
    int32_t value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

} // namespace reg
} // namespace sensorctl
