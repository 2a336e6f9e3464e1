// A public parameter text fed from arbitrary bytes: whatever it reads and
// writes out must read back and write out again to the same text. A record
// the writer refuses is let go: a reader can give back a name or path (one
// with a tab, say) that the writer does not carry, and the writers' own
// target checks that they refuse nothing they could carry.
#ifndef FUZZ_API_ROUND_TRIP_H
#define FUZZ_API_ROUND_TRIP_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace oqefuzz {

template <class Record>
std::unique_ptr<Record> zeroed() {
    auto r = std::make_unique<Record>();
    std::memset(r.get(), 0, sizeof *r);
    return r;
}

// The record as text; false when the writer refuses it.
template <class Record>
bool try_packed(const Record &r, int32_t (*packet)(const Record *, char *, int32_t),
                std::string &text) {
    text.assign(0x40000, '\0');
    if (packet(&r, text.data(), static_cast<int32_t>(text.size())) != 1) return false;
    text.resize(std::strlen(text.c_str()));
    return true;
}

// The record as text, which the writer must not refuse.
template <class Record>
std::string packed(const Record &r, int32_t (*packet)(const Record *, char *, int32_t)) {
    std::string text;
    if (!try_packed(r, packet, text)) std::abort();
    return text;
}

template <class Record>
void round_trip(const uint8_t *data, size_t size, int32_t (*parse)(const char *, Record *),
                int32_t (*packet)(const Record *, char *, int32_t)) {
    const std::string text(reinterpret_cast<const char *>(data), size); // terminated copy
    auto first = zeroed<Record>();
    if (parse(text.c_str(), first.get()) != 1) return;
    std::string written;
    if (!try_packed(*first, packet, written)) return;
    auto second = zeroed<Record>();
    if (parse(written.c_str(), second.get()) != 1) std::abort();
    if (packed(*second, packet) != written) std::abort();
}

} // namespace oqefuzz

#endif
