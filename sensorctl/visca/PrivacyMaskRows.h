#pragma once
#include "PrivacyMaskIds.h"
#include "ViscaParams.h"

// The rows of the privacy-mask operations, for the VISCA blocks that draw
// masks. The operations log their own failures: no line of the dispatcher.
namespace sensorctl {
namespace visca {

template <class C>
const ViscaSetRow<C> kPrivacyMaskSetRows[] = {
    {PrivacyMaskId::kSetRegion, nullptr, &IDXM520ZoomSensorController::setRegion},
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

template <class C>
const ViscaGetRow<C> kPrivacyMaskGetRows[] = {
    {PrivacyMaskId::kSetRegion, nullptr, &IDXM520ZoomSensorController::getRegion},
};

} // namespace visca
} // namespace sensorctl
