/*
 * Controls one VISCA camera model through tables of parameter rows, its own ahead of the shared
 * ones, and adds two features with special handling. Three brightness settings share a single
 * command frame, so setting one reads the other two first and sends all three. Point-light focus
 * is a set of camera registers: switchPointLight writes them, checkPointLightFocusMode reads them
 * back, and the device is rebooted only if they match the wanted set. A change of video format is
 * compared with the running one first and ends in a restart of the camera.
 */
#include "SONYCV7500SenseController.h"

#include <cstdio>
#include <cstring>

#include "KLMutexManager.h"
#include "SonyBlockIds.h"
#include "SystemHelper.h"

using namespace sensorctl::visca;
using namespace sensorctl::visca::sony;

namespace {

constexpr int kSensorType = 19;

// The value has to be 1..3, the range in its row, because value - 1 indexes three codes: 1 gives
// 0x03, 2 gives 0x02 and 3 gives 0x06.
int wdCode7500(int p_nValue) {
    constexpr uint8_t kCodes[] = {0x03, 0x02, 0x06};
    return kCodes[p_nValue - 1];
}

using C = SONYCV7500SenseController;
using Own = C::OwnId;

// clang-format off
// Where this camera differs from the rows it shares (SonyBlockIds.h).
const ViscaRow<C> kRows[] = {
    {kWDMode, "setWDMode error,value is %d", gated(frame(0x3D, Arg::Byte, 1, 3, nullptr, wdCode7500), kExposure, modes({0}), true)},
    {Own::kCompensLevel, "setCompensLevel error,value is %d", &C::setCompensLevel, factory(0)},
    {Own::kBrightCompens, "setBrightCompens error,value is %d", &C::setBrightCompens, factory(2)},
    {Own::kBrightLevel, "setBrightLevel error,value is %d", &C::setBrightLevel, factory(3)},
    {Own::kIrisUp, nullptr, &C::IrisUp},
    {Own::kIrisDown, nullptr, &C::IrisDown},
    {Own::kFocusUp, nullptr, kFocusUpFrame},
    {Own::kFocusDown, nullptr, kFocusDownFrame},
    {Own::kStabilizer, "setStabilizer error,value is %d", frame(0x34, Arg::Byte, 0, 3, "p_nStabilizer(%d) is out of range", same, values({0, 2, 3})), factory(3)},
    {Own::kDefog, "setDefog error,value is %d", gated(frame(0x37, Arg::ByteZero, 2, 3, "p_nDefog(%d) is out of range"), kExposure, modes({0}), true), factory(3)},
    {Own::kPointLightFocusOn, "setPointLightFocusMode failed", &C::OpenPointLightFocus},
    {Own::kPointLightFocusConfirm, "confirmPointLightFocusMode failed", &C::ClosePointLightFocus},
    // Its own factory values.
    {kSharpness, factory(67)}, {kLowLightChromaSuppress, factory(2)}, {kGamma, factory(5)},
    {kWB, factory(1)}, {kSaturation, factory(29)},
};

// The point-light focus registers: page, register high and low byte, and
// the value nibbles of the off and the on set.
struct PointLightRow {
    uint8_t page, high, low, off[2], on[2];
};
// Writing and checking both use this table, so a changed value takes effect in both. The first row
// is the same in the off and on sets, so it cannot tell them apart and the check starts at the
// second. A change in the number of rows also needs the loop limit of 9 in
// checkPointLightFocusMode changed.
constexpr PointLightRow kPointLight[] = {
    {0x00, 0x00, 0x01, {0x00, 0x01}, {0x00, 0x01}},
    {0x0B, 0x04, 0x09, {0x0F, 0x00}, {0x03, 0x00}},
    {0x0B, 0x04, 0x0B, {0x0F, 0x00}, {0x03, 0x00}},
    {0x0B, 0x04, 0x0C, {0x0F, 0x0F}, {0x03, 0x05}},
    {0x0B, 0x04, 0x0D, {0x0F, 0x0F}, {0x00, 0x05}},
    {0x0B, 0x04, 0x08, {0x00, 0x00}, {0x00, 0x01}},
    {0x0B, 0x0F, 0x06, {0x0E, 0x00}, {0x0A, 0x00}},
    {0x0B, 0x0F, 0x07, {0x0D, 0x00}, {0x09, 0x08}},
    {0x0B, 0x0F, 0x08, {0x0F, 0x0F}, {0x0E, 0x00}},
    {0x0B, 0x0F, 0x09, {0x00, 0x00}, {0x00, 0x02}},
};
// clang-format on

} // namespace

