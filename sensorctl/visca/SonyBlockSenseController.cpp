#include "SonyBlockSenseController.h"

#include <cstdio>

#include "KLMutexManager.h"

#include "DayNightModes.h"
#include "SonyBlockIds.h"

using namespace sensorctl::visca;
using namespace sensorctl::visca::sony;

template <class Base>
int SonyBlockSenseController<Base>::reinitialiseCamera(const char *p_szTimeoutLine) {
    static constexpr uint8_t kReinitialise[] = {0x81, 0x01, 0x04, 0x19, 0x03, 0xFF};
    {
        // The completion of the format write must not pass for this answer.
        KLMutexManager lock(m_UARTMutex, __FILE__, __LINE__);
        clearUartBuffer();
    }
    if (m_pUART->write(m_nUARTIndex, kReinitialise, sizeof kReinitialise) !=
        static_cast<int>(sizeof kReinitialise)) {
        ControllerThread::pause(KorvelTime(1, 0));
        return 0;
    }
    uint8_t answer[6] = {};
    constexpr int kTimeout = 5;
    if (m_pUART->read(m_nUARTIndex, answer, sizeof answer, kTimeout) == 0 &&
        m_pUART->read(m_nUARTIndex, answer, sizeof answer, kTimeout) == 0 && p_szTimeoutLine) {
        ErrorPrintf("%s", p_szTimeoutLine);
        return 0;
    }
    bool bAck = answer[0] == 0x90 && (answer[1] == 0x41 || answer[1] == 0x42) && answer[2] == 0xFF;
    if (!bAck) {
        ErrorPrintf("restart sensor recv failed");
        ErrorPrintf("recv:0x%x,0x%x,0x%x", answer[0], answer[1], answer[2]);
        return 0;
    }
    std::puts("Restarting sensor.....Wait 20s");
    ControllerThread::pause(KorvelTime(20, 0));
    KLMutexManager lock(m_UARTMutex, __FILE__, __LINE__);
    clearUartBuffer();
    m_bCameraRestartPending = 0;
    return 1;
}

template <class Base>
int SonyBlockSenseController<Base>::followVideoFormat(int p_nVideoSystem,
                                                      const char *p_szTimeoutLine) {
    ControllerThread::pause(KorvelTime(0, 100));
    uint8_t reply[5];
    inquire({0x24, 0x72}, reply, sizeof reply);
    const VideoFormat &format = m_model.videoFormat;
    uint8_t nWanted = p_nVideoSystem == VideoSystemPAL ? format.palLow
                      : p_nVideoSystem == 0            ? format.ntscLow
                                                       : 0x00;
    if (reply[3] == nWanted) {
        std::puts("Video system not change!");
        if (m_bCameraRestartPending == 0) return 1;
    } else {
        std::printf("set video system,nValue=%d,szRecv[3]=%d\n", nWanted, reply[3]);
        // A refused format write leaves the camera as it was: no restart.
        if (setVideoSystem(p_nVideoSystem) == 0) return 0;
        m_bCameraRestartPending = 1;
    }
    return reinitialiseCamera(p_szTimeoutLine);
}

template <class Base>
int SonyBlockSenseController<Base>::NotifySensorInitComplate() {
    uint8_t reply[7];
    return inquire({0x22}, reply, sizeof reply);
}

template <class Base>
int SonyBlockSenseController<Base>::setVideoSystem(int p_nVideoSystem) {
    const VideoFormat &format = m_model.videoFormat;
    return this->writeVideoFormat(p_nVideoSystem, format.palHigh, format.palLow, format.ntscHigh,
                                  format.ntscLow);
}

template <class Base>
int SonyBlockSenseController<Base>::storeBoth(int p_nId, int p_nValue) {
    m_pSensorRequestCache->setSensorValue(p_nId, p_nValue);
    m_pSensorLastValueCache->setSensorValue(p_nId, p_nValue);
    return 1;
}

template <class Base>
int SonyBlockSenseController<Base>::setMirror(int p_nValue) {
    // Value to the reverse and flip bytes: 03 off, 02 on.
    static constexpr uint8_t kReverse[] = {0x03, 0x02, 0x02, 0x03};
    static constexpr uint8_t kFlip[] = {0x03, 0x03, 0x02, 0x02};
    if (static_cast<unsigned>(p_nValue) > 3) {
        ErrorPrintf("p_nMirror(%d) is out of range", p_nValue);
        return 0;
    }
    return sendCommand(0x61, {kReverse[p_nValue]}) && sendCommand(0x66, {kFlip[p_nValue]});
}

