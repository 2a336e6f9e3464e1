// Scene texts and records for the scene-module tests.
#ifndef VANA_TEST_SCENE_TEXT_H
#define VANA_TEST_SCENE_TEXT_H

#include <cstring>
#include <memory>
#include <string>

#include "qcvcore.h"

namespace vanatest {

// A heap text slot, as the engines and channels hand to the modules.
class TextSlot {
public:
    explicit TextSlot(int32_t capacity = 1 << 18) { QDATBUF_alloc(&buf_, capacity, nullptr); }
    explicit TextSlot(const std::string &text, int32_t capacity = 1 << 18) : TextSlot(capacity) {
        read_stringdata(text.c_str(), &buf_);
    }
    TextSlot(const TextSlot &) = delete;
    TextSlot &operator=(const TextSlot &) = delete;
    ~TextSlot() { QDATBUF_free(&buf_, nullptr); }

    QDATBUF *get() { return &buf_; }
    std::string str() const {
        return std::string(reinterpret_cast<const char *>(buf_.data), buf_.length);
    }

private:
    QDATBUF buf_{};
};

// A record from a module's Alloc, freed by its Free.
template <class R, void (*Free)(R *, MM_MANAGER *)>
struct FreeRecord {
    void operator()(R *p) const { Free(p, nullptr); }
};
template <class R, void (*Free)(R *, MM_MANAGER *)>
using Record = std::unique_ptr<R, FreeRecord<R, Free>>;

// The text with the first occurrence of `from` replaced by `to`.
inline std::string replaced(std::string text, const std::string &from, const std::string &to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text with the first element of that name renamed.
inline std::string renamed(const std::string &text, const std::string &from,
                           const std::string &to) {
    return replaced(replaced(text, "<" + from + ">", "<" + to + ">"), "</" + from + ">",
                    "</" + to + ">");
}

template <class R>
bool sameBytes(const R &a, const R &b) {
    return std::memcmp(&a, &b, sizeof(R)) == 0;
}

} // namespace vanatest

#endif
