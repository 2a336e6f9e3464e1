#include <gtest/gtest.h>

#include <memory>

#include "sensorctl/FakeController.h"
#include "sensorctl/TestFolder.h"

namespace {

using sensorctl_test::FakeController;
using Sent = std::vector<std::pair<int, int>>;

class ParameterOperations : public testing::Test {
protected:
    sensorctl_test::TestFolder folder;
    // Held by pointer: a controller's destructor may throw, a fixture's may not.
    std::unique_ptr<FakeController> owned{new FakeController()};
    FakeController &controller = *owned;

    std::string applied() {
        std::string strText;
        controller.m_pSensorLastValueCache->getAllSensorValues(strText);
        return strText;
    }
};

TEST_F(ParameterOperations, EmptyAndVersionOnlyTextsSendNothing) {
    EXPECT_EQ(0, controller.setParameters(""));
    EXPECT_EQ(0, controller.setParameters("(10000,3)(10001,4)"));
    EXPECT_TRUE(controller.sent().empty());
    EXPECT_EQ("", applied());
}

TEST_F(ParameterOperations, FirstFailingPairEndsTheSet) {
    controller.failId(7);
    EXPECT_EQ(-7, controller.setParameters("(3,1)(7,2)(9,5)"));
    EXPECT_EQ((Sent{{3, 1}, {7, 2}}), controller.sent());
    EXPECT_EQ("(3,1)", applied());
}

// Every failure is a non-zero result naming the pair: minus 0 would be
// success, so id 0 answers a negative constant that no other id reaches,
// not even the lowest one, whose negation does not fit.
TEST_F(ParameterOperations, EveryFailingIdGivesItsOwnFailure) {
    ASSERT_LT(kSetParametersIdZeroFailed, 0);
    struct Row {
        const char *szText;
        int nResult;
    };
    const Row rows[] = {
        {"(0,7)(3,1)", kSetParametersIdZeroFailed},
        {"(-2147483648,1)", 2147483647},
    };
    controller.failId(0);
    for (const Row &row : rows) {
        EXPECT_EQ(row.nResult, controller.setParameters(row.szText)) << row.szText;
    }
    EXPECT_EQ("", applied());
}

TEST_F(ParameterOperations, EqualValueIsNotSentAgain) {
    EXPECT_EQ(1, controller.setParameter(1, 5));
    EXPECT_EQ(1, controller.setParameter(1, 5));
    EXPECT_EQ((Sent{{1, 5}}), controller.sent());
}

TEST_F(ParameterOperations, CachingFollowsTheIdKind) {
    EXPECT_EQ(0, controller.setParameters("(30,1)(40,5)(20,9)(500,1)"));
    EXPECT_EQ(1, controller.setParameter(30, 1));
    EXPECT_EQ(1, controller.setParameter(40, 7));
    EXPECT_EQ((Sent{{20, 9}, {30, 1}, {40, 5}, {30, 1}, {40, 7}}), controller.sent());
    // Set-only ids are never cached; a keep-default id keeps its first value.
    EXPECT_EQ("(20,9)(40,5)(500,1)", applied());
    std::string strText;
    EXPECT_EQ(0, controller.getParameters("30", strText));
    EXPECT_EQ(1, controller.getParameters("40,20", strText));
    EXPECT_EQ("(20,9)(40,5)", strText);
}

TEST_F(ParameterOperations, UnknownIdFailsAfterTheModuleTookIt) {
    EXPECT_EQ(-77, controller.setParameters("(77,1)"));
    EXPECT_EQ((Sent{{77, 1}}), controller.sent());
    EXPECT_EQ("", applied());
}

TEST_F(ParameterOperations, GetParameterPrefersTheRequestedValue) {
    controller.failId(2);
    controller.setParameters("(1,4)(2,6)");
    int nValue = -1;
    EXPECT_EQ(1, controller.getParameter(2, nValue));
    EXPECT_EQ(6, nValue);
    controller.m_pSensorRequestCache->clear();
    EXPECT_EQ(1, controller.getParameter(1, nValue));
    EXPECT_EQ(4, nValue);
    nValue = -1;
    EXPECT_EQ(0, controller.getParameter(2, nValue));
    EXPECT_EQ(-1, nValue);
}

TEST_F(ParameterOperations, BaseAnswersTheSchemeWindow) {
    struct Row {
        int nId;
        int nResult;
        int nValue;
    };
    const Row rows[] = {{500, 1, 1}, {501, 1, 0},  {502, 1, 0}, {503, 1, 24},
                        {504, 1, 0}, {505, 0, -1}, {499, 0, -1}};
    for (const Row &row : rows) {
        int nValue = -1;
        EXPECT_EQ(row.nResult,
                  controller.ISensorController::getParameterFromSensor(row.nId, nValue))
            << row.nId;
        EXPECT_EQ(row.nValue, nValue) << row.nId;
    }
    EXPECT_EQ(1, controller.ISensorController::setParameterToSensor(504, 3));
    EXPECT_EQ(-1, controller.ISensorController::setParameterToSensor(1, 3));
}

TEST_F(ParameterOperations, ReadsEveryStoredIdFromTheModule) {
    std::string strText = "kept";
    EXPECT_EQ(1, controller.getAllParametersFromSensor(strText));
    EXPECT_EQ(
        "(1,50)(2,50)(3,50)(4,50)(5,50)(6,50)(7,50)(8,50)(9,50)(20,1)(21,2)(40,7)"
        "(500,1)(501,0)(502,0)(503,24)(504,0)",
        strText);
    controller.failId(21);
    strText = "kept";
    EXPECT_EQ(0, controller.getAllParametersFromSensor(strText));
    EXPECT_EQ("kept", strText);
}

TEST_F(ParameterOperations, GetAllParametersSavesOnlyAChangedSet) {
    controller.setParameters("(1,5)(2,6)");
    std::string strText;
    EXPECT_EQ(1, controller.getAllParameters(strText));
    EXPECT_EQ("(1,5)(2,6)", strText);
    EXPECT_EQ(0, controller.flushCount());
    controller.setUpdatedParameters("(1,5)(2,8)");
    testing::internal::CaptureStdout();
    EXPECT_EQ(1, controller.getAllParameters(strText));
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStdout().find("save sensor parameter\n"));
    EXPECT_EQ(1, controller.flushCount());
    EXPECT_EQ("(1,5)(2,8)", strText);
    EXPECT_EQ("(1,5)(2,8)", applied());
}

