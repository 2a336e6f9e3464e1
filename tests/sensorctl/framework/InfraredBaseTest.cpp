/*
 * Checks the infrared lamp frames, the filter and lamp lines, the frame checksum and the TNF
 * values of the controller base. Frames are caught by overriding the sender, and line writes by a
 * recording GPIO object, so the tests compare exact bytes and the exact order of writes. The tests
 * set the controller's fields directly instead of running its start-up. A TestFolder is created
 * before the controller in the tests that use one, so it also outlives it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sensorctl/FakeController.h"
#include "sensorctl/TestFolder.h"

namespace {

using namespace sensorctl_test;
using standin::Bytes;

// Records the raw frames that the base hands to the frame sender.
class FrameController : public FakeController {
public:
    // Copies the bytes, so the record does not depend on the sender's buffer, and answers 1 so
    // that callers see a successful send.
    int setParameterValue(const uint8_t *p_pBytes, int p_nLength) override {
        frames.emplace_back(p_pBytes, p_pBytes + p_nLength);
        return 1;
    }
    std::vector<Bytes> frames;
};

TEST(InfraredBase, LampFramesAndTheLensReset) {
    TestFolder folder;
    std::unique_ptr<FrameController> controller(new FrameController());
    EXPECT_EQ(1, controller->setFarLight(100));
    EXPECT_TRUE(controller->frames.empty()); // no IR board
    controller->m_nIsInfrared = 1;
    EXPECT_EQ(1, controller->setFarLight(100));
    EXPECT_EQ(1, controller->setNearLight(50));
    EXPECT_EQ(1, controller->setPowerMode(1));
    // The refused values 101, -1 and mode 2 must also send nothing; a stray frame would break the
    // comparison of the whole list below.
    EXPECT_EQ(0, controller->setFarLight(101));
    EXPECT_EQ(0, controller->setFarLight(-1));
    EXPECT_EQ(0, controller->setPowerMode(2));
    EXPECT_EQ(1, controller->resetCamera());
    // In the three lamp frames the byte before 0xFF is the low 8 bits of the sum of the bytes
    // after 0xFE. For the first frame that is 0x01 + 0x1E + 0x02 + 0x08 + 0x64 = 0x8D. The last
    // frame, from resetCamera, carries no such sum.
    EXPECT_EQ((std::vector<Bytes>{{0xFE, 0x01, 0x1E, 0x02, 0x08, 0x64, 0x8D, 0xFF},
                                  {0xFE, 0x01, 0x1E, 0x02, 0x06, 0x32, 0x59, 0xFF},
                                  {0xFE, 0x01, 0x1E, 0x02, 0x01, 0x01, 0x23, 0xFF},
                                  {0x81, 0x01, 0x04, 0x19, 0x01, 0xFF}}),
              controller->frames);
    int nPower = 0;
    controller->getNearLight(nPower);
    EXPECT_EQ(50, nPower);
}

TEST(InfraredBase, FilterAndLampLinesSwitchInOrder) {
    TestFolder folder;
    std::unique_ptr<WiredController> wired(new WiredController());
    FakeController &controller = wired->controller;
    controller.m_bIsNewInfrared = true;
    controller.m_GPIOParam = GPIOParam{1, 2, 1};
    controller.m_GPIOInfraredLight = GPIOParam{3, 4, 0};
    EXPECT_EQ(1, controller.SwitchInfraredIrCutToNight());
    EXPECT_EQ(1, controller.SwitchInfraredIrCutToDay());
    std::vector<std::vector<int>> writes;
    for (const auto &write : wired->gpio->writes())
        writes.push_back({write.group, write.pin, write.level});
    // The third number of a GPIOParam is the level written for day, and night writes its inverse.
    // Night moves the filter line to 0 and then turns the lamp line to 1; day goes the other way
    // round, lamp line first and filter line second.
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 2, 0}, {3, 4, 1}, {3, 4, 0}, {1, 2, 1}}), writes);
    controller.setModuleDriven(true);
    // With the GPIO object failing, a module-driven controller still succeeds, so its result does
    // not depend on the lines. The same call fails once the flag is cleared.
    wired->gpio->setFailing(true, true);
    EXPECT_EQ(1, controller.SwitchInfraredIrCutToDay());
    controller.setModuleDriven(false);
    EXPECT_EQ(0, controller.SwitchInfraredIrCutToDay());
}

} // namespace

namespace {

// Lines the module text does not give are skipped on writes and fail reads;
// a controller without a GPIO object fails its line operations instead of
// throwing out of the day/night thread.
TEST(InfraredBase, UnsetLinesAndAMissingGPIOObject) {
    TestFolder folder;
    std::unique_ptr<WiredController> wired(new WiredController());
    FakeController &controller = wired->controller;
    controller.m_bIsNewInfrared = true;
    controller.m_nIsInfrared = 1;
    controller.m_GPIOParam = GPIOParam{1, 2, 1};
    controller.m_GPIOInfraredLight = GPIOParam::unset();
    // A text with two numbers fills group and pin but leaves the level unset, and that is enough
    // for the lamp line to be skipped below.
    EXPECT_EQ(2, controller.m_GPIOInfraredLight.parse("3,4")); // no level given
    EXPECT_EQ(1, controller.SwitchInfraredIrCutToNight());
    ASSERT_EQ(1u, wired->gpio->writes().size()); // only the filter line
    EXPECT_EQ(0, wired->gpio->writes()[0].level);
    int nDayNight = -1;
    // The day/night input line has not been given yet, so the read fails instead of reporting a
    // state.
    EXPECT_EQ(0, controller.getDNStatusFromLDR(nDayNight));
    controller.m_GPIODNLevel = GPIOParam{4, 6, 0};
    wired->gpio->setInputLevel(4, 6, 0);
    EXPECT_EQ(1, controller.getDNStatusFromLDR(nDayNight));
    EXPECT_EQ(1, nDayNight);

    // No line given: nothing to drive. A given line without a GPIO object fails.
    std::unique_ptr<FakeController> bare(new FakeController());
    EXPECT_EQ(1, bare->SwitchInfraredIrCutToDay());
    bare->m_GPIOParam = GPIOParam{1, 2, 1};
    EXPECT_EQ(0, bare->SwitchInfraredIrCutToDay());
    EXPECT_EQ(0, bare->getDNStatusFromLDR(nDayNight));
}

TEST(InfraredBase, ChecksumOfShortFrames) {
    // The sum covers the bytes from index 1 up to the one before the checksum, which sits at
    // length - 2. With 4 bytes that is just 0x10, written over the 0x20. With 3 or 2 bytes the sum
    // is empty, so 0 is written at index 1 or 0. With 1 byte the position would be -1, so the
    // frame must stay as it is.
    uint8_t frame[4] = {0xFE, 0x10, 0x20, 0xAA};
    FakeController::computeSum(frame, 4);
    EXPECT_EQ((std::vector<uint8_t>{0xFE, 0x10, 0x10, 0xAA}),
              std::vector<uint8_t>(frame, frame + 4));
    uint8_t three[3] = {0xFE, 0x10, 0xFF};
    FakeController::computeSum(three, 3);
    EXPECT_EQ(0x00, three[1]);
    uint8_t two[2] = {0x33, 0x44};
    FakeController::computeSum(two, 2);
    EXPECT_EQ(0x00, two[0]);
    uint8_t one[1] = {0x55};
    FakeController::computeSum(one, 1); // nothing to write into
    EXPECT_EQ(0x55, one[0]);
}

TEST(InfraredBase, TNFModesAndFactoryValues) {
    TestFolder folder;
    std::unique_ptr<FakeController> controller(new FakeController());
    int nMode = -1;
    controller->getTNFMode(nMode);
    EXPECT_EQ(0, nMode);
    controller->setTNFMode(1);
    EXPECT_EQ(-1, controller->m_nLastA0);
    EXPECT_EQ(-1, controller->m_nLastTM);
    controller->setTNFMode(7);
    controller->getTNFMode(nMode);
    EXPECT_EQ(0, nMode); // the stored mode is not consulted
    // The mode that is read follows the support field: clearing it changes the answer from 0 to 1
    // without another setTNFMode call.
    controller->m_nTNFSupport = 0;
    controller->getTNFMode(nMode);
    EXPECT_EQ(1, nMode);
    int nValue = 40;
    controller->getTNF(nValue);
    EXPECT_EQ(0, nValue);
    // Controllers built with these types answer 1 from the start, with no change to the support
    // field.
    for (int nType : {16, 24, 11, 19}) {
        std::unique_ptr<FakeController> closed(new FakeController(nType));
        closed->getTNFMode(nMode);
        EXPECT_EQ(1, nMode) << nType;
    }
}

} // namespace
