#pragma once
#include <cstddef>
#include <cstdint>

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

// A parameter id on the set side: a one-frame setting or an operation of the
// controller. A null failure line logs nothing.
template <class Controller>
struct ViscaSetRow {
    constexpr ViscaSetRow(int p_nId, const char *p_szFailure, const ViscaSetting &p_setting)
        : id(p_nId), failure(p_szFailure), setting(p_setting) {}
    // p_bPause false: a success answers at once, without the pause.
    constexpr ViscaSetRow(int p_nId, const char *p_szFailure, int (Controller::*p_op)(int),
                          bool p_bPause = true)
        : id(p_nId),
          failure(p_szFailure),
          setting(fixedFrame(0, 0)),
          operation(p_op),
          pause(p_bPause) {}
    // An operation that takes no value.
    constexpr ViscaSetRow(int p_nId, const char *p_szFailure, int (Controller::*p_op)())
        : id(p_nId), failure(p_szFailure), setting(fixedFrame(0, 0)), command(p_op) {}
    int id;
    const char *failure;
    ViscaSetting setting;
    int (Controller::*operation)(int) = nullptr;
    int (Controller::*command)() = nullptr;
    bool pause = true;
};

// A parameter id on the get side: a fixed factory value or an operation.
template <class Controller>
struct ViscaGetRow {
    constexpr ViscaGetRow(int p_nId, const char *p_szFailure, int p_nFactory)
        : id(p_nId), failure(p_szFailure), factory(p_nFactory), operation(nullptr) {}
    constexpr ViscaGetRow(int p_nId, const char *p_szFailure, int (Controller::*p_op)(int &))
        : id(p_nId), failure(p_szFailure), factory(0), operation(p_op) {}
    int id;
    const char *failure;
    int factory;
    int (Controller::*operation)(int &);
};

namespace sensorctl {
namespace visca {
// The row of an id in the first of the tables that has one, or null.
template <class Row, size_t N, class... Rest>
const Row *findRow(int p_nId, const Row (&p_rows)[N], const Rest &...p_rest) {
    for (const Row &row : p_rows)
        if (row.id == p_nId) return &row;
    if constexpr (sizeof...(p_rest) == 0)
        return nullptr;
    else
        return findRow(p_nId, p_rest...);
}
} // namespace visca
} // namespace sensorctl

template <class Base>
template <class Controller>
int ViscaSenseController<Base>::callSetRow(const ViscaSetRow<Controller> &p_row, int p_nValue) {
    Controller &self = static_cast<Controller &>(*this);
    if (p_row.operation != nullptr) return (self.*p_row.operation)(p_nValue);
    if (p_row.command != nullptr) return (self.*p_row.command)();
    return applySetting(p_row.setting, p_nValue);
}

template <class Base>
template <class Controller>
int ViscaSenseController<Base>::callGetRow(const ViscaGetRow<Controller> &p_row, int &p_nValue) {
    if (p_row.operation == nullptr) {
        p_nValue = p_row.factory;
        return 1;
    }
    Controller &self = static_cast<Controller &>(*this);
    return (self.*p_row.operation)(p_nValue);
}

template <class Base>
template <class Controller>
int ViscaSenseController<Base>::runSetRow(const ViscaSetRow<Controller> *p_pRow, int p_nId,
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
int ViscaSenseController<Base>::runGetRow(const ViscaGetRow<Controller> *p_pRow, int p_nId,
                                          int &p_nValue) {
    if (this->m_SensorStatus != InitSuccess) return 0;
    p_nValue = 0;
    // The framework's own body, as on the set side.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    if (p_pRow == nullptr) return 0;
    if (callGetRow(*p_pRow, p_nValue) == 0) {
        if (p_pRow->failure != nullptr) this->ErrorPrintf(p_pRow->failure, p_nValue);
        return 0;
    }
    if (m_bPauseAfterParameter) ControllerThread::pause(KorvelTime(0, 30000));
    return 1;
}

template <class Base>
template <class Controller, size_t N, class... Shared>
int ViscaSenseController<Base>::dispatchSet(int p_nId, int p_nValue,
                                            const ViscaSetRow<Controller> (&p_rows)[N],
                                            const Shared &...p_shared) {
    return runSetRow(sensorctl::visca::findRow(p_nId, p_rows, p_shared...), p_nId, p_nValue);
}

template <class Base>
template <class Controller, size_t N, class... Shared>
int ViscaSenseController<Base>::dispatchGet(int p_nId, int &p_nValue,
                                            const ViscaGetRow<Controller> (&p_rows)[N],
                                            const Shared &...p_shared) {
    return runGetRow(sensorctl::visca::findRow(p_nId, p_rows, p_shared...), p_nId, p_nValue);
}

template <class Base>
template <class Controller, size_t N, class... Shared>
int ViscaSenseController<Base>::applyRow(int p_nId, int p_nValue,
                                         const ViscaSetRow<Controller> (&p_rows)[N],
                                         const Shared &...p_shared) {
    const ViscaSetRow<Controller> *pRow = sensorctl::visca::findRow(p_nId, p_rows, p_shared...);
    return pRow != nullptr ? callSetRow(*pRow, p_nValue) : 0;
}

template <class Base>
template <class Controller, size_t N, class... Shared>
int ViscaSenseController<Base>::readRow(int p_nId, int &p_nValue,
                                        const ViscaGetRow<Controller> (&p_rows)[N],
                                        const Shared &...p_shared) {
    const ViscaGetRow<Controller> *pRow = sensorctl::visca::findRow(p_nId, p_rows, p_shared...);
    return pRow != nullptr ? callGetRow(*pRow, p_nValue) : 0;
}
