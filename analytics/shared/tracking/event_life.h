// Event life of the analysts' rule flags: a flag that an analyst raised
// stays up for a number of frames after it last raised it, so a target that
// is only predicted for a few frames keeps its events open.
#ifndef CAMSIDE_SHARED_TRACKING_EVENT_LIFE_H
#define CAMSIDE_SHARED_TRACKING_EVENT_LIFE_H

#include <cstdint>

namespace tracking {

constexpr int32_t kLifeRules = 32;
constexpr int32_t kLifeKinds = 16;     // counter columns per rule
constexpr int32_t kMaxEventLife = 255; // the counters are bytes

struct AEVT_TARGET_DATA {
    uint8_t life_counter[kLifeRules][kLifeKinds]; // frames left per rule and event kind
    uint32_t saved_class;
};

// For each rule and each of the `kinds` event bits (counter k for bits[k]):
// a raised flag sets its counter to life; a flag not raised is raised again
// while more than `elapsed` frames are left, and the counter counts down.
// The target's class is remembered, and given back to a flagged target that
// has lost it.
void hold_event_flags(uint32_t (&rule_flags)[kLifeRules], int32_t &class_type, AEVT_TARGET_DATA &d,
                      const uint32_t *bits, int32_t kinds, int32_t life, int32_t elapsed);

} // namespace tracking

#endif