template <class Base>
int SonyBlockSenseController<Base>::setExposalMode(int p_nMode) {
    // The mode's camera code and the ids it re-applies, in order.
    struct Chain {
        uint8_t code;
        int ids[5];
        int count;
    };
    static constexpr Chain kChains[] = {
        {0x00, {kGainLimit, kSlowShutter, kExpComp, kBackLight, kAEResponse}, 5},
        {0x03, {kShutter, kIris, kGain}, 3},
        {0x0A, {kShutter, kExpComp}, 2},
        {0x0B, {kIris, kExpComp}, 2},
        {0x0D, {kBright}, 1},
    };
    if (static_cast<unsigned>(p_nMode) > 4) return 0;
    if (p_nMode == 4 && (m_nCurrentExposalMode == 1 || m_nCurrentExposalMode == 3)) {
        if (sendCommand(0x39, {0x00}) == 0) {
            ErrorPrintf("setExposalMode failed");
            return 0;
        }
        ControllerThread::pause(KorvelTime(0, 100000));
    }
    Chain chain = kChains[p_nMode];
    if (p_nMode == 0 && !m_model.autoChainBackLight)
        chain = Chain{0x00, {kGainLimit, kSlowShutter, kExpComp, kAEResponse}, 4};
    if (sendCommand(0x39, {chain.code}) == 0) return 0;
    m_nCurrentExposalMode = p_nMode;
    m_nCameraExposalMode = p_nMode;
    int values[5];
    for (int i = 0; i < chain.count; ++i)
        if (getParameter(chain.ids[i], values[i]) == 0) return 0;
    int nResult = 1;
    for (int i = 0; i < chain.count && nResult != 0; ++i)
        nResult = this->setById(chain.ids[i], values[i]);
    return nResult;
}

template <class Base>
int SonyBlockSenseController<Base>::setBright(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > static_cast<unsigned>(m_model.brightMax)) {
        ErrorPrintf("p_nBright(%d) is out of range", p_nValue);
        return 0;
    }
    int nMode = -1;
    if (getParameter(kExposure, nMode) == 0) return 0;
    if (nMode != 4) return 1;
    int nCode = p_nValue == 0 ? 0 : p_nValue + m_model.brightOffset;
    if (sendCommand(0x4D, {0x00, 0x00, highNibble(nCode), lowNibble(nCode)}) == 0) return 0;
    return storeBoth(kRemoteBright, p_nValue * 100 / m_model.brightMax);
}

template <class Base>
int SonyBlockSenseController<Base>::setExpComp(int p_nValue) {
    if (p_nValue < -1 || p_nValue > 14) {
        ErrorPrintf("p_nExpComp(%d) is out of range", p_nValue);
        return 0;
    }
    int nMode = -1, nStored = 0;
    if (getParameter(kExposure, nMode) == 0) return 0;
    if (nMode != 0 && nMode != 2 && nMode != 3) return 1;
    if (p_nValue == -1) return sendCommand(0x3E, {0x03});
    if (getParameter(kExpComp, nStored) == 0) return 0;
    return sendCommand(0x3E, {0x02}) &&
           sendCommand(0x4E, {0x00, 0x00, 0x00, static_cast<uint8_t>(p_nValue)});
}

template <class Base>
int SonyBlockSenseController<Base>::sendSpot(int p_nX, int p_nY) {
    return sendCommand(0x29, {0x00, lowNibble(p_nX), 0x00, lowNibble(p_nY)});
}

template <class Base>
int SonyBlockSenseController<Base>::setSpotAE(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 1) return 0;
    if (sendCommand(0x59, {static_cast<uint8_t>(onOff(p_nValue))}) == 0) return 0;
    if (p_nValue == 0) return 1;
    int nX = 0, nY = 0;
    if (getParameter(kSpotX, nX) == 0 || getParameter(kSpotY, nY) == 0) return 0;
    return setSpotAE_X(nX) && setSpotAE_Y(nY);
}

