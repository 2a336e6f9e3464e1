/*
 * Checks the tuning table, which gives item values for ranges within named groups, first on its
 * own and then through a controller. ISPParamThreadInit() reads the XML file and must succeed
 * before ISPParamBody() is run. Each pass looks up the DN group by the day/night state and the
 * GAIN group by the current gain, keeps what it applied in the m_nLast fields, and waits the
 * configured time. The tests script the gain and read those fields.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "ISPParam.h"
#include "sensorctl/FakeController.h"
#include "sensorctl/TestFolder.h"
#include "sensorctl/VirtualStopwatch.h"

namespace {

using namespace sensorctl_test;

const std::string kTuningFile = "/hd1/program/config/ISPParam.xml";

// A controller whose gain reading is scripted.
class GainController : public FakeController {
public:
    // A negative gain stands for a failed read: the result is 0 and the output stays untouched.
    int getCurrentGain(int &p_nGain) override {
        if (gain < 0) return 0;
        p_nGain = gain;
        return 1;
    }
    int gain = 0;
};

TEST(ISPTuning, RangesAreLookedUpInFileOrder) {
    ISPParam table;
    table.setParam("GAIN", "low", 0, 100, "A0", 1);
    table.setParam("GAIN", "high", 100, 200, "A0", 2);
    // Overlaps both other ranges on purpose. Since the first range holding the value ends the
    // search, "wide" answers only from 200 up.
    table.setParam("GAIN", "wide", 50, 300, "TM", 9);
    table.setParam("GAIN", "low", 500, 600, "A0", 3); // bounds of the first "low" stay
    int nValue = -1;
    // The lower bound belongs to a range and the upper does not: 99 is in "low", 100 already in
    // "high".
    EXPECT_EQ(1, table.getParam("GAIN", "A0", 99, nValue));
    EXPECT_EQ(3, nValue);
    EXPECT_EQ(1, table.getParam("GAIN", "A0", 100, nValue));
    EXPECT_EQ(2, nValue);
    EXPECT_EQ(0, table.getParam("GAIN", "TM", 150, nValue)); // "high" holds 150 but has no TM
    EXPECT_EQ(1, table.getParam("GAIN", "TM", 250, nValue));
    EXPECT_EQ(0, table.getParam("GAIN", "A0", 550, nValue));
    EXPECT_EQ(0, table.getParam("DN", "A0", 1, nValue));
    bool bEnable = true;
    // The group has ranges, but its enable flag was never set, and that is reported as not found.
    EXPECT_EQ(0, table.getEnableFlag("GAIN", bEnable));
}

TEST(ISPTuning, FileReadAtInitAndAppliedByPass) {
    TestFolder folder;
    folder.write(kTuningFile, R"(<ISP>
  <config realTimeUpdate="0" time="3">
    <DN enable="1">
      <day min="1" max="2"><item name="EE" value="40"/><item name="A0" value="5"/></day>
      <night min="0" max="1"><item name="EE" value="-2"/><item name="TM" value="7"/></night>
      <broken min="5"><item name="EE" value="1"/></broken>
    </DN>
    <GAIN enable="1">
      <low min="0" max="100"><item name="DC" value="11"/><item value="4"/></low>
    </GAIN>
    <OFF><any min="0" max="1000"><item name="DC" value="99"/></any></OFF>
  </config>
</ISP>)");
    std::unique_ptr<GainController> controller(new GainController());
    // In this mode the table sets the filter items A0 and TM too; mode 1, later in the test, takes
    // them away from it.
    controller->m_nTNFMode = 0;
    ASSERT_EQ(1, controller->ISPParamThreadInit());
    controller->m_nDNState = 1;
    controller->gain = 30;
    VirtualStopwatch pause;
    EXPECT_EQ(0, controller->ISPParamBody());
    EXPECT_EQ(3 * kSecond, pause.elapsed());
    EXPECT_EQ(40, controller->m_nLastEE);
    EXPECT_EQ(5, controller->m_nLastA0);
    // The OFF group also covers gain 30 with DC 99, but it has no enable attribute, so the 11 from
    // GAIN stands.
    EXPECT_EQ(11, controller->m_nLastDC);
    controller->m_nDNState = 0;
    controller->gain = -1; // a failed gain read still waits
    pause.restart();
    controller->ISPParamBody();
    EXPECT_EQ(3 * kSecond, pause.elapsed());
    EXPECT_EQ(-2, controller->m_nLastEE);
    EXPECT_EQ(7, controller->m_nLastTM);
    // Without a gain the GAIN group is skipped and DC keeps its last value, while the DN items are
    // still applied.
    EXPECT_EQ(11, controller->m_nLastDC);

    controller->setTNFMode(1); // the table no longer drives the filter
    controller->m_nDNState = 1;
    controller->ISPParamBody();
    EXPECT_EQ(-1, controller->m_nLastA0);
}

TEST(ISPTuning, MissingOrIncompleteFilesApplyNothing) {
    TestFolder folder;
    std::unique_ptr<GainController> controller(new GainController());
    EXPECT_EQ(0, controller->ISPParamThreadInit());
    // The file is present but has no config element, which fails init just as a missing file does.
    folder.write(kTuningFile, "<ISP><DN enable=\"1\"/></ISP>");
    EXPECT_EQ(0, controller->ISPParamThreadInit());

    // Re-read before every pass: a removed file empties the table.
    folder.write(kTuningFile, R"(<ISP><config realTimeUpdate="1" time="1"><DN enable="1">
        <day min="1" max="2"><item name="DC" value="8"/></day></DN></config></ISP>)");
    ASSERT_EQ(1, controller->ISPParamThreadInit());
    controller->m_nDNState = 1;
    controller->ISPParamBody();
    EXPECT_EQ(8, controller->m_nLastDC);
    std::remove(folder.real(kTuningFile).c_str());
    // Overwrites the applied 8, so a pass that still used the old table would be seen.
    controller->m_nLastDC = -100;
    controller->ISPParamBody();
    EXPECT_EQ(-100, controller->m_nLastDC);
}

TEST(ISPTuning, EdgeValuesOfTheRTM420InTNFMode1) {
    TestFolder folder;
    std::unique_ptr<GainController> controller(new GainController());
    // Type 21 in filter mode 1 takes edge value -1 without any table entry. The other controller
    // shows that an empty table otherwise leaves the field at -100.
    std::unique_ptr<FakeController> rtm420(new FakeController(21));
    rtm420->m_nTNFMode = 1;
    rtm420->setEEParam("DN", 1);
    EXPECT_EQ(-1, rtm420->m_nLastEE);
    controller->setEEParam("DN", 1); // nothing in the table
    EXPECT_EQ(-100, controller->m_nLastEE);
}

} // namespace
