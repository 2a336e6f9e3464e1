#pragma once

// The ids of the privacy-mask operations, where a VISCA block that draws
// masks takes them: the same on every such block.
namespace sensorctl {
namespace visca {

struct PrivacyMaskId {
    enum : int {
        kSetRegion = 65,
        kSetMask = 66,
        kShowMask = 67,
        kHideMask = 68,
        kClearMask = 69,
        kClearAllMask = 70,
        kIncreaseWidth = 71,
        kDecreaseWidth = 72,
        kIncreaseHight = 73,
        kDecreaseHight = 74,
    };
};

} // namespace visca
} // namespace sensorctl
