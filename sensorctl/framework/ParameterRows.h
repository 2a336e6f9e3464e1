#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Shared pieces of the controllers' parameter rows: one row per parameter
// id, looked up by one dispatcher per controller.
namespace sensorctl {
namespace rows {

// Where a row's messages go: the console under the print flag, or the
// error log.
enum class Log : uint8_t { Console, Error };

// The values a setter accepts: low..high, and when `only` is nonzero just
// the values below 64 whose bit is set. `line` is printed with a refused
// value.
struct Range {
    int low, high;
    const char *line;
    uint64_t only = 0;

    constexpr bool accepts(int value) const {
        if (value < low || value > high) return false;
        return only == 0 || (value < 64 && ((only >> value) & 1u) != 0);
    }
};

// Values below 64 as a bit set.
constexpr uint64_t valueSet(std::initializer_list<int> values) {
    uint64_t bits = 0;
    for (int v : values) bits |= uint64_t{1} << v;
    return bits;
}

// The row of an id, or null.
template <class Row, size_t N>
constexpr const Row *findRow(const Row (&rows)[N], int id) {
    for (const Row &row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

} // namespace rows
} // namespace sensorctl
