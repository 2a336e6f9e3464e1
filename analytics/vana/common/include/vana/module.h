// What the four scene modules share: the envelope calls made with a module's
// name, version, inner reader and writer and sub-module table; its module
// object; and the small record helpers of their Clone, Clear and Calculate.
#ifndef VANA_MODULE_H
#define VANA_MODULE_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "va_envelope.h"

namespace vana {

// Version word of every scene module and of its scene element.
constexpr uint32_t kModuleVersion = 0x1000;

// A module M provides: Record, kName, read and write (its inner reader and
// writer), subs (its sub-module table for a record, or null), and the typed
// operations alloc, free, clone, clear, calculate.
template <class M>
struct Envelope {
    using Record = typename M::Record;

    static int32_t defaults(const char* xml, Record* r, MM_MANAGER* mgr) {
        SUBMDL_OBJS table{};
        return VAVANA_Default(M::kName, kModuleVersion, xml, r, M::read, M::subs(r, table), mgr);
    }
    static int32_t parseString(const QDATBUF* xml, Record* r, MM_MANAGER* mgr) {
        SUBMDL_OBJS table{};
        return VAVANA_ParseString(M::kName, kModuleVersion, xml, r, M::read, M::subs(r, table), mgr);
    }
    static int32_t parseFile(const char* path, Record* r, MM_MANAGER* mgr) {
        SUBMDL_OBJS table{};
        return VAVANA_ParseFile(M::kName, kModuleVersion, path, r, M::read, M::subs(r, table), mgr);
    }
    static int32_t packetString(Record* r, QDATBUF* xml, MM_MANAGER* mgr) {
        SUBMDL_OBJS table{};
        return VAVANA_PacketString(M::kName, kModuleVersion, r, xml, M::write, M::subs(r, table), mgr);
    }
    static int32_t packetFile(Record* r, const char* path, MM_MANAGER* mgr) {
        SUBMDL_OBJS table{};
        return VAVANA_PacketFile(M::kName, kModuleVersion, r, path, M::write, M::subs(r, table), mgr);
    }
    static int32_t checkValid(const void* text, const void* second) {
        return VAVANA_CheckValid(M::kName, kModuleVersion, text, second);
    }
};

// The module object over a module's typed operations.
template <class M>
constexpr ivana_obj moduleObject() {
    using R = typename M::Record;
    using E = Envelope<M>;
    return ivana_obj{
        M::kName,
        []() { return kModuleVersion; },
        [](int32_t w, int32_t h, MM_MANAGER* mgr) -> void* { return M::alloc(w, h, mgr); },
        [](void* r, MM_MANAGER* mgr) { M::free(static_cast<R*>(r), mgr); },
        [](void* src, void* dst) { M::clone(static_cast<const R*>(src), static_cast<R*>(dst)); },
        [](void* r) { M::clear(static_cast<R*>(r)); },
        [](void* r, int32_t mode) { return M::calculate(static_cast<R*>(r), mode); },
        [](const void* text, const void* second) { return E::checkValid(text, second); },
        [](const char* xml, void* r, MM_MANAGER* mgr) { return E::defaults(xml, static_cast<R*>(r), mgr); },
        [](void* r, QDATBUF* xml, MM_MANAGER* mgr) { return E::packetString(static_cast<R*>(r), xml, mgr); },
        [](const QDATBUF* xml, void* r, MM_MANAGER* mgr) { return E::parseString(xml, static_cast<R*>(r), mgr); },
        [](void* r, const char* path, MM_MANAGER* mgr) { return E::packetFile(static_cast<R*>(r), path, mgr); },
        [](const char* path, void* r, MM_MANAGER* mgr) { return E::parseFile(path, static_cast<R*>(r), mgr); },
        M::write,
        M::read,
    };
}

// The built-in default text of a module, made once on first use. An empty
// text (which every parse refuses) stands in when it cannot be made.
template <class Build>
const char* defaultText(Build build) noexcept {
    try {
        static const std::string text = build();
        return text.c_str();
    } catch (...) {
        return "";
    }
}

// Copies or zeroes the bytes of a record from one member to another (the
// content that Clone and Clear work on).
inline void copyRange(const void* src, void* dst, size_t from, size_t to) {
    std::memcpy(static_cast<uint8_t*>(dst) + from, static_cast<const uint8_t*>(src) + from, to - from);
}
inline void zeroRange(void* record, size_t from, size_t to) {
    std::memset(static_cast<uint8_t*>(record) + from, 0, to - from);
}

// Copies the pixels of a map into another of possibly different size: as
// many bytes as the smaller of the two holds.
template <class Image>
void copyPixels(const Image& src, Image& dst) {
    if (!src.data || !dst.data)
        return;
    const int64_t n = std::min(int64_t{src.width} * src.height, int64_t{dst.width} * dst.height);
    if (n > 0)
        std::memcpy(dst.data, src.data, static_cast<size_t>(n) * sizeof *dst.data);
}
template <class Image>
void zeroPixels(Image& image) {
    const int64_t n = int64_t{image.width} * image.height;
    if (image.data && n > 0)
        std::memset(image.data, 0, static_cast<size_t>(n) * sizeof *image.data);
}

// A 64-bit intermediate cut to the 32-bit range.
constexpr int32_t saturate32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A record count held in a scene record, within 0 .. capacity.
constexpr int32_t boundedCount(int32_t count, int32_t capacity) { return std::clamp(count, 0, capacity); }

} // namespace vana

#endif
