// A camera that answers an inquiry with an error message (90 6y ... FF) or
// a reply without its terminator: no controller takes it for data.
#include <gtest/gtest.h>

#include "FCBEV7310SenseController.h"
#include "RTM420SenseController.h"
#include "RTM510SenseController.h"
#include "RTM530SenseController.h"
#include "SONYCH3310SenseController.h"
#include "SONYCV7500SenseController.h"
#include "SONYEH4300SenseController.h"
#include "visca/ViscaModule.h"

namespace {

using viscatest::Bytes;

const Bytes kDayNightInquiry = {0x81, 0x09, 0x04, 0x01, 0xFF};
const Bytes kGainInquiry = {0x81, 0x09, 0x04, 0x4C, 0xFF};

// Replies of the day/night inquiry's length that are no day/night state.
const Bytes kNotAState[] = {
    {0x90, 0x60, 0x02, 0xFF}, // syntax error
    {0x90, 0x61, 0x03, 0xFF}, // not executable, socket 1
    {0x90, 0x50, 0x02, 0x00}, // no terminator
};

// The readers of a controller on a simulated module, its port open.
template <class Controller>
struct ErrorReplies : ::testing::Test {
    sensorctl_test::TestFolder folder;
    viscatest::ViscaModule *module = new viscatest::ViscaModule;
    std::unique_ptr<viscatest::Exposed<Controller>> controller{
        new viscatest::Exposed<Controller>()};

    ErrorReplies() {
        controller->setOperator(SafePointer<IUARTController>(module),
                                SafePointer<IGPIO>(new standin::RecordingGPIO));
        controller->m_nUARTIndex = 3;
        controller->m_SensorStatus = InitSuccess;
    }
    int readDayNight(int &p_nState) {
        if constexpr (std::is_same<Controller, FCBEV7310SenseController>::value)
            return controller->getDayNightState(p_nState);
        else
            return controller->getDNStatusFromSensor(p_nState);
    }
};

using Controllers =
    ::testing::Types<RTM420SenseController, RTM510SenseController, RTM530SenseController,
                     SONYCH3310SenseController, SONYCV7500SenseController,
                     SONYEH4300SenseController, FCBEV7310SenseController>;
TYPED_TEST_SUITE(ErrorReplies, Controllers);

TYPED_TEST(ErrorReplies, DayNightInquiryFailsOnAnErrorOrUnterminatedReply) {
    for (const Bytes &reply : kNotAState) {
        this->module->answer(kDayNightInquiry, reply);
        int nState = -7;
        EXPECT_EQ(this->readDayNight(nState), 0) << std::hex << int(reply[1]);
        EXPECT_EQ(nState, -7);
    }
    // The real answer still reads.
    this->module->answer(kDayNightInquiry, {0x90, 0x50, 0x02, 0xFF});
    int nState = -7;
    EXPECT_EQ(this->readDayNight(nState), 1);
    EXPECT_NE(nState, -7);
}

TYPED_TEST(ErrorReplies, GainInquiryFailsOnErrorBytesOfItsLength) {
    // Two error messages that fill the gain reply's seven bytes.
    this->module->answer(kGainInquiry, {0x90, 0x60, 0x02, 0xFF, 0x90, 0x60, 0xFF});
    int nGain = -7;
    EXPECT_EQ(this->controller->getCurrentGain(nGain), 0);
    EXPECT_EQ(nGain, -7);
}

} // namespace
