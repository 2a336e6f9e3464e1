/*
 * Adds a lens with its own serial handle to the KB1 family's controller. Ids 20 to 22 are found in
 * a small table of member functions; other ids, and a read of 22, go on to the base class. The
 * setters send six-byte frames and judge them by the count written, while the getters answer
 * constants without traffic. initController runs the base's init first and then opens the lens
 * port that the setters write to.
 */
#include "KB1ZoomModuleSenseController.h"

#include "KB1Ids.h"
#include "ModuleParameterParser.h"
#include "ParameterRows.h"

using Id = sensorctl::reg::kb1::Id;
using ZoomId = sensorctl::reg::kb1::ZoomId;

namespace {

constexpr int kSensorType = 9;
constexpr int kLensCommandBytes = 6;
// The auto-focus range answered for a read: the module is never asked.
constexpr int kFactoryAutoFocus = 4;

// Auto-focus range 1 to 4: 5 cm, 1 m, 2 m, 3 m.
constexpr uint8_t kAutoFocusCodes[] = {0x04, 0x00, 0x01, 0x02};
// Indexed by range - 1 in step with kAutoFocusCodes, so the two tables must keep the same order
// and length.
const char *const kAutoFocusNames[] = {"auto focus 5cm", "auto focus 1m ", "auto focus 2m ",
                                       "auto focus 3m "};

} // namespace

KB1ZoomModuleSenseController::KB1ZoomModuleSenseController()
    : IBaseKB1SenseController(kSensorType) {
    m_pIdManager->addParameterId(IdKindCommon, Id::kBrightness, Id::kNightToDay);
    // One run covers the base's 8 to 19 and the lens's 20 and 21. Id 22 is registered apart as set
    // only, since its row has no getter.
    m_pIdManager->addParameterId(IdKindCommon, Id::kMinShutter, ZoomId::kFocusMode);
    m_pIdManager->addParameterId(IdKindSetOnly, ZoomId::kAdjustLens);
    setSensorConfigVersion(7);
    setSensorConfigVersion2(2);
}

// Stopped in this body while the class's own overrides are still in place; once it ends, virtual
// calls resolve to the base.
KB1ZoomModuleSenseController::~KB1ZoomModuleSenseController() { stopThreads(); }

// Answers 1 when the port takes all six bytes and 0 after a short or failed write. No reply is
// read, so 1 means sent, not carried out. Range 2 of setAutoFocus goes out as 81 01 04 B1 00 FF.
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

// Shares command B1 with the auto-focus ranges; argument 03 does not occur in kAutoFocusCodes,
// which keeps the two apart.
int KB1ZoomModuleSenseController::setAdjustLens() { return sendLensCommand(0xB1, 0x03); }

int KB1ZoomModuleSenseController::getAutoFocus(int &p_nRange) {
    p_nRange = kFactoryAutoFocus;
    return 1;
}

// Gives setAdjustLens the int parameter a row's set pointer demands; the value is ignored.
int KB1ZoomModuleSenseController::adjustLens(int) { return setAdjustLens(); }

namespace sensorctl {
namespace reg {

// A lens id: its getter (null: the base answers a read) and its setter.
struct KB1LensRow {
    int id;
    int (KB1ZoomModuleSenseController::*get)(int &);
    // Called without a null check, so each row must have one.
    int (KB1ZoomModuleSenseController::*set)(int);
};

} // namespace reg
} // namespace sensorctl

// The lens ids are answered here, without the family's pause; the framework
// has nothing of its own for them.
const sensorctl::reg::KB1LensRow *KB1ZoomModuleSenseController::lensRowOf(int p_nId) {
    using C = KB1ZoomModuleSenseController;
    // Not constexpr: the virtual members do not convert at compile time.
    static const sensorctl::reg::KB1LensRow kLensRows[] = {
        {ZoomId::kAutoFocus, &C::getAutoFocus, &C::setAutoFocus},
        {ZoomId::kFocusMode, &C::getFocusMode, &C::setFocusMode},
        {ZoomId::kAdjustLens, nullptr, &C::adjustLens},
    };
    // Null for an id without a row, which both callers take as the sign to ask the base.
    return sensorctl::rows::findRow(kLensRows, p_nId);
}

int KB1ZoomModuleSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    const sensorctl::reg::KB1LensRow *pRow = lensRowOf(p_nId);
    if (pRow == nullptr || pRow->get == nullptr)
        return IBaseKB1SenseController::getParameterFromSensor(p_nId, p_nValue);
    if (!initialised()) return 0;
    return (this->*pRow->get)(p_nValue);
}

int KB1ZoomModuleSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    const sensorctl::reg::KB1LensRow *pRow = lensRowOf(p_nId);
    if (pRow == nullptr) return IBaseKB1SenseController::setParameterToSensor(p_nId, p_nValue);
    if (!initialised()) return 0;
    return (this->*pRow->set)(p_nValue);
}

int KB1ZoomModuleSenseController::initController(int p_nVideoSystem,
                                                 const ModuleConfigure &p_module) {
    printInfo("____KB1ZoomModuleSenseController::init,ModuleConfigure is(%s,%s)\n",
              p_module.getDetail().c_str(), p_module.getParameters().c_str());
    // Set ahead of the base's init, so that the base already runs with it.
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
    // The same key serves twice: in the detail it names the device, in the parameters it holds the
    // line settings.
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
    // Takes stop bits before parity, the reverse of the order in which they are printed above.
    if (!m_pUART->setParameter(m_nLensHandle, line.baudRate, line.dataBits, line.stopBits,
                               line.parity)) {
        ErrorPrintf("RS485 setParameter failed(%s,%d,%d,%d,%d)", device.c_str(), line.baudRate,
                    line.dataBits, line.stopBits, line.parity);
        return 0;
    }
    return 1;
}
