/*
 * Adds three things to the shared Hitachi image controller: a parameter row of its own, a thread
 * that sends the camera mode again once a minute, and the change of video system. An id is looked
 * up in the small table here first and then passed on to the image rows. Both threads are created
 * in the constructor, started by initController once the serial line is up, and stopped in the
 * destructor. m_nThirdGeneration, read from the module text, decides whether the refresh thread
 * runs and how long a video change waits.
 */
#include "HitachSenseController.h"

#include <cstdlib>

#include "AsciiRows.h"
#include "HitachiIds.h"
#include "ModuleParameterParser.h"
#include "ParameterRows.h"

using Id = sensorctl::reg::hitachi::Id;
using HitachId = sensorctl::reg::hitachi::HitachId;
using Row = sensorctl::reg::AsciiRow<HitachSenseController>;

namespace {
constexpr int kSensorType = 7;
constexpr long kCameraModeRefreshMs = 60000;
} // namespace

HitachSenseController::HitachSenseController() : HitachiImageController(kSensorType, true) {
    // Ids 1 to 4 and 6 to 17 are registered; 5 belongs to no parameter.
    m_pIdManager->addParameterId(IdKindCommon, Id::kBrightness, Id::kNightColour);
    m_pIdManager->addParameterId(IdKindCommon, Id::kCameraMode, HitachId::kTNFMode);
    setSensorConfigVersion(7);
    setSensorConfigVersion2(2);
    m_cameraModeThread = SafePointer<ControllerThread>(
        newThread(this, &HitachSenseController::threadBody, "threadBody"));
    createPollThread(this, &HitachSenseController::getDNbody);
}

// Both thread bodies run on this object, so both threads are stopped before its members go.
HitachSenseController::~HitachSenseController() {
    stopDayNightThread();
    m_cameraModeThread->stop();
    stopPollThread();
}

// Reading the camera mode makes "threadBody" keep mode 0 applied.
int HitachSenseController::getCameraMode(int &p_nMode) {
    // threadBody sends nothing while m_nCameraMode is -1, so this assignment is what sets the
    // refresh going.
    m_nCameraMode = 0;
    p_nMode = 0;
    return 1;
}

int HitachSenseController::getMirrorValue(int &p_nValue) {
    return getParameter(Id::kMirror, p_nValue);
}

// The model's own rows, before the image rows.
const Row *HitachSenseController::rowOf(int p_nId) {
    using C = HitachSenseController;
    static const Row kRows[] = {
        {HitachId::kTNFMode, &C::getTNFMode, &C::setTNFMode},
    };
    return sensorctl::rows::findRow(kRows, p_nId);
}

int HitachSenseController::getById(int p_nId, int &p_nValue) {
    const Row *pRow = rowOf(p_nId);
    return pRow != nullptr ? getByRow(*pRow, p_nValue) : getImageParameter(p_nId, p_nValue);
}

int HitachSenseController::setById(int p_nId, int p_nValue) {
    const Row *pRow = rowOf(p_nId);
    return pRow != nullptr ? setByRow(*pRow, p_nValue) : setImageParameter(p_nId, p_nValue);
}

bool HitachSenseController::readExtraDetail(const ModuleParameterParser &p_detail) {
    std::string text;
    // A missing key gives 0, and so does text that doesn't start with a number. The result is true
    // either way, so the setting is optional.
    m_nThirdGeneration = p_detail.getValue("isThridGeneration", text) ? std::atoi(text.c_str()) : 0;
    return true;
}

int HitachSenseController::initController(int, const ModuleConfigure &p_module) {
    if (!setUpSerial("HitachSenseController", p_module)) return 0;
    // The refresh thread runs when m_nIsInfrared and m_nThirdGeneration are both 0. If it can't
    // start, the call fails before the poll thread is started.
    if (m_nIsInfrared == 0 && m_nThirdGeneration == 0 && !m_cameraModeThread->start()) return 0;
    startPollThread();
    return 1;
}

int HitachSenseController::threadBody() {
    // The member is copied once, so the mode that is tested is also the one sent, even if a
    // getCameraMode call changes it meanwhile. A failed send is not reported; the next pass tries
    // again.
    const int mode = m_nCameraMode;
    if (mode != -1) setCameraMode(mode);
    sleepMs(kCameraModeRefreshMs);
    return 0;
}

int HitachSenseController::getDNbody() { return pollDayNight("recvData @getDNbody failed", true); }

int HitachSenseController::NotifySensorInitComplate() {
    return m_nThirdGeneration == 1 ? sendData(":rE1ED0000") : 1;
}

int HitachSenseController::setSensorVideoSystem(int p_nVideoSystem,
                                                const VideoResolution &p_resolution) {
    // Video system 2 is accepted before the resolution is looked at, and no frame is sent.
    if (p_nVideoSystem == 2) return 1;
    const int width = p_resolution.getVideoWidth(), height = p_resolution.getVideoHeight();
    const char *first, *second;
    int wanted;
    if (p_nVideoSystem == VideoSystemPAL && width == 1280 && height == 720) {
        first = ":W170101", second = ":WFCC000", wanted = 0;
        printInfo("_______set PAL & 1280*720");
    } else if (p_nVideoSystem == VideoSystemNTSC && width == 1280 && height == 960) {
        first = ":W1701FF", second = ":WFCC001", wanted = 1;
        printInfo("_______set NTSC & 1280*960");
    } else if (p_nVideoSystem == VideoSystemNTSC && width == 1280 && height == 720) {
        first = ":W1701FF", second = ":WFCC000", wanted = 2;
        printInfo("_______set NTSC & 1280*720");
    } else {
        ErrorPrintf("setSensorVideoSystem is out of range");
        return 0;
    }
    // The two registers together tell the present system: FF and 01 mean state 1, NTSC at
    // 1280x960. A pair that matches none leaves state at -1, which equals no wanted value, so the
    // change is carried out.
    int a = -1, b = -1;
    if (!readWriteForm(":W170100", a, "get video system 1 failed")) return 0;
    if (!readWriteForm(":WFCC000", b, "get video system 2 failed")) return 0;
    int state = -1;
    if (a == 0x01 && b == 0x00) state = 0;
    if (a == 0xFF && b == 0x01) state = 1;
    if (a == 0xFF && b == 0x00) state = 2;
    // Nothing is written when the system is already right, which also spares the caller the long
    // wait below.
    if (state == wanted) return 1;
    printInfo("video system change!");
    // All three are written even when one fails.
    const bool sent = (sendData(first) & sendData(second) & sendData(":WFCAC00")) != 0;
    if (!sent) {
        ErrorPrintf("Hitach setSensorVideoSystem failed");
        return 0;
    }
    // The call blocks for 20 s or 10 s while the change takes effect. Whatever arrived in that
    // time is then dropped, so it can't be taken for the answer to a later command.
    sleepMs(m_nThirdGeneration == 1 ? 20000 : 10000);
    clearUartBuffer();
    return 1;
}
