// The status word of a tracked target and the classes of a target, as the
// behaviour-analysis and head-counting trackers both write them. The bits
// that only one engine uses are named beside that engine's target record.
#ifndef CAMSIDE_SHARED_TRACKING_TARGET_STATUS_H
#define CAMSIDE_SHARED_TRACKING_TARGET_STATUS_H

#include <cstdint>

namespace tracking {

namespace status {
// Bits 0-3: the life of the target; 0 ended (freed in the next frame).
constexpr uint32_t kLifeMask = 0x000F;
constexpr uint32_t kNew = 1;
constexpr uint32_t kConfirmed = 2;
// Bits 4-5: how the last update saw it. A trajectory point's flags carry
// the same kind in the same bits.
constexpr uint32_t kObservedMask = 0x0030;
constexpr uint32_t kFromRegion = 0x0010; // matched to a region of this frame
constexpr uint32_t kPredicted = 0x0020;  // unmatched, moved by its prediction
// Bit 8: the behaviour tracker's steady motion, the head tracker's moving
// trend; either way the mark that the target's track is to be trusted.
constexpr uint32_t kSteady = 0x0100;
// A steady target (a moving head) that went unmatched and is searched for.
constexpr uint32_t kLost = 0x2000;
// The bits a rewrite of the status keeps at most: the upper half is cleared.
constexpr uint32_t kWord = 0xFFFF;
// What a change of the life keeps.
constexpr uint32_t kKeptOnLifeChange = kWord & ~kLifeMask;
// What a lost target keeps of the target found to continue it.
constexpr uint32_t kKeptOnStitch = kWord & ~(kLifeMask | kSteady | kLost);
// A target is output when it is confirmed, seen in a region and steady.
constexpr uint32_t kOutputMask = kLifeMask | kObservedMask | kSteady;
constexpr uint32_t kOutputSteady = kConfirmed | kFromRegion | kSteady;
} // namespace status

// Flags of a trajectory point beside its update kind (status bits 4-7).
namespace point_flag {
constexpr uint16_t kKept = 0x8000; // kept by the output thinning
} // namespace point_flag

// The class of a target (class_type).
namespace target_class {
constexpr int32_t kOther = 0; // also: not classified
constexpr int32_t kHuman = 1;
constexpr int32_t kVehicle = 2;
} // namespace target_class

} // namespace tracking

#endif
