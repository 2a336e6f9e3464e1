/*
 * Steps the day/night state machine by hand, on the test's own thread, with queued light readings
 * and a clock that the tests move. Each pass() runs one decision and then advances the clock a
 * second, so delays are counted in passes. The controller records the operations it calls, and
 * takeCalls() hands over those made since the last take, which lets a test compare one phase at a
 * time. In m_nDNState 0 is night, 1 is day and -1 means that no switch has succeeded yet. The
 * time-of-day rule is also called directly, without the state machine.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "sensorctl/DayNightController.h"
#include "sensorctl/TestFolder.h"

namespace {

using namespace sensorctl_test;
using Calls = std::vector<std::string>;

// The order is part of the check: night changes the picture before the filter, day changes the
// filter before the picture, and set2AParam comes first in both.
const Calls kNightSwitch = {"set2AParam(0)", "turnPictureToNight", "SwitchInfraredIrCutToNight"};
const Calls kDaySwitch = {"set2AParam(1)", "SwitchInfraredIrCutToDay", "turnPictureToDay"};

// One thread pass: the state machine, then the thread's one-second wait.
void pass(DayNightController &p_controller) {
    p_controller.DNSwitchHandle();
    // The switch delay is measured on this clock. Without the step, repeated day readings would
    // all fall on the same second and the delay would not run out.
    standin::advanceClock(1.0);
}

// Night is taken on one reading, while day must hold for the 5-second delay. The first day reading
// starts it at t, the fifth comes at t + 4 and the sixth at t + 5, where the switch happens.
TEST(DayNight, ModuleReadingSwitchesNightAtOnceAndDayOnTheSixthReading) {
    TestFolder folder;
    std::unique_ptr<DayNightController> controller(new DayNightController());
    controller->queueReadings({0});
    pass(*controller);
    EXPECT_EQ(kNightSwitch, controller->takeCalls());
    EXPECT_EQ(0, controller->m_nDNState);

    // Five day readings, one night reading that restarts the count, then six.
    controller->queueReadings({1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1});
    for (int i = 0; i < 11; ++i) pass(*controller);
    EXPECT_EQ(0, controller->m_nDNState);
    EXPECT_EQ(Calls{"set2AParam(0)"}, controller->takeCalls()); // the night reading only
    // Makes the second run six readings long. Its calls are the whole day sequence, as the earlier
    // day readings made none.
    controller->queueReadings({1});
    pass(*controller);
    EXPECT_EQ(kDaySwitch, controller->takeCalls());
    EXPECT_EQ(1, controller->m_nDNState);
}

TEST(DayNight, DelayOfZeroAndAClockSetBack) {
    TestFolder folder;
    std::unique_ptr<DayNightController> controller(new DayNightController());
    controller->queueReadings({0, 1});
    pass(*controller);
    // With no delay the first day reading switches at once.
    controller->m_nDNSwitchDelay = 0;
    pass(*controller);
    EXPECT_EQ(1, controller->m_nDNState);

    controller->m_nDNSwitchDelay = 5;
    // Brings the state back to night, which needs no delay, so that the next day reading has a
    // delay to start.
    controller->queueReadings({0});
    pass(*controller);
    standin::advanceClock(100);
    controller->queueReadings({1});
    pass(*controller);            // the delay starts at 101 s
    standin::setLocalTime(12, 0); // the device clock goes back to 0 s
    // The stored start now lies ahead of the clock. The switch is expected on this pass; waiting
    // for the clock to catch up would keep night for more than 100 seconds.
    controller->queueReadings({1});
    pass(*controller);
    EXPECT_EQ(1, controller->m_nDNState);
}

TEST(DayNight, BoardReadingFollowsTheLineWithoutDelay) {
    TestFolder folder;
    std::unique_ptr<WiredDayNight> wired(new WiredDayNight());
    DayNightController &controller = wired->controller;
    controller.m_nIsInfrared = 1;
    controller.m_GPIOParam = GPIOParam{2, 5, 1};
    // Level 0 on the input line means night and level 1 day, each followed in a single pass.
    wired->gpio->setInputLevel(2, 5, 0);
    pass(controller);
    EXPECT_EQ(0, controller.m_nDNState);
    wired->gpio->setInputLevel(2, 5, 1);
    pass(controller);
    EXPECT_EQ(1, controller.m_nDNState);
    EXPECT_TRUE(wired->gpio->writes().empty()); // the board switches itself
    wired->gpio->setFailing(false, true);
    pass(controller);
    EXPECT_EQ(1, controller.m_nDNState);
}

TEST(DayNight, ModeChangesRepeatTheSwitchOnce) {
    TestFolder folder;
    std::unique_ptr<DayNightController> controller(new DayNightController());
    controller->queueReadings({1, 1, 1, 1, 1, 1});
    for (int i = 0; i < 6; ++i) pass(*controller);
    ASSERT_EQ(1, controller->m_nDNState);
    // Drops the calls of the preparation, so the next comparison begins with the mode change.
    controller->takeCalls();

    EXPECT_EQ(1, controller->setDayNightMode(1));
    // The state is already day, yet the first pass after the mode change runs the full day
    // sequence again. The second pass makes only the set2AParam call.
    pass(*controller);
    pass(*controller);
    // The parentheses around the braces keep the preprocessor from splitting the list at its
    // commas; a list of one element needs none.
    EXPECT_EQ((Calls{"turnToManualDayNightMode", "set2AParam(1)", "SwitchInfraredIrCutToDay",
                     "turnPictureToDay", "set2AParam(1)"}),
              controller->takeCalls());

    EXPECT_EQ(1, controller->setDayNightMode(4));
    // In mode 4 both readings act at once, without the day delay, and the passes call neither the
    // picture nor the filter operation.
    controller->queueReadings({0, 1});
    pass(*controller);
    EXPECT_EQ(0, controller->m_nDNState);
    pass(*controller);
    EXPECT_EQ(1, controller->m_nDNState);
    EXPECT_EQ((Calls{"enterAutoMode", "set2AParam(0)", "set2AParam(1)"}), controller->takeCalls());

    // An unlisted mode is accepted and stored, but neither the setter nor the pass makes a call.
    EXPECT_EQ(1, controller->setDayNightMode(7));
    pass(*controller);
    EXPECT_EQ(7, controller->m_nDayNightMode);
    EXPECT_TRUE(controller->takeCalls().empty());

    EXPECT_EQ(1, controller->setDayNightMode(0));
    EXPECT_EQ(Calls{"turnToAutoDayNightMode"}, controller->takeCalls());
}

TEST(DayNight, HDRFollowsTheSwitchAndAFailedStepKeepsTheState) {
    TestFolder folder;
    std::unique_ptr<DayNightController> controller(new DayNightController());
    controller->m_nHDRMode = 3;
    // Mode 2 gives night without any queued reading.
    controller->m_nDayNightMode = 2;
    // Fails the last of the four steps. The state stays -1, so the next pass repeats the whole
    // sequence and not just the failed step; the expected list therefore has 4 + 4 calls, the
    // failed one included.
    controller->failCall("SwitchInfraredIrCutToNight");
    pass(*controller);
    EXPECT_EQ(-1, controller->m_nDNState);
    controller->failCall("");
    pass(*controller);
    EXPECT_EQ(0, controller->m_nDNState);
    EXPECT_EQ((Calls{"set2AParam(0)", "updateHDRMode(2)", "turnPictureToNight",
                     "SwitchInfraredIrCutToNight", "set2AParam(0)", "updateHDRMode(2)",
                     "turnPictureToNight", "SwitchInfraredIrCutToNight"}),
              controller->takeCalls());
}

TEST(DayNight, SwitchByTimeOfDay) {
    TestFolder folder;
    std::unique_ptr<DayNightController> controller(new DayNightController());
    // Night runs from the dtn hour, included, to the ntd hour, excluded. With {18, 6} it crosses
    // midnight: 17:59 is day, 18:00 and 5:59 are night, 6:00 is day. With {6, 18} it lies within
    // one date.
    struct Case {
        int dtnHour, ntdHour, hour, minute, expected;
    };
    // clang-format off
    const Case cases[] = {
        {18, 6, 17, 59, 1}, {18, 6, 18, 0, 0}, {18, 6, 0, 0, 0}, {18, 6, 5, 59, 0}, {18, 6, 6, 0, 1},
        {6, 18, 5, 59, 1},  {6, 18, 6, 0, 0},  {6, 18, 17, 59, 0}, {6, 18, 18, 0, 1},
    };
    // clang-format on
    for (const Case &c : cases) {
        controller->setDTNTime_H(c.dtnHour);
        controller->setDTNTime_M(0);
        controller->setNTDTime_H(c.ntdHour);
        controller->setNTDTime_M(0);
        standin::setLocalTime(c.hour, c.minute);
        // Reset for each case, so an answer left over from the previous case cannot pass.
        int nDayNight = -1;
        EXPECT_EQ(1, controller->DNSwitchByTime(nDayNight));
        EXPECT_EQ(c.expected, nDayNight) << c.dtnHour << " " << c.hour << ":" << c.minute;
    }
    // Unset times: always day. Equal times: no candidate.
    std::unique_ptr<DayNightController> fresh(new DayNightController());
    int nDayNight = -1;
    EXPECT_EQ(1, fresh->DNSwitchByTime(nDayNight));
    EXPECT_EQ(1, nDayNight);
    fresh->setDTNTime_H(7);
    fresh->setNTDTime_H(7);
    fresh->setDTNTime_M(0);
    fresh->setNTDTime_M(0);
    nDayNight = -1;
    EXPECT_EQ(0, fresh->DNSwitchByTime(nDayNight));
    EXPECT_EQ(-1, nDayNight);
    // Mode 3 brings the same undecided answer into the state machine, which then keeps its state.
    fresh->m_nDayNightMode = 3;
    pass(*fresh);
    EXPECT_EQ(Calls{"set2AParam(-1)"}, fresh->takeCalls()); // judged, but nothing to switch to
    EXPECT_EQ(-1, fresh->m_nDNState);
}

TEST(DayNight, SwitchingTimesAndTheirFactoryValues) {
    TestFolder folder;
    std::unique_ptr<DayNightController> controller(new DayNightController());
    EXPECT_EQ(1, controller->setDTNTime_H(18));
    EXPECT_EQ(1, controller->setDTNTime_M(0));
    EXPECT_EQ(1, controller->setNTDTime_M(0)); // 8800 while the hour is still unset
    controller->m_bInitComplete = true;
    // Minutes are 0 already, so hour 18 would make both times 18:00. This is refused once init is
    // complete, but accepted while a scheme is applied, when the values arrive one after another.
    EXPECT_EQ(0, controller->setNTDTime_H(18));
    controller->m_bApplyingScheme = true;
    EXPECT_EQ(1, controller->setNTDTime_H(18));
    controller->m_bApplyingScheme = false;
    // The minute setter counts in tens: 3 stands for 18:30. Taken as 18:03, the check at 18:20
    // would give day.
    EXPECT_EQ(1, controller->setNTDTime_M(3));
    int nDayNight = -1;
    standin::setLocalTime(18, 20);
    controller->DNSwitchByTime(nDayNight);
    EXPECT_EQ(0, nDayNight); // night is [18:00, 18:30)

    // The getters answer factory values and not the current ones: the delay set to 9 reads 5, the
    // mode set to 1 reads the default 2, and the night's end set to 18:30 reads 6 and 0.
    int nValues[6] = {-1, -1, -1, -1, -1, -1};
    controller->getDTNTime_H(nValues[0]);
    controller->getDTNTime_M(nValues[1]);
    controller->getNTDTime_H(nValues[2]);
    controller->getNTDTime_M(nValues[3]);
    controller->setDNSwitchDelay(9);
    controller->getDNSwitchDelay(nValues[4]);
    controller->m_nDNDefault = 2;
    controller->setDayNightMode(1);
    controller->getDayNightMode(nValues[5]);
    EXPECT_EQ((std::vector<int>{18, 0, 6, 0, 5, 2}), std::vector<int>(nValues, nValues + 6));
}

} // namespace
