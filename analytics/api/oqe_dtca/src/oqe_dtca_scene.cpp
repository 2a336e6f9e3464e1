/*
 * Fills the tracking engine's scene structures from the public rule set and calibration lines.
 * translate_rules switches off the rules already in the scene and rebuilds the slots from the
 * front, each rule block starting as a copy of the scene's defaults before the public values go
 * over it. apply_fixed_settings then sets the target, tracker and detector values, some of them
 * chosen by scene mode and sensitivity. The scene must already hold its parsed defaults when these
 * two run. apply_calibration is separate and describes a single zone in a calibration scene.
 */
#include "oqe_dtca_scene.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace oqe_dtca {
namespace {

constexpr int32_t kMsPerSecond = 1000;
constexpr int32_t kConverseHalfRange = 60;

// The target type and size limits in the form that the engine's rule blocks share, so that each
// rule translates them in the same way.
struct Constraints {
    int32_t type_constrain, type_human, type_vehicle, size_constrain, size_min, size_max;
};

// type_mode 0 both, 1 humans, 2 vehicles; compared unsigned, so negative
// values select neither.
Constraints constraints(int32_t type_constrain, int32_t type_mode, int32_t size_constrain,
                        int32_t size_min, int32_t size_max) {
    const auto mode = static_cast<uint32_t>(type_mode);
    // Mode 0 gives human 1 and vehicle 1, mode 1 gives 1 and 0, mode 2 gives 0 and 1. Mode 3 and
    // above gives 0 and 0, as does -1, which becomes 4294967295.
    return {type_constrain, mode <= 1 ? 1 : 0, (mode == 0 || mode == 2) ? 1 : 0,
            size_constrain, size_min,          size_max};
}

// Works for any engine block that has these six field names. Call it after the defaults are copied
// in, or they would overwrite the limits.
template <typename Block>
void write_constraints(const Constraints &c, Block &b) {
    b.type_constrain = c.type_constrain;
    b.type_human = c.type_human;
    b.type_vehicle = c.type_vehicle;
    b.size_constrain = c.size_constrain;
    b.size_min = c.size_min;
    b.size_max = c.size_max;
}

template <typename Public>
Constraints constraints_of(const Public &p) {
    return constraints(p.type_constrain, p.type_mode, p.size_constrain, p.size_min, p.size_max);
}

// Bounds only the count, so that later loops over the points stay inside the array: -3 becomes 0.
// The points themselves are copied unchanged.
QCV_POLYGON clamped(const QCV_POLYGON &poly) {
    QCV_POLYGON out = poly;
    out.count = std::clamp<int32_t>(out.count, 0, QCV_POLYGON_MAX_POINTS);
    return out;
}

// Seconds of a public text in milliseconds; times beyond the i32 range
// saturate rather than wrap.
int32_t milliseconds(int32_t seconds) {
    // The product is formed in 64 bits before it is limited: 5 gives 5000, while 3000000 gives
    // 3000000000, which is cut to 2147483647.
    const int64_t ms = int64_t{seconds} * kMsPerSecond;
    return static_cast<int32_t>(std::clamp<int64_t>(ms, INT32_MIN, INT32_MAX));
}

// Brought into 0..359 by one turn at most, in 64 bits so that no direction
// overflows; the result of an i32 direction fits an i32.
int32_t wrap_degrees(int64_t d) {
    if (d < 0) return static_cast<int32_t>(d + 360);
    if (d >= 360) return static_cast<int32_t>(d - 360);
    return static_cast<int32_t>(d);
}

void perimeter_rule(const OQE_DTCA_PERIMETER_PARAM &p, const DTCAVANA_DEFPARAM &def,
                    DTCAVANA_PERIMETER &r) {
    // The whole default block is copied first, so any field not set below keeps the scene's
    // default.
    r = def.perimeter;
    r.region = clamped(p.region);
    write_constraints(constraints_of(p), r);
    r.mode = 1;
    r.constrain_velocity = 0;
    r.constrain_direction = 0;
    r.constrain_accel = 0;
}

// Wrong-way movement has no engine type of its own here: it is a perimeter rule with the direction
// constraint switched on. The public rule type is what still tells the two apart.
void converse_rule(const OQE_DTCA_CONVERSE_PARAM &p, const DTCAVANA_DEFPARAM &def,
                   DTCAVANA_PERIMETER &r) {
    r = def.perimeter;
    r.region = clamped(p.region);
    write_constraints(constraints_of(p), r);
    r.mode = 1;
    r.constrain_velocity = 0;
    r.constrain_accel = 0;
    r.constrain_direction = 1;
    // The range reaches 60 degrees to either side and may pass through 0: direction 30 gives 330
    // to 90, and 350 gives 290 to 50. Both ends are in 0..359 for directions from -300 to 659.
    r.direction_range = {1, wrap_degrees(int64_t{p.direction} - kConverseHalfRange),
                         wrap_degrees(int64_t{p.direction} + kConverseHalfRange)};
}

void loiter_rule(const OQE_DTCA_LOITER_PARAM &p, const DTCAVANA_DEFPARAM &def, DTCAVANA_LOITER &r) {
    r = def.loiter;
    r.region = clamped(p.region);
    write_constraints(constraints_of(p), r);
    r.time_min = milliseconds(p.time_min);
    r.analysis_path = p.analysis_path;
}

void tripwire_rule(const OQE_DTCA_TRIPWIRE_PARAM &p, const DTCAVANA_DEFPARAM &def,
                   DTCAVANA_TRIPWIRE &r) {
    r = def.tripwire;
    write_constraints(constraints_of(p), r);
    // Only the first line slot is filled; the others keep what the defaults hold.
    r.Twline[0] = {1, p.bidir, p.angle, p.line};
}

void mtripwire_rule(const OQE_DTCA_MTRIPWIRE_PARAM &p, const DTCAVANA_DEFPARAM &def,
                    DTCAVANA_MTRIPWIRE &r) {
    r = def.mtripwire;
    write_constraints(constraints_of(p), r);
    // The two lines share one slot, and the public time limit in seconds is stored in
    // milliseconds.
    r.Twline[0] = {1, milliseconds(p.time_max), p.angle1, p.angle2, p.line1, p.line2};
}

void translate_rule(const OQE_DTCA_RULE &pub, const DTCAVANA_DEFPARAM &def, DTCAVANA_RULE &r) {
    // Copies the engine's full name size, so the public name array must be at least that long. The
    // last byte is then forced to zero in case the name fills it.
    std::memcpy(r.name, pub.name, sizeof r.name);
    r.name[sizeof r.name - 1] = '\0';
    r.enable = pub.enable;
    r.level = pub.level;
    // Stays 0 for a public type without a case below. The name, enable and level words are still
    // taken over.
    r.type = 0;
    switch (pub.type) {
        case OQE_DTCA_PERIMETER:
            r.type = DTCAVANA_TYPE_PERIMETER;
            perimeter_rule(pub.param.perimeter, def, r.param.perimeter);
            break;
        case OQE_DTCA_CONVERSE:
            r.type = DTCAVANA_TYPE_PERIMETER;
            converse_rule(pub.param.converse, def, r.param.perimeter);
            break;
        case OQE_DTCA_LOITER:
            r.type = DTCAVANA_TYPE_LOITER;
            loiter_rule(pub.param.loiter, def, r.param.loiter);
            break;
        case OQE_DTCA_TRIPWIRE:
            r.type = DTCAVANA_TYPE_TRIPWIRE;
            tripwire_rule(pub.param.tripwire, def, r.param.tripwire);
            break;
        case OQE_DTCA_MTRIPWIRE:
            r.type = DTCAVANA_TYPE_MTRIPWIRE;
            mtripwire_rule(pub.param.mtripwire, def, r.param.mtripwire);
            break;
        default:
            break; // the slot is kept so later rules keep their indices
    }
}

// Tracker values by scene mode (rows 0-2 busy scenes, 3-5 quiet) and sensitivity.
struct TrackerPreset {
    int32_t valid_ratio, trend_ratio, trdis_mode, dont_mode, dwh_ratio, dis1_ratio, dis2_ratio,
        min_distance, max_distance, init_min_time;
};

// clang-format off
constexpr TrackerPreset kTrackerPresets[6] = {
    {50, 80, 1, 0, 0, 0, 0, 5, 10, 500},
    {80, 80, 1, 0, 0, 2, 2, 5, 20, 1000},
    {80, 80, 1, 1, 1, 2, 2, 5, 20, 1000},
    {50, 0, 0, 0, 0, 0, 0, 5, 5, 0},
    {80, 0, 0, 0, 0, 1, 0, 5, 10, 500},
    {80, 0, 0, 0, 0, 1, 0, 5, 20, 1000},
};
// clang-format on

void apply_tracker_preset(const OQE_DTCA_PARAM &pub, DTCAVANA_TRACKER &t) {
    // Values out of range, negative ones included through the unsigned comparison, fall back to
    // scene mode 0 and sensitivity 1. Mode 1 with sensitivity 2 picks row 1 * 3 + 2 = 5; mode 7
    // with sensitivity 9 picks row 1.
    const uint32_t s = static_cast<uint32_t>(pub.scene_mode) <= 1 ? pub.scene_mode : 0;
    const uint32_t k = static_cast<uint32_t>(pub.sensitivity) <= 2 ? pub.sensitivity : 1;
    const TrackerPreset &p = kTrackerPresets[s * 3 + k];
    t.stable_valid_ratio = p.valid_ratio;
    t.stable_trend_ratio = p.trend_ratio;
    t.stable_trdis_mode = p.trdis_mode;
    t.stable_dont_mode = p.dont_mode;
    t.stable_dwh_ratio = p.dwh_ratio;
    t.stable_dis1_ratio = p.dis1_ratio;
    t.stable_dis2_ratio = p.dis2_ratio;
    t.stable_min_distance = p.min_distance;
    t.stable_max_distance = p.max_distance;
    t.init_min_time = p.init_min_time;
}

// Overrides the detector values that the parsed scene brought along. Of these only dynamic_bg
// depends on the public parameters.
void apply_detector_settings(const OQE_DTCA_PARAM &pub, BGFGVANA_PARAM &bg) {
    bg.image_stable.enable = 0; // the stabiliser is always off
    bg.video_except.enable = 1;
    bg.advance.enable = 1;
    BGFGVANA_DETECTOR &d = bg.advance.detector;
    d.theta_Imax = 6;
    d.theta_Imin = 4;
    d.Tinit_del = 15000;
    d.Tprd_add = 0;
    d.NRprd_mnrl = 0;
    d.dynamic_bg = pub.scene_mode == 0 ? 3 : 0;
    d.bgmw_chk_period = 2000;
    d.bgmw_work_ratio = 90;
    d.m_supfg_light = 1;
    d.m_supfglt_suppress = 1;
    d.m_supfglt_determine = 0;
}

} // namespace