TEST_F(ParameterOperations, UpdateParametersIdValueReplacesOnePair) {
    struct Row {
        const char *szBefore;
        int nId;
        int nValue;
        int nResult;
        const char *szAfter;
    };
    const Row rows[] = {
        {"(1,5)(2,6)", 2, 9, 1, "(1,5)(2,9)"},
        {"(1,5)(2,6)", 1, -3, 1, "(1,-3)(2,6)"},
        // The key of id 1 is "(1," and never meets the pair of id 12.
        {"(12,4)(1,5)", 1, 6, 1, "(12,4)(1,6)"},
        {"(12,4)", 1, 6, 0, "(12,4)"},
        {"(123456789,1)", 123456789, 2, 1, "(123456789,2)"},
    };
    for (const Row &row : rows) {
        std::string strText = row.szBefore;
        EXPECT_EQ(row.nResult, controller.UpdateParametersIdValue(strText, row.nId, row.nValue))
            << row.szBefore;
        EXPECT_EQ(row.szAfter, strText);
    }
}

TEST_F(ParameterOperations, FailedRestoreClearsTheApplyingFlag) {
    EXPECT_EQ(0, controller.resetToLastParameters()); // no scheme applied yet
    EXPECT_FALSE(controller.m_bApplyingScheme);
    folder.write(sensorctl_test::kFactoryFile, "(1,3)(7,2)");
    controller.m_nParamScheme = -1;
    controller.failId(7);
    EXPECT_EQ(0, controller.resetToLastParameters());
    EXPECT_FALSE(controller.m_bApplyingScheme);
}

} // namespace
