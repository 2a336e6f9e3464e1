#include <gtest/gtest.h>

#include <memory>

#include "IDXM520ZoomSensorController.h"
#include "sensorctl/TestFolder.h"
#include "standin/RecordingGPIO.h"
#include "standin/ScriptedUART.h"

namespace {

using namespace sensorctl_test;
using standin::Bytes;

class MaskController : public IDXM520ZoomSensorController {
public:
    MaskController() : IDXM520ZoomSensorController(99), uart(new standin::ScriptedUART()) {
        setOperator(SafePointer<IUARTController>(uart),
                    SafePointer<IGPIO>(new standin::RecordingGPIO()));
    }
    using IDXM520ZoomSensorController::KLSendParam;
    using IDXM520ZoomSensorController::m_bInitComplete;
    using IDXM520ZoomSensorController::m_nRegion;
    standin::ScriptedUART *uart;
};

TEST(PrivacyMask, RegionIsRememberedBeforeInitAndEchoedAfter) {
    TestFolder folder;
    std::unique_ptr<MaskController> controller(new MaskController());
    EXPECT_EQ(1, controller->setRegion(3));
    EXPECT_EQ(3, controller->m_nRegion);
    EXPECT_TRUE(controller->uart->writes().empty());

    controller->m_bInitComplete = true;
    controller->uart->expect({0xA1, 0x00, 0x02, 0xFF}, {{0xA1, 0x00, 0x02, 0xFF}});
    EXPECT_EQ(1, controller->setRegion(2));
    EXPECT_EQ(2, controller->m_nRegion);
    // Three wrong echoes: refused, the region stays.
    for (int i = 0; i < 3; ++i)
        controller->uart->expect({0xA1, 0x00, 0x05, 0xFF}, {{0xA1, 0x00, 0x06, 0xFF}});
    EXPECT_EQ(0, controller->setRegion(5));
    EXPECT_EQ(2, controller->m_nRegion);
    EXPECT_EQ(1, controller->setRegion(0));
    EXPECT_EQ(0, controller->m_nRegion);
    int nRegion = -1;
    controller->getRegion(nRegion);
    EXPECT_EQ(0, nRegion);
    EXPECT_TRUE(controller->uart->unexpectedWrites().empty());
}

TEST(PrivacyMask, CommandFrames) {
    TestFolder folder;
    std::unique_ptr<MaskController> controller(new MaskController());
    EXPECT_EQ(0, controller->setMask()); // no region selected
    EXPECT_TRUE(controller->uart->writes().empty());
    const Bytes clearAll = {0xA1, 0x07, 0x00, 0xFF};
    controller->uart->expect(clearAll, {clearAll});
    EXPECT_EQ(1, controller->clearAllMask());

    controller->m_nRegion = 4;
    using Command = int (MaskController::*)();
    struct Case {
        Command command;
        Bytes frame;
    };
    const Case cases[] = {
        {&MaskController::setMask, {0xA1, 0x01, 0x04, 0xFF}},
        {&MaskController::showMask, {0xA1, 0x04, 0x04, 0xFF}},
        {&MaskController::hideMask, {0xA1, 0x05, 0x04, 0xFF}},
        {&MaskController::clearMask, {0xA1, 0x06, 0x04, 0xFF}},
        {&MaskController::increaseWidth, {0xA1, 0x20, 0x01, 0xFF}},
        {&MaskController::decreaseWidth, {0xA1, 0x20, 0x02, 0xFF}},
        {&MaskController::increaseHight, {0xA1, 0x20, 0x03, 0xFF}},
        {&MaskController::decreaseHight, {0xA1, 0x20, 0x04, 0xFF}},
    };
    for (const Case &c : cases) {
        controller->uart->expect(c.frame, {c.frame});
        EXPECT_EQ(1, (controller.get()->*c.command)());
    }
    EXPECT_TRUE(controller->uart->unexpectedWrites().empty());
    EXPECT_EQ(0, controller->uart->pendingExpectations());
}

TEST(PrivacyMask, ExchangeRetriesShortEchoesAndRefusesOversizedFrames) {
    TestFolder folder;
    std::unique_ptr<MaskController> controller(new MaskController());
    const Bytes frame = {0xA1, 0x04, 0x01, 0xFF};
    controller->uart->expect(frame, {{0xA1, 0x04}});
    controller->uart->expect(frame, {frame});
    EXPECT_EQ(1, controller->KLSendParam(frame.data(), 4));
    EXPECT_EQ(2u, controller->uart->writes().size());

    controller->uart->failNextWrite(2);
    controller->uart->expect(frame, {frame});
    EXPECT_EQ(1, controller->KLSendParam(frame.data(), 4));

    Bytes oversized(101, 0xA1);
    EXPECT_EQ(0, controller->KLSendParam(oversized.data(), 101));
    EXPECT_EQ(4u, controller->uart->writes().size());
}

} // namespace