SONYCV7500SenseController::SONYCV7500SenseController() : SonyBlockSenseController(kSensorType) {
    Model model;
    model.autoModeLine = false;
    model.wbModeMax = 10;
    model.focusModeMax = 2;
    model.autoChainBackLight = false;
    model.gainDumpsReply = true;
    setModel(model);
    // Each pair is the first and last id of a run, so the numeric order of the ids decides what
    // gets registered.
    registerIds(*m_pIdManager, IdKindCommon,
                {kImageIds,
                 {kExposure, kSpotY},
                 {kWB, kFocus},
                 kAutoFocusIds,
                 {Own::kCompensLevel, Own::kBrightCompens},
                 {Own::kBrightLevel, kRemoteBright},
                 {Own::kStabilizer, Own::kPowerMode}});
    // These ids start an action and have no value to read back, so they are registered for setting
    // only.
    registerIds(*m_pIdManager, IdKindSetOnly,
                {kOnePushTrigger,
                 {Own::kIrisUp, Own::kFocusDown},
                 {Own::kPointLightFocusOn, Own::kPointLightFocusConfirm}});
    setSensorConfigVersion(0);
    setSensorConfigVersion2(3);
}

// Stopping the thread here, while the object is still whole, keeps it from running into a partly
// destroyed controller.
SONYCV7500SenseController::~SONYCV7500SenseController() { stopDayNightThread(); }

int SONYCV7500SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(p_nId, p_nValue, kRows, kLampRows<C>, kSharedRows<C>);
}

int SONYCV7500SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    // Reads are refused until the init has succeeded. setParameterToSensor and getById have no
    // such test.
    if (m_SensorStatus != InitSuccess) {
        ErrorPrintf("m_SensorStatus != ISensorController::InitSuccess!");
        return 0;
    }
    return dispatchGet(p_nId, p_nValue, kRows, kLampRows<C>, kSharedRows<C>);
}

int SONYCV7500SenseController::setById(int p_nId, int p_nValue) {
    return applyRow(p_nId, p_nValue, kRows, kLampRows<C>, kSharedRows<C>);
}

int SONYCV7500SenseController::getById(int p_nId, int &p_nValue) {
    return readRow(p_nId, p_nValue, kRows, kLampRows<C>, kSharedRows<C>);
}

int SONYCV7500SenseController::IrisUp() { return applySetting(kIrisUpFrame, 0); }
int SONYCV7500SenseController::IrisDown() { return applySetting(kIrisDownFrame, 0); }

int SONYCV7500SenseController::getFocusNearLimit(int &p_nValue) {
    // A fixed answer that depends only on the lamp board: 14 if m_nIsInfrared is 1, otherwise 4.
    // The camera is not asked.
    p_nValue = m_nIsInfrared == 1 ? 14 : 4;
    return 1;
}

