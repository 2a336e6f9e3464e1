/*
 * Checks that IdManager files ids under kinds, tells the kind of an id and lists the ids of one
 * kind. Each test fills a fresh manager and then queries it, so nothing carries over between
 * tests.
 */
#include <gtest/gtest.h>

#include "IdManager.h"

namespace {

TEST(IdManager, RegistersRangesByKindAndIgnoresBadOnes) {
    IdManager ids;
    ids.addParameterId(IdKindCommon, 500, 504);
    ids.addParameterId(0, 1, 10);
    ids.addParameterId(5, 1, 10);
    // A reversed range such as 10 to 9 adds nothing, while 7 to 7 adds the single id 7; the loop
    // below probes the neighbours.
    ids.addParameterId(IdKindCommon, 10, 9);
    ids.addParameterId(IdKindCommon, 7, 7);
    EXPECT_EQ(1, ids.getIdType(502));
    EXPECT_EQ(0, ids.getIdType(505));
    EXPECT_EQ(1, ids.getIdType(7));
    for (int nId : {1, 6, 8, 9, 10}) EXPECT_EQ(0, ids.isIdExist(nId)) << nId;
    EXPECT_EQ(1, ids.isIdExist(503));
}

TEST(IdManager, KindOrderDecidesAnIdRegisteredTwice) {
    IdManager ids;
    ids.addParameterId(IdKindCommon, 1);
    ids.addParameterId(IdKindKeepDefault, 1);
    ids.addParameterId(IdKindSetOnly, 2);
    ids.addParameterId(IdKindEspecial, 2);
    ids.addParameterId(IdKindSetOnly, 3);
    EXPECT_EQ(IdKindKeepDefault, ids.getIdType(1));
    EXPECT_EQ(IdKindEspecial, ids.getIdType(2));
    EXPECT_EQ(IdKindSetOnly, ids.getIdType(3));
}

TEST(IdManager, ListsReplaceTheCallersSetInAscendingOrder) {
    IdManager ids;
    // The stale 99 and 100 must go even when no id is registered, or a caller would take them for
    // registered ids.
    std::set<int> setIds = {99, 100};
    EXPECT_EQ(1, ids.getCommonIdList(setIds));
    EXPECT_TRUE(setIds.empty());
    ids.addParameterId(IdKindCommon, 5, 7);
    ids.addParameterId(IdKindCommon, 1, 2);
    ids.addParameterId(IdKindCommon, 5, 7);
    ids.addParameterId(IdKindEspecial, 20, 21);
    ids.addParameterId(IdKindSetOnly, 30);
    ids.addParameterId(IdKindKeepDefault, 40);
    setIds = {99};
    ids.getCommonIdList(setIds);
    EXPECT_EQ((std::set<int>{1, 2, 5, 6, 7}), setIds);
    ids.getEspecialIdList(setIds);
    EXPECT_EQ((std::set<int>{20, 21}), setIds);
    ids.getSetOnlyIdList(setIds);
    EXPECT_EQ((std::set<int>{30}), setIds);
    ids.getKeepDefaultValueList(setIds);
    EXPECT_EQ((std::set<int>{40}), setIds);
}

} // namespace
