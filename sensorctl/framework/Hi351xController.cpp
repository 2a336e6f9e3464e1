// The SoC ISP controller: construction, start-up, the parameter dispatch and
// the video system.
#include <fcntl.h>

#include <cstdio>
#include <cstdlib>

#include "DeviceFile.h"
#include "Hi351xSenseController.h"
#include "Hi351xTable.h"
#include "KLMutexManager.h"
#include "KlGxloApi.h"
#include "ModuleParameterParser.h"
#include "SystemCommand.h"

using namespace sensorctl::hi351x;

namespace {
constexpr int kHi351xType = 60;
constexpr int kConfigVersion = 3;
constexpr int kConfigVersion2 = 3;
constexpr int kVideoSystemCommand = 2049;
constexpr const char *kIRPinMuxCommand = "himm 0x200F00BC 0x1";
constexpr int kCommandTimeout = 30;

enum IspResult { IspOk = 0, IspFailed = -1, IspInvalid = -2, IspUnsupported = -3 };
} // namespace

Hi351xSenseController::Hi351xSenseController() : ISensorController(kHi351xType) {
    m_pIdManager->addParameterId(IdKindCommon, kFirstId, kLastCommonId);
    m_pIdManager->addParameterId(IdKindSetOnly, kFirstActionId, kLastActionId);
    m_pIdManager->addParameterId(IdKindCommon, kPictureControlValueId);
    setSensorConfigVersion(kConfigVersion);
    setSensorConfigVersion2(kConfigVersion2);
}

// The day/night thread uses the PWM: it stops before the device is closed.
Hi351xSenseController::~Hi351xSenseController() {
    stopDayNightThread();
    if (m_nPWMFd >= 0) DeviceClose(m_nPWMFd);
}

int Hi351xSenseController::CheckKLGXLOResult(int p_nResult, const char *p_szName, int p_nSite) {
    switch (p_nResult) {
        case IspOk:
            return 1;
        case IspUnsupported:
            ErrorPrintf("%s   %d unsupport! errcode:0x%x\n", p_szName, p_nSite, p_nResult);
            return 1;
        case IspInvalid:
            ErrorPrintf("%s  %d params are invalid! errcode:0x%x\n", p_szName, p_nSite, p_nResult);
            return 0;
        case IspFailed:
            ErrorPrintf("%s  %dparams are fail! errcode:0x%x\n", p_szName, p_nSite, p_nResult);
            return 0;
        default:
            return 1;
    }
}

int Hi351xSenseController::ispSet(int p_nCommand, int p_nValue, const char *p_szName) {
    int nValue = p_nValue;
    return CheckKLGXLOResult(KlGxlo_Api_Ioctrl(p_nCommand, &nValue), p_szName, p_nCommand);
}

int Hi351xSenseController::ispGet(int p_nCommand, int &p_nValue, const char *p_szName) {
    return CheckKLGXLOResult(KlGxlo_Api_Ioctrl(p_nCommand, &p_nValue), p_szName, p_nCommand);
}

int Hi351xSenseController::getMirrorValue(int &) { return 1; }
int Hi351xSenseController::initFactorySetting() { return 1; }

int Hi351xSenseController::updateSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    if (p_nVideoSystem != VideoSystemNTSC && p_nVideoSystem != VideoSystemPAL) {
        ErrorPrintf("not PAL or NTSC param!");
        return 0;
    }
    return ispSet(kVideoSystemCommand, p_nVideoSystem, "updateSensorVideoSystem");
}

int Hi351xSenseController::setSensorVideoSystem(int p_nVideoSystem,
                                                const VideoResolution &p_resolution) {
    int nResult = updateSensorVideoSystem(p_nVideoSystem, p_resolution);
    ControllerThread::pause(KorvelTime(3, 0));
    return nResult;
}

int Hi351xSenseController::initController(int, const ModuleConfigure &p_module) {
    ModuleParameterParser detail;
    if (readInfraredDetail(p_module, detail) == 0) return 0;
    std::string strValue;
    if (m_nIsInfrared != 0) {
        if (m_nIsInfrared == 2) sy_system(kIRPinMuxCommand, kCommandTimeout);
        if (detail.getValue("GPIOInfraredLight", strValue)) {
            m_GPIOInfraredLight.parse(strValue);
        } else {
            std::puts("get GPIOInfraredLight from detail failed");
        }
        m_bIsNewInfrared = true;
    }
    if (!detail.getValue("GPIO", strValue)) {
        ErrorPrintf("get GPIO from detail failed");
        return 0;
    }
    ModuleParameterParser parameters;
    if (!parameters.parse(p_module.getParameters())) {
        ErrorPrintf("parse senseParameter failed");
        return 0;
    }
    int nRead = m_GPIOParam.parse(strValue);
    if (nRead < 3) {
        ErrorPrintf("parse GPIO param failed,nRet=%d", nRead);
        return 0;
    }
    m_nPWMFd = DeviceOpen("/dev/pwm", O_RDWR);
    if (m_nPWMFd < 0) {
        std::puts("PWM open Failed");
        m_nPWMFd = -1;
    }
    return 1;
}

