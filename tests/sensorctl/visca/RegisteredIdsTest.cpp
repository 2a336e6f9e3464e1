/*
 * A table test compares the id sets that each listed controller holds after construction with
 * literal sets. Probe derives from a controller to read its id manager, and registered() wraps
 * that in a plain function, so that controllers of different types fit one table of function
 * pointers. The loop builds one controller per row, adds the shared window ids to the expected
 * common set and compares the four kinds.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <utility>

#include "FCBEV7310SenseController.h"
#include "RTM420SenseController.h"
#include "RTM510SenseController.h"
#include "RTM510_OldSenseController.h"
#include "RTM530SenseController.h"
#include "SONYCH3310SenseController.h"
#include "SONYCV7500SenseController.h"
#include "SONYEH4300SenseController.h"

// The ids each VISCA controller registers by kind in its constructor, as
// the modules' id lists give them. A range that takes in a neighbour's id,
// or one left out, shows as a set that differs.
namespace {

// Being sets, these show neither the order of registration nor an id registered twice.
struct Kinds {
    std::set<int> common, setOnly, keepDefault, especial;
};

// Both ends of a run are included: {52, 55} gives 52, 53, 54 and 55, and a single id is written
// {64, 64}. Overlapping runs merge, and a run whose end lies below its start adds nothing.
std::set<int> ids(std::initializer_list<std::pair<int, int>> p_runs) {
    std::set<int> result;
    for (const auto &run : p_runs)
        for (int id = run.first; id <= run.second; ++id) result.insert(id);
    return result;
}

template <class C>
struct Probe : C {
    Kinds kinds() const {
        Kinds k;
        // The this-> is required: the base is a template parameter, so the compiler would not look
        // up the bare member name in it.
        this->m_pIdManager->getCommonIdList(k.common);
        this->m_pIdManager->getSetOnlyIdList(k.setOnly);
        this->m_pIdManager->getKeepDefaultValueList(k.keepDefault);
        this->m_pIdManager->getEspecialIdList(k.especial);
        return k;
    }
};

template <class C>
Kinds registered() {
    // The probe is a temporary that dies with this statement; the sets survive because they are
    // returned by value.
    return Probe<C>().kinds();
}

struct Case {
    const char *model;
    Kinds (*read)();
    Kinds expected;
};

TEST(ViscaRegisteredIds, EachControllerRegistersItsListsByKind) {
    // An id of another kind is cut out of the common runs. For RTM530, 28 is set-only, so the
    // common ids run from 1 to 27 and resume at 29.
    const Case kCases[] = {
        {"RTM420",
         registered<RTM420SenseController>,
         {ids({{0, 7}, {9, 20}, {56, 63}}), ids({{52, 55}, {64, 64}}), {}, {}}},
        {"RTM510",
         registered<RTM510SenseController>,
         {ids({{0, 7}, {9, 17}, {19, 20}, {56, 63}}),
          ids({{52, 55}, {64, 64}, {66, 74}}),
          {65},
          {}}},
        {"RTM510_Old",
         registered<RTM510_OldSenseController>,
         {ids({{0, 7}, {9, 19}, {56, 63}}), ids({{52, 55}, {64, 64}}), {}, {}}},
        {"RTM530",
         registered<RTM530SenseController>,
         {ids({{1, 27}, {29, 32}, {57, 66}}), {28}, {}, {}}},
        {"FCB-EV7310",
         registered<FCBEV7310SenseController>,
         {ids({{1, 8}, {10, 30}, {32, 34}, {38, 41}, {44, 51}, {57, 68}}), {}, {}, {}}},
        {"CH3310",
         registered<SONYCH3310SenseController>,
         {ids({{1, 8}, {10, 30}, {32, 34}, {38, 41}, {44, 52}, {56, 63}}), {37}, {}, {}}},
        {"CV7500",
         registered<SONYCV7500SenseController>,
         {ids({{1, 8}, {10, 21}, {23, 30}, {32, 34}, {39, 40}, {44, 50}, {56, 66}}),
          ids({{37, 37}, {52, 55}, {67, 68}}),
          {},
          {}}},
        {"EH4300",
         registered<SONYEH4300SenseController>,
         {ids({{1, 8}, {10, 30}, {32, 34}, {38, 41}, {44, 51}, {56, 64}}),
          ids({{37, 37}, {52, 55}}),
          {},
          {}}},
    };
    // The base's scheme window ids, registered for every controller.
    const std::set<int> kWindow = ids({{kSchemeEnableId, kSchemeEndTensId}});
    for (const Case &c : kCases) {
        Kinds k = c.read();
        // Works on a copy because the table is const. Only the common set is widened, so a window
        // id registered under another kind fails the comparison.
        std::set<int> common = c.expected.common;
        common.insert(kWindow.begin(), kWindow.end());
        EXPECT_EQ(k.common, common) << c.model;
        EXPECT_EQ(k.setOnly, c.expected.setOnly) << c.model;
        EXPECT_EQ(k.keepDefault, c.expected.keepDefault) << c.model;
        EXPECT_EQ(k.especial, c.expected.especial) << c.model;
    }
}

} // namespace
