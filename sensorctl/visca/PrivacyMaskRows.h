#pragma once
#include "PrivacyMaskIds.h"
#include "ViscaParams.h"

// The rows of the privacy-mask operations, for the VISCA blocks that draw
// masks: the region is read back, the other operations only set. The
// operations log their own failures: no line of the dispatcher.
namespace sensorctl {
namespace visca {

template <class C>
const ViscaRow<C> kPrivacyMaskRows[] = {
    {PrivacyMaskId::kSetRegion, nullptr, &IDXM520ZoomSensorController::setRegion,
     readBy(&IDXM520ZoomSensorController::getRegion)},
    {PrivacyMaskId::kSetMask, nullptr, &IDXM520ZoomSensorController::setMask},
    {PrivacyMaskId::kShowMask, nullptr, &IDXM520ZoomSensorController::showMask},
    {PrivacyMaskId::kHideMask, nullptr, &IDXM520ZoomSensorController::hideMask},
    {PrivacyMaskId::kClearMask, nullptr, &IDXM520ZoomSensorController::clearMask},
    {PrivacyMaskId::kClearAllMask, nullptr, &IDXM520ZoomSensorController::clearAllMask},
    {PrivacyMaskId::kIncreaseWidth, nullptr, &IDXM520ZoomSensorController::increaseWidth},
    {PrivacyMaskId::kDecreaseWidth, nullptr, &IDXM520ZoomSensorController::decreaseWidth},
    {PrivacyMaskId::kIncreaseHight, nullptr, &IDXM520ZoomSensorController::increaseHight},
    {PrivacyMaskId::kDecreaseHight, nullptr, &IDXM520ZoomSensorController::decreaseHight},
};

} // namespace visca
} // namespace sensorctl
