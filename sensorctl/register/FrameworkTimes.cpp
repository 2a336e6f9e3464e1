// The framework's switch delay and day/night times under the ids that the
// binary-frame modules give them.
#include "ParameterRows.h"
#include "RegisterSenseController.h"
#include "TimeIds.h"

namespace {

using Id = sensorctl::reg::times::Id;

// Each row ties an id to the getter and setter of the same time. Nothing checks that the two
// belong together, so a new row must name a matching pair.
struct TimeRow {
    int id;
    int (ISensorController::*get)(int &);
    int (ISensorController::*set)(int);
};

// clang-format off
constexpr TimeRow kTimeRows[] = {
    {Id::kDNSwitchDelay, &ISensorController::getDNSwitchDelay, &ISensorController::setDNSwitchDelay},
    {Id::kDTNTimeH, &ISensorController::getDTNTime_H, &ISensorController::setDTNTime_H},
    {Id::kDTNTimeM, &ISensorController::getDTNTime_M, &ISensorController::setDTNTime_M},
    {Id::kNTDTimeH, &ISensorController::getNTDTime_H, &ISensorController::setNTDTime_H},
    {Id::kNTDTimeM, &ISensorController::getNTDTime_M, &ISensorController::setNTDTime_M},
};
// clang-format on

} // namespace

// The result is -1 for an id without a row, and p_nValue then stays as it was. For a known id it
// is whatever the framework getter returns.
template <class Base>
int RegisterSenseController<Base>::getTimeParameter(int p_nId, int &p_nValue) {
    const TimeRow *pRow = sensorctl::rows::findRow(kTimeRows, p_nId);
    if (pRow == nullptr) return -1;
    // The pointers in the table are to members of ISensorController, so the object is viewed as
    // that base first, whichever Base the template has.
    ISensorController &framework = *this;
    return (framework.*pRow->get)(p_nValue);
}

template <class Base>
int RegisterSenseController<Base>::setTimeParameter(int p_nId, int p_nValue) {
    const TimeRow *pRow = sensorctl::rows::findRow(kTimeRows, p_nId);
    if (pRow == nullptr) return -1;
    ISensorController &framework = *this;
    return (framework.*pRow->set)(p_nValue);
}

// The template bodies live in this source, so a further Base needs its own pair of lines here or
// its callers fail to link.
template int RegisterSenseController<ISensorController>::getTimeParameter(int, int &);
template int RegisterSenseController<ISensorController>::setTimeParameter(int, int);
template int RegisterSenseController<IDXM520ZoomSensorController>::getTimeParameter(int, int &);
template int RegisterSenseController<IDXM520ZoomSensorController>::setTimeParameter(int, int);
