#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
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

// A controller whose read-back of the module (in getAllParameters) lets
// another host call run first: it starts the call and waits for it a while,
// or until it ends. The read-back then changes id 2 to 33.
class ReadBackRacer : public FakeController {
public:
    std::function<void()> otherCall;
    std::thread other;

    ~ReadBackRacer() override {
        if (other.joinable()) other.join();
    }
    int UpdateParameters(std::string &p_strText) override {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        other = std::thread([this, done] {
            otherCall();
            done->set_value();
        });
        finished.wait_for(std::chrono::milliseconds(300));
        return UpdateParametersIdValue(p_strText, 2, 33);
    }
};

struct ReadBackRace : testing::Test {
    TestFolder folder;
    std::unique_ptr<ReadBackRacer> owner{new ReadBackRacer()};
    ReadBackRacer &controller = *owner;

    void SetUp() override {
        folder.writeSchemeCount(2);
        controller.setVersions(4, 3);
        controller.setOperator(SafePointer<IUARTController>(new standin::ScriptedUART()),
                               SafePointer<IGPIO>(new standin::RecordingGPIO()));
        ASSERT_EQ(1, controller.init(1, ModuleConfigure(), VideoResolution()));
        controller.stopDayNightThread();
        ASSERT_EQ(1, controller.switchScheme(0));
    }
    int applied(int p_nId) {
        std::string strText;
        controller.getParameters(std::to_string(p_nId), strText);
        std::map<int, int> mapValues;
        SensorParameterParser::parseSensorParameter(strText, mapValues);
        return mapValues.count(p_nId) ? mapValues[p_nId] : -1;
    }
};

// The reload of getAllParameters must not undo a set made meanwhile.
TEST_F(ReadBackRace, ASetDuringTheReadBackSurvives) {
    controller.otherCall = [this] { controller.setParameters("(1,77)"); };
    std::string strText;
    EXPECT_EQ(1, controller.getAllParameters(strText));
    controller.other.join();
    EXPECT_EQ(77, applied(1));
    EXPECT_EQ(33, applied(2));
}

// Nor may it flush the old scheme's values into the file of a scheme that
// was switched to meanwhile.
TEST_F(ReadBackRace, ASchemeSwitchDuringTheReadBackKeepsTheNewSchemesFile) {
    std::string strScheme1 = folder.read(schemeFile(1));
    const std::string kPair = "(1,50)";
    ASSERT_NE(strScheme1.find(kPair), std::string::npos);
    strScheme1.replace(strScheme1.find(kPair), kPair.size(), "(1,11)");
    folder.write(schemeFile(1), strScheme1);
    controller.otherCall = [this] { controller.switchScheme(1); };
    std::string strText;
    EXPECT_EQ(1, controller.getAllParameters(strText));
    controller.other.join();
    EXPECT_EQ(strScheme1, folder.read(schemeFile(1)));
    EXPECT_EQ(11, applied(1));
    EXPECT_NE(folder.read(schemeFile(0)).find("(2,33)"), std::string::npos);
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
