#include <gtest/gtest.h>

#include <memory>

#include "IRPowerDefaultConfig.h"
#include "sensorctl/TestFolder.h"

namespace {

using namespace sensorctl_test;

const std::string kPath = "/mnt/mtd/config/IRPowerDefault.xml";

TEST(IRPowerDefaultConfig, CreatesTheFileAndVersionsIt) {
    TestFolder folder;
    {
        IRPowerDefaultConfig config;
        EXPECT_EQ(0, config.open(1, kPath, 1));
        EXPECT_FALSE(folder.exists(kPath));
        EXPECT_EQ(1, config.open(1, kPath, 2));
        config.close();
    }
    EXPECT_NE(std::string::npos, folder.read(kPath).find("IRConfig"));
    {
        IRPowerDefaultConfig config;
        int nVersion = 0;
        EXPECT_EQ(0, config.getVersion(1, kPath, nVersion));
        EXPECT_EQ(1, nVersion);
        config.close();
        folder.write(kPath, "<IRConfig><version><item version=\"9\"/></version></IRConfig>");
        EXPECT_EQ(0, config.getVersion(1, "/elsewhere", nVersion)); // from memory
        EXPECT_EQ(1, nVersion);
        EXPECT_EQ(0, config.setVersion(1, kPath, 1)); // equal: nothing written
        EXPECT_NE(std::string::npos, folder.read(kPath).find("\"9\""));
        EXPECT_EQ(0, config.setVersion(1, kPath, 4));
    }
    IRPowerDefaultConfig reread;
    int nVersion = 0;
    EXPECT_EQ(0, reread.getVersion(1, kPath, nVersion));
    EXPECT_EQ(4, nVersion);
}

TEST(IRPowerDefaultConfig, VersionResults) {
    TestFolder folder;
    const std::pair<const char *, int> files[] = {
        {"<IRConfig/>", -1},
        {"<IRConfig><version/></IRConfig>", -2},
        {"<IRConfig><version><item other=\"1\"/></version></IRConfig>", -3}};
    for (const auto &file : files) {
        folder.write(kPath, file.first);
        IRPowerDefaultConfig config;
        int nVersion = 0;
        EXPECT_EQ(file.second, config.getVersion(1, kPath, nVersion)) << file.first;
    }
    IRPowerDefaultConfig config;
    int nVersion = 0;
    EXPECT_EQ(-4, config.getVersion(1, "/nothing.xml", nVersion));
}

TEST(IRPowerDefaultConfig, LoadsTheTableWhole) {
    TestFolder folder;
    const std::string strRow = "<item zoomup=\"10\" far=\"1\" mid=\"2\" near=\"3\"/>";
    folder.write(kPath,
                 "<IRConfig><IRPower>" + strRow +
                     "<item zoomup=\"20\" far=\"4\" mid=\"5\" near=\"6\"/></IRPower></IRConfig>");
    IRPowerDefaultConfig config;
    IRPowerParamV2 param;
    ASSERT_EQ(0, config.load(1, kPath, param));
    ASSERT_EQ(2u, param.getIrPower().size());
    const IRPowerItem &second = param.getIrPower()[1];
    EXPECT_EQ((std::vector<int>{20, 4, 5, 6}),
              (std::vector<int>{second.getZoomUp(), second.getFarPower(), second.getMidPower(),
                                second.getNearPower()}));

    folder.write(kPath, "<IRConfig><IRPower/></IRConfig>");
    ASSERT_EQ(0, config.load(1, kPath, param));
    EXPECT_TRUE(param.getIrPower().empty());
    EXPECT_EQ(2, param.getSetCount());

    folder.write(kPath, "<IRConfig><IRPower>" + strRow + strRow +
                            "<item zoomup=\"1\" far=\"1\" near=\"1\"/></IRPower></IRConfig>");
    EXPECT_EQ(-3, config.load(1, kPath, param));
    EXPECT_EQ(2, param.getSetCount());
    folder.write(kPath, "<IRConfig/>");
    EXPECT_EQ(-1, config.load(1, kPath, param));
    EXPECT_EQ(-4, config.load(1, "/nothing.xml", param));
}

} // namespace