int Hi351xSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    if (m_SensorStatus != InitSuccess) return 0;
    int nBase = ISensorController::setParameterToSensor(p_nId, p_nValue);
    if (nBase != -1) return nBase;
    if (p_nId < kFirstId || p_nId > kPictureControlValueId) return 1;
    const char *szName = "setParameter";
    if (setById(p_nId, p_nValue, szName) != 0) return 1;
    ErrorPrintf("%s failed", szName);
    return 0;
}

int Hi351xSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (m_SensorStatus != InitSuccess) return 0;
    if (ISensorController::getParameterFromSensor(p_nId, p_nValue) != 0) return 1;
    if (p_nId < kFirstId || p_nId > kPictureControlValueId) return 1;
    if (p_nId >= kFirstActionId && p_nId <= kLastActionId) return 1;
    const char *szName = "getParameter";
    if (getById(p_nId, p_nValue, szName) != 0) return 1;
    ErrorPrintf("%s failed", szName);
    return 0;
}

int Hi351xSenseController::setMirror(int p_nMirror) {
    if (static_cast<unsigned int>(p_nMirror) > 3) {
        ErrorPrintf("p_nMirror(%d) out of range", p_nMirror);
        return 0;
    }
    int nBeAway = 0;
    ispGet(kGetBeAwayCommand, nBeAway, "getBeAwayMode");
    return ispSet(kSetMirrorCommand, nBeAway == 1 ? swapFlips(p_nMirror) : p_nMirror, "setMirror");
}

// With a mirror set, the be-away change is made with the mirror off, and the
// mirror is put back as the new be-away mode reads it.
int Hi351xSenseController::setBeAwayMode(int p_nMode) {
    if (static_cast<unsigned int>(p_nMode) > 1) {
        ErrorPrintf("setBeAwayMode(%d) out of range", p_nMode);
        return 0;
    }
    int nMirror = 0;
    int nBeAway = 0;
    ispGet(kGetMirrorCommand, nMirror, "getMirror");
    ispGet(kGetBeAwayCommand, nBeAway, "getBeAwayMode");
    bool bRestore = nMirror != 0 && nBeAway != p_nMode;
    if (bRestore) setMirror(0);
    int nResult = ispSet(kSetBeAwayCommand, p_nMode, "setBeAwayMode");
    if (bRestore) setMirror(p_nMode == 1 ? nMirror : swapFlips(nMirror));
    return nResult;
}

int Hi351xSenseController::setSmartInfraredMode(int p_nMode) {
    if (m_nIsInfrared != 2) return 1;
    if (static_cast<unsigned int>(p_nMode) > 3) return 0;
    {
        KLMutexManager guard(m_IRSettingsMutex, __FILE__, __LINE__);
        if (m_bMeasuringIR) {
            m_nSavedSmartIRMode = p_nMode;
            return 1;
        }
    }
    return ispSet(kSetSmartIRCommand, p_nMode, "setSmartInfraredMode");
}

int Hi351xSenseController::setInfraredManualValue(int p_nValue) {
    if (m_nIsInfrared != 2) return 1;
    if (static_cast<unsigned int>(p_nValue) > 100) return 0;
    {
        KLMutexManager guard(m_IRSettingsMutex, __FILE__, __LINE__);
        if (m_bMeasuringIR) {
            m_nSavedIRManualValue = p_nValue;
            m_bSavedManualChanged = true;
            return 1;
        }
    }
    return ispSet(kSetIRManualCommand, p_nValue, "setInfraredManualValue");
}

int Hi351xSenseController::getSmartInfraredMode(int &p_nMode) {
    if (m_nIsInfrared != 2) return 1;
    return ispGet(kSetSmartIRCommand + 1, p_nMode, "getSmartInfraredMode");
}

int Hi351xSenseController::getInfraredManualValue(int &p_nValue) {
    if (m_nIsInfrared != 2) return 1;
    return ispGet(kSetIRManualCommand + 1, p_nValue, "getInfraredManualValue");
}
