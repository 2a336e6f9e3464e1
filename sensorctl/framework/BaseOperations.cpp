// Base bodies of the virtual operations that a controller inherits for
// whatever its module does not offer.
#include "ISensorController.h"

int ISensorController::updateSensorVideoSystem(int, const VideoResolution &) { return 1; }
int ISensorController::set2AParam(int) { return 0; }
int ISensorController::getCameraVerInf(std::string &) { return 0; }
int ISensorController::restoreAeMode() { return 0; }
int ISensorController::setRunAutoIris() { return 0; }
int ISensorController::IrisUp() { return 0; }
int ISensorController::IrisDown() { return 0; }
int ISensorController::FocusFar(int) { return 0; }
int ISensorController::FocusNear(int) { return 0; }
int ISensorController::ZoomIn(int) { return 0; }
int ISensorController::ZoomOut(int) { return 0; }

// The module watchdog learns here that this controller reads no zoom.
int ISensorController::getZoomValue(int &, int &) {
    m_bNoZoomReader = true;
    return 0;
}

int ISensorController::setZoomValue(int) { return 0; }
int ISensorController::setFocusValue(int) { return 0; }
int ISensorController::getFocusValue(int &) { return 0; }
int ISensorController::setFocusMode(int) { return 0; }
int ISensorController::getFocusMode(int &) { return 0; }
int ISensorController::StopZoomContrl() { return 0; }
int ISensorController::StopFocusContrl() { return 0; }
int ISensorController::StopIris() { return 0; }
int ISensorController::setZoomAndFocusValue(int, int) { return 0; }
int ISensorController::getDayNightState(int &) { return 0; }
int ISensorController::getCameraFocusMode(int &) { return 0; }
int ISensorController::getStillImageValue(int &) { return 0; }
int ISensorController::enterAutoMode() { return 1; }
int ISensorController::NotifySensorInitComplate() { return 1; }
int ISensorController::UpdateParameters(std::string &) { return 1; }
int ISensorController::getParameterValue(const char *, int, char *, int) { return 1; }
int ISensorController::setParameterValue(const uint8_t *, int) { return 1; }
int ISensorController::getDNStatusFromSensor(int &) { return 1; }
int ISensorController::turnPictureToDay() { return 1; }
int ISensorController::turnPictureToNight() { return 1; }
int ISensorController::turnToAutoDayNightMode() { return 1; }
int ISensorController::turnToManualDayNightMode() { return 1; }
int ISensorController::initFactorySetting() { return 1; }
int ISensorController::getCurrentGain(int &) { return 0; }
void ISensorController::doDependOnThread() {}
int ISensorController::updateHDRMode(int) { return 1; }
