// The counter's arrays: heap blocks of plain values taken from the C
// library, so that the library needs no C++ run-time. A failed allocation is
// reported to the caller, never thrown.
#ifndef CPC2_BUFFER_H
#define CPC2_BUFFER_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

namespace cpc2 {

template <class T>
class PlainBuffer {
    static_assert(std::is_trivially_copyable_v<T>, "a buffer holds plain values");

public:
    PlainBuffer() = default;
    ~PlainBuffer() { std::free(data_); }
    PlainBuffer(const PlainBuffer &) = delete;
    PlainBuffer &operator=(const PlainBuffer &) = delete;
    PlainBuffer(PlainBuffer &&other) noexcept { swap(other); }
    PlainBuffer &operator=(PlainBuffer &&other) noexcept {
        swap(other);
        return *this;
    }

    // n copies of value; false, and an empty buffer, when there is no memory.
    [[nodiscard]] bool assign(size_t n, T value) {
        if (n != size_) {
            std::free(data_);
            data_ = nullptr;
            size_ = 0;
            if (n == 0) return true;
            if (n > SIZE_MAX / sizeof(T)) return false;
            data_ = static_cast<T *>(std::malloc(n * sizeof(T)));
            if (data_ == nullptr) return false;
            size_ = n;
        }
        for (size_t i = 0; i < n; ++i) data_[i] = value;
        return true;
    }
    // The listed values.
    [[nodiscard]] bool assign(std::initializer_list<T> values) {
        if (!assign(values.size(), T{})) return false;
        size_t i = 0;
        for (const T &v : values) data_[i++] = v;
        return true;
    }
    // The values of another buffer of the same size (false for another size).
    bool copyFrom(const PlainBuffer &other) {
        if (other.size_ != size_) return false;
        if (size_ != 0) std::memcpy(data_, other.data_, size_ * sizeof(T));
        return true;
    }
    void swap(PlainBuffer &other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T *data() { return data_; }
    const T *data() const { return data_; }
    T &operator[](size_t i) { return data_[i]; }
    const T &operator[](size_t i) const { return data_[i]; }
    T *begin() { return data_; }
    T *end() { return data_ + size_; }
    const T *begin() const { return data_; }
    const T *end() const { return data_ + size_; }

private:
    T *data_ = nullptr;
    size_t size_ = 0;
};

// A module record from the C library's heap, value-initialised; null when
// there is no memory.
template <class T>
T *createRecord() {
    void *block = std::malloc(sizeof(T));
    return block != nullptr ? new (block) T() : nullptr;
}

template <class T>
void releaseRecord(T *record) {
    if (record == nullptr) return;
    record->~T();
    std::free(record);
}

} // namespace cpc2

#endif
