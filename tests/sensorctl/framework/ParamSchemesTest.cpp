/*
 * Checks how parameter schemes are chosen, applied, saved and reset. A scheme is a file of
 * (id,value) pairs whose ids 500 to 504 hold a daily time window; copies in memory serve to pick a
 * scheme by time. Applied values collect in the last-value cache, and flush() validates that cache
 * before writing it to the files. The chosen index and the mode are kept in a state file. The
 * fixture stops the day/night thread, so tests run the scheme pass by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sensorctl/FakeController.h"
#include "sensorctl/TestFolder.h"

namespace {

using namespace sensorctl_test;

// Builds the five window pairs: enable flag, start hour, start tens of minutes, end hour and end
// tens of minutes. For example, (1, 8, 3, 9, 0) means enabled from 8:30 to 9:00.
std::string window(int p_nEnable, int p_nStartHour, int p_nStartTens, int p_nEndHour,
                   int p_nEndTens) {
    char szText[96];
    std::snprintf(szText, sizeof szText, "(500,%d)(501,%d)(502,%d)(503,%d)(504,%d)", p_nEnable,
                  p_nStartHour, p_nStartTens, p_nEndHour, p_nEndTens);
    return szText;
}

class ParamSchemes : public testing::Test {
protected:
    TestFolder folder;
    std::unique_ptr<WiredController> wired{new WiredController()};
    FakeController &controller = wired->controller;

    // The scheme count and the versions are set before init. The applying flag holds off the
    // scheme pass until the thread has stopped and is then cleared, since a test that runs the
    // pass itself would otherwise see no switch.
    void SetUp() override {
        folder.writeSchemeCount(2);
        controller.setVersions(4, 3);
        controller.m_bApplyingScheme = true; // no scheme pass before the thread is stopped
        ASSERT_EQ(1, controller.init(1, ModuleConfigure(), VideoResolution()));
        controller.stopDayNightThread();
        controller.m_bApplyingScheme = false;
    }

    // Writing the files does not change the windows in memory, so the reload has to follow. Id 1
    // is 10 in scheme 0 and 11 in scheme 1, which shows later which one was applied.
    void useWindows(const std::string &p_strScheme0, const std::string &p_strScheme1) {
        folder.write(schemeFile(0), "(1,10)" + p_strScheme0);
        folder.write(schemeFile(1), "(1,11)" + p_strScheme1);
        controller.loadSchemeParamToMemory();
    }

    int schemeAt(int p_nHour, int p_nMinute) {
        standin::setLocalTime(p_nHour, p_nMinute);
        // No case expects -5, so an index that was not written stands out. The answer -1 means
        // that no window matches.
        int nIndex = -5;
        std::string strText;
        EXPECT_EQ(1, controller.readCurrentParam(nIndex, strText));
        return nIndex;
    }

    std::string stateFile() { return folder.read(kSchemeStateFile); }
};

TEST_F(ParamSchemes, WindowOfTheTimeOfDayChoosesTheScheme) {
    useWindows(window(1, 8, 0, 18, 0), window(1, 18, 0, 24, 0));
    struct Row {
        int nHour, nMinute, nScheme;
    };
    // The start belongs to the window and the end does not: 17:59 is still scheme 0 and 18:00 is
    // scheme 1. An end of 24:00 covers the last minute of the day.
    for (const Row &row :
         {Row{7, 59, -1}, Row{8, 0, 0}, Row{17, 59, 0}, Row{18, 0, 1}, Row{23, 59, 1}})
        EXPECT_EQ(row.nScheme, schemeAt(row.nHour, row.nMinute)) << row.nHour << ":" << row.nMinute;
}

TEST_F(ParamSchemes, WindowEdgeCases) {
    // Where both windows match, as at 8:59, the lower index wins. At 8:29 and at 9:00 only the
    // wider window of scheme 1 is left.
    useWindows(window(1, 8, 3, 9, 0), window(1, 8, 0, 10, 0)); // overlapping; 8:30 to 9:00 first
    EXPECT_EQ(0, schemeAt(8, 30));
    EXPECT_EQ(0, schemeAt(8, 59));
    EXPECT_EQ(1, schemeAt(9, 0));
    EXPECT_EQ(1, schemeAt(8, 29));
    // A window from 22:00 to 2:00 matches on neither side of midnight, and a disabled one is
    // passed over even though it spans the whole day.
    useWindows(window(1, 22, 0, 2, 0), window(0, 0, 0, 24, 0)); // past midnight; disabled
    EXPECT_EQ(-1, schemeAt(23, 0));
    EXPECT_EQ(-1, schemeAt(1, 0));
    // A stored start hour of 42949673 lies beyond the day, not at 00:04.
    useWindows(window(1, 42949673, 0, 24, 0), window(0, 0, 0, 24, 0));
    EXPECT_EQ(-1, schemeAt(0, 4));
    EXPECT_EQ(-1, schemeAt(12, 0));
}

TEST_F(ParamSchemes, FlushRefusesAnInvalidWindowBeforeWriting) {
    controller.m_nParamScheme = 0;
    struct Row {
        const char *szWindow;
        int nResult;
    };
    // 505 stands for a bad start, such as 24:10, 506 for a bad end, and 507 for a start that is
    // not before the end, here 10:00 to 10:00. In the large rows, 42949673 * 100 and 429496730 *
    // 10 both wrap to 4 in 32 bits and would look valid.
    const Row rows[] = {{"(501,24)(502,1)(503,24)(504,0)", 505},
                        {"(501,0)(502,0)(503,25)(504,0)", 506},
                        {"(501,10)(502,0)(503,10)(504,0)", 507},
                        // Hours and tens whose products leave 32 bits.
                        {"(501,42949673)(502,0)(503,24)(504,0)", 505},
                        {"(501,0)(502,429496730)(503,24)(504,0)", 505},
                        {"(501,0)(502,0)(503,42949673)(504,0)", 506}};
    const std::string strScheme0 = folder.read(schemeFile(0));
    const std::string strFactory = folder.read(kFactoryFile);
    for (const Row &row : rows) {
        // flush() takes the window from the applied values in this cache, not from the scheme
        // file, so filling the cache is enough to set up a row.
        controller.m_pSensorLastValueCache->setSensorValues(row.szWindow);
        EXPECT_EQ(row.nResult, controller.flush()) << row.szWindow;
    }
    EXPECT_EQ(strScheme0, folder.read(schemeFile(0)));
    EXPECT_EQ(strFactory, folder.read(kFactoryFile));
    EXPECT_FALSE(folder.exists(kEspecialFile));
}

TEST_F(ParamSchemes, FlushWritesTheCurrentSchemeAndTheEspecialValues) {
    ASSERT_EQ(1, controller.setParamScheme(1));
    ASSERT_EQ(0, controller.setParameters("(1,7)(20,9)(40,3)(500,1)(501,0)(502,0)(503,24)(504,0)"));
    EXPECT_EQ(0, controller.flush());
    // The scheme file gets the common ids, with 50 where nothing else was applied, then the window
    // and the especial ids. Id 40 was set to 3 but is left out, and the factory file below still
    // has its 7.
    EXPECT_EQ(
        "(1,7)(2,50)(3,50)(4,50)(5,50)(6,50)(7,50)(8,50)(9,50)(500,1)(501,0)(502,0)(503,24)(504,0)"
        "(20,9)(21,2)",
        folder.read(schemeFile(1)));
    // The last two pairs carry the versions 4 and 3 that SetUp gave the controller.
    EXPECT_EQ("(20,9)(21,2)(10000,4)(10001,3)", folder.read(kEspecialFile));
    // The factory file's especial entries take the applied values, and its
    // rewrite adds the version pairs.
    EXPECT_NE(std::string::npos, folder.read(kFactoryFile).find("(20,9)(21,2)(40,7)"));
    EXPECT_NE(std::string::npos, folder.read(kFactoryFile).find("(10000,4)(10001,3)"));
    int nEnable = -1;
    // The enable flag is read from the scheme in memory, which must agree with the written file
    // without a reload.
    controller.m_vecParamSchemes[1]->getEnableFlag(nEnable);
    EXPECT_EQ(1, nEnable);
}

TEST_F(ParamSchemes, FlushBeforeAnySchemeWritesNoSchemeFile) {
    // No scheme has been applied yet, so the cache holds no usable window and the check ends in
    // 507. Once the factory values are in the cache, flush succeeds, yet scheme 0 stays as it was
    // and the especial file is written.
    EXPECT_EQ(507, controller.flush());
    const std::string strScheme0 = folder.read(schemeFile(0));
    std::string strFactory;
    controller.getAllParametersFromSensor(strFactory);
    controller.m_pSensorLastValueCache->setSensorValues(strFactory);
    EXPECT_EQ(0, controller.flush());
    EXPECT_EQ(strScheme0, folder.read(schemeFile(0)));
    EXPECT_EQ("(20,1)(21,2)(10000,4)(10001,3)", folder.read(kEspecialFile));
}

TEST_F(ParamSchemes, FlushWithTheFactoryFileCurrentSkipsTheWindow) {
    controller.m_nParamScheme = -1;
    controller.m_pSensorLastValueCache->setSensorValues(
        "(1,1)(2,1)(3,1)(4,1)(5,1)(6,1)(7,1)(8,1)(9,1)(20,5)(21,6)" + window(1, 24, 1, 0, 0));
    // The window starts at 24:10, so the same cached values give 505 while scheme 0 is current.
    // With the index at -1, the factory file, the window is not checked and the flush succeeds.
    EXPECT_EQ(505, [&] {
        controller.m_nParamScheme = 0;
        return controller.flush();
    }());
    controller.m_nParamScheme = -1;
    EXPECT_EQ(0, controller.flush());
    EXPECT_EQ("(20,5)(21,6)(10000,4)(10001,3)", folder.read(kEspecialFile));
}

TEST_F(ParamSchemes, IncompleteAppliedSetIsNotWritten) {
    controller.m_nParamScheme = 0;
    // The window is valid, but of the common ids 1 to 9 only id 1 has a value. Writing this set
    // would drop the others from the scheme file, so flush answers 508 and leaves the file alone.
    controller.m_pSensorLastValueCache->setSensorValues(
        "(1,3)(500,1)(501,0)(502,0)(503,24)(504,0)");
    const std::string strScheme0 = folder.read(schemeFile(0));
    EXPECT_EQ(508, controller.flush());
    EXPECT_EQ(strScheme0, folder.read(schemeFile(0)));
}

TEST_F(ParamSchemes, ManualChoiceAndTheStateFile) {
    EXPECT_EQ(1, controller.setParamScheme(1));
    int nIndex = -5;
    controller.getParamScheme(nIndex);
    EXPECT_EQ(1, nIndex);
    EXPECT_EQ(1, controller.getParamSchemeFromFile(nIndex));
    EXPECT_EQ(1, nIndex);
    // Forgets the values sent by the first choice, so the empty list below proves that choosing
    // the current scheme again sends nothing.
    controller.clearSent();
    EXPECT_EQ(1, controller.setParamScheme(1)); // current: flush only
    EXPECT_TRUE(controller.sent().empty());
    // With two schemes the valid indexes are 0 and 1, so 2 is one past the end.
    EXPECT_EQ(0, controller.setParamScheme(2));
    EXPECT_EQ(0, controller.setParamScheme(-2));
    EXPECT_EQ(1, controller.setParamMode(0));
    int nMode = -1;
    EXPECT_EQ(1, controller.getParamSchemeModeFromFile(nMode));
    EXPECT_EQ(0, nMode);
}

TEST_F(ParamSchemes, StateFileWithoutSchemeModeFailsTheModeChange) {
    folder.write(
        kSchemeStateFile,
        "<sensor><paramScheme><item name=\"SchemeIndex\" value=\"0\"/></paramScheme></sensor>");
    // The state file has no SchemeMode item to update, so the call fails and the mode in memory
    // must stay at 1 instead of running ahead of the file.
    EXPECT_EQ(0, controller.setParamMode(0));
    int nMode = -1;
    controller.getParamMode(nMode);
    EXPECT_EQ(1, nMode);
}

TEST_F(ParamSchemes, FailedSwitchKeepsTheOldSchemeAndRetries) {
    ASSERT_EQ(1, controller.setParamScheme(0));
    folder.write(schemeFile(1), "(3,4)" + window(1, 0, 0, 24, 0));
    // The controller now refuses id 3, which the file of scheme 1 contains. The switch must then
    // fail as a whole, keep index 0 and clear the applying flag, because a flag left set would
    // block later passes.
    controller.failId(3);
    EXPECT_EQ(0, controller.switchScheme(1));
    EXPECT_EQ(0, controller.m_nParamScheme);
    EXPECT_FALSE(controller.m_bApplyingScheme);
    useWindows(window(0, 0, 0, 24, 0), window(1, 0, 0, 24, 0));
    // Puts the refused pair back after useWindows has overwritten it. Memory is not reloaded, but
    // its window already selects scheme 1 for the whole day, so both passes below attempt the
    // switch and send one value each.
    folder.write(schemeFile(1), "(3,4)" + window(1, 0, 0, 24, 0));
    controller.clearSent();
    EXPECT_EQ(0, controller.paramSchemeSwitchBody());
    EXPECT_EQ(0, controller.paramSchemeSwitchBody());
    EXPECT_EQ(2u, controller.sent().size()); // tried on each pass
    controller.acceptAll();
    controller.paramSchemeSwitchBody();
    EXPECT_EQ(1, controller.m_nParamScheme);
}

TEST_F(ParamSchemes, SchemePassFollowsTheModeAndTheApplyingFlag) {
    useWindows(window(1, 0, 0, 12, 0), window(1, 12, 0, 24, 0));
    // 13:00 lies in the window of scheme 1. The index must still stay at its initial -2, first
    // because mode 0 turns the automatic choice off and then because the applying flag is set. It
    // changes once neither stands in the way.
    standin::setLocalTime(13, 0);
    controller.m_nParamSchemeMode = 0;
    EXPECT_EQ(0, controller.paramSchemeSwitchBody());
    EXPECT_EQ(-2, controller.m_nParamScheme);
    controller.m_nParamSchemeMode = 1;
    controller.m_bApplyingScheme = true;
    controller.paramSchemeSwitchBody();
    EXPECT_EQ(-2, controller.m_nParamScheme);
    controller.m_bApplyingScheme = false;
    controller.paramSchemeSwitchBody();
    EXPECT_EQ(1, controller.m_nParamScheme);
    int nValue = 0;
    controller.m_pSensorLastValueCache->getSensorValue(1, nValue);
    EXPECT_EQ(11, nValue);
    EXPECT_NE(std::string::npos, stateFile().find("name=\"SchemeIndex\" value=\"1\""));
}

TEST_F(ParamSchemes, ResetReturnsEverySchemeToTheFactoryFile) {
    folder.write(schemeFile(1), "(1,99)");
    EXPECT_EQ(1, controller.resetParameters());
    const std::string strFactory = folder.read(kFactoryFile);
    std::string strDisabled = strFactory;
    // Scheme 0 becomes an exact copy of the factory file, while scheme 1 gets the same text with
    // its enable flag cleared. The 7 is the length of "(500,1)".
    strDisabled.replace(strDisabled.find("(500,1)"), 7, "(500,0)");
    EXPECT_EQ(strFactory, folder.read(schemeFile(0)));
    EXPECT_EQ(strDisabled, folder.read(schemeFile(1)));
    EXPECT_EQ(0, controller.m_nParamScheme);
    EXPECT_FALSE(controller.m_bApplyingScheme);
    EXPECT_NE(std::string::npos, stateFile().find("name=\"SchemeIndex\" value=\"0\""));
    EXPECT_NE(std::string::npos, stateFile().find("name=\"SchemeMode\" value=\"0\""));
}

TEST_F(ParamSchemes, RestoreReappliesTheCurrentSchemeFile) {
    ASSERT_EQ(1, controller.setParamScheme(0));
    // The 3 is applied but not flushed, so the scheme file still holds 50. The restore sends just
    // the one value that differs from the file, as the list of sent pairs shows.
    ASSERT_EQ(0, controller.setParameters("(1,3)"));
    controller.clearSent();
    EXPECT_EQ(1, controller.resetToLastParameters());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 50}}), controller.sent());
    EXPECT_FALSE(controller.m_bApplyingScheme);
    EXPECT_NE(std::string::npos, folder.read(schemeFile(0)).find("(1,50)"));
}

TEST_F(ParamSchemes, SchemeCountNeedsAValue) {
    folder.write("/hd1/moduleConfig/sensorAbility.xml",
                 "<ability><paramScheme><item name=\"n\"/></paramScheme></ability>");
    // The 7 must survive both failures, an item without a value and a file without the scheme
    // element, so a caller's default is not overwritten.
    int nCount = 7;
    EXPECT_EQ(0, controller.getParamSchemeNum(nCount));
    EXPECT_EQ(7, nCount);
    folder.write("/hd1/moduleConfig/sensorAbility.xml", "<ability/>");
    EXPECT_EQ(0, controller.getParamSchemeNum(nCount));
}

TEST_F(ParamSchemes, SchemeCountOutsideOneTo64IsUnreadable) {
    for (int nStored : {0, -1, 65, 2000, 2147483647}) {
        folder.writeSchemeCount(nStored);
        int nCount = 7;
        EXPECT_EQ(0, controller.getParamSchemeNum(nCount)) << nStored;
        EXPECT_EQ(7, nCount);
    }
    // Both limits are valid counts themselves; 0 and 65 above are the nearest values outside.
    for (int nStored : {1, 64}) {
        folder.writeSchemeCount(nStored);
        int nCount = 7;
        EXPECT_EQ(1, controller.getParamSchemeNum(nCount));
        EXPECT_EQ(nStored, nCount);
    }
}

} // namespace
