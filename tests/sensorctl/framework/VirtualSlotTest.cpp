// The host and the library call each other through virtual tables, so the
// place of each operation in its table is part of the interface.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "IGPIO.h"
#include "ISensorController.h"
#include "IUARTController.h"

namespace {

// The table index of a virtual member, read from its member pointer as the
// two C++ ABIs of our targets lay it out; the two destructors are 0 and 1.
template <class Member>
size_t slotOf(Member p_member) {
    struct Representation {
        uintptr_t nPointer;
        ptrdiff_t nAdjust;
    } rep;
    static_assert(sizeof(Member) == sizeof(Representation), "not a plain member pointer");
    std::memcpy(&rep, &p_member, sizeof rep);
#if defined(__arm__) || defined(__aarch64__)
    return rep.nPointer / sizeof(void *); // the virtual bit lives in the adjustment
#else
    return (rep.nPointer - 1) / sizeof(void *);
#endif
}

struct Row {
    const char *szName;
    size_t nSlot;
    size_t nExpected;
};

void expectSlots(const Row *p_pRows, size_t p_nRows) {
    for (size_t i = 0; i < p_nRows; ++i)
        EXPECT_EQ(p_pRows[i].nExpected, p_pRows[i].nSlot) << p_pRows[i].szName;
}

TEST(VirtualSlots, HostObjectsKeepTheHostOrder) {
    const Row rows[] = {
        {"IUARTController::open", slotOf(&IUARTController::open), 2},
        {"IUARTController::close", slotOf(&IUARTController::close), 3},
        {"IUARTController::setParameter", slotOf(&IUARTController::setParameter), 4},
        {"IUARTController::write", slotOf(&IUARTController::write), 5},
        {"IUARTController::read", slotOf(&IUARTController::read), 6},
        {"IGPIO::init", slotOf(&IGPIO::init), 2},
        {"IGPIO::set", slotOf(&IGPIO::set), 4},
        {"IGPIO::get", slotOf(&IGPIO::get), 5},
    };
    expectSlots(rows, sizeof rows / sizeof rows[0]);
}

TEST(VirtualSlots, ControllerOperationsKeepTheirPlaces) {
    const Row rows[] = {
        {"updateSensorVideoSystem", slotOf(&ISensorController::updateSensorVideoSystem), 2},
        {"resetParameters", slotOf(&ISensorController::resetParameters), 3},
        {"resetToLastParameters", slotOf(&ISensorController::resetToLastParameters), 4},
        {"flush", slotOf(&ISensorController::flush), 5},
        {"getMirrorValue", slotOf(&ISensorController::getMirrorValue), 6},
        {"getZoomValue", slotOf(&ISensorController::getZoomValue), 17},
        {"setNearLight", slotOf(&ISensorController::setNearLight), 29},
        {"getPowerMode", slotOf(&ISensorController::getPowerMode), 38},
        {"getParameterFromSensor", slotOf(&ISensorController::getParameterFromSensor), 39},
        {"setParameterToSensor", slotOf(&ISensorController::setParameterToSensor), 40},
        {"setSensorVideoSystem", slotOf(&ISensorController::setSensorVideoSystem), 41},
        {"NotifySensorInitComplate", slotOf(&ISensorController::NotifySensorInitComplate), 42},
        {"setParameterValue", slotOf(&ISensorController::setParameterValue), 45},
        {"setDayNightMode", slotOf(&ISensorController::setDayNightMode), 46},
        {"initController", slotOf(&ISensorController::initController), 56},
        {"doDependOnThread", slotOf(&ISensorController::doDependOnThread), 59},
        {"updateHDRMode", slotOf(&ISensorController::updateHDRMode), 60},
    };
    expectSlots(rows, sizeof rows / sizeof rows[0]);
}

} // namespace
