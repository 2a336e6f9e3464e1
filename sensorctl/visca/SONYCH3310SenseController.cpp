/*
 * Controls one VISCA camera model by looking up parameter ids in tables of rows, its own kRows
 * ahead of the shared ones. Exposure, shutter, iris and gain are read back from the camera by
 * inquiry, while other rows of its own give factory values. initController opens the port and
 * makes sure that inter-sync is on. If it had to switch sync on, it sets m_bCameraRestartPending,
 * and setSensorVideoSystem then restarts the camera even if the video format already fits. So the
 * init has to run before the video system is set.
 */
#include "SONYCH3310SenseController.h"

#include <cstdio>

#include "KLMutexManager.h"
#include "SonyBlockIds.h"

using namespace sensorctl::visca;
using namespace sensorctl::visca::sony;

namespace {

constexpr int kSensorType = 18;

using C = SONYCH3310SenseController;
using Own = C::OwnId;
using B = ISensorController;

// clang-format off
// Where this camera differs from the rows it shares (SonyBlockIds.h).
const ViscaRow<C> kRows[] = {
    {kIris, "setIris error,value is %d", gated(frame(0x4B, Arg::Nibbles, 0, 17, "p_nIri(%d) is out of range", same, values({0}) | valueRange(3, 17)), kExposure, modes({1, 3})), readBy(&C::getIris, "getIris error,value is %d")},
    {kAEResponse, "setAEResponse error,value is %d", gated(frame(0x5D, Arg::Byte, 1, 32, "p_nAEResponse(%d) is out of range"), kExposure, modes({0}))},
    {kFocusNearLimit, "setFocusNearLimit error,value is %d", frame(0x28, Arg::Leading, 1, 13, "p_nFocusNearLimit(%d) is out of range"), factory(11)},
    // What it asks the camera for, and its own factory values.
    {kExposure, readBy(&C::getExposalMode, "getExposalMode error,value is %d")},
    {kShutter, readBy(&C::getShutter, "getShutter error,value is %d")},
    {kGain, readBy(&C::getGain, "getGain error,value is %d")},
    {kSharpness, factory(67)}, {kLowLightChromaSuppress, factory(0)}, {kGamma, factory(0)},
    {kBright, factory(21)}, {kWB, factory(5)}, {kBintens, factory(0)},
    {kSaturation, factory(29)}, {kRemoteBright, factory(72)},
};
// clang-format on

} // namespace

// The model values are handed over by setModel only after they are all filled in. Each pair in a
// registerIds list is the first and last id of a run, so an id added inside such a run is
// registered with it.
SONYCH3310SenseController::SONYCH3310SenseController() : SonyBlockSenseController(kSensorType) {
    Model model;
    model.brightMax = 29;
    model.brightOffset = 2;
    model.autoModeLine = false;
    model.videoFormat.palHigh = 0x01;
    model.videoFormat.palLow = 0x01;
    model.videoFormat.ntscLow = 0x0E;
    setModel(model);
    registerIds(*m_pIdManager, IdKindCommon, kBacklightBlockIds);
    registerIds(*m_pIdManager, IdKindCommon,
                {{kShortTime, Own::kBrightness}, {Own::kPowerMode, kNTDTimeM}});
    // One-push is a trigger with no value to read back, hence the set-only kind.
    registerIds(*m_pIdManager, IdKindSetOnly, {kOnePushTrigger});
    setSensorConfigVersion(1);
    setSensorConfigVersion2(4);
}

// The thread is stopped here, not left to the base, because after this body the object no longer
// has its overrides and a virtual call would reach the base versions.
SONYCH3310SenseController::~SONYCH3310SenseController() { stopDayNightThread(); }

// The order of the tables matters: kRows comes first so that its rows win over shared ones with
// the same id. The four functions here list the same tables, and a new table has to be added to
// each of them.
int SONYCH3310SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(p_nId, p_nValue, kRows, kWideDynamicRows<C>, kLampRows<C>, kSharedRows<C>);
}

int SONYCH3310SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    return dispatchGet(p_nId, p_nValue, kRows, kWideDynamicRows<C>, kLampRows<C>, kSharedRows<C>);
}

int SONYCH3310SenseController::setById(int p_nId, int p_nValue) {
    return applyRow(p_nId, p_nValue, kRows, kWideDynamicRows<C>, kLampRows<C>, kSharedRows<C>);
}

int SONYCH3310SenseController::getById(int p_nId, int &p_nValue) {
    return readRow(p_nId, p_nValue, kRows, kWideDynamicRows<C>, kLampRows<C>, kSharedRows<C>);
}

int SONYCH3310SenseController::getExposalMode(int &p_nMode) {
    // The factory set that init collects holds mode 0.
    if (!m_bInitComplete) {
        p_nMode = 0;
        return 1;
    }
    // The index is the mode and the entry is the camera's code, so a reply of 0x0B is mode 3. The
    // loop limit of 5 must follow the length of this table.
    static constexpr uint8_t kCodes[] = {0x00, 0x03, 0x0A, 0x0B, 0x0D};
    uint8_t reply[4];
    if (inquire({0x39}, reply, sizeof reply) != 0)
        for (int nMode = 0; nMode < 5; ++nMode)
            if (reply[2] == kCodes[nMode]) {
                std::printf("p_nExposalMode=%d\n", nMode);
                p_nMode = nMode;
                return 1;
            }
    // Reached both when the inquiry fails and when the code is not in the table; p_nMode is then
    // left as it was.
    ErrorPrintf("getExposalMode failed");
    return 0;
}

