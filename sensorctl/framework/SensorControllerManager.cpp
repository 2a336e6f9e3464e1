#include "SensorControllerManager.h"

#include <cstdio>

#include "GlobalEnv.h"
#include "Hi351xSenseController.h"
#include "NullSenseController.h"

namespace {
constexpr int kHi351xModuleId = 60;

bool printing() { return GlobalEnv::getInstance()->getPrintFlag() != 0; }
} // namespace

SafePointer<ISensorController> SenseControllerFactory::create(int p_nModuleId) {
    if (printing()) std::printf("SenseController: SensorType = %d\n", p_nModuleId);
    if (p_nModuleId == kHi351xModuleId)
        return SafePointer<ISensorController>(new Hi351xSenseController());
    return SafePointer<ISensorController>(new NullSenseController());
}

SensorControllerManager::SensorControllerManager() = default;

// Members go in reverse order: the controller first, then the GPIO and the
// serial-port objects it used.
SensorControllerManager::~SensorControllerManager() noexcept(false) = default;

void SensorControllerManager::setUARTController(const SafePointer<IUARTController> &p_uart) {
    m_pUARTController = p_uart;
}

void SensorControllerManager::setGPIO(const SafePointer<IGPIO> &p_gpio) { m_pGPIO = p_gpio; }

void SensorControllerManager::init(int p_nVideoSystem, const VideoResolution &p_resolution,
                                   const ModuleConfigure &p_module) {
    int nModuleId = p_module.getModuleId();
    m_pSensorController = SenseControllerFactory::create(nModuleId);
    if (nModuleId == 0) return;
    m_pSensorController->setOperator(m_pUARTController, m_pGPIO);
    if (m_pSensorController->init(p_nVideoSystem, p_module, p_resolution) == 0) {
        if (printing()) std::puts("SensorControllerManager::initController error");
        return;
    }
    if (m_pGPIO->init() != 0 && printing())
        std::puts("!!!!!!!!!!!!!!!!!!SensorControllerManager::init successs");
}

SafePointer<ISensorController> SensorControllerManager::getSensorController() {
    return m_pSensorController;
}

int SensorControllerManager::updateSensorVideoSystem(int p_nVideoSystem,
                                                     const VideoResolution &p_resolution) {
    return m_pSensorController->updateSensorVideoSystem(p_nVideoSystem, p_resolution);
}

int SensorControllerManager::getStillImageValue(int &p_nValue) {
    if (m_pSensorController.isNull()) {
        if (printing())
            std::puts("SensorControllerManager::getStillImageValue:m_pSensorController is NULL");
        return 0;
    }
    return m_pSensorController->getStillImageValue(p_nValue);
}

int SensorControllerManager::getMirrorValue(int &p_nValue) {
    if (m_pSensorController.isNull()) {
        if (printing())
            std::puts("SensorControllerManager::getMirrorValue:m_pSensorController is NULL");
        return 0;
    }
    return m_pSensorController->getMirrorValue(p_nValue);
}