int SONYCV7500SenseController::sendVisibility(int p_nId, int p_nValue) {
    // Bright level, bright compensation and compensation level share a frame.
    int nLevel = 0, nCompens = 0, nCompensLevel = 0;
    // The value being set is not read, since p_nValue replaces it below. If one of the other two
    // cannot be read nothing is sent, as the frame would otherwise overwrite it with 0.
    if ((p_nId != Own::kBrightLevel && getParameter(Own::kBrightLevel, nLevel) == 0) ||
        (p_nId != Own::kBrightCompens && getParameter(Own::kBrightCompens, nCompens) == 0) ||
        (p_nId != Own::kCompensLevel && getParameter(Own::kCompensLevel, nCompensLevel) == 0))
        return 0;
    if (p_nId == Own::kBrightLevel) nLevel = p_nValue;
    if (p_nId == Own::kBrightCompens) nCompens = p_nValue;
    if (p_nId == Own::kCompensLevel) nCompensLevel = p_nValue;
    // The order in the frame is level, compensation, compensation level. Setting level 5 while the
    // others are 2 and 0 sends 00 05 02 00 and four zero bytes. The casts cut to one byte, so the
    // callers check the ranges first.
    return sendCommand(0x2D, {0x00, static_cast<uint8_t>(nLevel), static_cast<uint8_t>(nCompens),
                              static_cast<uint8_t>(nCompensLevel), 0x00, 0x00, 0x00, 0x00});
}

int SONYCV7500SenseController::setCompensLevel(int p_nValue) {
    int nScratch = 0;
    // The two reads only test that the other values can be had; sendVisibility reads them again
    // for the frame. They come before the range check, so a failed read returns 0 without the
    // range line.
    if (getParameter(Own::kBrightLevel, nScratch) == 0 ||
        getParameter(Own::kBrightCompens, nScratch) == 0)
        return 0;
    // As unsigned, a negative value becomes very large, so one comparison keeps 0..2: -1 is
    // refused just like 3.
    if (static_cast<unsigned>(p_nValue) > 2) {
        ErrorPrintf("p_nSens(%d) is out of range", p_nValue);
        return 0;
    }
    return sendVisibility(Own::kCompensLevel, p_nValue);
}

int SONYCV7500SenseController::setBrightCompens(int p_nValue) {
    int nScratch = 0;
    if (getParameter(Own::kBrightLevel, nScratch) == 0 ||
        getParameter(Own::kCompensLevel, nScratch) == 0)
        return 0;
    // The range here is 0..3, one step more than for the compensation level.
    if (static_cast<unsigned>(p_nValue) > 3) {
        ErrorPrintf("p_nBrightCompens(%d) is out of range", p_nValue);
        return 0;
    }
    return sendVisibility(Own::kBrightCompens, p_nValue);
}

int SONYCV7500SenseController::setBrightLevel(int p_nValue) {
    int nScratch = 0;
    if (getParameter(Own::kBrightCompens, nScratch) == 0 ||
        getParameter(Own::kCompensLevel, nScratch) == 0)
        return 0;
    // Accepts 0..6. Each of the three setters has its own limit, and sendVisibility does not check
    // again.
    if (static_cast<unsigned>(p_nValue) > 6) {
        ErrorPrintf("p_nBrightLevel(%d) is out of range", p_nValue);
        return 0;
    }
    return sendVisibility(Own::kBrightLevel, p_nValue);
}

int SONYCV7500SenseController::initController(int, const ModuleConfigure &p_module) {
    // Opening the port is the whole init; the format is dealt with later in setSensorVideoSystem.
    return openModulePort(p_module, "CV7500SenseController", nullptr);
}

int SONYCV7500SenseController::getDNStatusFromSensor(int &p_nDayNight) {
    return readModuleDayNight(p_nDayNight, "get dn failed");
}

int SONYCV7500SenseController::videoFormatNumber(int p_nVideoSystem, int p_nWidth, int p_nHeight) {
    // Format numbers by video system 0, 1, 3 and 4.
    struct Size {
        int width, height, formats[5];
    };
    // The system is the index into formats: 1920x1080 with system 3 gives 19, and 1280x720 with
    // system 1 gives 17. Index 2 holds 0, which means no format.
    static constexpr Size kSizes[] = {{1920, 1080, {6, 8, 0, 19, 20}},
                                      {1280, 720, {14, 17, 0, 9, 12}}};
    // formats has five entries, so a system outside 0..4 must be turned away before it is used as
    // an index.
    if (p_nVideoSystem < 0 || p_nVideoSystem > 4) return 0;
    for (const Size &size : kSizes)
        if (size.width == p_nWidth && size.height == p_nHeight) return size.formats[p_nVideoSystem];
    return 0;
}

