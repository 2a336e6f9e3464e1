/*
 * Checks which controller SensorControllerManager creates for a module number and how the manager
 * forwards calls to it, and then tests NoSensorUIController on its own. The UART and GPIO holders
 * are handed over before init, because init brings the controller up with them. Results are
 * observed on the bench: recorded ISP calls, the GPIO init count and the scripted serial port. In
 * the NoSensorUI exchange test the poller is stopped first, so that the test alone drives the
 * port.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NoSensorUIController.h"
#include "NullSenseController.h"
#include "SensorControllerManager.h"
#include "sensorctl/IspFixture.h"
#include "sensorctl/VirtualStopwatch.h"

namespace {

using namespace sensorctl_test;

ModuleConfigure moduleOf(int p_nId, const std::string &p_strDetail) {
    ModuleConfigure module;
    module.setModuleId(p_nId);
    module.setDetail(p_strDetail);
    return module;
}

TEST(Manager, ModuleSixtyBringsUpTheISPControllerEndToEnd) {
    IspBench bench;
    // Declared outside the manager's scope, so that this copy is the one holding the controller
    // after the manager is destroyed.
    SafePointer<ISensorController> kept;
    {
        SensorControllerManager manager;
        int nValue = -1;
        // Before init there is no controller. The value getters report that with 0, while asking
        // for the controller itself throws.
        EXPECT_EQ(0, manager.getStillImageValue(nValue));
        EXPECT_THROW(manager.getSensorController(), KLRuntimeError);
        manager.setUARTController(bench.uartHolder);
        manager.setGPIO(bench.gpioHolder);
        manager.init(1, VideoResolution(), moduleOf(60, "isInfrared=0;GPIO=1,2,1"));
        kept = manager.getSensorController();
        // operator-> yields the raw pointer that dynamic_cast needs to tell the concrete class.
        EXPECT_NE(nullptr, dynamic_cast<Hi351xSenseController *>(kept.operator->()));
        EXPECT_EQ(InitSuccess, kept->getSensorStatus());
        EXPECT_EQ(1, bench.gpio->initCount());
        EXPECT_EQ(1, manager.getMirrorValue(nValue));
        EXPECT_EQ(0, manager.updateSensorVideoSystem(5, VideoResolution()));
        EXPECT_EQ(1, manager.updateSensorVideoSystem(1, VideoResolution()));
        EXPECT_EQ(0, kept->setParameters("(1,40)")); // the parameter reaches the ISP
        std::vector<standin::ISPCall> calls = standin::ispCalls();
        // Setting id 1 to 40 must arrive as ISP command 13 with the same value. The search accepts
        // it at any position, because start-up makes calls of its own.
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const standin::ISPCall &c) {
            return c.command == 13 && c.value == 40;
        }));
    }
    // The copy outlives the manager.
    EXPECT_EQ(60, kept->getSensorType());
}

TEST(Manager, OtherModulesGetTheNullController) {
    IspBench bench;
    SensorControllerManager manager;
    manager.setUARTController(bench.uartHolder);
    manager.setGPIO(bench.gpioHolder);
    manager.init(1, VideoResolution(), moduleOf(7, ""));
    SafePointer<ISensorController> controller = manager.getSensorController();
    EXPECT_NE(nullptr, dynamic_cast<NullSenseController *>(controller.operator->()));
    // The null controller stays in the constructed state and the GPIO object is not initialised,
    // although both holders were passed in.
    EXPECT_EQ(SensorConstructed, controller->getSensorStatus());
    EXPECT_EQ(0, bench.gpio->initCount());

    // A second init on the same manager replaces the controller, so the pointer has to be fetched
    // again.
    manager.init(1, VideoResolution(), moduleOf(0, "")); // not even initialised
    controller = manager.getSensorController();
    EXPECT_NE(nullptr, dynamic_cast<NullSenseController *>(controller.operator->()));
    int nValue = 9;
    EXPECT_EQ(0, manager.getMirrorValue(nValue));
    EXPECT_EQ(0, controller->setParameterToSensor(500, 1));
    EXPECT_EQ(0, controller->getParameterFromSensor(1, nValue));
    EXPECT_EQ(9, nValue);
    // A refused pair is reported as its negated id, here -500, whereas an accepted text gives 0.
    EXPECT_EQ(-500, controller->setParameters("(500,1)")); // the scheme window too
}

class TestNoSensorUI : public NoSensorUIController {
public:
    using NoSensorUIController::m_nDNState;
    using NoSensorUIController::m_nUARTIndex;
    // Has to run before the replies are scripted; a running poller would send inquiries of its own
    // and use up replies meant for the test.
    void stopPoller() { m_pDNPoller->stop(); }
};

TEST(NoSensorUI, OpensItsPortAndMirrorsTheModuleState) {
    IspBench bench;
    std::unique_ptr<TestNoSensorUI> controller(new TestNoSensorUI());
    controller->setOperator(bench.uartHolder, bench.gpioHolder);
    ModuleConfigure module;
    // The same key appears in two texts: the detail names the device and the parameters give the
    // line settings, in the order baud rate, data bits, parity and stop bits.
    module.setDetail("RS485=/dev/ttyS1");
    module.setParameters("RS485=9600,8,0,1");
    ASSERT_EQ(1, controller->initController(1, module));
    controller->stopPoller();
    std::vector<standin::ScriptedUART::LineSettings> settings = bench.uart->lineSettings();
    ASSERT_EQ(1u, settings.size());
    EXPECT_EQ(9600, settings[0].baudRate);
    EXPECT_EQ(8, settings[0].dataBits);
    EXPECT_EQ(1, settings[0].stopBits);
    EXPECT_EQ(0, settings[0].parity);

    const standin::Bytes inquiry = {0x81, 0x09, 0x04, 0x01, 0xFF};
    struct Case {
        standin::Bytes reply;
        int state;
        long long pause;
    };
    // The third reply byte decides: 2 gives state 0 and 3 gives state 1, each with a pause of 1
    // second. An unknown value or a cut reply keeps the previous state and waits 3 seconds. The
    // last two rows expect the 1 left by the second, so the order of the rows matters.
    const Case cases[] = {{{0x90, 0x50, 0x02, 0xFF}, 0, kSecond},
                          {{0x90, 0x50, 0x03, 0xFF}, 1, kSecond},
                          {{0x90, 0x50, 0x04, 0xFF}, 1, 3 * kSecond},
                          {{0x90, 0x50}, 1, 3 * kSecond}};
    for (const Case &c : cases) {
        bench.uart->expect(inquiry, {c.reply});
        const VirtualStopwatch pause;
        controller->getDNbody();
        EXPECT_EQ(c.state, controller->m_nDNState);
        EXPECT_EQ(c.pause, pause.elapsed());
    }
    int nValue = 4;
    // The write is accepted, and the read also answers 1 but leaves the caller's 4 untouched.
    EXPECT_EQ(1, controller->setParameterToSensor(1, 50));
    EXPECT_EQ(1, controller->getParameterFromSensor(1, nValue));
    EXPECT_EQ(4, nValue);
    // The port takes every id, but the base knows only the scheme window.
    EXPECT_EQ(-1, controller->setParameters("(1,50)"));
    EXPECT_EQ(0, controller->setParameters("(500,1)"));
    std::string strApplied;
    controller->getParameters("500", strApplied);
    EXPECT_EQ("(500,1)", strApplied);
    bench.uart->failNextWrite(2);
    EXPECT_EQ(0, controller->setParameterValue(inquiry.data(), 5));
}

TEST(NoSensorUI, MissingSettingsLeaveThePollerStopped) {
    IspBench bench;
    // In turn, the device is missing, the line settings are missing, and two of the four settings
    // are missing. Each must fail init, and the read count of 0 at the end shows that no poller
    // touched the port.
    const std::pair<const char *, const char *> modules[] = {
        {"", "RS485=9600,8,0,1"}, {"RS485=/dev/ttyS1", ""}, {"RS485=/dev/ttyS1", "RS485=9600,8"}};
    for (const auto &texts : modules) {
        std::unique_ptr<TestNoSensorUI> controller(new TestNoSensorUI());
        controller->setOperator(bench.uartHolder, bench.gpioHolder);
        ModuleConfigure module;
        module.setDetail(texts.first);
        module.setParameters(texts.second);
        EXPECT_EQ(0, controller->initController(1, module)) << texts.first << texts.second;
    }
    EXPECT_EQ(0, bench.uart->readCount());
}

} // namespace
