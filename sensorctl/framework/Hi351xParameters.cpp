// The SoC ISP controller's parameter table: one ISP command pair per id,
// with the few ids that the day/night settings and couplings handle.
#include <cstdio>

#include "Hi351xSenseController.h"
#include "Hi351xTable.h"

using namespace sensorctl::hi351x;

namespace {
constexpr unsigned int kUnchecked = 0xFFFFFFFFu;
constexpr unsigned int kPercent = 100;
} // namespace

struct Hi351xSenseController::TableRow {
    int id;
    const char *setName;
    const char *getName;
    int setCommand;
    unsigned int maximum;
    const char *rangeText; // null: the percentage check's own text
};

namespace {
using Row = Hi351xSenseController::TableRow;
// clang-format off
const Row kRows[] = {
    {1,  "setBrightness",         "getBrightness",        13,   kPercent, nullptr},
    {2,  "setSaturation",         "getSaturation",        1537, kPercent, nullptr},
    {3,  "setContrast",           "getContrast",          1541, kPercent, nullptr},
    {4,  "setSharpness",          "getSharpness",         1539, kPercent, nullptr},
    {5,  "setShutterMode",        "getShutterMode",       1,    1,  "p_nShutterMode(%d) out of range"},
    {6,  "setMaxShutter",         "getMaxShutter",        3,    16, "p_nMaxShutter(%d) out of range"},
    {7,  "setFixShutter",         "getFixShutter",        5,    18, "p_nFixShutter(%d) out of range"},
    {8,  "setGainMode",           "getGainMode",          7,    1,  "p_nGainMode(%d) out of range"},
    {9,  "setMaxGain",            "getMaxGain",           9,    kPercent, nullptr},
    {10, "setFixGain",            "getFixGain",           11,   kPercent, nullptr},
    {14, "setIrisMode",           "getIrisMode",          25,   1,  "p_nIrisMode(%d) out of range"},
    {15, "setIrisSpeed",          "getIrisSpeed",         27,   kPercent, nullptr},
    {16, "setRoomInnerOrOutMode", "getRoomIntOrOutMode",  1543, 2,  "p_nRoomIntOrOutMode(%d) out of range"},
    {17, "setWDRMode",            "getWDRMode",           1561, 1,  "p_nWDRMode(%d) out of range"},
    {18, "setWDRContrast",        "getWDRContrast",       1563, kPercent, nullptr},
    {19, "setPhotometry",         "getPhotometry",        23,   3,  "p_nPhotometry(%d) out of range"},
    {20, "setMirror",             "getMirror",            1567, 3,  "p_nMirror(%d) out of range"},
    {21, "setBeAwayMode",         "getBeAwayMode",        1569, 1,  "setBeAwayMode(%d) out of range"},
    {22, "setNR2DMode",           "getNR2DMode",          1545, 2,  "p_nNR2DMode(%d) out of range"},
    {23, "setNR2DMaxContrast",    "getNR2DMaxContrast",   1547, kPercent, nullptr},
    {24, "setNR2DFixContrast",    "getNR2DFixContrast",   1549, kPercent, nullptr},
    {25, "setNR3DMode",           "getNR3DMode",          1551, 2,  "p_nNR3DMode(%d) out of range"},
    {26, "setNR3DMaxContrast",    "getNR3DMaxContrast",   1557, kPercent, nullptr},
    {27, "setNR3DFixContrast",    "getNR3DFixContrast",   1559, kPercent, nullptr},
    {37, "setHLCMode",            "getHLCMode",           29,   1,  "p_nHLCMode(%d) out of range"},
    {38, "setHLCContrast",        "getHLCContrast",       31,   kPercent, nullptr},
    {39, "setBLCMode",            "getBLCMode",           33,   kUnchecked, nullptr},
    {40, "setAntiFogMode",        "getAntiFogMode",       1571, kPercent, nullptr},
    {41, "setAntiFogValue",       "getAntiFogValue",      1573, kPercent, nullptr},
    {42, "setBHLCMode",           "getBHLCMode",          37,   3,  "p_nBHLCMode(%d) out of range"},
    {47, "setPictureControlValue", "getPictureControlValue", 1577, kUnchecked, nullptr},
};
// clang-format on

const Row *findRow(int p_nId) {
    for (const Row &row : kRows)
        if (row.id == p_nId) return &row;
    return nullptr;
}
} // namespace

