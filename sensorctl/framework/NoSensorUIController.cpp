// The no-sensor UI controller: a serial port for the lamp board frames and a
// poller that mirrors the module's day/night state.
#include "NoSensorUIController.h"

#include <cstdio>
#include <string>

#include "KLMutexManager.h"
#include "ModuleParameterParser.h"

namespace {
constexpr int kNoSensorUIType = 17;
const uint8_t kDayNightInquiry[] = {0x81, 0x09, 0x04, 0x01, 0xFF};
constexpr int kReplySize = 4;
constexpr int kReplyTimeout = 3;
constexpr int kNightReply = 2;
constexpr int kDayReply = 3;

std::string hexBytes(const uint8_t *p_pBytes, int p_nLength) {
    std::string strText;
    char szByte[4];
    for (int i = 0; i < p_nLength; ++i) {
        std::snprintf(szByte, sizeof szByte, "%02X ", p_pBytes[i]);
        strText += szByte;
    }
    return strText;
}
} // namespace

NoSensorUIController::NoSensorUIController()
    : ISensorController(kNoSensorUIType),
      m_pDNPoller(
          new ControllerThread(bindMember(this, &NoSensorUIController::getDNbody), "getDN")) {
    m_bDNHandleEnable = false; // the poller follows the module instead
}

NoSensorUIController::~NoSensorUIController() {
    m_pDNPoller->stop();
    stopDayNightThread();
}

int NoSensorUIController::getMirrorValue(int &) { return 1; }
int NoSensorUIController::getParameterFromSensor(int, int &) { return 1; }
int NoSensorUIController::setParameterToSensor(int, int) { return 1; }
int NoSensorUIController::setSensorVideoSystem(int, const VideoResolution &) { return 1; }
int NoSensorUIController::NotifySensorInitComplate() { return 1; }
int NoSensorUIController::initFactorySetting() { return 1; }

int NoSensorUIController::setParameterValue(const uint8_t *p_pBytes, int p_nLength) {
    KLMutexManager guard(m_SendMutex, __FILE__, __LINE__);
    int nWritten = m_pUART->write(m_nUARTIndex, p_pBytes, p_nLength);
    if (nWritten == p_nLength) return 1;
    std::printf("sendData !! send data failed , sendcommand=%s  ,nRet=%d\n",
                hexBytes(p_pBytes, p_nLength).c_str(), nWritten);
    return 0;
}

int NoSensorUIController::initController(int, const ModuleConfigure &p_module) {
    std::printf("NoSenseUIController::init,ModuleConfigure is(%s,%s)\n",
                p_module.getDetail().c_str(), p_module.getParameters().c_str());
    ModuleParameterParser detail;
    if (!detail.parse(p_module.getDetail())) {
        std::puts("parse detail failed");
        return 0;
    }
    std::string strDevice;
    if (!detail.getValue("RS485", strDevice)) {
        std::puts("get RS232DeviceName from detail failed");
        return 0;
    }
    ModuleParameterParser parameters;
    if (!parameters.parse(p_module.getParameters())) {
        std::puts("parse senseParameter failed");
        return 0;
    }
    std::string strSettings;
    if (!parameters.getValue("RS485", strSettings)) {
        std::puts("get RS232Parameter from senseParameter failed");
        return 0;
    }
    int nBaud = 0, nDataBits = 0, nParity = 0, nStopBits = 0;
    int nRead =
        std::sscanf(strSettings.c_str(), "%d,%d,%d,%d", &nBaud, &nDataBits, &nParity, &nStopBits);
    if (nRead < 4) {
        std::printf("parse RS485 param failed,nRet=%d\n", nRead);
        return 0;
    }
    std::printf("RS485(%s) param is (%d,%d,%d,%d)\n", strDevice.c_str(), nBaud, nDataBits, nParity,
                nStopBits);
    m_nUARTIndex = m_pUART->open(strDevice.c_str());
    if (m_nUARTIndex < 0) {
        std::printf("open uart (%s) failed\n", strDevice.c_str());
        return 0;
    }
    if (m_pUART->setParameter(m_nUARTIndex, nBaud, nDataBits, nStopBits, nParity) == 0) return 0;
    m_pDNPoller->start();
    return 1;
}

int NoSensorUIController::getDNbody() {
    const KorvelTime retryPause(3, 0);
    if (setParameterValue(kDayNightInquiry, sizeof kDayNightInquiry) == 0) {
        ControllerThread::pause(retryPause);
        return 0;
    }
    uint8_t reply[kReplySize] = {};
    int nRead = m_pUART->read(m_nUARTIndex, reply, kReplySize, kReplyTimeout);
    if (nRead != kReplySize) {
        std::printf("recv @getDNbody failed,nRet = %d\n", nRead);
        ControllerThread::pause(retryPause);
        return 0;
    }
    if (reply[2] == kNightReply || reply[2] == kDayReply) {
        m_nDNState = reply[2] == kNightReply ? 0 : 1;
        ControllerThread::pause(KorvelTime(1, 0));
        return 0;
    }
    std::printf("get daynight value out of range value = %d\n", reply[2]);
    ControllerThread::pause(retryPause);
    return 0;
}
