// The tripwire-counting channel: one tripwire rule per counting line over a
// behaviour-analysis channel, each crossing counted by the crossing blob's size.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "engine/float_int.h"
#include "oqe_tcnt_count.h"

// State of one open counter. param is the counter's own copy, adjusted by build_rules before the
// inner channel is opened, and count_transfer later divides blob sizes by the reference sizes held
// here. Deleting the struct does not close inner, so OQE_DTCA_UnInit has to run first.
struct OQE_TCNT_HANDLE {
    OQE_DTCA_HANDLE *inner;
    OQE_TCNT_PARAM param; // line count clamped, reference sizes in processing pixels
    OQE_RESULT result;    // receives the inner channel's result
};

namespace oqe_dtca {

// The reference is an area, so it scales with the product of both sides: 400 in a 704 x 576 frame
// becomes 400 * 101376 / 405504 = 100 at 352 x 288. Multiplying before dividing keeps the fraction
// until the end. dim_w and dim_h must not be 0, which OQE_TCNT_Init ensures.
int32_t scaled_ref_size(int32_t ref, const OQE_TCNT_PARAM &t) {
    const int64_t num = static_cast<int64_t>(ref) * t.width * t.height;
    const int64_t den = static_cast<int64_t>(t.dim_w) * t.dim_h;
    return static_cast<int32_t>(num / den);
}

namespace {

void make_rule(const OQE_TCNT_LINE &line, const OQE_TCNT_PARAM &t, OQE_DTCA_PARAM &pub,
               OQE_DTCA_RULE &rule) {
    rule.enable = 1;
    rule.level = 0;
    rule.type = OQE_DTCA_TRIPWIRE;
    OQE_DTCA_TRIPWIRE_PARAM &tw = rule.param.tripwire;
    // The default block goes in first and the line's own values over it; type_mode and the size
    // limits keep their defaults, which do not matter while both constraint switches are 0.
    tw = pub.defparam.tripwire;
    tw.bidir = line.bidir;
    tw.angle = line.angle;
    tw.line = line.line;
    tw.type_constrain = 0;
    tw.size_constrain = 0;
    // The line is given in the counter's frame, but the inner channel reads rule coordinates in
    // the rule set's own frame.
    QCV_LINE_XformZoom(&tw.line, t.dim_w, t.dim_h, pub.dim_w, pub.dim_h);
}

// The default rule set with one tripwire rule per counting line.
void build_rules(OQE_TCNT_PARAM &copy, OQE_DTCA_PARAM &pub) {
    for (OQE_DTCA_RULE &r : pub.rules) r.enable = 0;
    for (int32_t k = 0; k < copy.line_count; ++k) {
        OQE_TCNT_LINE &line = copy.lines[k];
        // Overwritten in place, so a second run over the same copy would scale the size twice.
        // Rule k stands for line k, which lets count_transfer find the line by an event's rule
        // index.
        line.ref_size = scaled_ref_size(line.ref_size, copy);
        make_rule(line, copy, pub, pub.rules[k]);
    }
    pub.rule_count = copy.line_count;
    pub.do_istab = 0;
    pub.scene_mode = 1;
    pub.sensitivity = 1;
    pub.advance_enable = 0;
}

const OQE_TARGET *find_target(const OQE_RESULT &r, uint32_t id) {
    const int32_t n = std::clamp<int32_t>(r.target_count, 0, OQE_MAX_TARGETS);
    for (int32_t i = 0; i < n; ++i) {
        if (r.targets[i].id == id) return &r.targets[i];
    }
    return nullptr;
}

} // namespace

int32_t people_count(uint32_t size, const OQE_TCNT_LINE &line) {
    // With ref_size 500 and factor 1.0, a blob of 700 gives 1.4 + 0.5 = 1.9, so one person, and a
    // blob of 800 gives 2.1, so two. The negated comparison below also turns a NaN factor into 0.
    const float ref = static_cast<float>(line.ref_size) * line.factor;
    if (line.ref_size <= 0 || !(ref > 0.0f)) return 0;
    const float q = static_cast<float>(size) / ref;
    // A factor near 0 can make the count exceed any integer: saturated.
    return engine::saturate_to_i32(static_cast<double>(q) + 0.5);
}

void count_transfer(const OQE_RESULT &r, const OQE_TCNT_PARAM &lines, OQE_RESULT &out) {
    std::memset(&out, 0, sizeof out);
    out.target_count = r.target_count;
    std::memcpy(out.targets, r.targets, sizeof out.targets);
    const int32_t ne = std::clamp<int32_t>(r.event_count, 0, OQE_MAX_EVENTS);
    for (int32_t i = 0; i < ne; ++i) {
        const OQE_EVENT &e = r.events[i];
        // The index test also guards the access to lines.lines[e.rule] below. Taking begin events
        // only keeps a crossing from being counted again in a later state.
        if (e.rule < 0 || e.rule >= lines.line_count || e.code != OQE_EVENT_TRIPWIRE ||
            e.state != OQE_EVENT_BEGIN) {
            continue;
        }
        // The event carries no blob size; it comes from the target list of the same result, so an
        // event whose target is not listed cannot be counted.
        const OQE_TARGET *t = find_target(r, e.target_id);
        if (t == nullptr) continue;
        OQE_EVENT &o = out.events[out.event_count++];
        o.code = OQE_EVENT_COUNT;
        o.id = e.id;
        o.state = OQE_EVENT_ONCE;
        o.rule = e.rule;
        o.target_id = e.target_id;
        o.data[0] = people_count(t->size, lines.lines[e.rule]);
    }
}

namespace {

struct InitRecords {
    OQE_DTCA_INIT_PARAM init;
    OQE_CLBR_PARAM calib;
};

OQE_TCNT_HANDLE *open_counter(const OQE_TCNT_PARAM &t) {
    auto *h = new (std::nothrow) OQE_TCNT_HANDLE{};
    std::unique_ptr<InitRecords> rec(new (std::nothrow) InitRecords{});
    if (h == nullptr || rec == nullptr) {
        delete h;
        return nullptr;
    }
    OQE_CLBR_ParseParamString(OQE_CLBR_GetParamString(), &rec->calib);
    rec->init.width = t.width;
    rec->init.height = t.height;
    rec->init.reserved = t.reserved;
    // The defaults must be in place before build_rules, which takes the tripwire block and the
    // rule frame from them.
    OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &rec->init.param);
    h->param = t;
    h->param.line_count = std::clamp<int32_t>(t.line_count, 0, OQE_TCNT_MAX_LINES);
    build_rules(h->param, rec->init.param);
    h->inner = OQE_DTCA_Init(&rec->init, &rec->calib);
    if (h->inner == nullptr) {
        delete h;
        return nullptr;
    }
    return h;
}

} // namespace
} // namespace oqe_dtca

