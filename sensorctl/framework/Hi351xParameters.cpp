// The SoC ISP controller's parameter table: one ISP command pair per id,
// with the few ids that the day/night settings and couplings handle.
#include <cstdio>

#include "Hi351xSenseController.h"
#include "Hi351xTable.h"
#include "ParameterRows.h"

using namespace sensorctl::hi351x;

namespace {
constexpr unsigned int kUnchecked = 0xFFFFFFFFu;
constexpr unsigned int kPercent = 100;
} // namespace

// One parameter id: an ISP command pair with its range, or operations of
// the controller; the names go into the failure line.
struct Hi351xSenseController::TableRow {
    using Setter = int (Hi351xSenseController::*)(int);
    using Getter = int (Hi351xSenseController::*)(int &);

    int id;
    const char *setName;
    const char *getName;
    int setCommand; // 0: the row's operations
    unsigned int maximum;
    const char *rangeText; // null: the percentage check's own text
    Setter setter;         // with a command: called after the range check
    Getter getter;
};

namespace {
using Row = Hi351xSenseController::TableRow;
using C = Hi351xSenseController;

constexpr Row command(int p_nId, const char *p_szSet, const char *p_szGet, int p_nCommand,
                      unsigned int p_nMaximum, const char *p_szRange = nullptr,
                      Row::Setter p_setter = nullptr) {
    return {p_nId, p_szSet, p_szGet, p_nCommand, p_nMaximum, p_szRange, p_setter, nullptr};
}
constexpr Row operations(int p_nId, const char *p_szSet, Row::Setter p_setter, const char *p_szGet,
                         Row::Getter p_getter) {
    return {p_nId, p_szSet, p_szGet, 0, kUnchecked, nullptr, p_setter, p_getter};
}
} // namespace

