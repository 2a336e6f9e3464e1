#include "tracking/event_life.h"

#include "tracking/target_status.h"

namespace tracking {

namespace {

bool counters_clear(const uint8_t (&counters)[kLifeKinds], int32_t kinds) {
    uint32_t any = 0;
    for (int32_t k = 0; k < kinds; ++k) {
        any |= counters[k];
    }
    return any == 0;
}

} // namespace

void hold_event_flags(uint32_t (&rule_flags)[kLifeRules], int32_t &class_type, AEVT_TARGET_DATA &d,
                      const uint32_t *bits, int32_t kinds, int32_t life, int32_t elapsed) {
    uint32_t raised = 0;
    for (int32_t k = 0; k < kinds; ++k) {
        raised |= bits[k];
    }
    for (int32_t r = 0; r < kLifeRules; ++r) {
        // Most rules have no flag raised and nothing left to count down:
        // with time going forward, every counter of such a rule stays 0.
        if ((rule_flags[r] & raised) == 0 && elapsed >= 0 &&
            counters_clear(d.life_counter[r], kinds)) {
            continue;
        }
        for (int32_t k = 0; k < kinds; ++k) {
            uint8_t &counter = d.life_counter[r][k];
            if ((rule_flags[r] & bits[k]) != 0) {
                counter = static_cast<uint8_t>(life);
            } else if (elapsed < counter) {
                counter = static_cast<uint8_t>(counter - elapsed);
                rule_flags[r] |= bits[k];
            } else {
                counter = 0;
            }
        }
    }
    if (class_type != target_class::kOther) {
        d.saved_class = static_cast<uint32_t>(class_type);
    }
    uint32_t any = 0;
    for (uint32_t f : rule_flags) {
        any |= f;
    }
    if (any != 0 && class_type == target_class::kOther) {
        class_type = static_cast<int32_t>(d.saved_class);
    }
}

} // namespace tracking
