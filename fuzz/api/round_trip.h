// A public parameter text fed from arbitrary bytes: whatever it reads must
// write out, read back and write out again to the same text.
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

template <class Record>
std::string packed(const Record &r, int32_t (*packet)(const Record *, char *, int32_t)) {
    std::string text(0x40000, '\0');
    if (packet(&r, text.data(), static_cast<int32_t>(text.size())) != 1) std::abort();
    text.resize(std::strlen(text.c_str()));
    return text;
}

template <class Record>
void round_trip(const uint8_t *data, size_t size, int32_t (*parse)(const char *, Record *),
                int32_t (*packet)(const Record *, char *, int32_t)) {
    const std::string text(reinterpret_cast<const char *>(data), size); // terminated copy
    auto first = zeroed<Record>();
    if (parse(text.c_str(), first.get()) != 1) return;
    const std::string written = packed(*first, packet);
    auto second = zeroed<Record>();
    if (parse(written.c_str(), second.get()) != 1) std::abort();
    if (packed(*second, packet) != written) std::abort();
}

} // namespace oqefuzz

#endif
