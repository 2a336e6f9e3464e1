#include "KB1ZoomModuleSenseController.h"

#include "ModuleParameterParser.h"

namespace {

constexpr int kSensorType = 9;
constexpr int kLensCommandBytes = 6;

// Auto-focus range 1 to 4: 5 cm, 1 m, 2 m, 3 m.
constexpr uint8_t kAutoFocusCodes[] = {0x04, 0x00, 0x01, 0x02};
const char *const kAutoFocusNames[] = {"auto focus 5cm", "auto focus 1m ", "auto focus 2m ",
                                       "auto focus 3m "};

} // namespace

KB1ZoomModuleSenseController::KB1ZoomModuleSenseController()
    : IBaseKB1SenseController(kSensorType) {
    m_pIdManager->addParameterId(IdKindCommon, 1, 6);
    m_pIdManager->addParameterId(IdKindCommon, 8, 21);
    m_pIdManager->addParameterId(IdKindSetOnly, 22);
    setSensorConfigVersion(7);
    setSensorConfigVersion2(2);
}

KB1ZoomModuleSenseController::~KB1ZoomModuleSenseController() { stopThreads(); }

int KB1ZoomModuleSenseController::sendLensCommand(uint8_t p_nCommand, uint8_t p_nArgument) {
    const uint8_t frame[kLensCommandBytes] = {0x81, 0x01, 0x04, p_nCommand, p_nArgument, 0xFF};
    const int written = m_pUART->write(m_nLensHandle, frame, kLensCommandBytes);
    if (written == kLensCommandBytes) return 1;
    ErrorPrintf("send data failed nRet=%d", written);
    return 0;
}

int KB1ZoomModuleSenseController::setAutoFocus(int p_nRange) {
    if (p_nRange < 1 || p_nRange > 4) return 0;
    printInfo("%s", kAutoFocusNames[p_nRange - 1]);
    return sendLensCommand(0xB1, kAutoFocusCodes[p_nRange - 1]);
}

int KB1ZoomModuleSenseController::setFocusMode(int p_nMode) {
    if (p_nMode == 1) return sendLensCommand(0x38, 0x02); // automatic focus
    if (p_nMode == 2) return sendLensCommand(0x18, 0x01); // one-push focus
    return 0;
}

int KB1ZoomModuleSenseController::getFocusMode(int &p_nMode) {
    p_nMode = 2;
    return 1;
}

int KB1ZoomModuleSenseController::setAdjustLens() { return sendLensCommand(0xB1, 0x03); }

// The lens ids 20 to 22 are answered here, without the family's pause; the
// framework has nothing of its own for them.
int KB1ZoomModuleSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (p_nId != 20 && p_nId != 21)
        return IBaseKB1SenseController::getParameterFromSensor(p_nId, p_nValue);
    if (!initialised()) return 0;
    if (p_nId == 21) return getFocusMode(p_nValue);
    p_nValue = 4;
    return 1;
}

int KB1ZoomModuleSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    if (p_nId < 20 || p_nId > 22)
        return IBaseKB1SenseController::setParameterToSensor(p_nId, p_nValue);
    if (!initialised()) return 0;
    if (p_nId == 20) return setAutoFocus(p_nValue);
    if (p_nId == 21) return setFocusMode(p_nValue);
    return setAdjustLens();
}

int KB1ZoomModuleSenseController::initController(int p_nVideoSystem,
                                                 const ModuleConfigure &p_module) {
    printInfo("____KB1ZoomModuleSenseController::init,ModuleConfigure is(%s,%s)\n",
              p_module.getDetail().c_str(), p_module.getParameters().c_str());
    m_bModuleDriven = true;
    if (!IBaseKB1SenseController::initController(p_nVideoSystem, p_module)) {
        ErrorPrintf("baseKB1SenseController init failed ");
        return 0;
    }
    ModuleParameterParser detail, parameters;
    std::string device, settings;
    if (!detail.parse(p_module.getDetail())) {
        ErrorPrintf("parse detail failed");
        return 0;
    }
    if (!readKey(detail, "RS485", device, "get RS485DeviceName from detail failed")) return 0;
    if (!parameters.parse(p_module.getParameters())) {
        ErrorPrintf("parse senseParameter failed");
        return 0;
    }
    if (!readKey(parameters, "RS485", settings, "get RS232Parameter from senseParameter failed"))
        return 0;
    LineSettings line;
    const int scanned = scanLine(settings, line);
    if (scanned != 4) {
        ErrorPrintf("parse RS485 param failed,nRet=%d", scanned);
        return 0;
    }
    printInfo("RS485(%s) param is (%d,%d,%d,%d)\n", device.c_str(), line.baudRate, line.dataBits,
              line.parity, line.stopBits);
    m_nLensHandle = m_pUART->open(device.c_str());
    if (m_nLensHandle < 0) {
        ErrorPrintf("RS485 uart open(%s) failed", device.c_str());
        return 0;
    }
    if (!m_pUART->setParameter(m_nLensHandle, line.baudRate, line.dataBits, line.stopBits,
                               line.parity)) {
        ErrorPrintf("RS485 setParameter failed(%s,%d,%d,%d,%d)", device.c_str(), line.baudRate,
                    line.dataBits, line.stopBits, line.parity);
        return 0;
    }
    return 1;
}