int SONYCV7500SenseController::setSensorVideoSystem(int p_nVideoSystem,
                                                    const VideoResolution &p_resolution) {
    uint8_t reply[5];
    inquire({0x24, 0x72}, reply, sizeof reply);
    // Two half-bytes make the number: 0x01 and 0x03 give 19, the format of 1920x1080 with system
    // 3.
    int nCurrent = reply[2] * 16 + reply[3];
    int nWanted = videoFormatNumber(p_nVideoSystem, p_resolution.getVideoWidth(),
                                    p_resolution.getVideoHeight());
    // Comparing first avoids a write and a camera restart when the format already runs.
    if (nCurrent == nWanted) {
        std::puts("Video system not change!");
        return 1;
    }
    // No format for this size: leave the camera as it runs.
    if (nWanted == 0) return 1;
    std::printf("set video system,nValue=%d,szRecv[3]=%d\n", nWanted, reply[3]);
    // The number goes out as two half-bytes, the way it was read: 20 is sent as 0x01 and 0x04. If
    // the camera refuses it, the call fails without a restart.
    if (sendCommand(0x24, {0x72, highNibble(nWanted), lowNibble(nWanted)}) == 0) return 0;
    return reinitialiseCamera("recv time out in reset sensor");
}

// Reads nine registers back and finds out whether they hold the off set (0) or the on set (1).
// nCandidate starts at -1 and is fixed by the first register read; later ones are compared only
// with the set it chose. p_nMode is written only on success.
int SONYCV7500SenseController::checkPointLightFocusMode(int &p_nMode) {
    std::puts("======================");
    int nCandidate = -1;
    for (int i = 0; i < 9; ++i) {
        // The + 1 skips the first table row, whose values are equal in both sets.
        const PointLightRow &row = kPointLight[i + 1];
        const uint8_t inquiry[] = {0x81, 0x09, 0x7F, 0x7F, 0x01, row.page, row.high, row.low, 0xFF};
        std::printf("!!!!!!send:%d\n", i);
        for (uint8_t byte : inquiry) std::printf("0x%x ", byte);
        std::printf("\n");
        // Zeroed so that the dump after a failed read shows defined bytes.
        uint8_t reply[7] = {};
        if (getParameterValue(reinterpret_cast<const char *>(inquiry), sizeof inquiry,
                              reinterpret_cast<char *>(reply), sizeof reply) == 0) {
            ErrorPrintf("checkPointLightFocusMode send:");
            recodeArray(inquiry, sizeof inquiry);
            ErrorPrintf("recv[%d]:", 0);
            recodeArray(reply, sizeof reply);
            return 0;
        }
        for (uint8_t byte : reply) std::printf("0x%x ", byte);
        std::printf("\n");
        // The whole reply is compared, frame bytes included, and only the two value bytes come
        // from the table. For the second row the off reply ends in 0F 00 FF and the on reply in 03
        // 00 FF.
        const uint8_t off[] = {0x90, 0x50, 0x00, 0x00, row.off[0], row.off[1], 0xFF};
        const uint8_t on[] = {0x90, 0x50, 0x00, 0x00, row.on[0], row.on[1], 0xFF};
        auto matches = [&](const uint8_t *p_pExpected, int p_nTag) {
            for (int k = 0; k < 7; ++k)
                if (reply[k] != p_pExpected[k]) {
                    std::printf("%d(%d)_0x%x ----- 0x%x\n", p_nTag, k, reply[k], p_pExpected[k]);
                    return false;
                }
            return true;
        };
        // The off set is tried while nothing is decided or off was chosen. Once the candidate is 1
        // this block is skipped.
        if (nCandidate != 1) {
            if (matches(off, 1)) {
                nCandidate = 0;
                continue;
            }
            // From the third register on, a mismatch ends the check. The first one can still turn
            // out to be on, so it goes on to the next block.
            if (i >= 2) {
                std::puts("1 false");
                return 0;
            }
        }
        if (nCandidate != 0) {
            if (matches(on, 2)) {
                nCandidate = 1;
                continue;
            }
            if (i >= 2) {
                std::puts("2 false");
                return 0;
            }
            // Possible only at the first register, when it fits neither set; after that the
            // candidate is 0 or 1.
            if (nCandidate == -1) {
                std::puts("3 false");
                return 0;
            }
        }
    }
    // The first register has either set the candidate or ended the check, so this is 0 or 1 and
    // not -1.
    p_nMode = nCandidate;
    std::puts("======checkPointLightFocusMode return true=======");
    return 1;
}

