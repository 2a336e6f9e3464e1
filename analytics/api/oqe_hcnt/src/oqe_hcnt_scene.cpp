/*
 * Fills an engine scene from the public parameter record. translate_rules switches off the
 * existing rule slots and then rewrites those in use, taking counting-line settings from the
 * scene's own defaults, so the scene must hold its defaults beforehand. translate_advance
 * separately overwrites the detector, tracker and analyst settings, but only when the public block
 * is enabled. Counts are clamped and strings terminated on the way, while the tuning numbers pass
 * through unchecked.
 */
#include "oqe_hcnt_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace oqe_hcnt {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One correction is enough: truncated atan2 degrees lie in -180..180, so adding or subtracting 90
// stays within -270..270.
int32_t wrap_degrees(int32_t d) {
    if (d < 0) return d + 360;
    if (d >= 360) return d - 360;
    return d;
}

// The defaults are copied first because the two assignments after them replace just the line
// entries. Both entries share the same line and differ in their crossing angle, which keeps the
// two directions apart.
void counting_rule(const QCV_LINE &cut, const HCNTVANA_TRIPWIRE &def, HCNTVANA_TRIPWIRE &r) {
    r = def;
    const LineAngles a = counting_angles(cut);
    r.twline[0] = HCNTVANA_TWLINE{1, 0, a.first, cut};
    r.twline[1] = HCNTVANA_TWLINE{1, 0, a.second, cut};
}

void translate_rule(const OQE_HCNT_RULE &pub, const HCNTVANA_DEFPARAM &def, HCNTVANA_RULE &r) {
    std::memcpy(r.name, pub.name, sizeof r.name);
    // A name that fills the whole buffer loses its last character instead of running on without a
    // terminator.
    r.name[sizeof r.name - 1] = '\0';
    r.enable = pub.enable;
    r.level = pub.level;
    // Stays 0 for an unknown public type, whose parameters are then not read from the union.
    r.type = 0;
    if (pub.type == OQE_HCNT_PERIMETER) {
        r.type = HCNTVANA_TYPE_PERIMETER;
        r.param.perimeter.region = pub.param.region;
        // Must follow the region assignment, which copies the caller's unclamped count along with
        // the points.
        r.param.perimeter.region.count =
            std::clamp<int32_t>(pub.param.region.count, 0, QCV_POLYGON_MAX_POINTS);
    } else if (pub.type == OQE_HCNT_HUMANCOUNT) {
        r.type = HCNTVANA_TYPE_TRIPWIRE;
        counting_rule(pub.param.cutline, def.tripwire, r.param.tripwire);
    }
}

// N is deduced from both arrays, so paths of different sizes do not compile.
template <size_t N>
void copy_path(const char (&from)[N], char (&to)[N]) {
    std::memcpy(to, from, N);
    to[N - 1] = '\0';
}

void translate_detector(const OQE_HCNT_ADVANCE &p, HCNTVANA_DETECTOR &d) {
    d.use_clbr = p.use_clbr;
    d.head_radius = p.head_radius;
    d.head_radevi = p.head_radevi;
    d.do_smooth = p.do_smooth;
    d.frmdif_time = p.frmdif_time;
    d.frmdif_thld = p.frmdif_thld;
    d.hdet_method = p.hdet_method;
    d.edge_thld_l = p.edge_thld; // one public value feeds both hysteresis thresholds
    d.edge_thld_h = p.edge_thld;
    d.vote_thmag = p.vote_thmag;
    d.vote_ratio = p.vote_ratio;
    d.vote_thmin = p.vote_thmin;
    d.vote_mode = p.vote_mode;
    d.only_uphalf = p.only_uphalf;
    d.edgfil_mode = p.edgfil_mode;
    d.edgfil_gth = p.edgfil_gth;
    d.angle_step = p.angle_step;
    d.angle_count = p.angle_count;
    d.angle_vote = p.angle_vote;
    d.cirrdev_rat = p.cirrdev_rat;
    d.cirrdev_max = p.cirrdev_max;
    d.circonf_rat = p.circonf_rat;
    d.circonf_w2b = p.circonf_w2b;
    d.lrhalf_enable = p.lrhalf_enable;
    d.lrhalf_conf = p.lrhalf_conf;
    d.uphalf_enable = p.uphalf_enable;
    d.uphalf_conf = p.uphalf_conf;
    d.hflat_enable = p.hflat_enable;
    d.hflat_ratio = p.hflat_ratio;
    d.hflat_conf = p.hflat_conf;
    d.ciruniq_rad = p.ciruniq_rad;
    d.c4vrf_enable = p.c4vrf_enable;
    d.c4vrf_ls_enable = p.c4vrf_ls_enable;
    d.c4vrf_ls_range = p.c4vrf_ls_range;
    d.c4vrf_ls_step = p.c4vrf_ls_step;
    d.c4det_pyrlevel = p.c4det_pyrlevel;
    d.c4mdl_extratio = p.c4mdl_extratio;
    d.c4mdl_use_file = p.c4mdl_use_file;
    copy_path(p.c4mdl_path_lin, d.c4mdl_path_lin);
    copy_path(p.c4mdl_path_ziz, d.c4mdl_path_ziz);
    d.c4mdl_use_ziz = p.c4mdl_use_ziz;
    d.c4mdl_th_lin = p.c4mdl_th_lin;
    d.c4mdl_th_ziz = p.c4mdl_th_ziz;
    copy_path(p.hogmdl_path, d.hogmdl_path);
    d.hogmdl_thres = p.hogmdl_thres;
}

