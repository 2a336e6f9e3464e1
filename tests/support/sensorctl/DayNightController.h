#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "sensorctl/FakeController.h"

namespace sensorctl_test {

// A controller whose module answers scripted day/night readings and whose
// day/night operations are recorded by name, in the order they are called.
class DayNightController : public FakeController {
public:
    ~DayNightController() override { stopDayNightThread(); }

    // Readings the module answers, one per call; with none left it fails.
    void queueReadings(const std::vector<int> &p_vecReadings) {
        std::lock_guard<std::mutex> g(m_callMutex);
        m_readings.insert(m_readings.end(), p_vecReadings.begin(), p_vecReadings.end());
    }
    // The named operation answers 0 ("" for none).
    void failCall(const std::string &p_strName) {
        std::lock_guard<std::mutex> g(m_callMutex);
        m_strFailing = p_strName;
    }
    std::vector<std::string> takeCalls() {
        std::lock_guard<std::mutex> g(m_callMutex);
        std::vector<std::string> calls;
        calls.swap(m_calls);
        return calls;
    }
    std::vector<std::string> calls() const {
        std::lock_guard<std::mutex> g(m_callMutex);
        return m_calls;
    }

    int getDNStatusFromSensor(int &p_nDayNight) override {
        std::lock_guard<std::mutex> g(m_callMutex);
        if (m_readings.empty()) return 0;
        p_nDayNight = m_readings.front();
        m_readings.pop_front();
        return 1;
    }
    int set2AParam(int p_nDayNight) override {
        return record("set2AParam(" + std::to_string(p_nDayNight) + ")");
    }
    int updateHDRMode(int p_nDayNight) override {
        return record("updateHDRMode(" + std::to_string(p_nDayNight) + ")");
    }
    int enterAutoMode() override { return record("enterAutoMode"); }
    int turnPictureToDay() override { return record("turnPictureToDay"); }
    int turnPictureToNight() override { return record("turnPictureToNight"); }
    int turnToAutoDayNightMode() override { return record("turnToAutoDayNightMode"); }
    int turnToManualDayNightMode() override { return record("turnToManualDayNightMode"); }
    // The lines themselves are the base's (tested on their own); here only
    // their place in the switch counts.
    int SwitchInfraredIrCutToDay() override { return record("SwitchInfraredIrCutToDay"); }
    int SwitchInfraredIrCutToNight() override { return record("SwitchInfraredIrCutToNight"); }

private:
    int record(const std::string &p_strName) {
        std::lock_guard<std::mutex> g(m_callMutex);
        m_calls.push_back(p_strName);
        return m_strFailing == p_strName ? 0 : 1;
    }

    mutable std::mutex m_callMutex;
    std::deque<int> m_readings;
    std::vector<std::string> m_calls;
    std::string m_strFailing;
};

// A day/night controller wired to a scripted port and a recording GPIO.
struct WiredDayNight {
    WiredDayNight() : uart(new standin::ScriptedUART()), gpio(new standin::RecordingGPIO()) {
        controller.setOperator(SafePointer<IUARTController>(uart), SafePointer<IGPIO>(gpio));
    }
    standin::ScriptedUART *uart;
    standin::RecordingGPIO *gpio;
    DayNightController controller;
};

} // namespace sensorctl_test
