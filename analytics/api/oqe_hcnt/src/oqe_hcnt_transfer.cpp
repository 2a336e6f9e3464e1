/*
 * Turns an engine result into the caller's record. Targets are converted first and, if the frame
 * was resized, brought back to frame coordinates by the factors from frame_scale. Events are then
 * filtered by engine code and public rule type, and the accepted ones are packed without gaps.
 * Entries past the two output counts are not cleared.
 */
#include "oqe_hcnt_transfer.h"

#include <algorithm>
#include <cstring>

#include "channel_common.h"

namespace oqe_hcnt {
namespace {

constexpr int32_t kEventDataAngle = 36; // byte offsets in an engine event
constexpr int32_t kEventDataLine = 40;

int16_t scaled(int16_t v, float f) { return static_cast<int16_t>(static_cast<float>(v) * f); }

QPOINT scaled(QPOINT p, const FrameScale &s) { return {scaled(p.x, s.fx), scaled(p.y, s.fy)}; }

void scale_target(const FrameScale &s, OQE_TARGET &o) {
    // An area grows by both factors: at 2 and 2, a size of 50 becomes 200.
    o.size = static_cast<uint32_t>(static_cast<int32_t>(static_cast<float>(o.size) * s.fx * s.fy));
    o.center = scaled(o.center, s);
    o.rect = {scaled(o.rect.left, s.fx), scaled(o.rect.top, s.fy), scaled(o.rect.right, s.fx),
              scaled(o.rect.bottom, s.fy)};
    // Bounds the loop alone; the count stored in the target is left as it is.
    const int32_t n = std::clamp<int32_t>(o.traject_count, 0, OQE_MAX_TRAJECT);
    for (int32_t k = 0; k < n; ++k) o.traject[k] = scaled(o.traject[k], s);
}

// An index outside the rules in use gives 0, which equals neither public type, so its event is
// dropped.
int32_t rule_type(const OQE_HCNT_PARAM &rules, int32_t index) {
    const int32_t n = std::clamp<int32_t>(rules.rule_count, 0, OQE_HCNT_MAX_RULES);
    return index >= 0 && index < n ? rules.rules[index].type : 0;
}

// The crossed line in data[0..1], its angle and the begin state in data[2].
void crossing_data(const VAEVENT &e, OQE_EVENT &o) {
    const auto *raw = reinterpret_cast<const uint8_t *>(&e);
    int32_t angle = 0;
    // Copied bytewise because a cast pointer into the event could break alignment and aliasing
    // rules.
    std::memcpy(&angle, raw + kEventDataAngle, sizeof angle);
    std::memcpy(&o.data[0], raw + kEventDataLine, 2 * sizeof o.data[0]);
    // Two 16-bit halves share one entry, the angle at the lower address.
    const int16_t packed[2] = {static_cast<int16_t>(angle), static_cast<int16_t>(e.phase)};
    std::memcpy(&o.data[2], packed, sizeof packed);
}

// False for the events the channel does not pass on.
bool transfer_event(const VAEVENT &e, const OQE_HCNT_PARAM &rules, OQE_EVENT &o) {
    const int32_t type = rule_type(rules, e.rule_index);
    o.id = e.event_id;
    o.rule = e.rule_index;
    o.target_id = e.info.target.target_id;
    if (e.code == kEnginePerimeter && type == OQE_HCNT_PERIMETER) {
        o.code = OQE_EVENT_PERIMETER;
        o.state = static_cast<uint32_t>(e.phase);
        return true;
    }
    // Later phases of a crossing are dropped, so it is reported when it begins and not again when
    // it ends.
    if (e.code == kEngineTripwire && type == OQE_HCNT_HUMANCOUNT && e.phase == VAEVENT_BEGIN) {
        o.code = OQE_EVENT_LINE_CROSS;
        o.state = OQE_EVENT_ONCE;
        crossing_data(e, o);
        return true;
    }
    return false;
}

} // namespace

FrameScale frame_scale(int32_t in_w, int32_t in_h, int32_t w, int32_t h) {
    // Equal sizes skip scaling altogether, leaving coordinates exact.
    if (in_w == w && in_h == h) return {1.0f, 1.0f, false};
    return {static_cast<float>(in_w) / static_cast<float>(w),
            static_cast<float>(in_h) / static_cast<float>(h), true};
}

void transfer_result(const VARESULT &res, const OQE_HCNT_PARAM &rules, const FrameScale &scale,
                     OQE_RESULT &out) {
    const int32_t nt = std::clamp<int32_t>(res.targets.count, 0, OQE_MAX_TARGETS);
    out.target_count = nt;
    for (int32_t i = 0; i < nt; ++i) {
        oqe_channel::transfer_target(res.targets.target[i], out.targets[i]);
        if (scale.scaled) scale_target(scale, out.targets[i]);
    }
    out.event_count = 0;
    const int32_t ne = std::clamp<int32_t>(res.events.count, 0, OQE_MAX_EVENTS);
    for (int32_t i = 0; i < ne; ++i) {
        // Built on a copy, so that a dropped event leaves the entry beyond
        // the count as it was.
        OQE_EVENT o = out.events[out.event_count];
        // The count moves on only for accepted events: if the second of three is dropped, the
        // third lands in entry 1.
        if (transfer_event(res.events.event[i], rules, o)) {
            out.events[out.event_count++] = o;
        }
    }
}

} // namespace oqe_hcnt