template <class Base>
int SonyBlockSenseController<Base>::setSpotAE_X(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 15) {
        ErrorPrintf("p_nX(%d) is out of range", p_nValue);
        return 0;
    }
    int nY = 0, nSpot = 0;
    if (getParameter(kSpotY, nY) == 0 || getParameter(kSpot, nSpot) == 0) return 0;
    return nSpot != 1 ? 1 : sendSpot(p_nValue, nY);
}

template <class Base>
int SonyBlockSenseController<Base>::setSpotAE_Y(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 15) {
        ErrorPrintf("p_nY(%d) is out of range", p_nValue);
        return 0;
    }
    int nX = 0, nSpot = 0;
    if (getParameter(kSpotX, nX) == 0 || getParameter(kSpot, nSpot) == 0) return 0;
    return nSpot != 1 ? 1 : sendSpot(nX, p_nValue);
}

template <class Base>
int SonyBlockSenseController<Base>::setWBMode(int p_nValue) {
    if (p_nValue < 1 || p_nValue > m_model.wbModeMax) {
        ErrorPrintf("p_nWBMode(%d) is out of range", p_nValue);
        return 0;
    }
    if (sendCommand(0x35, {static_cast<uint8_t>(p_nValue - 1)}) == 0) return 0;
    if (p_nValue == 4) return sendCommand(0x10, {0x05});
    if (p_nValue != 6) return 1;
    int nRed = 0, nBlue = 0;
    if (getParameter(kRGain, nRed) == 0 || getParameter(kBGain, nBlue) == 0) return 0;
    return this->setById(kRGain, nRed) && this->setById(kBGain, nBlue);
}

template <class Base>
int SonyBlockSenseController<Base>::setFocusMode(int p_nMode) {
    if (p_nMode < 1 || p_nMode > m_model.focusModeMax) return 0;
    if (sendCommand(0x38, {p_nMode == 1 ? uint8_t{0x02} : uint8_t{0x03}}) == 0) return 0;
    m_nCameraFocusMode = p_nMode;
    if (p_nMode == 3) return OnePushTrigger();
    if (p_nMode == 2) return 1;
    int nAuto = 0, nSensitivity = 0;
    if (getParameter(kFocusAuto, nAuto) == 0 || getParameter(kAFSensitivity, nSensitivity) == 0)
        return 0;
    return setFocusAutoMode(nAuto) && this->setById(kAFSensitivity, nSensitivity);
}

template <class Base>
int SonyBlockSenseController<Base>::getFocusMode(int &p_nMode) {
    p_nMode = 1;
    return 1;
}

template <class Base>
int SonyBlockSenseController<Base>::setFocusAutoMode(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 2) {
        ErrorPrintf("p_nFocusAutoMode(%d) is out of range", p_nValue);
        return 0;
    }
    int nFocus = 0;
    if (getParameter(kFocus, nFocus) == 0) return 0;
    if (nFocus != 1) return 1;
    if (sendCommand(0x57, {static_cast<uint8_t>(p_nValue)}) == 0) return 0;
    if (p_nValue != 1) return 1;
    int nMovement = 0, nInterval = 0;
    if (getParameter(kMovement, nMovement) == 0 || getParameter(kInterval, nInterval) == 0)
        return 0;
    return setLensMovement(nMovement) && setLensInterval(nInterval);
}

template <class Base>
int SonyBlockSenseController<Base>::sendWideDynamic(int p_nId, int p_nValue) {
    // The wide-dynamic frame carries five ids at once.
    static constexpr int kIds[] = {kDisplay, kSens, kBintens, kWintens, kShortTime};
    static constexpr unsigned kHigh[] = {2, 2, 3, 2, 150};
    static constexpr const char *kLines[] = {
        "p_nDisplay(%d) is out of range", "p_nSens(%d) is out of range",
        "p_nBintens(%d) is out of range", "p_nWintens(%d) is out of range",
        "p_nShortTimeExp(%d) is out of range"};
    int values[5];
    int nSelf = 0;
    for (int i = 0; i < 5; ++i) {
        if (kIds[i] == p_nId) {
            nSelf = i;
            continue;
        }
        if (getParameter(kIds[i], values[i]) == 0) return 0;
    }
    unsigned nLow = p_nId == kShortTime ? 1 : 0;
    if (static_cast<unsigned>(p_nValue) < nLow || static_cast<unsigned>(p_nValue) > kHigh[nSelf]) {
        ErrorPrintf(kLines[nSelf], p_nValue);
        return 0;
    }
    values[nSelf] = p_nValue;
    int nDisplay = values[0];
    if (p_nId == kDisplay) nDisplay = p_nValue == 0 ? 0 : p_nValue + 1;
    int nShort = values[4];
    return sendCommand(0x2D, {static_cast<uint8_t>(nDisplay), static_cast<uint8_t>(values[1]),
                              static_cast<uint8_t>(values[2]), static_cast<uint8_t>(values[3]),
                              highNibble(nShort), lowNibble(nShort), 0x00, 0x00});
}

