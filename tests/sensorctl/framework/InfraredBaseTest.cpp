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
    EXPECT_EQ(0, controller->setFarLight(101));
    EXPECT_EQ(0, controller->setFarLight(-1));
    EXPECT_EQ(0, controller->setPowerMode(2));
    EXPECT_EQ(1, controller->resetCamera());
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
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 2, 0}, {3, 4, 1}, {3, 4, 0}, {1, 2, 1}}), writes);
    controller.setModuleDriven(true);
    wired->gpio->setFailing(true, true);
    EXPECT_EQ(1, controller.SwitchInfraredIrCutToDay());
    controller.setModuleDriven(false);
    EXPECT_EQ(0, controller.SwitchInfraredIrCutToDay());
}

} // namespace
