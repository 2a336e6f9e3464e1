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
#include "vana/xml.h"

namespace vana {

// Version word of every scene module and of its scene element.
constexpr uint32_t kModuleVersion = 0x1000;

// A module M provides: Record, kName, kRead and kWrite (its exported inner
// reader and writer), subs (its sub-module table for a record, or null),
// readScene and writeScene (its tree) and defaultText.
template <class M>
struct Envelope {
    using Record = typename M::Record;

    static int32_t defaults(const char *xml, Record *r, MM_MANAGER *mgr) {
        SUBMDL_OBJS table{};
        return VAVANA_Default(M::kName, kModuleVersion, xml, r, M::kRead, M::subs(r, table), mgr);
    }
    static int32_t parseString(const QDATBUF *xml, Record *r, MM_MANAGER *mgr) {
        SUBMDL_OBJS table{};
        return VAVANA_ParseString(M::kName, kModuleVersion, xml, r, M::kRead, M::subs(r, table),
                                  mgr);
    }
    static int32_t parseFile(const char *path, Record *r, MM_MANAGER *mgr) {
        SUBMDL_OBJS table{};
        return VAVANA_ParseFile(M::kName, kModuleVersion, path, r, M::kRead, M::subs(r, table),
                                mgr);
    }
    static int32_t packetString(Record *r, QDATBUF *xml, MM_MANAGER *mgr) {
        SUBMDL_OBJS table{};
        return VAVANA_PacketString(M::kName, kModuleVersion, r, xml, M::kWrite, M::subs(r, table),
                                   mgr);
    }
    static int32_t packetFile(Record *r, const char *path, MM_MANAGER *mgr) {
        SUBMDL_OBJS table{};
        return VAVANA_PacketFile(M::kName, kModuleVersion, r, path, M::kWrite, M::subs(r, table),
                                 mgr);
    }
    static int32_t checkValid(const void *text, const void *second) {
        return VAVANA_CheckValid(M::kName, kModuleVersion, text, second);
    }
};

// A module's inner reader and writer over its scene tree (M::readScene,
// M::writeScene); 0 only for a null record.
template <class M>
int32_t readInner(mxml_node_t *module, void *record) {
    if (!record) return 0;
    M::readScene(module, *static_cast<typename M::Record *>(record));
    return 1;
}
template <class M>
int32_t writeInner(void *record, mxml_node_t *module) {
    if (!record) return 0;
    M::writeScene(HostOut{module}, *static_cast<const typename M::Record *>(record));
    return 1;
}

// The default text of a module that writes one element: its record with
// every default (M::setDefaults) written out.
template <class M>
std::string singleModuleText() {
    typename M::Record p{};
    M::setDefaults(p);
    TextDocument doc;
    M::writeScene(doc.module(M::kName, kModuleVersion), p);
    return doc.str();
}

// The built-in default text of a module, made once on first use (one text
// per Build function). An empty text, which every parse refuses, stands in
// when it cannot be made.
template <std::string (*Build)()>
const char *defaultText() noexcept {
    try {
        static const std::string text = Build();
        return text.c_str();
    } catch (...) {
        return "";
    }
}

// The exported envelope calls, inner reader and writer, default text and
// module object of a module, under its prefix.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are a prefix, types and names
#define VANA_MODULE_FUNCTIONS(PREFIX, Record, M, object)                                           \
    int32_t PREFIX##_CheckValid(const void *text, const void *second) {                            \
        return vana::Envelope<M>::checkValid(text, second);                                        \
    }                                                                                              \
    int32_t PREFIX##_Default(const char *xml, Record *p, MM_MANAGER *mgr) {                        \
        return vana::Envelope<M>::defaults(xml, p, mgr);                                           \
    }                                                                                              \
    int32_t PREFIX##_ParseString(const QDATBUF *xml, Record *p, MM_MANAGER *mgr) {                 \
        return vana::Envelope<M>::parseString(xml, p, mgr);                                        \
    }                                                                                              \
    int32_t PREFIX##_ParseFile(const char *path, Record *p, MM_MANAGER *mgr) {                     \
        return vana::Envelope<M>::parseFile(path, p, mgr);                                         \
    }                                                                                              \
    int32_t PREFIX##_PacketString(Record *p, QDATBUF *xml, MM_MANAGER *mgr) {                      \
        return vana::Envelope<M>::packetString(p, xml, mgr);                                       \
    }                                                                                              \
    int32_t PREFIX##_PacketFile(Record *p, const char *path, MM_MANAGER *mgr) {                    \
        return vana::Envelope<M>::packetFile(p, path, mgr);                                        \
    }                                                                                              \
    int32_t PREFIX##_PacketStringInner(void *record, mxml_node_t *module) {                        \
        return vana::writeInner<M>(record, module);                                                \
    }                                                                                              \
    int32_t PREFIX##_ParseStringInner(mxml_node_t *module, void *record) {                         \
        return vana::readInner<M>(module, record);                                                 \
    }                                                                                              \
    const char *PREFIX##_GetParamString(void) { return vana::defaultText<M::defaultText>(); }      \
    const ivana_obj object = {                                                                     \
        M::kName,                                                                                  \
        PREFIX##_GetVersion,                                                                       \
        [](int32_t w, int32_t h, MM_MANAGER *mgr) -> void * { return PREFIX##_Alloc(w, h, mgr); }, \
        [](void *r, MM_MANAGER *mgr) { PREFIX##_Free(static_cast<Record *>(r), mgr); },            \
        [](void *src, void *dst) {                                                                 \
            PREFIX##_Clone(static_cast<const Record *>(src), static_cast<Record *>(dst));          \
        },                                                                                         \
        [](void *r) { PREFIX##_Clear(static_cast<Record *>(r)); },                                 \
        [](void *r, int32_t mode) { return PREFIX##_Calculate(static_cast<Record *>(r), mode); },  \
        PREFIX##_CheckValid,                                                                       \
        [](const char *xml, void *r, MM_MANAGER *mgr) {                                            \
            return PREFIX##_Default(xml, static_cast<Record *>(r), mgr);                           \
        },                                                                                         \
        [](void *r, QDATBUF *xml, MM_MANAGER *mgr) {                                               \
            return PREFIX##_PacketString(static_cast<Record *>(r), xml, mgr);                      \
        },                                                                                         \
        [](const QDATBUF *xml, void *r, MM_MANAGER *mgr) {                                         \
            return PREFIX##_ParseString(xml, static_cast<Record *>(r), mgr);                       \
        },                                                                                         \
        [](void *r, const char *path, MM_MANAGER *mgr) {                                           \
            return PREFIX##_PacketFile(static_cast<Record *>(r), path, mgr);                       \
        },                                                                                         \
        [](const char *path, void *r, MM_MANAGER *mgr) {                                           \
            return PREFIX##_ParseFile(path, static_cast<Record *>(r), mgr);                        \
        },                                                                                         \
        PREFIX##_PacketStringInner,                                                                \
        PREFIX##_ParseStringInner,                                                                 \
    };                                                                                             \
    const ivana_obj *PREFIX##_GetInstObject(void) { return &object; }
// NOLINTEND(bugprone-macro-parentheses)

// Copies or zeroes the bytes of a record from one member to another (the
// content that Clone and Clear work on).
inline void copyRange(const void *src, void *dst, size_t from, size_t to) {
    std::memcpy(static_cast<uint8_t *>(dst) + from, static_cast<const uint8_t *>(src) + from,
                to - from);
}
inline void zeroRange(void *record, size_t from, size_t to) {
    std::memset(static_cast<uint8_t *>(record) + from, 0, to - from);
}

// Byte ranges of a record whose members are not contiguous.
struct Range {
    size_t from, to;
};
template <size_t N>
void copyRanges(const void *src, void *dst, const Range (&ranges)[N]) {
    for (const Range &r : ranges) copyRange(src, dst, r.from, r.to);
}
template <size_t N>
void zeroRanges(void *record, const Range (&ranges)[N]) {
    for (const Range &r : ranges) zeroRange(record, r.from, r.to);
}

// A zero-filled rule record with its rule mask of width x height (none for
// a size of 0 or below); null when the manager refuses either.
template <class Record>
Record *allocWithMask(int32_t width, int32_t height, MM_MANAGER *mgr) {
    auto *p = static_cast<Record *>(QCV_malloc(sizeof(Record), mgr));
    if (p && width > 0 && height > 0 && !GRAYIMAGE4U_create(&p->rule_mask, width, height, mgr)) {
        QCV_mfree(p, mgr);
        return nullptr;
    }
    return p;
}

// Destroys the rule mask, zeroes and frees the record.
template <class Record>
void freeWithMask(Record *p, MM_MANAGER *mgr) {
    if (!p) return;
    if (p->rule_mask.data) GRAYIMAGE4U_destroy(&p->rule_mask, mgr);
    std::memset(p, 0, sizeof *p);
    QCV_mfree(p, mgr);
}

// Copies the pixels of a map into another of possibly different size: as
// many bytes as the smaller of the two holds.
template <class Image>
void copyPixels(const Image &src, Image &dst) {
    if (!src.data || !dst.data) return;
    const int64_t n = std::min(int64_t{src.width} * src.height, int64_t{dst.width} * dst.height);
    if (n > 0) std::memcpy(dst.data, src.data, static_cast<size_t>(n) * sizeof *dst.data);
}
template <class Image>
void zeroPixels(Image &image) {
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
constexpr int32_t boundedCount(int32_t count, int32_t capacity) {
    return std::clamp(count, 0, capacity);
}

} // namespace vana

#endif