template <class Base>
int SonyBlockSenseController<Base>::setDisplay(int p_nValue) {
    return sendWideDynamic(kDisplay, p_nValue);
}

template <class Base>
int SonyBlockSenseController<Base>::setSens(int p_nValue) {
    return sendWideDynamic(kSens, p_nValue);
}

template <class Base>
int SonyBlockSenseController<Base>::setBintens(int p_nValue) {
    return sendWideDynamic(kBintens, p_nValue);
}

template <class Base>
int SonyBlockSenseController<Base>::setWintens(int p_nValue) {
    return sendWideDynamic(kWintens, p_nValue);
}

template <class Base>
int SonyBlockSenseController<Base>::setShortTimeExp(int p_nValue) {
    return sendWideDynamic(kShortTime, p_nValue);
}

template <class Base>
int SonyBlockSenseController<Base>::sendLens(int p_nMovement, int p_nInterval) {
    return sendCommand(0x27, {highNibble(p_nMovement), lowNibble(p_nMovement),
                              highNibble(p_nInterval), lowNibble(p_nInterval)});
}

template <class Base>
int SonyBlockSenseController<Base>::setLensMovement(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 255) {
        ErrorPrintf("p_nMovement(%d) is out of range", p_nValue);
        return 0;
    }
    int nAuto = 0, nFocus = 0, nInterval = 0;
    if (getParameter(kFocusAuto, nAuto) == 0 || getParameter(kFocus, nFocus) == 0 ||
        getParameter(kInterval, nInterval) == 0)
        return 0;
    return nAuto != 1 || nFocus != 1 ? 1 : sendLens(p_nValue, nInterval);
}

template <class Base>
int SonyBlockSenseController<Base>::setLensInterval(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 255) {
        ErrorPrintf("p_nInterval(%d) is out of range", p_nValue);
        return 0;
    }
    int nAuto = 0, nFocus = 0, nMovement = 0;
    if (getParameter(kFocusAuto, nAuto) == 0 || getParameter(kFocus, nFocus) == 0 ||
        getParameter(kMovement, nMovement) == 0)
        return 0;
    return nAuto != 1 || nFocus != 1 ? 1 : sendLens(nMovement, p_nValue);
}

template <class Base>
int SonyBlockSenseController<Base>::setBrightRemoteSensor2(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 100) {
        ErrorPrintf("p_nBright(%d) is out of range", p_nValue);
        return 0;
    }
    int nBright = p_nValue * m_model.brightMax / 100;
    if (setBright(nBright) == 0) {
        ErrorPrintf("setBright(%d) failed", nBright);
        return 0;
    }
    return storeBoth(kBright, nBright);
}

template <class Base>
int SonyBlockSenseController<Base>::setBrightness(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 100) {
        ErrorPrintf("p_nBright(%d) is out of range", p_nValue);
        return 0;
    }
    int nExpComp = p_nValue * 14 / 100;
    if (setExpComp(nExpComp) == 0) {
        ErrorPrintf("setBright(%d) failed", nExpComp);
        return 0;
    }
    // Brightness is kept under the bright id, as the compensation it set.
    return storeBoth(kBright, nExpComp);
}

template <class Base>
int SonyBlockSenseController<Base>::setDeFog(int p_nValue) {
    if (p_nValue < 0 || p_nValue > 4) {
        ErrorPrintf("setDeFog(%d) is out of range", p_nValue);
        return 0;
    }
    if (p_nValue == 4) return 0;
    if (p_nValue == 0) return sendCommand(0x37, {0x03, 0x00});
    return sendCommand(0x37, {0x02, static_cast<uint8_t>(p_nValue)});
}

