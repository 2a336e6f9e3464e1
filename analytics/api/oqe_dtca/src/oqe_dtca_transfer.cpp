/*
 * Turns one engine result into the public record: targets go through the shared channel helper,
 * events are filtered and renumbered. An engine code alone does not settle the public one, so the
 * public type of the rule that raised the event is looked up first and the pair is matched against
 * a table. Events without a match are dropped, and the ones passed on are packed without gaps.
 */
#include "oqe_dtca_transfer.h"

#include "channel_common.h"

#include <algorithm>
#include <cstring>

namespace oqe_dtca {
namespace {

// An index outside the clamped rule count gives type 0, which matches no row of the mapping table,
// so such an event is dropped unless it is a video exception.
int32_t rule_type(const OQE_DTCA_PARAM &rules, int32_t index) {
    const int32_t n = std::clamp<int32_t>(rules.rule_count, 0, OQE_DTCA_MAX_RULES);
    return index >= 0 && index < n ? rules.rules[index].type : 0;
}

} // namespace

int32_t public_event_code(int32_t engine_code, int32_t public_rule_type) {
    struct Mapping {
        int32_t engine, rule_type, code;
    };
    // The perimeter code needs two rows: 0x2201 raised on a converse rule becomes
    // OQE_EVENT_CONVERSE, on a perimeter rule OQE_EVENT_PERIMETER.
    static constexpr Mapping kMap[] = {
        {kEnginePerimeter, OQE_DTCA_PERIMETER, OQE_EVENT_PERIMETER},
        {kEnginePerimeter, OQE_DTCA_CONVERSE, OQE_EVENT_CONVERSE},
        {kEngineTripwire, OQE_DTCA_TRIPWIRE, OQE_EVENT_TRIPWIRE},
        {kEngineMTripwire, OQE_DTCA_MTRIPWIRE, OQE_EVENT_MTRIPWIRE},
        {kEngineLoiter, OQE_DTCA_LOITER, OQE_EVENT_LOITER},
    };
    if (engine_code == kEngineVideoException) return OQE_EVENT_VIDEO_EXCEPTION;
    for (const Mapping &m : kMap) {
        if (m.engine == engine_code && m.rule_type == public_rule_type) return m.code;
    }
    return 0;
}

int32_t public_exception_kind(int32_t engine_kind) {
    switch (engine_kind) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 5:
            return 3;
        case 6:
            return 4;
        case 9:
            return 5;
        default:
            return 0;
    }
}

void transfer_result(const VARESULT &res, const OQE_DTCA_PARAM &rules, OQE_RESULT &out) {
    const int32_t nt = std::clamp<int32_t>(res.targets.count, 0, OQE_MAX_TARGETS);
    out.target_count = nt;
    for (int32_t i = 0; i < nt; ++i)
        oqe_channel::transfer_target(res.targets.target[i], out.targets[i]);
    out.event_count = 0;
    const int32_t ne = std::clamp<int32_t>(res.events.count, 0, OQE_MAX_EVENTS);
    for (int32_t i = 0; i < ne; ++i) {
        const VAEVENT &e = res.events.event[i];
        const int32_t code = public_event_code(e.code, rule_type(rules, e.rule_index));
        if (code == 0) continue;
        OQE_EVENT &o = out.events[out.event_count++];
        o.code = code;
        o.id = e.event_id;
        o.state = static_cast<uint32_t>(e.phase);
        o.rule = e.rule_index;
        if (code == OQE_EVENT_VIDEO_EXCEPTION) {
            o.target_id = 0;
            // An unmapped kind does not drop the event: it goes out with data[0] = 0 and its value
            // in data[1].
            o.data[0] = public_exception_kind(e.info.except.kind);
            o.data[1] = e.info.except.value;
        } else {
            o.target_id = e.info.target.target_id;
        }
    }
}

} // namespace oqe_dtca
