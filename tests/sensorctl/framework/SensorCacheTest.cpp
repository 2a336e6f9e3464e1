#include <gtest/gtest.h>

#include "SensorCache.h"

namespace {

TEST(SensorCache, NewCacheIsEmpty) {
    SensorCache cache;
    int nId = -1, nValue = -1;
    EXPECT_EQ(0, cache.getFirstIdValue(nId, nValue));
    EXPECT_EQ(-1, nId);
    std::string strText = "old";
    EXPECT_EQ(1, cache.getAllSensorValues(strText));
    EXPECT_EQ("", strText);
}

TEST(SensorCache, SingleValues) {
    SensorCache cache;
    cache.setSensorValue(7, 1);
    cache.setSensorValue(7, 2);
    cache.setSensorValue(10000, -5);
    EXPECT_EQ(0, cache.isEqualToCache(7, 1));
    EXPECT_EQ(1, cache.isEqualToCache(7, 2));
    EXPECT_EQ(0, cache.isEqualToCache(8, 0));
    int nValue = -1;
    EXPECT_EQ(0, cache.getSensorValue(8, nValue));
    EXPECT_EQ(-1, nValue);
    EXPECT_EQ(1, cache.getSensorValue(10000, nValue));
    EXPECT_EQ(-5, nValue);
    std::string strText;
    cache.getAllSensorValues(strText);
    EXPECT_EQ("(7,2)(10000,-5)", strText);
}

TEST(SensorCache, WalksInAscendingIdOrderAndStaysAtTheEnd) {
    SensorCache cache;
    ASSERT_EQ(1, cache.setSensorValues("(3,30)(1,10)(2,-20)"));
    std::vector<std::pair<int, int>> walked;
    int nId = 0, nValue = 0;
    for (int nMore = cache.getFirstIdValue(nId, nValue); nMore;
         nMore = cache.getNextIdValue(nId, nValue))
        walked.emplace_back(nId, nValue);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 10}, {2, -20}, {3, 30}}), walked);
    EXPECT_EQ(0, cache.getNextIdValue(nId, nValue));
    EXPECT_EQ(0, cache.getNextIdValue(nId, nValue));
    EXPECT_EQ(3, nId);
}

TEST(SensorCache, ClearDuringAWalkEndsIt) {
    SensorCache cache;
    cache.setSensorValues("(1,1)(2,2)");
    int nId = 0, nValue = 0;
    ASSERT_EQ(1, cache.getFirstIdValue(nId, nValue));
    cache.clear();
    EXPECT_EQ(0, cache.getNextIdValue(nId, nValue));
    cache.setSensorValue(5, 5);
    EXPECT_EQ(0, cache.getNextIdValue(nId, nValue));
    EXPECT_EQ(1, nId);
}

TEST(SensorCache, TextThatDoesNotParseFailsAndKeepsWhatWasRead) {
    SensorCache cache;
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, cache.setSensorValues("(1,5)(2,x)"));
    EXPECT_EQ("parseSensorParameter failed\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(1, cache.isIdExist(1));
    EXPECT_EQ(1, cache.setSensorValues("(4,4)"));
    EXPECT_EQ(1, cache.isIdExist(1));
}

TEST(SensorCache, SelectedValues) {
    SensorCache cache;
    cache.setSensorValues("(1,10)(2,20)(3,30)");
    std::string strText = "kept";
    EXPECT_EQ(0, cache.getSensorValues(std::set<int>{1, 9}, strText));
    EXPECT_EQ("kept", strText);
    EXPECT_EQ(1, cache.getSensorValues(std::set<int>{}, strText));
    EXPECT_EQ("", strText);
    EXPECT_EQ(1, cache.getSensorValues(std::string("3,1"), strText));
    EXPECT_EQ("(1,10)(3,30)", strText);
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, cache.getSensorValues(std::string("1;x"), strText));
    EXPECT_EQ("________SensorParameterParser::parseParameterIdList(1;x) failed\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ("(1,10)(3,30)", strText);
}

} // namespace
