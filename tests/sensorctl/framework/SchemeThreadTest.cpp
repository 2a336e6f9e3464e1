#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>

#include "SensorParameterParser.h"
#include "sensorctl/FakeController.h"
#include "sensorctl/TestFolder.h"

namespace {

using namespace sensorctl_test;

// The day/night thread switches schemes by the (virtual) time of day while a
// host thread sets, reads, saves and resets parameters.
TEST(SchemeThread, SchemePassAndHostCallsRunTogether) {
    TestFolder folder;
    folder.writeSchemeCount(2);
    std::unique_ptr<WiredController> wired(new WiredController());
    FakeController &controller = wired->controller;
    controller.setVersions(4, 3);
    standin::setLocalTime(11, 58);
    folder.write("/mnt/mtd/sign/Debug.sign", ""); // the debug dump reads the scheme vectors too
    ASSERT_EQ(1, controller.init(1, ModuleConfigure(), VideoResolution()));
    folder.write(schemeFile(0), "(1,10)(500,1)(501,0)(502,0)(503,12)(504,0)");
    folder.write(schemeFile(1), "(1,11)(500,1)(501,12)(502,0)(503,24)(504,0)");

    std::thread host([&] {
        for (int i = 0; i < 40; ++i) {
            controller.setParameters("(2," + std::to_string(i) + ")(20," + std::to_string(i % 3) +
                                     ")");
            std::string strText;
            controller.getParameters("2", strText);
            controller.getAllParameters(strText);
            controller.flush();
            if (i % 10 == 0) controller.setParamScheme(i % 20 == 0 ? 0 : 1);
            if (i == 25) controller.resetParameters();
            if (i == 30) controller.setParamMode(1);
        }
    });
    host.join();
    controller.stopDayNightThread();

    int nScheme = -5;
    controller.getParamScheme(nScheme);
    EXPECT_GE(nScheme, -1);
    EXPECT_LE(nScheme, 1);
    for (int i = 0; i < 2; ++i) {
        std::map<int, int> mapValues;
        EXPECT_EQ(
            1, SensorParameterParser::parseSensorParameter(folder.read(schemeFile(i)), mapValues))
            << i;
    }
}

// The modify operations of one file object hold its lock across read and
// save, so changes of different ids from two threads all survive.
TEST(SchemeThread, ConcurrentModifyLosesNoChange) {
    TestFolder folder;
    const std::string kPath = schemeFile(0);
    folder.write(kPath, "(1,0)(2,0)(3,0)(4,0)");
    SensorConfigFile file(kPath);
    std::vector<std::thread> writers;
    for (int nId = 1; nId <= 4; ++nId)
        writers.emplace_back([&file, nId] {
            for (int i = 1; i <= 10; ++i) file.modifyParameter(nId, i);
        });
    for (std::thread &writer : writers) writer.join();
    EXPECT_EQ("(1,10)(2,10)(3,10)(4,10)", folder.read(kPath));
}

} // namespace
