#pragma once
#include <climits>

#include "AsciiSenseController.h"
#include "ParameterRows.h"

// The parameter rows of the ASCII-register modules: one row per id, looked
// up by the controller and applied by the one dispatcher below.
namespace sensorctl {
namespace reg {

// One or two frames, the second sent right after the first.
struct AsciiFrames {
    const char *first = nullptr;
    const char *second = nullptr;
};

// Frames that the modules on these registers share: the mirror modes 0 to 3
// (registers FF30 and FF31) and the white-balance modes 0 and 1 (FBFF).
extern const AsciiFrames kMirrorFrames[4];
extern const AsciiFrames kWhiteBalanceFrames[2];

// A register write: `prefix` + `map`(value) in two hexadecimal digits.
struct HexWrite {
    const char *prefix = nullptr;
    int (*map)(int) = nullptr;
};

// A getter without a handler: a factory answer, or no case at all.
struct AsciiAnswer {
    bool answers = false;
    int value = 0;
};

// A setter without a handler. A refused value logs the range's line, if
// any, where `log` says. An accepted one sends the frame of its value
// among `choices` (the frames of range.low, range.low + 1, ...), or else
// `frames` and then the `hex` writes in order.
struct AsciiWrite {
    rows::Range range = {INT_MIN, INT_MAX, nullptr};
    rows::Log log = rows::Log::Error;
    const AsciiFrames *choices = nullptr;
    AsciiFrames frames;
    HexWrite hex[3];
};

// One id of controller C. A handler takes the place of its side's data;
// `announce`, when set, is printed (print flag) with every value set.
template <class C>
struct AsciiRow {
    struct Get {
        AsciiAnswer answer;
        int (C::*getter)(int &) = nullptr;

        constexpr Get(AsciiAnswer p_answer) : answer(p_answer) {}
        constexpr Get(int (C::*p_getter)(int &)) : getter(p_getter) {}
    };
    struct Set {
        AsciiWrite write;
        int (C::*setter)(int) = nullptr;
        int (C::*command)() = nullptr; // a command that takes no value
        const char *announce = nullptr;

        constexpr Set(AsciiWrite p_write) : write(p_write) {}
        constexpr Set(int (C::*p_setter)(int)) : setter(p_setter) {}
        constexpr Set(int (C::*p_command)()) : command(p_command) {}
        constexpr Set(const char *p_szAnnounce, int (C::*p_setter)(int))
            : setter(p_setter), announce(p_szAnnounce) {}
        constexpr Set(const char *p_szAnnounce, AsciiWrite p_write)
            : write(p_write), announce(p_szAnnounce) {}
    };

    int id;
    Get get;
    Set set;
};

// Getters.
constexpr AsciiAnswer factory(int p_nValue) { return {true, p_nValue}; }
constexpr AsciiAnswer noGetter() { return {}; }

// Setters. `hex`: the writes of one value, `within` the range.
constexpr AsciiWrite hex(rows::Range p_within, HexWrite p_first, HexWrite p_second = {},
                         HexWrite p_third = {}) {
    AsciiWrite write;
    write.range = p_within;
    write.hex[0] = p_first;
    write.hex[1] = p_second;
    write.hex[2] = p_third;
    return write;
}
// A fixed frame, then the writes.
constexpr AsciiWrite framedHex(rows::Range p_within, const char *p_szFirstFrame, HexWrite p_write) {
    AsciiWrite write = hex(p_within, p_write);
    write.frames.first = p_szFirstFrame;
    return write;
}
// The frames of values 0 to N - 1 (or from `p_nLowest`).
template <size_t N>
constexpr AsciiWrite choice(const AsciiFrames (&p_choices)[N], const char *p_szRefused = nullptr,
                            rows::Log p_log = rows::Log::Error, int p_nLowest = 0) {
    AsciiWrite write;
    write.range = {p_nLowest, p_nLowest + static_cast<int>(N) - 1, p_szRefused};
    write.log = p_log;
    write.choices = p_choices;
    return write;
}
// The same frames whatever the value.
constexpr AsciiWrite fixed(AsciiFrames p_frames) {
    AsciiWrite write;
    write.frames = p_frames;
    return write;
}

} // namespace reg
} // namespace sensorctl

// The dispatcher: a handler, else the row's data.
template <class Base>
template <class C>
int AsciiSenseController<Base>::getByRow(const sensorctl::reg::AsciiRow<C> &p_row, int &p_nValue) {
    if (p_row.get.getter != nullptr) return (static_cast<C &>(*this).*p_row.get.getter)(p_nValue);
    if (!p_row.get.answer.answers) return kNoCase;
    p_nValue = p_row.get.answer.value;
    return 1;
}

template <class Base>
template <class C>
int AsciiSenseController<Base>::setByRow(const sensorctl::reg::AsciiRow<C> &p_row, int p_nValue) {
    const typename sensorctl::reg::AsciiRow<C>::Set &set = p_row.set;
    if (set.announce != nullptr) this->printInfo(set.announce, p_nValue);
    C &controller = static_cast<C &>(*this);
    if (set.setter != nullptr) return (controller.*set.setter)(p_nValue);
    if (set.command != nullptr) return (controller.*set.command)();
    return write(set.write, p_nValue);
}
