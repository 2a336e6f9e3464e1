/*
 * Drives one camera model through ASCII register commands on a serial line, on top of a shared
 * image controller. An id is looked up in the model's own rows first and goes on to the image
 * parameters when it has no row there. A poll thread runs the day/night body; it is created with
 * the controller, started once the serial line is set up and stopped in the destructor.
 * readExtraDetail saves the GPIO text that readExtraSettings scans, so it has to run first.
 */
#include "TL540N_CSenseController.h"

#include "AsciiRows.h"
#include "HitachiIds.h"
#include "ModuleParameterParser.h"
#include "ParameterRows.h"

using Id = sensorctl::reg::hitachi::Id;
using TL540Id = sensorctl::reg::hitachi::TL540Id;

namespace {
using sensorctl::reg::factory;
using sensorctl::reg::noGetter;
using Row = sensorctl::reg::AsciiRow<TL540N_CSenseController>;

constexpr int kSensorType = 23;
constexpr int kLargestManualNR = 15;
constexpr int kLargestNRMode = 4;
} // namespace

TL540N_CSenseController::TL540N_CSenseController() : HitachiImageController(kSensorType, false) {
    m_pIdManager->addParameterId(IdKindCommon, Id::kBrightness, Id::kNightColour);
    m_pIdManager->addParameterId(IdKindCommon, Id::kCameraMode, TL540Id::kManualNR);
    m_pIdManager->addParameterId(IdKindKeepDefault, TL540Id::kMaskRegion);
    // The mask actions have no getter in rowOf, hence the set-only kind.
    m_pIdManager->addParameterId(IdKindSetOnly, TL540Id::kSetMask);
    m_pIdManager->addParameterId(IdKindSetOnly, TL540Id::kShowMask, TL540Id::kDecreaseHeight);
    setSensorConfigVersion(0);
    setSensorConfigVersion2(3);
    // Created but not started: the body reads from the serial line, which initController opens
    // later.
    createPollThread(this, &TL540N_CSenseController::getDNbody);
}

// The poll body is a method of this class, so it must not run any more once this destructor has
// finished.
TL540N_CSenseController::~TL540N_CSenseController() {
    stopDayNightThread();
    stopPollThread();
}

int TL540N_CSenseController::getMirrorValue(int &p_nValue) {
    return getParameter(Id::kMirror, p_nValue);
}

// Derived from the module's infrared flag without asking the camera: 0 with infrared, 2 without.
int TL540N_CSenseController::getCameraMode(int &p_nMode) {
    p_nMode = m_nIsInfrared != 0 ? 0 : 2;
    return 1;
}

