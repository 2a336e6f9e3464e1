/*
 * Runs controller start-up against files placed in a TestFolder and checks which factory, scheme
 * and state files init creates, rebuilds or leaves alone, and how it reports failure. A test first
 * writes the files and scheme count it needs, because init reads them, then calls start(). That
 * helper builds a fresh controller, runs init and stops the day/night thread, so the test reads
 * files and fields with no pass running beside it. Tests that need a special result, module or
 * live thread fill the wired pointer and call init themselves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sensorctl/FakeController.h"
#include "sensorctl/TestFolder.h"

namespace {

using namespace sensorctl_test;

// Pairs of id and value, expected byte for byte whenever init builds the factory file. The (500,1)
// pair must stay in the text, since withEnable searches for it.
const std::string kFactoryText =
    "(1,50)(2,50)(3,50)(4,50)(5,50)(6,50)(7,50)(8,50)(9,50)(20,1)(21,2)(40,7)"
    "(500,1)(501,0)(502,0)(503,24)(504,0)";

// Gives the factory text with another value for id 500: withEnable(0) turns "(500,1)" into
// "(500,0)". The 7 is the length of the replaced pair. Were the pair missing, find would return
// npos and replace would throw std::out_of_range.
std::string withEnable(int p_nEnable) {
    std::string strText = kFactoryText;
    strText.replace(strText.find("(500,1)"), 7, "(500," + std::to_string(p_nEnable) + ")");
    return strText;
}

class ControllerInit : public testing::Test {
protected:
    TestFolder folder;
    // Declared after the folder and so destroyed before it: the controller goes while its files
    // still exist.
    std::unique_ptr<WiredController> wired;

    // Valid only once wired has been filled, by start() or by the test itself.
    FakeController &controller() { return wired->controller; }

    // A new controller of versions 4 and 3, brought up on a module.
    int start(int p_nType = 99) {
        // Destroys the old controller before the next is built. The reset below alone would
        // construct the new one first, leaving two alive for a moment.
        wired.reset();
        wired.reset(new WiredController(p_nType));
        // Must precede init, which compares these numbers with the pairs 10000 and 10001 of the
        // factory file.
        controller().setVersions(4, 3);
        ModuleConfigure module;
        module.setDetail("RS485=/dev/ttyS1;DNDefault=2");
        // The flag holds the thread's scheme pass off until it is stopped.
        controller().m_bApplyingScheme = true;
        int nResult = controller().init(1, module, VideoResolution(704, 576));
        // The thread has to stop before the flag falls; in the other order a scheme pass could
        // still change what the test is about to read.
        controller().stopDayNightThread();
        controller().m_bApplyingScheme = false;
        return nResult;
    }
};

TEST_F(ControllerInit, FirstStartCreatesEveryFile) {
    folder.writeSchemeCount(3);
    ASSERT_EQ(1, start());
    EXPECT_EQ(kFactoryText, folder.read(kFactoryFile)); // no version pairs yet
    // Scheme 0 starts with id 500 at 1, the later schemes with 0.
    EXPECT_EQ(withEnable(1), folder.read(schemeFile(0)));
    EXPECT_EQ(withEnable(0), folder.read(schemeFile(1)));
    EXPECT_EQ(withEnable(0), folder.read(schemeFile(2)));
    std::string strState = folder.read(kSchemeStateFile);
    EXPECT_NE(std::string::npos, strState.find("name=\"SchemeIndex\" value=\"-2\"")) << strState;
    EXPECT_NE(std::string::npos, strState.find("name=\"SchemeMode\" value=\"1\"")) << strState;
    EXPECT_EQ(InitSuccess, controller().getSensorStatus());
    EXPECT_EQ(2, controller().m_BaseSensorStatus);
    EXPECT_TRUE(controller().m_bInitComplete);
    EXPECT_EQ(1, controller().m_nDNState);
    EXPECT_EQ(-2, controller().m_nParamScheme);
    // Starts at a value the getter should not give, so an output left unwritten would fail the
    // check. The expected 2 is the DNDefault of start().
    int nMode = -1;
    controller().getDayNightMode(nMode);
    EXPECT_EQ(2, nMode);
    EXPECT_NE(std::string::npos, folder.read("/mnt/mtd/log/SensorError.log")
                                     .find("SensorError: ISensorController::initSensor  success"));
}

TEST_F(ControllerInit, RestartWithEqualVersionsRewritesNothing) {
    folder.writeSchemeCount(2);
    // The value of id 1 differs in each file (1, 2, 3), so a copy from one to another would show.
    folder.write(kFactoryFile, "(1,1)(10000,4)(10001,3)");
    folder.write(schemeFile(0), "(1,2)(500,1)");
    folder.write(schemeFile(1), "(1,3)(500,0)");
    ASSERT_EQ(1, start());
    EXPECT_EQ("(1,1)(10000,4)(10001,3)", folder.read(kFactoryFile));
    EXPECT_EQ("(1,2)(500,1)", folder.read(schemeFile(0)));
    EXPECT_EQ("(1,3)(500,0)", folder.read(schemeFile(1)));
    ASSERT_EQ(2u, controller().m_vecParamSchemes.size());
}

TEST_F(ControllerInit, VersionChangeRebuildsFactoryAndSchemeFiles) {
    folder.writeSchemeCount(2);
    // Version 3 is stored under id 10000 while the controller has 4. This difference discards the
    // scheme files too, but the especial file keeps its text.
    folder.write(kFactoryFile, "(1,1)(10000,3)(10001,3)");
    folder.write(schemeFile(0), "(1,2)");
    folder.write(schemeFile(1), "(1,3)");
    folder.write(kEspecialFile, "(20,5)");
    ASSERT_EQ(1, start());
    EXPECT_EQ(kFactoryText, folder.read(kFactoryFile));
    EXPECT_EQ(withEnable(1), folder.read(schemeFile(0)));
    EXPECT_EQ(withEnable(0), folder.read(schemeFile(1)));
    EXPECT_EQ("(20,5)", folder.read(kEspecialFile));
}

TEST_F(ControllerInit, Version2ChangeRebuildsOnlyTheFactoryFile) {
    folder.writeSchemeCount(1);
    // Here id 10000 agrees and only id 10001 differs, 2 against 3, so the scheme file keeps its
    // value.
    folder.write(kFactoryFile, "(1,1)(10000,4)(10001,2)");
    folder.write(schemeFile(0), "(1,2)");
    ASSERT_EQ(1, start());
    EXPECT_EQ(kFactoryText, folder.read(kFactoryFile));
    EXPECT_EQ("(1,2)", folder.read(schemeFile(0)));
}

TEST_F(ControllerInit, MissingSchemeFileResetsAllFromTheFactoryFile) {
    folder.writeSchemeCount(2);
    folder.write(kFactoryFile, "(1,1)(500,1)(10000,4)(10001,3)");
    // Scheme 1 has no file although the count is 2. Scheme 0 is then reset as well: its (1,2)
    // becomes the factory's (1,1).
    folder.write(schemeFile(0), "(1,2)(500,1)");
    ASSERT_EQ(1, start());
    // Scheme file objects carry no versions, so the copied pairs read unset.
    EXPECT_EQ("(1,1)(500,1)(10000,-10000)(10001,-10000)", folder.read(schemeFile(0)));
    EXPECT_EQ("(1,1)(500,0)(10000,-10000)(10001,-10000)", folder.read(schemeFile(1)));
}

TEST_F(ControllerInit, LegacyFileMovesOntoSchemeZeroWithTheFactoryIds) {
    folder.writeSchemeCount(1);
    folder.write(kFactoryFile, "(1,1)(2,2)(10000,4)(10001,3)");
    folder.write(schemeFile(0), "(1,5)");
    // The factory file decides which ids survive: 1 takes the legacy 9, 2 is absent here and keeps
    // the factory's 2, and 77 is dropped. The earlier (1,5) of scheme 0 is lost.
    folder.write(kConfigFolder + "sensor.cfg", "(1,9)(77,7)");
    ASSERT_EQ(1, start());
    EXPECT_FALSE(folder.exists(kConfigFolder + "sensor.cfg"));
    EXPECT_EQ("(1,9)(2,2)", folder.read(schemeFile(0)));
}

TEST_F(ControllerInit, LegacyFileStaysWhenThereIsNoSchemeFile) {
    folder.write(kConfigFolder + "sensor.cfg", "(1,9)"); // no ability file: no scheme count
    ASSERT_EQ(1, start());
    EXPECT_EQ("(1,9)", folder.read(kConfigFolder + "sensor.cfg"));
}

TEST_F(ControllerInit, FailedInitControllerStopsEarly) {
    folder.writeSchemeCount(1);
    wired.reset(new WiredController());
    // The result has to be set between construction and init, which is why start() is not used.
    controller().setInitResult(0);
    EXPECT_EQ(0, controller().init(1, ModuleConfigure(), VideoResolution()));
    EXPECT_EQ(SensorConstructed, controller().getSensorStatus());
    EXPECT_FALSE(controller().threadRunning());
    EXPECT_FALSE(folder.exists(kFactoryFile));
    EXPECT_NE(std::string::npos,
              folder.read("/mnt/mtd/log/SensorError.log").find("initController failed"));
}

TEST_F(ControllerInit, UnreadableDetailFailsInit) {
    wired.reset(new WiredController());
    ModuleConfigure module;
    module.setDetail("no key here");
    EXPECT_EQ(0, controller().init(1, module, VideoResolution()));
    EXPECT_NE(std::string::npos,
              folder.read("/mnt/mtd/log/SensorError.log").find("parse detail failed"));
}

TEST_F(ControllerInit, NoSensorTypeKeepsStatusOne) {
    folder.writeSchemeCount(1);
    // Init returns 1 for this type too, so the return value alone does not tell whether a sensor
    // was set up; the status does.
    ASSERT_EQ(1, start(17));
    EXPECT_EQ(SensorConstructed, controller().getSensorStatus());
}

TEST_F(ControllerInit, DebugSwitchFileTurnsOnDebugPrints) {
    {
        WiredController plain;
        testing::internal::CaptureStdout();
        plain.controller.Debug_Printf("hidden %d", 1);
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
    }
    folder.write("/factory_setting/SensorControlDebug", "");
    // Capture begins before construction so that the banner is included wherever it is printed.
    // The message is cut: "shown 2 " is 8 characters and 43 of the 80 x follow, 51 in all, then
    // the newline.
    testing::internal::CaptureStdout();
    WiredController debug;
    debug.controller.Debug_Printf("shown %d %s", 2, std::string(80, 'x').c_str());
    EXPECT_EQ(
        "*********In sensor debug mode (/factory_setting/SensorControlDebug)*********\nshown 2 " +
            std::string(43, 'x') + "\n",
        testing::internal::GetCapturedStdout());
}

TEST_F(ControllerInit, DestroyingARunningControllerStopsItsThread) {
    folder.writeSchemeCount(1);
    wired.reset(new WiredController());
    ASSERT_EQ(1, controller().init(1, ModuleConfigure(), VideoResolution()));
    EXPECT_TRUE(controller().threadRunning());
    // Nothing is asserted afterwards: the test passes when destruction returns with the thread
    // still running at its start.
    wired.reset();
}

} // namespace
