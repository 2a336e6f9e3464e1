#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "IdManager.h"
#include "KorvelTime.h"
#include "ViscaFrames.h"
#include "ViscaSenseController.h"

namespace sensorctl {
namespace visca {

// How a setting's value goes into its frame 81 01 04 command ... FF.
enum class Arg : uint8_t {
    Byte,     // v
    ByteZero, // v 00
    Last,     // 00 00 00 v
    Nibbles,  // 00 00 0p 0q
    Leading,  // v 00 00 00
    Fixed,    // the row's fixed byte; the value is not used
};

using ValueMap = int (*)(int);
inline int same(int p_nValue) { return p_nValue; }
// Percent to the module's 0..14 and 0..15 steps, rounded down.
inline int percentTo14(int p_nValue) { return 14 * p_nValue / 100; }
inline int percentTo15(int p_nValue) { return 15 * p_nValue / 100; }
inline int minusOne(int p_nValue) { return p_nValue - 1; }

// Modes as a bit set: bit m stands for mode m.
constexpr uint32_t modes(std::initializer_list<int> p_modes) {
    uint32_t nBits = 0;
    for (int m : p_modes) nBits |= 1u << m;
    return nBits;
}
// Accepted values below 64 as a bit set.
constexpr uint64_t values(std::initializer_list<int> p_values) {
    uint64_t nBits = 0;
    for (int v : p_values) nBits |= uint64_t{1} << v;
    return nBits;
}

// Accepted values p_nLow..p_nHigh (below 64) as a bit set.
constexpr uint64_t valueRange(int p_nLow, int p_nHigh) {
    uint64_t nBits = 0;
    for (int v = p_nLow; v <= p_nHigh; ++v) nBits |= uint64_t{1} << v;
    return nBits;
}

} // namespace visca
} // namespace sensorctl

// A setter that checks its value and sends one frame. A gate names the id
// whose requested (else applied) value must be one of its modes for the frame
// to be sent; in another mode the setter sends nothing and succeeds.
struct ViscaSetting {
    uint8_t command;
    sensorctl::visca::Arg arg;
    unsigned low, high;    // accepted range, compared without sign
    const char *rangeLine; // logged with the value when refused
    sensorctl::visca::ValueMap map = sensorctl::visca::same;
    uint64_t only = 0; // nonzero: the accepted values of low..high
    int gateId = -1;
    uint32_t gateModes = 0;
    bool gateFirst = false; // the mode is looked at before the range
    uint8_t fixed = 0;

    bool accepts(int p_nValue) const {
        unsigned nValue = static_cast<unsigned>(p_nValue);
        if (nValue < low || nValue > high) return false;
        return only == 0 || (nValue < 64 && ((only >> nValue) & 1u) != 0);
    }
};

// One-frame setting constructors, so that the tables read as data sheets.
inline constexpr ViscaSetting frame(uint8_t p_nCommand, sensorctl::visca::Arg p_arg,
                                    unsigned p_nLow, unsigned p_nHigh, const char *p_szRangeLine,
                                    sensorctl::visca::ValueMap p_map = sensorctl::visca::same,
                                    uint64_t p_nOnly = 0) {
    return ViscaSetting{p_nCommand, p_arg, p_nLow, p_nHigh, p_szRangeLine, p_map, p_nOnly,
                        -1,         0,     false,  0};
}
inline constexpr ViscaSetting fixedFrame(uint8_t p_nCommand, uint8_t p_nByte) {
    return ViscaSetting{p_nCommand, sensorctl::visca::Arg::Fixed,
                        0,          0xFFFFFFFFu,
                        nullptr,    sensorctl::visca::same,
                        0,          -1,
                        0,          false,
                        p_nByte};
}
inline constexpr ViscaSetting gated(ViscaSetting p_setting, int p_nId, uint32_t p_nModes,
                                    bool p_bFirst = false) {
    p_setting.gateId = p_nId;
    p_setting.gateModes = p_nModes;
    p_setting.gateFirst = p_bFirst;
    return p_setting;
}