// Tracker values by sensitivity of the moving-trend decision.
struct TrackerPreset {
    int32_t coef_low, coef_high; // percent
    int32_t init_min_frmcnt, init_min_time, stable_valid_ratio, stable_hconf_frmcnt,
        stable_shape_ratio, stable_min_distance, stable_max_distance;
};

// clang-format off
constexpr TrackerPreset kTrackerPresets[3] = {
    {60, 60, 3, 0,    60, 2, 50, 10, 50},
    {60, 80, 4, 500,  80, 4, 50, 10, 50},
    {60, 80, 8, 1000, 80, 8, 50, 10, 50},
};
// clang-format on

void apply_tracker_preset(int32_t sensi_mtrend, HCNTVANA_TRACKER &t) {
    // The unsigned cast turns negative values into huge ones, so a single comparison sends both -1
    // and 3 to the middle row.
    const uint32_t row = static_cast<uint32_t>(sensi_mtrend) <= 2 ? sensi_mtrend : 1;
    const TrackerPreset &p = kTrackerPresets[row];
    t.min_match_coef_low = static_cast<float>(p.coef_low) / 100.0f;
    t.min_match_coef_high = static_cast<float>(p.coef_high) / 100.0f;
    t.init_min_frmcnt = p.init_min_frmcnt;
    t.init_min_time = p.init_min_time;
    t.stable_valid_ratio = p.stable_valid_ratio;
    t.stable_hconf_frmcnt = p.stable_hconf_frmcnt;
    t.stable_shape_ratio = p.stable_shape_ratio;
    t.stable_min_distance = p.stable_min_distance;
    t.stable_max_distance = p.stable_max_distance;
}

} // namespace

// A level line drawn left to right has direction 0 and gives 90 and 270; drawn the other way it
// has 180 and gives 270 and 90, so swapping the ends swaps first and second. The cast drops
// fractions of a degree towards zero.
LineAngles counting_angles(const QCV_LINE &cut) {
    const double dy = cut.ye - cut.ys, dx = cut.xe - cut.xs;
    const auto a = static_cast<int32_t>(std::atan2(dy, dx) * 180.0 / kPi);
    return {wrap_degrees(a + 90), wrap_degrees(a - 90)};
}

void translate_rules(const OQE_HCNT_PARAM &pub, HCNTVANA_PARAM &scene) {
    // Covers slots beyond the public count too, so that rules enabled in the default scene do not
    // stay active there.
    for (HCNTVANA_RULE &r : scene.rule) r.enable = 0;
    const int32_t n = std::clamp<int32_t>(pub.rule_count, 0, HCNTVANA_MAX_RULES);
    for (int32_t i = 0; i < n; ++i) translate_rule(pub.rules[i], scene.defparam, scene.rule[i]);
    scene.rule_count = n;
}

void translate_advance(const OQE_HCNT_ADVANCE &pub, HCNTVANA_ADVANCE &adv) {
    adv.enable = 0;
    // Returns with the other settings of the block untouched; they are merely marked as off.
    if (pub.enable == 0) return;
    adv.enable = pub.enable;
    adv.proc_interval = pub.proc_interval;
    translate_detector(pub, adv.detector);
    apply_tracker_preset(pub.sensi_mtrend, adv.tracker);
    adv.analyst.tripwire_only_one = pub.only_one_time;
}

} // namespace oqe_hcnt
