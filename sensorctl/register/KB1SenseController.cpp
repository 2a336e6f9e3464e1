#include "KB1SenseController.h"

KB1SenseController::KB1SenseController() : IBaseKB1SenseController(2) {
    m_pIdManager->addParameterId(IdKindCommon, 1, 6);
    m_pIdManager->addParameterId(IdKindCommon, 8, 19);
    m_pIdManager->addParameterId(IdKindCommon, 22);
    setSensorConfigVersion(7);
    setSensorConfigVersion2(2);
}

KB1SenseController::~KB1SenseController() { stopThreads(); }