int SONYCH3310SenseController::readByteValue(uint8_t p_nInquiry, int &p_nValue) {
    uint8_t reply[7];
    if (inquire({p_nInquiry}, reply, sizeof reply) == 0) return 0;
    // The value arrives as two half-bytes, high one first: 0x01 and 0x02 make 1 * 16 + 2 = 18. On
    // a failed inquiry p_nValue is not written.
    p_nValue = reply[4] * 16 + reply[5];
    return 1;
}

int SONYCH3310SenseController::getShutter(int &p_nValue) {
    if (readByteValue(0x4A, p_nValue) == 0) {
        ErrorPrintf("getShutter failed");
        return 0;
    }
    std::printf("p_nShutter=%d\n", p_nValue);
    return 1;
}

int SONYCH3310SenseController::getIris(int &p_nValue) {
    if (readByteValue(0x4B, p_nValue) == 0) {
        ErrorPrintf("getIri failed");
        return 0;
    }
    // The iris row accepts 0 and 3..17, so a 1 from the camera is reported as 0 and can be set
    // again as it was read.
    if (p_nValue == 1) p_nValue = 0; // the camera's closed iris
    std::printf("p_nIri=%d\n", p_nValue);
    return 1;
}

int SONYCH3310SenseController::getGain(int &p_nValue) {
    if (readByteValue(0x4C, p_nValue) == 0) return 0;
    std::printf("p_nGain=%d\n", p_nValue);
    return 1;
}

int SONYCH3310SenseController::inquireTwice(std::initializer_list<uint8_t> p_body,
                                            uint8_t *p_pReply, int p_nSize,
                                            const char *p_szSecond) {
    // The second try writes into the same buffer and its result is final. A null p_szSecond only
    // leaves out the line printed between the tries.
    if (inquire(p_body, p_pReply, p_nSize) != 0) return 1;
    if (p_szSecond != nullptr) std::puts(p_szSecond);
    return inquire(p_body, p_pReply, p_nSize);
}

int SONYCH3310SenseController::initController(int, const ModuleConfigure &p_module) {
    std::string strDevice, strLine;
    if (readModuleTexts(p_module, "SonyCH3310SenseController", nullptr, strDevice, strLine,
                        "get RS485Parameter from senseParameter failed") == 0 ||
        openPort(strDevice, strLine) == 0)
        return 0;
    {
        // Old bytes are dropped before the first inquiry, so that they are not taken for its
        // reply. The braces release the lock before that inquiry starts.
        KLMutexManager lock(m_UARTMutex, __FILE__, __LINE__);
        clearUartBuffer();
    }
    uint8_t reply[5];
    if (inquireTwice({0x24, 0x56}, reply, sizeof reply, nullptr) == 0) {
        ErrorPrintf("get sync failed");
        return 0;
    }
    // 0x01 means that sync is already on, so nothing is written and no restart is asked for. Only
    // 0x00 leads on to the write; another value fails the init.
    if (reply[3] == 0x01) {
        std::puts("it's inter-sync");
        return 1;
    }
    if (reply[3] != 0x00) {
        ErrorPrintf("get sync error!");
        return 0;
    }
    std::puts("Open inter-sync");
    if (sendCommand(0x24, {0x56, 0x00, 0x01}) == 0) return 0;
    // Set only after the camera took the command. setSensorVideoSystem reads it later and does the
    // restart.
    m_bCameraRestartPending = 1;
    return 1;
}

int SONYCH3310SenseController::getDNStatusFromSensor(int &p_nDayNight) {
    uint8_t reply[4];
    if (inquireTwice({0x01}, reply, sizeof reply, "get day night status second") == 0) {
        ErrorPrintf("get dn failed");
        return 0;
    }
    if (reply[2] == 0x02 || reply[2] == 0x03) {
        p_nDayNight = reply[2] == 0x02 ? 0 : 1;
        return 1;
    }
    ErrorPrintf("get daynight value out of range value = %d", reply[2]);
    // Only an unexpected value leads to this pause; a failed inquiry returns at once. The caller
    // is held up for its whole length.
    ControllerThread::pause(KorvelTime(3, 0));
    return 0;
}

int SONYCH3310SenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    uint8_t reply[5];
    if (inquireTwice({0x24, 0x72}, reply, sizeof reply, "get video system second") == 0) {
        ErrorPrintf("get videosystem failed");
        return 0;
    }
    // The format number is put together from two half-bytes: 0x01 and 0x01 give 17, which is the
    // 0x11 wanted for PAL.
    int nCurrent = reply[2] * 16 + reply[3];
    std::printf("nGetVideoSystem=%x\n", nCurrent);
    // These numbers have to agree with the videoFormat bytes set in the constructor, or the format
    // would look changed on each call. A system other than PAL and 0 gets 0 here, and unless the
    // camera reports 0 too, setVideoSystem decides about it.
    int nWanted = p_nVideoSystem == VideoSystemPAL ? 0x11 : p_nVideoSystem == 0 ? 0x0E : 0;
    if (nCurrent == nWanted) {
        std::puts("Video system not change!");
        // With an equal format the call ends here, unless initController has just switched sync
        // on; then it goes on to the restart.
        if (m_bCameraRestartPending != 1) return 1;
    } else {
        std::printf("set video system,nValue=%d,szRecv[3]=%d\n", nWanted, reply[3]);
        // A refused format write leaves the camera as it was: no restart.
        if (setVideoSystem(p_nVideoSystem) == 0) return 0;
        m_bCameraRestartPending = 1;
    }
    return reinitialiseCamera("restart sensor recv time out");
}