int Hi351xSenseController::setByTable(const TableRow &p_row, int p_nValue) {
    if (static_cast<unsigned int>(p_nValue) > p_row.maximum) {
        if (p_row.rangeText != nullptr) {
            ErrorPrintf(p_row.rangeText, p_nValue);
        } else {
            ErrorPrintf("%s   %d IsAppointRange(%d) out of range", p_row.setName, __LINE__,
                        p_nValue);
        }
        return 0;
    }
    if (p_row.id == MirrorId) return setMirror(p_nValue);
    if (p_row.id == BeAwayId) return setBeAwayMode(p_nValue);
    if (p_row.id == kPictureControlValueId)
        std::printf("#####In setPictureControlValue!Value = %d\n", p_nValue);
    return ispSet(p_row.setCommand, p_nValue, p_row.setName);
}

int Hi351xSenseController::getByTable(const TableRow &p_row, int &p_nValue) {
    int nResult = ispGet(p_row.setCommand + 1, p_nValue, p_row.getName);
    if (p_row.id == kPictureControlValueId)
        std::printf("#####In getPictureControlValue!Value = %d\n", p_nValue);
    return nResult;
}

int Hi351xSenseController::setById(int p_nId, int p_nValue, const char *&p_szName) {
    if (p_nId >= kFirstActionId && p_nId <= kLastActionId) {
        p_szName = "setPictureControlAction";
        std::printf("#####In setPictureControlAction!Action = %d\n", p_nValue);
        return ispSet(kPictureActionCommand, p_nValue, p_szName);
    }
    switch (p_nId) {
        case DayNightModeId:
            p_szName = "setDayNightMode";
            return setDayNightMode(p_nValue);
        case DTNThresholdId:
            p_szName = "setDTNThreshold";
            return setDTNThreshold(p_nValue);
        case NTDThresholdId:
            p_szName = "setNTDThreshold";
            return setNTDThreshold(p_nValue);
        case DTNHourId:
            p_szName = "setDTNTime_H";
            return setDTNTime_H(p_nValue);
        case DTNTensId:
            p_szName = "setDTNTime_M";
            return setDTNTime_M(p_nValue);
        case NTDHourId:
            p_szName = "setNTDTime_H";
            return setNTDTime_H(p_nValue);
        case NTDTensId:
            p_szName = "setNTDTime_M";
            return setNTDTime_M(p_nValue);
        case InfraredDTNThresholdId:
            p_szName = "setInfraredDTNThreshold";
            return setInfraredDTNThreshold(p_nValue);
        case InfraredNTDThresholdId:
            p_szName = "setInfraredNTDThreshold";
            return setInfraredNTDThreshold(p_nValue);
        case SwitchDelayId:
            p_szName = "setDNSwitchDelay";
            return setDNSwitchDelay(p_nValue);
        case SmartIRModeId:
            p_szName = "setSmartInfraredMode";
            return setSmartInfraredMode(p_nValue);
        case IRManualValueId:
            p_szName = "setInfraredManualValue";
            return setInfraredManualValue(p_nValue);
        default:
            break;
    }
    const TableRow *pRow = findRow(p_nId);
    if (pRow == nullptr) return 1;
    p_szName = pRow->setName;
    return setByTable(*pRow, p_nValue);
}

int Hi351xSenseController::getById(int p_nId, int &p_nValue, const char *&p_szName) {
    switch (p_nId) {
        case DayNightModeId:
            p_szName = "getDayNightMode";
            return getDayNightMode(p_nValue);
        case DTNThresholdId:
            p_szName = "getDTNThreshold";
            return getDTNThreshold(p_nValue);
        case NTDThresholdId:
            p_szName = "getNTDThreshold";
            return getNTDThreshold(p_nValue);
        case DTNHourId:
            p_szName = "getDTNTime_H";
            return getDTNTime_H(p_nValue);
        case DTNTensId:
            p_szName = "getDTNTime_M";
            return getDTNTime_M(p_nValue);
        case NTDHourId:
            p_szName = "getNTDTime_H";
            return getNTDTime_H(p_nValue);
        case NTDTensId:
            p_szName = "getNTDTime_M";
            return getNTDTime_M(p_nValue);
        case InfraredDTNThresholdId:
            p_szName = "getInfraredDTNThreshold";
            return getInfraredDTNThreshold(p_nValue);
        case InfraredNTDThresholdId:
            p_szName = "getInfraredNTDThreshold";
            return getInfraredNTDThreshold(p_nValue);
        case SwitchDelayId:
            p_szName = "getDNSwitchDelay";
            return getDNSwitchDelay(p_nValue);
        case SmartIRModeId:
            p_szName = "getSmartInfraredMode";
            return getSmartInfraredMode(p_nValue);
        case IRManualValueId:
            p_szName = "getInfraredManualValue";
            return getInfraredManualValue(p_nValue);
        default:
            break;
    }
    const TableRow *pRow = findRow(p_nId);
    if (pRow == nullptr) return 1;
    p_szName = pRow->getName;
    return getByTable(*pRow, p_nValue);
}
