#include "SONYEH4300SenseController.h"

#include <cstdio>

#include "SonyBlockIds.h"

using namespace sensorctl::visca;
using namespace sensorctl::visca::sony;

namespace {

constexpr int kSensorType = 11;
constexpr int kLastReadableId = 65;

using C = SONYEH4300SenseController;
using B = ISensorController;
using M = IDXM520ZoomSensorController;

// clang-format off
// The ids that the Sony blocks do not all handle alike.
const ViscaSetRow<C> kSetRows[] = {
    {12, "setIri error,value is %d", gated(frame(0x4B, Arg::Nibbles, 0, 17, "p_nIri(%d) is out of range", same, values({0}) | valueRange(5, 17)), kExposure, modes({1, 3}))},
    {18, "setAEResponse error,value is %d", gated(frame(0x5D, Arg::Byte, 1, 48, "p_nAEResponse(%d) is out of range"), kExposure, modes({0}))},
    {22, "setBackLight error,value is %d", gated(frame(0x33, Arg::Byte, 0, 1, nullptr, onOff), kExposure, modes({0}), true)},
    {28, "setWDMode error,value is %d", frame(0x3D, Arg::Byte, 1, 5, nullptr, wdCode)},
    {34, "setFocusNearLimit error,value is %d", frame(0x28, Arg::Leading, 1, 15, "p_nFocusNearLimit(%d) is out of range")},
    {38, "setDisplay error,value is %d", &C::setDisplay},
    {39, "setSens error,value is %d", &C::setSens},
    {40, "setBintens error,value is %d", &C::setBintens},
    {41, "setWintens error,value is %d", &C::setWintens},
    {44, "setShortTimeExp error,value is %d", &C::setShortTimeExp},
    {51, "setTNFMode error,value is %d", &B::setTNFMode},
    {52, nullptr, &C::IrisUp},
    {53, nullptr, &C::IrisDown},
    {54, nullptr, kFocusUp},
    {55, nullptr, kFocusDown},
    {56, "setBrightness error,value is %d", &C::setBrightness},
    // The lamps and the power mode answer at once.
    {57, "setNearLight error,value is %d", &B::setNearLight, false},
    {58, "setMiddleLight error,value is %d", &B::setMiddleLight, false},
    {59, "setFarLight error,value is %d", &B::setFarLight, false},
    {60, "setDTNTime_H failed", &B::setDTNTime_H},
    {61, "setDTNTime_M failed", &B::setDTNTime_M},
    {64, "setPowerMode error,value is %d", &B::setPowerMode, false},
    // The privacy masks fail without a line of the dispatcher.
    {65, nullptr, &M::setRegion},
    {66, nullptr, &M::setMask},
    {67, nullptr, &M::showMask},
    {68, nullptr, &M::hideMask},
    {69, nullptr, &M::clearMask},
    {70, nullptr, &M::clearAllMask},
    {71, nullptr, &M::increaseWidth},
    {72, nullptr, &M::decreaseWidth},
    {73, nullptr, &M::increaseHight},
    {74, nullptr, &M::decreaseHight},
};

const ViscaGetRow<C> kGetRows[] = {
    {1, nullptr, 67}, {2, nullptr, 0}, {3, nullptr, 5}, {4, nullptr, 3}, {5, nullptr, 0},
    {6, nullptr, 0}, {7, nullptr, 10}, {8, nullptr, 0}, {10, nullptr, 0}, {11, nullptr, 5},
    {12, nullptr, 17}, {13, nullptr, 15}, {14, nullptr, 1}, {15, nullptr, 15}, {16, nullptr, 0},
    {17, nullptr, -1}, {18, nullptr, 1}, {19, nullptr, 0}, {20, nullptr, 8}, {21, nullptr, 8},
    {22, nullptr, 0}, {23, nullptr, 5}, {24, nullptr, 203}, {25, nullptr, 173},
    {26, nullptr, &C::getDayNightMode}, {27, nullptr, 0}, {28, nullptr, 1}, {29, nullptr, 0},
    {30, nullptr, &C::getFocusMode}, {32, nullptr, 0}, {33, nullptr, 1},
    {34, nullptr, &C::getFocusNearLimit}, {38, nullptr, 0}, {39, nullptr, 0}, {40, nullptr, 3},
    {41, nullptr, 0}, {44, nullptr, 20}, {45, nullptr, 5}, {46, nullptr, 5}, {47, nullptr, 29},
    {48, nullptr, 50}, {49, nullptr, 0}, {50, nullptr, 56},
    {51, "getTNFMode error,value is %d", &B::getTNFMode}, {56, nullptr, 50},
    {57, "getNearLight error,value is %d", &B::getNearLight},
    {58, "getMiddleLight error,value is %d", &B::getMiddleLight},
    {59, "getFarLight error,value is %d", &B::getFarLight},
    {60, "getDTNTime_H failed", &B::getDTNTime_H}, {61, "getDTNTime_M failed", &B::getDTNTime_M},
    {62, "getNTDTime_H failed", &B::getNTDTime_H}, {63, "getNTDTime_M failed", &B::getNTDTime_M},
    {64, "getPowerMode error,value is %d", &B::getPowerMode},
    {kLastReadableId, nullptr, &M::getRegion},
};
// clang-format on

constexpr ViscaSetting kIrisUp = fixedFrame(0x0B, 0x02);
constexpr ViscaSetting kIrisDown = fixedFrame(0x0B, 0x03);

} // namespace