extern "C" {

OQE_TCNT_HANDLE *OQE_TCNT_Init(const OQE_TCNT_PARAM *param) {
    if (param == nullptr || param->dim_w <= 0 || param->dim_h <= 0) return nullptr;
    return oqe_dtca::open_counter(*param);
}

int32_t OQE_TCNT_Process(OQE_TCNT_HANDLE *h, const OQE_IMAGE *image, uint32_t time,
                         OQE_RESULT *out) {
    if (h == nullptr) return 0;
    // A frame that the inner channel refuses leaves its result unwritten:
    // emptied first, the last frame's counts are not counted again.
    h->result.target_count = 0;
    h->result.event_count = 0;
    const int32_t status = OQE_DTCA_Process(h->inner, image, time, &h->result);
    // This also runs for a refused frame, so out then becomes an empty result instead of keeping
    // old events.
    if (out != nullptr) oqe_dtca::count_transfer(h->result, h->param, *out);
    return status;
}

int32_t OQE_TCNT_UnInit(OQE_TCNT_HANDLE *h, OQE_RESULT *out) {
    if (h == nullptr) return 1;
    const int32_t status = OQE_DTCA_UnInit(h->inner, &h->result);
    // Events closed by the inner channel pass the same filter. The transfer has to precede the
    // delete, since result and param live in the handle.
    if (out != nullptr) oqe_dtca::count_transfer(h->result, h->param, *out);
    delete h;
    return status;
}

int32_t OQE_TCNT_GetAlgoVersion(char *buffer) {
    if (buffer == nullptr) return 0;
    // The sizeof of the literal includes the terminator, so buffer needs 23 bytes.
    std::memcpy(buffer, "1.1.1600.ALG_TCNT.0723", sizeof "1.1.1600.ALG_TCNT.0723");
    return 1;
}

} // extern "C"
