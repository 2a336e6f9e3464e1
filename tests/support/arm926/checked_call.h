// Calls under the procedure-call standard's check (checked_call.S): the
// callee-saved registers r4-r11 and sp must come back as they were.
#ifndef TESTS_SUPPORT_ARM926_CHECKED_CALL_H
#define TESTS_SUPPORT_ARM926_CHECKED_CALL_H

#include <cstdint>
#include <type_traits>

extern "C" {
// fn with args[0..3] in r0-r3 and args[4..5] on the stack; *broken gets bit
// n - 4 for each rn of r4-r11 that the call changed and kBrokenSp when sp
// moved. Returns fn's r0.
uint32_t arm926_checked_call(const void *fn, const uint32_t args[6], uint32_t *broken);
// Breaks the registers and sp that breaks names, as *broken would: the
// check's own test.
void arm926_breaking_probe(uint32_t breaks);
}

namespace arm926 {

constexpr uint32_t kBrokenSp = 0x100;
constexpr int kMostArguments = 6;

// An argument as the word that carries it (every one fits 32 bits here).
template <class T>
uint32_t word_of(T v) {
    static_assert(sizeof(T) <= sizeof(uint32_t), "one word an argument");
    if constexpr (std::is_pointer_v<T>) {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(v));
    } else {
        return static_cast<uint32_t>(v);
    }
}

// The result of a call from the word in r0.
template <class R>
R result_of(uint32_t word) {
    if constexpr (std::is_pointer_v<R>) {
        return reinterpret_cast<R>(static_cast<uintptr_t>(word));
    } else {
        return static_cast<R>(word);
    }
}

// fn(args...) under the check; *broken as arm926_checked_call sets it.
template <class R, class... P, class... A>
R checked_call(R (*fn)(P...), uint32_t *broken, A... args) {
    static_assert(sizeof...(P) == sizeof...(A) && sizeof...(P) <= kMostArguments,
                  "the call's arguments");
    const uint32_t words[kMostArguments] = {word_of(static_cast<P>(args))...};
    const uint32_t r = arm926_checked_call(reinterpret_cast<const void *>(fn), words, broken);
    if constexpr (!std::is_void_v<R>) {
        return result_of<R>(r);
    }
}

} // namespace arm926

#endif