// Writes the opening frame and then every table row, reads the registers back and reboots the
// device if they hold the wanted set. An error stops it at that point, and the rows already
// written stay in the camera.
int SONYCV7500SenseController::switchPointLight(bool p_bOn) {
    // A call made while a switch is under way returns 1 without sending anything. The flag is
    // cleared only by fail(), so after a success it stays set and later calls on this object also
    // end here.
    if (m_bPointLightSwitching) return 1;
    m_bPointLightSwitching = true;
    // Every failure ends the switch, so that a new call starts over.
    auto fail = [this]() {
        m_bPointLightSwitching = false;
        return 0;
    };
    static constexpr uint8_t kOpening[] = {0x81, 0x01, 0x7F, 0x01, 0x7F, 0xFF};
    if (setParameterValue(kOpening, sizeof kOpening) == 0) {
        ErrorPrintf("set %sPointLightFocus 1 falied\n", p_bOn ? "Open" : "Close");
        return fail();
    }
    ControllerThread::pause(KorvelTime(0, 30000));
    for (const PointLightRow &row : kPointLight) {
        const uint8_t *pValue = p_bOn ? row.on : row.off;
        // The byte 0x02 before the page makes this a write, where the check sends 0x01 to read.
        // The fourth row switched on gives 81 01 7F 7F 02 0B 04 0C 03 05 FF.
        const uint8_t frame[] = {0x81,     0x01,    0x7F,      0x7F,      0x02, row.page,
                                 row.high, row.low, pValue[0], pValue[1], 0xFF};
        if (setParameterValue(frame, sizeof frame) == 0) {
            ErrorPrintf("set %sPointLightFocus 2 falied\n", p_bOn ? "Open" : "Close");
            return fail();
        }
        // The off set paces every row; the on set goes back to back.
        if (!p_bOn) ControllerThread::pause(KorvelTime(0, 30000));
    }
    // The on set had no pauses between its rows, so it waits once here before the registers are
    // read. The off set has already paused after its last row.
    if (p_bOn) ControllerThread::pause(KorvelTime(0, 30000));
    int nMode = -1;
    if (checkPointLightFocusMode(nMode) == 0) {
        ErrorPrintf("checkPointLightFocusMode @%sPointLightFocusMode failed",
                    p_bOn ? "open" : "close");
        return fail();
    }
    // The check also succeeds when the registers hold the other set. Asked for on but reading 0,
    // the call has to fail here, or the device would reboot in the wrong mode.
    if (nMode != (p_bOn ? 1 : 0)) {
        ErrorPrintf("checkPointLightFocusMode value(%d) @%sPointLightFocusMode failed", nMode,
                    p_bOn ? "open" : "close");
        return fail();
    }
    // The reboot comes last, after the registers have been read back, so a failed switch does not
    // restart the device.
    SystemHelper::rebootDevice(p_bOn ? "SensorController OpenPointLightFocus mode"
                                     : "SensorController ClosePointLightFocus mode");
    return 1;
}

int SONYCV7500SenseController::OpenPointLightFocus() { return switchPointLight(true); }
int SONYCV7500SenseController::ClosePointLightFocus() { return switchPointLight(false); }
