// The fuzzer's bytes read front to back: single bytes mapped onto ranges
// and tables, and texts that run to the next NUL. Past the end every byte
// reads as 0 and every text as empty, so that any input is a whole setup.
#ifndef FUZZ_SUPPORT_INPUT_BYTES_H
#define FUZZ_SUPPORT_INPUT_BYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace oqefuzz {

class InputBytes {
public:
    InputBytes(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool flag() { return (byte() & 1) != 0; }
    // A byte spread evenly over lo..hi (lo <= hi, a span of at most 256).
    int32_t in(int32_t lo, int32_t hi) { return lo + byte() % (hi - lo + 1); }
    template <typename T, size_t N>
    const T &pick(const T (&table)[N]) {
        return table[byte() % N];
    }
    // The bytes before the next NUL (or the end); the NUL is used up.
    std::string text() {
        if (at_ >= size_) return {};
        const void *nul = std::memchr(data_ + at_, 0, size_ - at_);
        const size_t end =
            nul != nullptr ? static_cast<size_t>(static_cast<const uint8_t *>(nul) - data_) : size_;
        std::string t(reinterpret_cast<const char *>(data_ + at_), end - at_);
        at_ = nul != nullptr ? end + 1 : end;
        return t;
    }
    // Everything not read yet.
    std::string rest() {
        if (at_ >= size_) return {};
        std::string t(reinterpret_cast<const char *>(data_ + at_), size_ - at_);
        at_ = size_;
        return t;
    }

private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace oqefuzz

#endif