void translate_rules(const OQE_DTCA_PARAM &pub, DTCAVANA_PARAM &scene) {
    // Clears every slot, not just the first n, so that a rule enabled in the parsed scene cannot
    // stay active behind the public ones.
    for (DTCAVANA_RULE &r : scene.rule) r.enable = 0;
    // Bounds both the reading of the public rules and the writing of the scene's slots; a negative
    // count leaves no rules.
    const int32_t n = std::clamp<int32_t>(pub.rule_count, 0, DTCAVANA_MAX_RULES);
    for (int32_t i = 0; i < n; ++i) translate_rule(pub.rules[i], scene.defparam, scene.rule[i]);
    scene.rule_count = n;
}

// Runs on the parsed scene, whose values it replaces, and must finish before the scene is written
// back as text.
void apply_fixed_settings(const OQE_DTCA_PARAM &pub, DTCAVANA_PARAM &scene) {
    scene.tgttype.possible_type = pub.scene_mode != 0 ? 1 : 0;
    scene.tgtout.max_static_time = 20000;
    scene.tgtout.enable_innerclbr = 0;
    scene.advance.enable = 1;
    apply_tracker_preset(pub, scene.advance.tracker);
    apply_detector_settings(pub, scene.bgfg);
}

void apply_calibration(const OQE_CLBR_PARAM &calib, CLBRVANA_PARAM &scene) {
    scene.algcfg = 0;
    scene.dim_w = calib.dim_w;
    scene.dim_h = calib.dim_h;
    scene.zone_count = 1;
    CLBR_ZONE &z = scene.zone[0];
    z.type = 0;
    z.region.count = 0; // no polygon: the zone covers the whole image
    CLBR_FDLINES &lines = z.measure.fdlines;
    // Tells how many of the copied lines count; a negative number is taken as 0.
    lines.count = std::clamp<int32_t>(calib.line_count, 0, CLBR_MAX_FDLINES);
    static_assert(sizeof(OQE_CLBR_LINE) == sizeof(CLBR_FDLINE), "same measuring-line layout");
    // Copies the engine's whole line array, entries past the count included, so the public array
    // must hold at least as many lines. The assertion above guards the size of one line, which the
    // raw copy depends on.
    std::memcpy(lines.line, calib.lines, sizeof lines.line);
    z.fdcoef = {calib.cx, calib.cy, calib.cf};
}

} // namespace oqe_dtca