template <class Base>
int SonyBlockSenseController<Base>::sendHLC(int p_nLevel, int p_nMask) {
    return sendCommand(0x14, {lowNibble(p_nLevel), lowNibble(p_nMask)});
}

template <class Base>
int SonyBlockSenseController<Base>::setHLCLv(int p_nValue) {
    int nMask = 0;
    if (static_cast<unsigned>(p_nValue) > 3 || getParameter(kHLCMask, nMask) == 0) return 0;
    return sendHLC(p_nValue, nMask);
}

template <class Base>
int SonyBlockSenseController<Base>::setHLCMaskLv(int p_nValue) {
    int nLevel = 0;
    if (static_cast<unsigned>(p_nValue) > 15 || getParameter(kHLCLevel, nLevel) == 0) return 0;
    return sendHLC(nLevel, p_nValue);
}

template <class Base>
int SonyBlockSenseController<Base>::setHLC(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 1) return 0;
    return sendHLC(0, 0);
}

template <class Base>
int SonyBlockSenseController<Base>::OnePushTrigger() {
    return applySetting(kOnePushFrame, 0);
}

template <class Base>
int SonyBlockSenseController<Base>::FocusUp() {
    return applySetting(kFocusUpFrame, 0);
}

template <class Base>
int SonyBlockSenseController<Base>::FocusDown() {
    return applySetting(kFocusDownFrame, 0);
}

template <class Base>
int SonyBlockSenseController<Base>::setDayNightMode(int p_nMode) {
    // Another mode leaves the one in force.
    int nMode = baseDayNightMode(p_nMode);
    if (nMode >= 0) m_nDayNightMode = nMode;
    reInitDelayStartTime();
    return 1;
}

template <class Base>
int SonyBlockSenseController<Base>::getDayNightMode(int &p_nMode) {
    p_nMode = 1;
    return 1;
}

template <class Base>
int SonyBlockSenseController<Base>::turnPictureToDay() {
    if (m_nIsInfrared != 0) return sendBoardDayNight(0x02);
    if (sendCommand(0x01, {0x03}) == 0) return 0;
    ControllerThread::pause(KorvelTime(1, 0));
    return sendCommand(0x51, {0x03});
}

template <class Base>
int SonyBlockSenseController<Base>::turnPictureToNight() {
    if (m_nIsInfrared != 0) return sendBoardDayNight(0x01);
    if (sendCommand(0x01, {0x02}) == 0) return 0;
    ControllerThread::pause(KorvelTime(1, 0));
    return sendCommand(0x51, {0x03});
}

template <class Base>
int SonyBlockSenseController<Base>::enterAutoMode() {
    if (m_model.autoModeLine) std::puts("enter auto mode");
    if (m_nIsInfrared != 0) return sendBoardDayNight(0x00);
    if (sendCommand(0x01, {0x03}) == 0) return 0;
    ControllerThread::pause(KorvelTime(1, 0));
    return sendCommand(0x51, {0x02});
}

template <class Base>
int SonyBlockSenseController<Base>::getCurrentGain(int &p_nGain) {
    uint8_t reply[7];
    if (inquire({0x4C}, reply, sizeof reply) == 0) {
        if (m_model.gainDumpsReply)
            ErrorPrintf("get currentGain failed");
        else
            ErrorPrintf("get currentGain failed,nRet=%d", 0);
        return 0;
    }
    if (reply[0] != 0x90 || reply[1] != 0x50 || reply[2] != 0 || reply[3] != 0 ||
        reply[6] != 0xFF) {
        ErrorPrintf("get currentGain failed");
        int nShown = m_model.gainDumpsReply ? static_cast<int>(sizeof reply) : 1;
        for (int i = 0; i < nShown; ++i) ErrorPrintf("0x%x", reply[i]);
        return 0;
    }
    p_nGain = (16 * (reply[4] & 0x0F) + (reply[5] & 0x0F) - 1) * 2;
    return 1;
}

template class SonyBlockSenseController<ISensorController>;
template class SonyBlockSenseController<IDXM520ZoomSensorController>;
