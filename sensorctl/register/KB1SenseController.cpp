/*
 * Registers ids 1 to 6, 8 to 19 and 22 for the plain KB1 module, without 7, and leaves the
 * exchange to the base.
 */
#include "KB1SenseController.h"

#include "KB1Ids.h"

using Id = sensorctl::reg::kb1::Id;

KB1SenseController::KB1SenseController() : IBaseKB1SenseController(2) {
    m_pIdManager->addParameterId(IdKindCommon, Id::kBrightness, Id::kNightToDay);
    m_pIdManager->addParameterId(IdKindCommon, Id::kMinShutter, Id::kShutterMode);
    m_pIdManager->addParameterId(IdKindCommon, Id::kInfrared);
    setSensorConfigVersion(7);
    setSensorConfigVersion2(2);
}

KB1SenseController::~KB1SenseController() { stopThreads(); }
