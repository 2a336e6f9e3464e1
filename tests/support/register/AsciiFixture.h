#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "register/ControllerHarness.h"

namespace regtest {

using Texts = std::vector<std::string>;

// One ASCII controller brought up through setOperator and init on a
// simulated module, its threads stopped; `commands` answers what one step
// sent, without the day/night polls.
template <class Controller>
struct AsciiControllerFixture : ::testing::Test {
    AsciiModule module;
    std::unique_ptr<Harness<Controller>> owner{new Harness<Controller>(module.rule())};
    Harness<Controller> &harness = *owner;
    Exposed<Controller> &controller = *harness.controller;

    int start(const std::string &detail, const std::string &parameters, int videoSystem = 1,
              VideoResolution size = VideoResolution(1280, 720)) {
        int result = harness.init(detail, parameters, videoSystem, size);
        harness.port->take(3);
        return result;
    }
    Texts commands() {
        Texts texts = harness.port->takeTexts(3);
        texts.erase(std::remove(texts.begin(), texts.end(), ":RFFE700"), texts.end());
        return texts;
    }
    bool logged(const std::string &text) {
        return harness.folder.read("/mnt/mtd/log/SensorError.log").find(text) != std::string::npos;
    }
};

} // namespace regtest