// The model's own rows, before the image rows. The mask ids act on the
// selected region and are not read.
const Row *TL540N_CSenseController::rowOf(int p_nId) {
    using C = TL540N_CSenseController;
    // clang-format off
    static const Row kRows[] = {
        {Id::kBrightness, factory(56), {"set brightness %d\n", &C::setImageBrightness}},
        {TL540Id::kNRMode, factory(2), &C::setNRMode},
        {TL540Id::kManualNR, factory(8), &C::setManualNR},
        {TL540Id::kMaskRegion, &C::getRegion, &C::setRegion},
        {TL540Id::kSetMask, noGetter(), &C::setMask},
        {TL540Id::kShowMask, noGetter(), &C::showMask},
        {TL540Id::kHideMask, noGetter(), &C::hideMask},
        {TL540Id::kClearMask, noGetter(), &C::clearMask},
        {TL540Id::kClearAllMasks, noGetter(), &C::clearAllMask},
        {TL540Id::kIncreaseWidth, noGetter(), &C::increaseWidth},
        {TL540Id::kDecreaseWidth, noGetter(), &C::decreaseWidth},
        {TL540Id::kIncreaseHeight, noGetter(), &C::increaseHight},
        {TL540Id::kDecreaseHeight, noGetter(), &C::decreaseHight},
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

int TL540N_CSenseController::getById(int p_nId, int &p_nValue) {
    const Row *pRow = rowOf(p_nId);
    return pRow != nullptr ? getByRow(*pRow, p_nValue) : getImageParameter(p_nId, p_nValue);
}

int TL540N_CSenseController::setById(int p_nId, int p_nValue) {
    const Row *pRow = rowOf(p_nId);
    return pRow != nullptr ? setByRow(*pRow, p_nValue) : setImageParameter(p_nId, p_nValue);
}

// The family's brightness, after the model's announcement.
int TL540N_CSenseController::setImageBrightness(int p_nValue) {
    // Goes straight to the image parameters. Through setById it would find the brightness row
    // again and call itself without end.
    return setImageParameter(Id::kBrightness, p_nValue);
}

// Mode 0 takes a single command. Modes 1 to 4 write 01 to the same register and then mode - 1 to
// the next one, so mode 3 sends 2 there.
int TL540N_CSenseController::setNRMode(int p_nMode) {
    // The cast turns a negative mode into a huge number, so one comparison rejects both ends: -1
    // becomes 4294967295.
    if (static_cast<unsigned>(p_nMode) > kLargestNRMode) {
        printInfo("p_nNRMode(%d) out of range\n", p_nMode);
        return 0;
    }
    if (p_nMode == 0) return sendData(":WFF4A00");
    if (!sendData(":WFF4A01") || !sendHex(":WFF4B", static_cast<unsigned>(p_nMode - 1))) return 0;
    if (p_nMode != kLargestNRMode) return 1;
    // The manual mode takes its level from id 18.
    int level = 0;
    // The mode itself has already been sent here, so a 0 from this line means that the level did
    // not follow it.
    return current(TL540Id::kManualNR, level) && setManualNR(level);
}

int TL540N_CSenseController::setManualNR(int p_nLevel) {
    if (static_cast<unsigned>(p_nLevel) > kLargestManualNR) {
        printInfo("p_nManualNR(%d) out of range\n", p_nLevel);
        return 0;
    }
    return sendHex(":WFF4F", static_cast<unsigned>(p_nLevel));
}

int TL540N_CSenseController::setParameterValue(const uint8_t *p_pBytes, int p_nLength) {
    return sendRaw(p_pBytes, p_nLength);
}

int TL540N_CSenseController::getCurrentGain(int &p_nGain) {
    int value = 0;
    if (!recvData(":RFB380000", 4, value)) {
        ErrorPrintf("recvData @getDNbody failed");
        return 0;
    }
    // Integer division drops the remainder: a register value of 100 gives a gain of 3. On a failed
    // read p_nGain keeps its value.
    p_nGain = value / 32;
    return 1;
}

int TL540N_CSenseController::getDNbody() { return pollDayNight("recvData @getDNbody failed"); }

int TL540N_CSenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    const char *command;
    int expected;
    if (p_nVideoSystem == VideoSystemPAL) {
        command = ":W170100", expected = 0x00;
        printInfo("_______set PAL");
    } else if (p_nVideoSystem == VideoSystemNTSC) {
        command = ":W1701FF", expected = 0xFF;
        printInfo("_______set NTSC");
    } else {
        ErrorPrintf("setSensorVideoSystem is out of range");
        return 0;
    }
    // The register is read first and an unchanged system returns at once, because a change costs
    // the long wait below.
    int value = -1;
    if (!recvData(":R170100", 2, value)) {
        ErrorPrintf("get video system 1 failed");
        return 0;
    }
    if (value == expected) return 1;
    printInfo("video system change!");
    if (!sendData(command)) {
        ErrorPrintf("setSensorVideoSystem failed");
        return 0;
    }
    if (!sendData(":WFCAC00")) return 0;
    // Blocks the calling thread for 20 seconds after the change. What the line delivered meanwhile
    // is dropped, so that it is not taken for the next reply.
    sleepMs(20000);
    clearUartBuffer();
    return 1;
}

bool TL540N_CSenseController::readExtraDetail(const ModuleParameterParser &p_detail) {
    return readKey(p_detail, "GPIO", m_strGPIO, "get GPIO from detail failed");
}

bool TL540N_CSenseController::readExtraSettings() {
    // The scan writes into the member directly, so a text with fewer than three numbers can leave
    // it partly changed when false is returned.
    const int scanned = scanGPIO(m_strGPIO, m_IrCutGPIO);
    if (scanned == 3) return true;
    ErrorPrintf("parse GPIO param failed,nRet=%d", scanned);
    return false;
}

int TL540N_CSenseController::initController(int, const ModuleConfigure &p_module) {
    if (!setUpSerial("TL540N_CSenseController", p_module)) return 0;
    // Done before the poll thread starts, so its first inquiry meets no leftover bytes and the
    // clearing cannot swallow a reply meant for it.
    clearUartBuffer();
    startPollThread();
    return 1;
}
