#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ConfigPaths.h"
#include "ISPParam.h"
#include "ISensorController.h"
#include "KLFile.h"
#include "KLMutexManager.h"
#include "ModuleParameterParser.h"

using namespace sensorctl;

namespace {
// The sensor type whose status stays at 1 after init (the no-sensor UI controller).
constexpr int kNoSensorUIType = 17;
} // namespace

ISensorController::ISensorController(int p_nSensorType)
    : m_nSensorType(p_nSensorType),
      m_pIdManager(new IdManager()),
      m_pSensorRequestCache(new SensorCache()),
      m_pSensorLastValueCache(new SensorCache()),
      m_pRecvBuffer(new uint8_t[kRecvBufferSize]()),
      m_pErrorLog(new SensorLog()),
      m_pInitLog(new SensorLog()),
      m_pFactoryFile(new SensorConfigFile(kFactoryFilePath)),
      m_pEspecialFile(new SensorConfigFile(kEspecialFilePath)),
      m_DNChangeThread(nullptr),
      m_pISPParam(new ISPParam()),
      m_pEE(new EE()) {
    m_pIdManager->addParameterId(IdKindCommon, kSchemeEnableId, kSchemeEndTensId);
    {
        KLFile debugSwitch;
        if (debugSwitch.open(kDebugSwitchPath, KLFile::ReadMode) != 0) {
            std::puts(
                "*********In sensor debug mode (/factory_setting/SensorControlDebug)*********");
            m_nDebugMode = 1;
        }
    }
    m_DNChangeThread = new ControllerThread(
        bindMember(this, &ISensorController::DNChangeThreadBody), "DayNightChangeThread");
}

void ISensorController::stopDayNightThread() {
    if (m_DNChangeThread != nullptr) m_DNChangeThread->stop();
}

ISensorController::~ISensorController() {
    stopDayNightThread();
    delete m_DNChangeThread;
    delete m_pFactoryFile;
    delete m_pEspecialFile;
    delete[] m_pRecvBuffer;
    delete m_pIdManager;
    delete m_pISPParam;
    delete m_pSensorRequestCache;
    delete m_pSensorLastValueCache;
    delete m_pEE;
    deleteSchemeFiles();
    deleteParamSchemes();
}

void ISensorController::setOperator(const SafePointer<IUARTController> &p_uart,
                                    const SafePointer<IGPIO> &p_gpio) {
    m_pUART = p_uart;
    m_pGPIO = p_gpio;
}

int ISensorController::init(int p_nVideoSystem, const ModuleConfigure &p_module,
                            const VideoResolution &p_resolution) {
    m_pErrorLog->init(kErrorLogPath, kLogSize, kLogCount);
    m_pInitLog->init(kInitLogPath, kLogSize, kLogCount);
    ISPParamThreadInit();
    if (initController(p_nVideoSystem, p_module) == 0) {
        ErrorPrintf("initController failed");
        return 0;
    }
    ModuleParameterParser detail;
    std::printf("module detail: %s\n", p_module.getDetail().c_str());
    if (!detail.parse(p_module.getDetail())) {
        ErrorPrintf("parse detail failed");
        return 0;
    }
    std::string strDefault;
    if (detail.getValue("DNDefault", strDefault))
        m_nDNDefault = static_cast<int>(std::strtol(strDefault.c_str(), nullptr, 10));
    std::printf("DNDefault: %d\n", m_nDNDefault);
    if (m_nSensorType != kNoSensorUIType) m_SensorStatus = InitSuccess;
    if (stopPTZ() == 0) InitPrintf("stop PTZ @ISensorController::init failed");
    if (setSensorVideoSystem(p_nVideoSystem, p_resolution) == 0)
        InitPrintf("init setSensorVideoSystem failed");
    enterDayMode();
    m_BaseSensorStatus = 2;
    checkSensorConfigVersion();
    initConfigFile();
    loadSchemeParamToMemory();
    if (NotifySensorInitComplate() == 0) InitPrintf("NotifySensorInitComplate failed");
    if (!m_DNChangeThread->start()) InitPrintf("m_DNChangeThread->start() failed");
    m_bInitComplete = true;
    ErrorPrintf("ISensorController::initSensor  success\n");
    return 1;
}