namespace sensorctl {
namespace visca {

// The lens commands that every VISCA block takes: iris up and down, focus up
// and down, and the one-push focus trigger.
inline constexpr ViscaSetting kIrisUpFrame = fixedFrame(0x0B, 0x02);
inline constexpr ViscaSetting kIrisDownFrame = fixedFrame(0x0B, 0x03);
inline constexpr ViscaSetting kFocusUpFrame = fixedFrame(0x08, 0x03);
inline constexpr ViscaSetting kFocusDownFrame = fixedFrame(0x08, 0x02);
inline constexpr ViscaSetting kOnePushFrame = fixedFrame(0x18, 0x01);

// A factory value, as a row's answer: factory(67).
struct FactoryValue {
    int value;
};
constexpr FactoryValue factory(int p_nValue) { return FactoryValue{p_nValue}; }

// An operation that reads the value, as a row's answer, with the line its
// failure logs (null: none): readBy(&C::getIris, "getIris error,value is %d").
template <class Op>
struct ReadOperation {
    Op operation;
    const char *failure;
};
template <class Op>
constexpr ReadOperation<Op> readBy(Op p_op, const char *p_szFailure = nullptr) {
    return ReadOperation<Op>{p_op, p_szFailure};
}

// A run of parameter ids, both ends included; one id is a run of one.
struct IdRange {
    constexpr IdRange(int p_nFirst, int p_nLast) : first(p_nFirst), last(p_nLast) {}
    constexpr IdRange(int p_nId) : first(p_nId), last(p_nId) {} // not explicit: {kId, {kA, kB}}
    int first, last;
};
// Registers the runs as ids of one kind, in order.
inline void registerIds(IdManager &p_ids, ParameterIdKind p_kind, const IdRange *p_pFirst,
                        const IdRange *p_pEnd) {
    for (const IdRange *pRun = p_pFirst; pRun != p_pEnd; ++pRun)
        p_ids.addParameterId(p_kind, pRun->first, pRun->last);
}
inline void registerIds(IdManager &p_ids, ParameterIdKind p_kind,
                        std::initializer_list<IdRange> p_runs) {
    registerIds(p_ids, p_kind, p_runs.begin(), p_runs.end());
}
template <size_t N>
void registerIds(IdManager &p_ids, ParameterIdKind p_kind, const IdRange (&p_runs)[N]) {
    registerIds(p_ids, p_kind, p_runs, p_runs + N);
}

// A set that answers at once, without the pause after a handled id.
enum class Pause : uint8_t { AtOnce };

} // namespace visca
} // namespace sensorctl

// What a get of a parameter id answers: its factory value, or the operation
// of the controller that reads it. An empty answer leaves the get to a later
// table; a factory value never fails, so only a read has a failure line.
template <class Controller>
struct ViscaAnswer {
    // Not explicit: a table writes factory(67) or readBy(...) in its place.
    constexpr ViscaAnswer() = default;
    constexpr ViscaAnswer(sensorctl::visca::FactoryValue p_factory)
        : present(true), factory(p_factory.value) {}
    template <class Op>
    constexpr ViscaAnswer(sensorctl::visca::ReadOperation<Op> p_read)
        : present(true), operation(p_read.operation), failure(p_read.failure) {}
    bool present = false;
    int factory = 0;
    int (Controller::*operation)(int &) = nullptr;
    const char *failure = nullptr;
};

// One parameter id of a controller: its set side (a one-frame setting or an
// operation of the controller, with the line a failure logs, null for none)
// and its answer. A row may have only one side: a model's own table then
// changes that side of a row it shares and keeps the other.
template <class Controller>
struct ViscaRow {
    using Answer = ViscaAnswer<Controller>;
    constexpr ViscaRow(int p_nId, const char *p_szFailure, const ViscaSetting &p_setting,
                       Answer p_answer = {})
        : id(p_nId), failure(p_szFailure), setting(p_setting), sets(true), answer(p_answer) {}
    constexpr ViscaRow(int p_nId, const char *p_szFailure, int (Controller::*p_op)(int),
                       Answer p_answer = {})
        : id(p_nId), failure(p_szFailure), operation(p_op), sets(true), answer(p_answer) {}
    // A success answers at once, without the pause.
    constexpr ViscaRow(int p_nId, const char *p_szFailure, int (Controller::*p_op)(int),
                       sensorctl::visca::Pause)
        : id(p_nId), failure(p_szFailure), operation(p_op), pause(false), sets(true) {}
    // An operation that takes no value.
    constexpr ViscaRow(int p_nId, const char *p_szFailure, int (Controller::*p_op)(),
                       Answer p_answer = {})
        : id(p_nId), failure(p_szFailure), command(p_op), sets(true), answer(p_answer) {}
    // The answer only.
    constexpr ViscaRow(int p_nId, Answer p_answer) : id(p_nId), answer(p_answer) {}

    bool hasSet() const { return sets; }
    bool hasAnswer() const { return answer.present; }

    int id;
    const char *failure = nullptr;
    ViscaSetting setting = fixedFrame(0, 0);
    int (Controller::*operation)(int) = nullptr;
    int (Controller::*command)() = nullptr;
    bool pause = true;
    bool sets = false;
    Answer answer;
};

namespace sensorctl {
namespace visca {
// The row of an id with the wanted side (ViscaRow::hasSet or hasAnswer) in
// the first of the tables that has one, or null.
template <class Row, size_t N, class... Rest>
const Row *findRow(int p_nId, bool (Row::*p_has)() const, const Row (&p_rows)[N],
                   const Rest &...p_rest) {
    for (const Row &row : p_rows)
        if (row.id == p_nId && (row.*p_has)()) return &row;
    if constexpr (sizeof...(p_rest) == 0)
        return nullptr;
    else
        return findRow(p_nId, p_has, p_rest...);
}
template <class Row, class... Tables>
const Row *findSetRow(int p_nId, const Tables &...p_tables) {
    return findRow<Row>(p_nId, &Row::hasSet, p_tables...);
}
template <class Row, class... Tables>
const Row *findAnswerRow(int p_nId, const Tables &...p_tables) {
    return findRow<Row>(p_nId, &Row::hasAnswer, p_tables...);
}
} // namespace visca
} // namespace sensorctl