SONYEH4300SenseController::SONYEH4300SenseController() : SonyBlockSenseController(kSensorType) {
    setModel({27, 4, true, 9, 3, true, false});
    for (auto range : {std::pair<int, int>{1, 8}, {10, 30}, {32, 34}, {38, 41}, {44, 51}, {56, 64}})
        m_pIdManager->addParameterId(IdKindCommon, range.first, range.second);
    m_pIdManager->addParameterId(IdKindSetOnly, 37);
    m_pIdManager->addParameterId(IdKindSetOnly, 52, 55);
    setSensorConfigVersion(9);
    setSensorConfigVersion2(5);
}

SONYEH4300SenseController::~SONYEH4300SenseController() { stopDayNightThread(); }

int SONYEH4300SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(kSetRows, kSharedSetRows<C>, p_nId, p_nValue);
}

int SONYEH4300SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (m_SensorStatus != InitSuccess) {
        ErrorPrintf("m_SensorStatus != ISensorController::InitSuccess!");
        return 0;
    }
    return dispatchGet(kGetRows, p_nId, p_nValue);
}

int SONYEH4300SenseController::setById(int p_nId, int p_nValue) {
    return applyRow(kSetRows, kSharedSetRows<C>, p_nId, p_nValue);
}

int SONYEH4300SenseController::getById(int p_nId, int &p_nValue) {
    return readRow(kGetRows, p_nId, p_nValue);
}

int SONYEH4300SenseController::IrisUp() { return applySetting(kIrisUp, 0); }
int SONYEH4300SenseController::IrisDown() { return applySetting(kIrisDown, 0); }

int SONYEH4300SenseController::getFocusNearLimit(int &p_nValue) {
    p_nValue = m_nIsInfrared == 1 ? 14 : 7;
    return 1;
}

int SONYEH4300SenseController::initController(int, const ModuleConfigure &p_module) {
    if (openModulePort(p_module, "EH4300SenseController", nullptr) == 0) return 0;
    // A camera that does not answer reads as sync 0 and gets the write.
    uint8_t reply[5];
    inquire({0x24, 0x56}, reply, sizeof reply);
    std::printf("_szRecv[3]=%d\n", reply[3]);
    if (reply[3] != 0) return 1;
    std::puts("Open inter-sync");
    if (sendCommand(0x24, {0x56, 0x00, 0x01}) == 0) return 0;
    m_bCameraRestartPending = 1;
    return 1;
}

int SONYEH4300SenseController::NotifySensorInitComplate() {
    uint8_t reply[7];
    return inquire({0x22}, reply, sizeof reply);
}

int SONYEH4300SenseController::getDNStatusFromSensor(int &p_nDayNight) {
    return readModuleDayNight(p_nDayNight, "get dn failed");
}

int SONYEH4300SenseController::setVideoSystem(int p_nVideoSystem) {
    return writeVideoFormat(p_nVideoSystem, 0x00, 0x08, 0x00, 0x06);
}

int SONYEH4300SenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    ControllerThread::pause(KorvelTime(0, 100));
    uint8_t reply[5];
    inquire({0x24, 0x72}, reply, sizeof reply);
    uint8_t nWanted = p_nVideoSystem == VideoSystemPAL ? 0x08 : p_nVideoSystem == 0 ? 0x06 : 0x00;
    if (reply[3] == nWanted) {
        std::puts("Video system not change!");
        if (m_bCameraRestartPending == 0) return 1;
    } else {
        std::printf("set video system,nValue=%d,szRecv[3]=%d\n", nWanted, reply[3]);
        // A refused format write leaves the camera as it was: no restart.
        if (setVideoSystem(p_nVideoSystem) == 0) return 0;
        m_bCameraRestartPending = 1;
    }
    return reinitialiseCamera("recv time out in restart sensor");
}
