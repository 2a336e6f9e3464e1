// Parameter texts built from the fuzzer's bytes through the public writers,
// so that nearly every input reads: a record starts from the library's
// default text, the bytes set its frame, rules (or measuring lines) and
// settings, mostly within the frame and now and then past it, and the
// writer turns it into the text that a host would store. Every name is
// printable ASCII, so a writer that refuses one aborts the run.
#ifndef FUZZ_API_WRITTEN_PARAMS_H
#define FUZZ_API_WRITTEN_PARAMS_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "blob_scene.h"
#include "input_bytes.h"
#include "oqe_clbr.h"
#include "oqe_dtca_param.h"
#include "oqe_fdepth.h"
#include "oqe_hcnt_param.h"
#include "round_trip.h"

namespace oqefuzz {

// A few rules or lines per text: enough for every kind to meet a blob.
constexpr int32_t kMaxWrittenRules = 4;
constexpr int32_t kMinPolygonPoints = 3, kMaxPolygonPoints = 8;
constexpr int32_t kFullTurn = 360; // degrees

// A coordinate in 0..side, with a margin of about 1/14 of the side on
// either end outside the frame.
inline int32_t coordinate(InputBytes &in, int32_t side) {
    constexpr int32_t kOutside = 16, kSpan = 224;
    return (in.byte() - kOutside) * side / kSpan;
}

inline QPOINT point_in(InputBytes &in, int32_t w, int32_t h) {
    const int32_t x = coordinate(in, w);
    return {static_cast<int16_t>(x), static_cast<int16_t>(coordinate(in, h))};
}

inline QCV_LINE line_in(InputBytes &in, int32_t w, int32_t h) {
    const QPOINT a = point_in(in, w, h), b = point_in(in, w, h);
    return {a.x, a.y, b.x, b.y};
}

inline QCV_POLYGON polygon_in(InputBytes &in, int32_t w, int32_t h) {
    QCV_POLYGON p{};
    p.count = in.in(kMinPolygonPoints, kMaxPolygonPoints);
    for (int32_t i = 0; i < p.count; ++i) p.point[i] = point_in(in, w, h);
    return p;
}

inline int32_t angle_in(InputBytes &in) { return in.byte() * kFullTurn / 256; }

// The frame the coordinates are drawn in: the record's own, the processing
// size, or one of even sides up to 510 from the bytes (0 among them).
inline void frame_in(InputBytes &in, FrameSize processing, int32_t &w, int32_t &h) {
    constexpr int32_t kSideStep = 2;
    switch (in.byte() % 3) {
        case 0:
            break;
        case 1:
            w = processing.width;
            h = processing.height;
            break;
        default:
            w = in.byte() * kSideStep;
            h = in.byte() * kSideStep;
            break;
    }
}

inline void name_in(InputBytes &in, char *name, size_t size) {
    std::snprintf(name, size, "rule %u", static_cast<unsigned>(in.byte()));
}

template <class Record>
std::unique_ptr<Record> defaults(int32_t (*parse)(const char *, Record *), const char *text) {
    auto r = zeroed<Record>();
    if (parse(text, r.get()) != 1) std::abort();
    return r;
}

// Type, size and area checks: mostly off, as blobs have no class.
struct Constraint {
    int32_t type_constrain, type_mode, size_constrain, size_min, size_max;
};

// The smallest size up to 1/16 of the frame's area, the largest up to one
// frame more.
inline Constraint constraint_in(InputBytes &in, int32_t w, int32_t h) {
    constexpr int32_t kOneIn = 4, kTypeModes = 3, kMinSizeParts = 16;
    const int32_t area = w * h;
    Constraint c{};
    c.type_constrain = in.byte() % kOneIn == 0 ? 1 : 0;
    c.type_mode = in.byte() % kTypeModes;
    c.size_constrain = in.byte() % kOneIn == 0 ? 1 : 0;
    c.size_min = in.byte() * area / (256 * kMinSizeParts);
    c.size_max = c.size_min + in.byte() * area / 256;
    return c;
}

template <class Block>
void constrain(const Constraint &c, Block &b) {
    b.type_constrain = c.type_constrain;
    b.type_mode = c.type_mode;
    b.size_constrain = c.size_constrain;
    b.size_min = c.size_min;
    b.size_max = c.size_max;
}

inline void dtca_rule_in(InputBytes &in, int32_t w, int32_t h, OQE_DTCA_RULE &r) {
    // Type 0 is of no known type: it is written without a rule element.
    constexpr int32_t kTypes[] = {OQE_DTCA_PERIMETER, OQE_DTCA_LOITER,    OQE_DTCA_CONVERSE,
                                  OQE_DTCA_TRIPWIRE,  OQE_DTCA_MTRIPWIRE, 0};
    constexpr int32_t kLevels = 4, kMaxSeconds = 15, kDisabledOneIn = 8;
    name_in(in, r.name, sizeof r.name);
    r.enable = in.byte() % kDisabledOneIn != 0 ? 1 : 0;
    r.level = static_cast<uint32_t>(in.byte() % kLevels);
    r.type = in.pick(kTypes);
    const Constraint c = constraint_in(in, w, h);
    OQE_DTCA_RULE_PARAM &p = r.param;
    switch (r.type) {
        case OQE_DTCA_PERIMETER:
            p.perimeter.region = polygon_in(in, w, h);
            constrain(c, p.perimeter);
            break;
        case OQE_DTCA_LOITER:
            p.loiter.region = polygon_in(in, w, h);
            p.loiter.time_min = in.in(0, kMaxSeconds);
            p.loiter.analysis_path = in.flag() ? 1 : 0;
            constrain(c, p.loiter);
            break;
        case OQE_DTCA_CONVERSE:
            p.converse.region = polygon_in(in, w, h);
            p.converse.direction = angle_in(in);
            constrain(c, p.converse);
            break;
        case OQE_DTCA_TRIPWIRE:
            p.tripwire.line = line_in(in, w, h);
            p.tripwire.bidir = in.flag() ? 1 : 0;
            p.tripwire.angle = angle_in(in);
            constrain(c, p.tripwire);
            break;
        case OQE_DTCA_MTRIPWIRE:
            p.mtripwire.line1 = line_in(in, w, h);
            p.mtripwire.line2 = line_in(in, w, h);
            p.mtripwire.angle1 = angle_in(in);
            p.mtripwire.angle2 = angle_in(in);
            p.mtripwire.time_max = in.in(0, kMaxSeconds);
            constrain(c, p.mtripwire);
            break;
        default:
            break;
    }
}

// The behaviour-analysis rule set: scene mode, sensitivity and up to four
// rules of any type.
inline std::string dtca_rules_text(InputBytes &in, FrameSize processing) {
    constexpr int32_t kSceneModes = 2, kSensitivities = 3;
    auto p = defaults(OQE_DTCA_ParseParamString, OQE_DTCA_GetParamString());
    frame_in(in, processing, p->dim_w, p->dim_h);
    p->scene_mode = in.byte() % kSceneModes;
    p->sensitivity = in.byte() % kSensitivities;
    p->do_istab = in.flag() ? 1 : 0;
    p->advance_enable = in.flag() ? 1 : 0;
    p->rule_count = in.in(0, kMaxWrittenRules);
    for (int32_t i = 0; i < p->rule_count; ++i) dtca_rule_in(in, p->dim_w, p->dim_h, p->rules[i]);
    return packed(*p, OQE_DTCA_PacketParamString);
}

inline void hcnt_rule_in(InputBytes &in, int32_t w, int32_t h, OQE_HCNT_RULE &r) {
    constexpr int32_t kTypes[] = {OQE_HCNT_PERIMETER, OQE_HCNT_HUMANCOUNT, 0};
    constexpr int32_t kLevels = 4, kDisabledOneIn = 8;
    name_in(in, r.name, sizeof r.name);
    r.enable = in.byte() % kDisabledOneIn != 0 ? 1 : 0;
    r.level = static_cast<uint32_t>(in.byte() % kLevels);
    r.type = in.pick(kTypes);
    if (r.type == OQE_HCNT_HUMANCOUNT)
        r.param.cutline = line_in(in, w, h);
    else
        r.param.region = polygon_in(in, w, h);
}

// The head-counting set: up to four zones and counting lines, and the
// Advance values that shape the heads and the tracking.
inline std::string hcnt_rules_text(InputBytes &in, FrameSize processing) {
    constexpr int32_t kTrendPresets = 3, kMaxProcInterval = 4;
    // A head's radius: up to 1/8 of the processing frame's shorter side.
    constexpr int32_t kRadiusParts = 8;
    const int32_t side = std::max(0, std::min(processing.width, processing.height));
    auto p = defaults(OQE_HCNT_ParseParamString, OQE_HCNT_GetParamString());
    frame_in(in, processing, p->dim_w, p->dim_h);
    p->rule_count = in.in(0, kMaxWrittenRules);
    for (int32_t i = 0; i < p->rule_count; ++i) hcnt_rule_in(in, p->dim_w, p->dim_h, p->rules[i]);
    OQE_HCNT_ADVANCE &a = p->advance;
    a.enable = in.flag() ? 1 : 0;
    a.use_clbr = in.flag() ? 1 : 0;
    a.head_radius = 1 + in.byte() * side / (256 * kRadiusParts);
    a.sensi_mtrend = in.byte() % kTrendPresets;
    a.only_one_time = in.flag() ? 1 : 0;
    a.proc_interval = in.in(1, kMaxProcInterval);
    return packed(*p, OQE_HCNT_PacketParamString);
}

// Measuring lines of either type (length 0 keeps a line out of the fit);
// the coefficients come from the fit or from the bytes.
inline std::string calibration_text(InputBytes &in, FrameSize processing) {
    // Steps of the coefficients: at row y one real unit spans cy * y + cf pixels.
    constexpr float kRowStep = 1.0f / 4096, kFixedStep = 1.0f / 256;
    auto c = defaults(OQE_CLBR_ParseParamString, OQE_CLBR_GetParamString());
    frame_in(in, processing, c->dim_w, c->dim_h);
    c->line_count = in.in(0, OQE_CLBR_MAX_LINES);
    for (int32_t i = 0; i < c->line_count; ++i) {
        OQE_CLBR_LINE &l = c->lines[i];
        l.type = in.flag() ? OQE_CLBR_LINE_UPRIGHT : OQE_CLBR_LINE_SEGMENT;
        l.line = line_in(in, c->dim_w, c->dim_h);
        l.length = in.byte();
    }
    if (in.flag()) {
        OQE_FDEPTH_Calculate(c.get());
    } else {
        c->cy = static_cast<float>(static_cast<int8_t>(in.byte())) * kRowStep;
        c->cf = static_cast<float>(in.byte()) * kFixedStep;
    }
    return packed(*c, OQE_CLBR_PacketParamString);
}

} // namespace oqefuzz

#endif