template <class Base>
template <class Controller>
int ViscaSenseController<Base>::callSetRow(const ViscaRow<Controller> &p_row, int p_nValue) {
    Controller &self = static_cast<Controller &>(*this);
    if (p_row.operation != nullptr) return (self.*p_row.operation)(p_nValue);
    if (p_row.command != nullptr) return (self.*p_row.command)();
    return applySetting(p_row.setting, p_nValue);
}

template <class Base>
template <class Controller>
int ViscaSenseController<Base>::callGetRow(const ViscaRow<Controller> &p_row, int &p_nValue) {
    if (p_row.answer.operation == nullptr) {
        p_nValue = p_row.answer.factory;
        return 1;
    }
    Controller &self = static_cast<Controller &>(*this);
    return (self.*p_row.answer.operation)(p_nValue);
}

template <class Base>
template <class Controller>
int ViscaSenseController<Base>::runSetRow(const ViscaRow<Controller> *p_pRow, int p_nId,
                                          int p_nValue) {
    if (this->m_SensorStatus != InitSuccess) return 0;
    // The framework's own body (the scheme window ids), not the privacy-mask
    // base's placeholder that answers every id.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    int nBase = ISensorController::setParameterToSensor(p_nId, p_nValue);
    if (nBase != -1) return nBase;
    if (p_pRow == nullptr) return m_nUnknownSetResult;
    int nResult = callSetRow(*p_pRow, p_nValue);
    if (nResult == 0) {
        if (p_pRow->failure != nullptr) this->ErrorPrintf(p_pRow->failure, p_nValue);
        return 0;
    }
    if (m_bPauseAfterParameter && p_pRow->pause) ControllerThread::pause(KorvelTime(0, 30000));
    return 1;
}

template <class Base>
template <class Controller>
int ViscaSenseController<Base>::runGetRow(const ViscaRow<Controller> *p_pRow, int p_nId,
                                          int &p_nValue) {
    if (this->m_SensorStatus != InitSuccess) return 0;
    p_nValue = 0;
    // The framework's own body, as on the set side.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    if (p_pRow == nullptr) return 0;
    if (callGetRow(*p_pRow, p_nValue) == 0) {
        if (p_pRow->answer.failure != nullptr) this->ErrorPrintf(p_pRow->answer.failure, p_nValue);
        return 0;
    }
    if (m_bPauseAfterParameter) ControllerThread::pause(KorvelTime(0, 30000));
    return 1;
}

template <class Base>
template <class Controller, size_t N, class... Shared>
int ViscaSenseController<Base>::dispatchSet(int p_nId, int p_nValue,
                                            const ViscaRow<Controller> (&p_rows)[N],
                                            const Shared &...p_shared) {
    using Row = ViscaRow<Controller>;
    return runSetRow(sensorctl::visca::findSetRow<Row>(p_nId, p_rows, p_shared...), p_nId,
                     p_nValue);
}

template <class Base>
template <class Controller, size_t N, class... Shared>
int ViscaSenseController<Base>::dispatchGet(int p_nId, int &p_nValue,
                                            const ViscaRow<Controller> (&p_rows)[N],
                                            const Shared &...p_shared) {
    using Row = ViscaRow<Controller>;
    return runGetRow(sensorctl::visca::findAnswerRow<Row>(p_nId, p_rows, p_shared...), p_nId,
                     p_nValue);
}

template <class Base>
template <class Controller, size_t N, class... Shared>
int ViscaSenseController<Base>::applyRow(int p_nId, int p_nValue,
                                         const ViscaRow<Controller> (&p_rows)[N],
                                         const Shared &...p_shared) {
    using Row = ViscaRow<Controller>;
    const Row *pRow = sensorctl::visca::findSetRow<Row>(p_nId, p_rows, p_shared...);
    return pRow != nullptr ? callSetRow(*pRow, p_nValue) : 0;
}

template <class Base>
template <class Controller, size_t N, class... Shared>
int ViscaSenseController<Base>::readRow(int p_nId, int &p_nValue,
                                        const ViscaRow<Controller> (&p_rows)[N],
                                        const Shared &...p_shared) {
    using Row = ViscaRow<Controller>;
    const Row *pRow = sensorctl::visca::findAnswerRow<Row>(p_nId, p_rows, p_shared...);
    return pRow != nullptr ? callGetRow(*pRow, p_nValue) : 0;
}
