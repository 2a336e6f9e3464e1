/*
 * Drives KorvelISPSenseController through its parameter table, its packed register words and its
 * start-up. KorvelBench supplies a test folder, a scripted UART and a recording GPIO, and its
 * start() returns an initialised controller whose day/night thread is already stopped. The tests
 * then call the controller from their own thread and inspect return values, log text and the
 * protected words. State builds up within a test, so the order of the calls matters, above all
 * where several fields share one word.
 */
#include <gtest/gtest.h>

#include <memory>

#include "KorvelISPSenseController.h"
#include "sensorctl/TestFolder.h"
#include "sensorctl/VirtualStopwatch.h"
#include "standin/RecordingGPIO.h"
#include "standin/ScriptedUART.h"

namespace {

using namespace sensorctl_test;

// Makes protected state reachable, so that tests can compare whole packed words and fill or clear
// the two value caches without going through a parameter write.
class TestKorvel : public KorvelISPSenseController {
public:
    TestKorvel() : KorvelISPSenseController(99) {}
    using KorvelISPSenseController::m_bApplyingScheme;
    using KorvelISPSenseController::m_bDNHandleEnable;
    using KorvelISPSenseController::m_GPIODNLevel;
    using KorvelISPSenseController::m_GPIOInfraredLight;
    using KorvelISPSenseController::m_nDNState;
    using KorvelISPSenseController::m_nHDRMode;
    using KorvelISPSenseController::m_nHDRParam;
    using KorvelISPSenseController::m_nLastDC;
    using KorvelISPSenseController::m_nNRParam;
    using KorvelISPSenseController::m_nWBParam;
    using KorvelISPSenseController::m_pSensorLastValueCache;
    using KorvelISPSenseController::m_pSensorRequestCache;
    using KorvelISPSenseController::stopDayNightThread;
};

const std::string kDetail = "isInfrared=0;autoIris=1;GPIO=1,2,1;HDR=1;TNF=1";

struct KorvelBench {
    KorvelBench()
        : uart(SafePointer<IUARTController>(new standin::ScriptedUART())),
          gpio(SafePointer<IGPIO>(new standin::RecordingGPIO())) {
        folder.writeSchemeCount(1);
    }
    // Builds and initialises a controller on the bench's port and lines. While init runs, the
    // applying flag is set and day/night handling is off, so that the background thread cannot
    // change state before it is stopped; both are put back afterwards. The controller is returned
    // even when init fails, so the caller must look at p_nResult.
    std::unique_ptr<TestKorvel> start(const std::string &p_strDetail, int &p_nResult) {
        std::unique_ptr<TestKorvel> controller(new TestKorvel());
        controller->setOperator(uart, gpio);
        ModuleConfigure module;
        module.setDetail(p_strDetail);
        controller->m_bApplyingScheme = true;
        controller->m_bDNHandleEnable = false;
        p_nResult = controller->init(1, module, VideoResolution());
        controller->stopDayNightThread();
        controller->m_bApplyingScheme = false;
        controller->m_bDNHandleEnable = true;
        return controller;
    }
    TestFolder folder;
    SafePointer<IUARTController> uart;
    SafePointer<IGPIO> gpio;
};

TEST(Korvel, ReadsOfANewController) {
    KorvelBench bench;
    int nResult = 0;
    std::unique_ptr<TestKorvel> controller = bench.start(kDetail, nResult);
    ASSERT_EQ(1, nResult);
    struct Case {
        int id, expected;
    };
    const Case cases[] = {{26, 0}, {27, 0}, {28, 0}, {29, 0}, {16, 16}, {39, 1}, {14, 0},
                          {4, 0},  {7, 0},  {30, 0}, {34, 0}, {18, 1},  {32, 2}, {1, -7}};
    for (const Case &c : cases) {
        // The start value -7 shows whether a read wrote anything. Id 1 answers 1 yet leaves -7 in
        // place, so a result of 1 alone does not prove that a value was delivered.
        int nValue = -7;
        EXPECT_EQ(1, controller->getParameterFromSensor(c.id, nValue)) << c.id;
        EXPECT_EQ(c.expected, nValue) << c.id;
    }
    int nValue = 0;
    // Id 17 can be neither written nor read: the write gives -1 and the read 0. Id 14 reads as 0
    // in the table above but has no write, so it gives -1 as well.
    EXPECT_EQ(-1, controller->setParameterToSensor(17, 1));
    EXPECT_EQ(0, controller->getParameterFromSensor(17, nValue));
    EXPECT_EQ(-1, controller->setParameterToSensor(14, 1));
}

// The writes of the rows: accepted, refused with their line and failure
// text, or without a row.
TEST(Korvel, WritesByRow) {
    KorvelBench bench;
    int nResult = 0;
    std::unique_ptr<TestKorvel> controller = bench.start(kDetail, nResult);
    ASSERT_EQ(1, nResult);
    struct Case {
        int id, value, expected;
        const char *logged; // both lines, or null
    };
    // The results are 1 for an accepted value, 0 for a refused one and -1 for an id without a row.
    // A refusal must leave a line in the log, while an accepted write must add nothing to it.
    const Case cases[] = {
        {1, 12345, 1, nullptr},
        {16, -3, 1, nullptr},
        {23, 2, 1, nullptr},
        {25, 7, 1, nullptr},
        {4, 1, 1, nullptr},
        {4, 2, 0, "no such gain mode value(2)"},
        {7, -1, 0, "set shutter mode(-1) failed"},
        {30, 3, 1, nullptr},
        {30, 4, 0, "CommonOperator.setMirrorMode Error: value(4)"},
        {39, 2, 0, "setDoorMode out of range,p_nMode=2"},
        {26, 99, 0, "setWBmode failed"},
        {40, 0, -1, "paramid=40 error "},
    };
    const std::string kLog = "/mnt/mtd/log/SensorError.log";
    for (const Case &c : cases) {
        // The log is shared by all rows, so its size before the write marks where this row's text
        // begins. Without the cut, a message from an earlier row could satisfy the search.
        const size_t before = bench.folder.read(kLog).size();
        EXPECT_EQ(c.expected, controller->setParameterToSensor(c.id, c.value)) << c.id;
        const std::string added = bench.folder.read(kLog).substr(before);
        if (c.logged == nullptr) {
            EXPECT_TRUE(added.empty()) << c.id << ": " << added;
        } else {
            EXPECT_NE(std::string::npos, added.find(c.logged)) << c.id << ": " << added;
        }
    }
    // A refused value is followed by the row's failure text.
    const std::string log = bench.folder.read(kLog);
    EXPECT_NE(std::string::npos, log.find("setGainMode failed "));
    EXPECT_NE(std::string::npos, log.find("setMirrorMode failed"));
    EXPECT_NE(std::string::npos, log.find("setDoorMode failed"));
    int nValue = 0;
    // Id 23 was accepted with the value 2 above but still reads 0, so its read does not echo the
    // write. Id 39 keeps 1 because its 2 was refused.
    EXPECT_EQ(1, controller->getParameterFromSensor(23, nValue));
    EXPECT_EQ(0, nValue);
    EXPECT_EQ(1, controller->getParameterFromSensor(39, nValue));
    EXPECT_EQ(1, nValue);
}

TEST(Korvel, PackedWords) {
    KorvelBench bench;
    int nResult = 0;
    std::unique_ptr<TestKorvel> controller = bench.start(kDetail, nResult);
    EXPECT_EQ(1, controller->setRedGain(100));
    EXPECT_EQ(1, controller->setBlueGain(100));
    // Each gain of 100 is 0x64 and takes a byte of its own, bits 8 to 15 and bits 16 to 23. The
    // manual mode 5 later lands in bits 4 to 7 and turns the word into 0x00646450, with both gains
    // intact. The refused values 101, -1 and 6 must not touch the word.
    EXPECT_EQ(0x00646400u, controller->m_nWBParam);
    EXPECT_EQ(0, controller->setRedGain(101));
    EXPECT_EQ(0, controller->setRedGain(-1));
    EXPECT_EQ(0, controller->setWBmanual(6));
    EXPECT_EQ(1, controller->setWBmanual(5));
    EXPECT_EQ(0x00646450u, controller->m_nWBParam);

    EXPECT_EQ(1, controller->setNRAuto(9));
    // 300 is 0x12C, and its low byte 0x2C is 44. The overflow must not spill into the neighbouring
    // field, which is why the automatic level is read back as 9 afterwards.
    EXPECT_EQ(1, controller->setNRManual(300)); // only the low 8 bits fit
    int nLevel = 0;
    controller->getNRManual(nLevel);
    EXPECT_EQ(44, nLevel);
    controller->getNRAuto(nLevel);
    EXPECT_EQ(9, nLevel);

    // setNRMode(1) takes the manual level from the cached value of id 35, so 40 (0x28) replaces
    // the 44 set before. With the automatic level 9 in bits 16 to 23 and the mode in the low bits,
    // the word becomes 0x00092801.
    controller->m_pSensorLastValueCache->setSensorValue(35, 40);
    EXPECT_EQ(1, controller->setNRMode(1));
    EXPECT_EQ(0x00092801u, controller->m_nNRParam);
    controller->m_pSensorLastValueCache->clear();
    controller->m_pSensorRequestCache->clear();
    controller->m_nNRParam = 0;
    // With both caches empty there is no level to take, so the call fails, but the mode bit has
    // been written by then. A result of 0 therefore does not mean that the word is unchanged.
    EXPECT_EQ(0, controller->setNRMode(1));
    EXPECT_EQ(1u, controller->m_nNRParam); // control became 1 first

    controller->m_nDNState = 0;
    EXPECT_EQ(1, controller->setHDRMode(3));
    // In day/night state 0, mode 3 is stored as 2 in the low four bits, while m_nHDRMode keeps the
    // 3 that was asked for. The run mode uses the next four bits, so 1 gives 0x12.
    EXPECT_EQ(2u, controller->m_nHDRParam & 0xF);
    EXPECT_EQ(3, controller->m_nHDRMode);
    EXPECT_EQ(0, controller->setHDRMode(4));
    EXPECT_EQ(1, controller->setHDRRunMode(1));
    EXPECT_EQ(0x12u, controller->m_nHDRParam);
    EXPECT_EQ(0, controller->setHDRRunMode(2));

    // A field of all 32 bits is the edge case, since shifting a 32-bit value by 32 is undefined in
    // C++. The bounds are passed as 31, 0 to the write and as 0, 31 to the read. Bit numbers
    // outside 0 to 31 are refused.
    uint32_t nWord = 0x12345678;
    EXPECT_EQ(1, controller->modifyAppointValue(nWord, -1, 31, 0));
    EXPECT_EQ(0xFFFFFFFFu, nWord);
    int nValue = 0;
    EXPECT_EQ(1, controller->getAppointValue(0x80000001u, nValue, 0, 31));
    EXPECT_EQ(static_cast<int>(0x80000001u), nValue);
    EXPECT_EQ(0, controller->modifyAppointValue(nWord, 1, 32, 0));
    EXPECT_EQ(0, controller->getAppointValue(nWord, nValue, -1, 3));
}

TEST(Korvel, TransitionOrderVideoSystemAndStartUp) {
    KorvelBench bench;
    int nResult = 0;
    std::unique_ptr<TestKorvel> controller = bench.start(kDetail, nResult);
    // Ids 11 and 12 are checked against each other: with 20 cached for id 12, the value 10 for id
    // 11 is refused and 30 is accepted.
    controller->m_pSensorLastValueCache->setSensorValue(12, 20);
    EXPECT_EQ(0, controller->setParameterToSensor(11, 10));
    EXPECT_EQ(1, controller->setParameterToSensor(11, 30));

    EXPECT_EQ(0, controller->setSensorVideoSystem(2, VideoResolution()));
    // Started after the refused call, so the 3 seconds belong to the accepted change alone.
    const VirtualStopwatch pause;
    EXPECT_EQ(1, controller->setSensorVideoSystem(1, VideoResolution()));
    EXPECT_EQ(3 * kSecond, pause.elapsed());

    // A missing lamp line leaves that line unset and start-up still succeeds. The last start also
    // leaves out the GPIO entry while isInfrared is 1, and that makes init fail.
    std::unique_ptr<TestKorvel> lines =
        bench.start("isInfrared=1;autoIris=0;GPIO=1,2,1;GPIODNLevel=4,5", nResult);
    EXPECT_EQ(1, nResult);
    EXPECT_FALSE(lines->m_GPIOInfraredLight.isSet());
    EXPECT_EQ(4, lines->m_GPIODNLevel.group);
    EXPECT_EQ(5, lines->m_GPIODNLevel.pin);
    int nMode = -1;
    lines->getHDRMode(nMode);
    EXPECT_EQ(0, nMode);
    bench.start("isInfrared=1;autoIris=0", nResult);
    EXPECT_EQ(0, nResult);
}

// The controller reads no gain: its tuning pass uses gain 0.
TEST(Korvel, TuningPassWithoutAGainReading) {
    KorvelBench bench;
    // The low band runs from 0 to 1 and so covers gain 0, the gain used when none can be read. Its
    // DC item of 6 must end up in m_nLastDC.
    bench.folder.write("/hd1/program/config/ISPParam.xml",
                       "<ISP><config><GAIN enable=\"1\"><low min=\"0\" max=\"1\">"
                       "<item name=\"DC\" value=\"6\"/></low></GAIN></config></ISP>");
    int nResult = 0;
    std::unique_ptr<TestKorvel> controller = bench.start(kDetail, nResult);
    controller->ISPParamBody();
    EXPECT_EQ(6, controller->m_nLastDC);
}

} // namespace
