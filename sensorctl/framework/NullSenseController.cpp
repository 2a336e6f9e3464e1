#include "NullSenseController.h"

namespace {
constexpr int kNullSensorType = 0;
} // namespace

NullSenseController::NullSenseController() : ISensorController(kNullSensorType) {}
NullSenseController::~NullSenseController() { stopDayNightThread(); }

int NullSenseController::getMirrorValue(int &) { return 0; }
int NullSenseController::getParameterFromSensor(int, int &) { return 0; }
int NullSenseController::setParameterToSensor(int, int) { return 0; }
int NullSenseController::setSensorVideoSystem(int, const VideoResolution &) { return 0; }
int NullSenseController::initController(int, const ModuleConfigure &) { return 0; }