const Hi351xSenseController::TableRow *Hi351xSenseController::rowOf(int p_nId) {
    // clang-format off
    // Not constexpr: the framework's virtual members do not convert at compile time.
    static const Row kRows[] = {
        command(kBrightness,         "setBrightness",         "getBrightness",        13,   kPercent),
        command(kSaturation,         "setSaturation",         "getSaturation",        1537, kPercent),
        command(kContrast,           "setContrast",           "getContrast",          1541, kPercent),
        command(kSharpness,          "setSharpness",          "getSharpness",         1539, kPercent),
        command(kShutterMode,        "setShutterMode",        "getShutterMode",       1,    1,  "p_nShutterMode(%d) out of range"),
        command(kMaxShutter,         "setMaxShutter",         "getMaxShutter",        3,    16, "p_nMaxShutter(%d) out of range"),
        command(kFixShutter,         "setFixShutter",         "getFixShutter",        5,    18, "p_nFixShutter(%d) out of range"),
        command(kGainMode,           "setGainMode",           "getGainMode",          7,    1,  "p_nGainMode(%d) out of range"),
        command(kMaxGain,            "setMaxGain",            "getMaxGain",           9,    kPercent),
        command(kFixGain,            "setFixGain",            "getFixGain",           11,   kPercent),
        operations(kDayNightMode, "setDayNightMode", &C::setDayNightMode, "getDayNightMode", &C::getDayNightMode),
        operations(kDTNThreshold, "setDTNThreshold", &C::setDTNThreshold, "getDTNThreshold", &C::getDTNThreshold),
        operations(kNTDThreshold, "setNTDThreshold", &C::setNTDThreshold, "getNTDThreshold", &C::getNTDThreshold),
        command(kIrisMode,           "setIrisMode",           "getIrisMode",          25,   1,  "p_nIrisMode(%d) out of range"),
        command(kIrisSpeed,          "setIrisSpeed",          "getIrisSpeed",         27,   kPercent),
        command(kRoomInnerOrOutMode, "setRoomInnerOrOutMode", "getRoomIntOrOutMode",  1543, 2,  "p_nRoomIntOrOutMode(%d) out of range"),
        command(kWDRMode,            "setWDRMode",            "getWDRMode",           1561, 1,  "p_nWDRMode(%d) out of range"),
        command(kWDRContrast,        "setWDRContrast",        "getWDRContrast",       1563, kPercent),
        command(kPhotometry,         "setPhotometry",         "getPhotometry",        23,   3,  "p_nPhotometry(%d) out of range"),
        command(kMirror,             "setMirror",             "getMirror",            kSetMirrorCommand, 3, "p_nMirror(%d) out of range", &C::setMirror),
        command(kBeAwayMode,         "setBeAwayMode",         "getBeAwayMode",        kSetBeAwayCommand, 1, "setBeAwayMode(%d) out of range", &C::setBeAwayMode),
        command(kNR2DMode,           "setNR2DMode",           "getNR2DMode",          1545, 2,  "p_nNR2DMode(%d) out of range"),
        command(kNR2DMaxContrast,    "setNR2DMaxContrast",    "getNR2DMaxContrast",   1547, kPercent),
        command(kNR2DFixContrast,    "setNR2DFixContrast",    "getNR2DFixContrast",   1549, kPercent),
        command(kNR3DMode,           "setNR3DMode",           "getNR3DMode",          1551, 2,  "p_nNR3DMode(%d) out of range"),
        command(kNR3DMaxContrast,    "setNR3DMaxContrast",    "getNR3DMaxContrast",   1557, kPercent),
        command(kNR3DFixContrast,    "setNR3DFixContrast",    "getNR3DFixContrast",   1559, kPercent),
        operations(kDTNTimeH, "setDTNTime_H", &C::setDTNTime_H, "getDTNTime_H", &C::getDTNTime_H),
        operations(kDTNTimeM, "setDTNTime_M", &C::setDTNTime_M, "getDTNTime_M", &C::getDTNTime_M),
        operations(kNTDTimeH, "setNTDTime_H", &C::setNTDTime_H, "getNTDTime_H", &C::getNTDTime_H),
        operations(kNTDTimeM, "setNTDTime_M", &C::setNTDTime_M, "getNTDTime_M", &C::getNTDTime_M),
        operations(kInfraredDTNThreshold, "setInfraredDTNThreshold", &C::setInfraredDTNThreshold, "getInfraredDTNThreshold", &C::getInfraredDTNThreshold),
        operations(kInfraredNTDThreshold, "setInfraredNTDThreshold", &C::setInfraredNTDThreshold, "getInfraredNTDThreshold", &C::getInfraredNTDThreshold),
        operations(kDNSwitchDelay, "setDNSwitchDelay", &C::setDNSwitchDelay, "getDNSwitchDelay", &C::getDNSwitchDelay),
        operations(kSmartInfraredMode, "setSmartInfraredMode", &C::setSmartInfraredMode, "getSmartInfraredMode", &C::getSmartInfraredMode),
        operations(kInfraredManualValue, "setInfraredManualValue", &C::setInfraredManualValue, "getInfraredManualValue", &C::getInfraredManualValue),
        command(kHLCMode,            "setHLCMode",            "getHLCMode",           29,   1,  "p_nHLCMode(%d) out of range"),
        command(kHLCContrast,        "setHLCContrast",        "getHLCContrast",       31,   kPercent),
        command(kBLCMode,            "setBLCMode",            "getBLCMode",           33,   kUnchecked),
        command(kAntiFogMode,        "setAntiFogMode",        "getAntiFogMode",       1571, kPercent),
        command(kAntiFogValue,       "setAntiFogValue",       "getAntiFogValue",      1573, kPercent),
        command(kBHLCMode,           "setBHLCMode",           "getBHLCMode",          37,   3,  "p_nBHLCMode(%d) out of range"),
        command(kPictureControlValueId, "setPictureControlValue", "getPictureControlValue", 1577, kUnchecked),
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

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
    if (p_row.setter != nullptr) return (this->*p_row.setter)(p_nValue);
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
    const TableRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return 1;
    p_szName = pRow->setName;
    if (pRow->setCommand == 0) return (this->*pRow->setter)(p_nValue);
    return setByTable(*pRow, p_nValue);
}

int Hi351xSenseController::getById(int p_nId, int &p_nValue, const char *&p_szName) {
    const TableRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return 1;
    p_szName = pRow->getName;
    if (pRow->getter != nullptr) return (this->*pRow->getter)(p_nValue);
    return getByTable(*pRow, p_nValue);
}
