/*
 * Checks where the processor, detector and tracker settings get their values: defaults, KEY=value
 * text and, for the detector, a scene structure laid over the parsed result. Each helper parses a
 * string into a fresh structure it has not filled itself, so parsing empty text shows the
 * defaults. Two groups of detector tests pass the parsed structure on, one to the check step and
 * one to the scene step. The radius test stands apart and calls fixed_radius directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "detector/detector_params.h"
#include "detector/target_detector.h"
#include "params/setup.h"
#include "tracker/tracker_params.h"

using namespace hcnt;

namespace {

HCNT_PROC_PARA processor(const std::string &text) {
    HCNT_PROC_PARA p;
    hcnt_parse_processor_paradata(text.data(), static_cast<int32_t>(text.size()), &p);
    return p;
}

HCNT_DETECTOR_PARA detector(const std::string &text) {
    HCNT_DETECTOR_PARA p;
    hcnt_parse_detector_paradata(text.data(), static_cast<int32_t>(text.size()), &p);
    return p;
}

TEST(ProcessorText, DefaultsAndOverrides) {
    const HCNT_PROC_PARA d = processor("");
    EXPECT_EQ(d.OUTPUT_ALLTGTS, 0);
    EXPECT_EQ(d.OUTPUT_PREDICTED, 0);
    EXPECT_EQ(d.PROC_INTERVAL, 80);
    EXPECT_EQ(d.TRAJECT_DIST, 8);
    EXPECT_EQ(d.FRM_DURA, 40);

    // A key changes its own field and leaves the others at their defaults.
    const HCNT_PROC_PARA p = processor("PROC_INTERVAL=200\n");
    EXPECT_EQ(p.PROC_INTERVAL, 200);
    EXPECT_EQ(p.TRAJECT_DIST, 8);
    // A key is matched as a prefix of the first name in table order.
    EXPECT_EQ(processor("OUTPUT=2\n").OUTPUT_ALLTGTS, 2);
    // The key must be a prefix of the name, not merely share a beginning: OUTPUT_DREGION parts
    // from OUTPUT_ALLTGTS after the underscore, so the 5 does not land there.
    EXPECT_EQ(processor("OUTPUT_DREGION=5\n").OUTPUT_ALLTGTS, 0);
}

TEST(DetectorText, DefaultsPrefixesAndPaths) {
    const HCNT_DETECTOR_PARA d = detector("");
    EXPECT_EQ(d.USE_CLBR, 1);
    EXPECT_EQ(d.HEAD_RADIUS, 10);
    EXPECT_FLOAT_EQ(d.HEAD_RADEVI, 0.3f);
    EXPECT_EQ(d.FRMDIF_TIME, 100);
    EXPECT_EQ(d.VOTE_THMAG, 25);
    EXPECT_FLOAT_EQ(d.CIRCONF_W2B, 1.5f);
    EXPECT_EQ(d.CIRUNIQ_RAD, 80);
    EXPECT_EQ(d.C4DET_PYRLEVEL, 3);
    EXPECT_EQ(d.model.C4MDL_EXTRATIO, 50);
    EXPECT_STREQ(d.model.C4MDL_PATH_LIN, "ParamFile/HeadModel_Linear.txt");
    EXPECT_STREQ(d.model.C4MDL_PATH_ZIZ, "ParamFile/HeadModel_ZIZ.txt");
    EXPECT_STREQ(d.HOGMDL_PATH, "ParamFile/hog_model_zip.txt");
    EXPECT_FLOAT_EQ(d.HOGMDL_THRES, 2.0f);

    // HEAD begins both HEAD_RADIUS and HEAD_RADEVI; the radius takes the value.
    EXPECT_EQ(detector("HEAD=14\n").HEAD_RADIUS, 14);
    // Reading a number stops at the first character that cannot belong to it, so 12px gives 12.
    EXPECT_EQ(detector("STABLE=9\nVOTE_THMAG=12px\n").VOTE_THMAG, 12);
}

TEST(DetectorText, LongPathIsCutNeverOverrun) {
    const std::string path(300, 'p');
    // The second key shows that parsing picks up again on the line after the overlong value.
    const HCNT_DETECTOR_PARA d = detector("C4MDL_PATH_LIN=" + path + "\nC4MDL_USE_ZIZ=0\n");
    // The last byte of the field is kept for the terminator.
    EXPECT_EQ(strlen(d.model.C4MDL_PATH_LIN), kPathSize - 1);
    EXPECT_EQ(d.model.C4MDL_USE_ZIZ, 0);
    EXPECT_STREQ(d.model.C4MDL_PATH_ZIZ, "ParamFile/HeadModel_ZIZ.txt");
}

TEST(DetectorText, ChecksClearDisabledConfidencesAndSetTheMotionFlag) {
    HCNT_DETECTOR_PARA d = detector("UPHALF_ENABLE=1\nFRMDIF_TIME=0\n");
    hcnt_check_detector_paradata(&d);
    // The text switches on UPHALF alone, so its confidence keeps 40 while the LRHALF and HFLAT
    // values drop to 0.
    EXPECT_EQ(d.LRHALF_CONF, 0);
    EXPECT_EQ(d.UPHALF_CONF, 40);
    EXPECT_EQ(d.HFLAT_RATIO, 0);
    EXPECT_EQ(d.motion_on, 0);
    HCNT_DETECTOR_PARA e = detector("FRMDIF_TIME=30\n");
    hcnt_check_detector_paradata(&e);
    EXPECT_EQ(e.motion_on, 1); // set from the milliseconds, before they become frames
}

// A scene whose detector values are all absent but for the ones a test sets.
std::unique_ptr<HCNTVANA_PARAM> absent_scene(int32_t enable) {
    auto scene = std::make_unique<HCNTVANA_PARAM>();
    memset(scene.get(), 0, sizeof *scene);
    scene->advance.enable = enable;
    HCNTVANA_DETECTOR &d = scene->advance.detector;
    // The fields not named in these two assignments stay 0 from the memset and do not carry the
    // absent mark; a test that relies on another field being absent has to mark it here too.
    d.use_clbr = d.head_radius = d.do_smooth = d.frmdif_time = d.vote_thmag = kNotGiven;
    // A float holds this half exactly, so an equality test against a whole-number mark would fail;
    // cutting it to its integer part gives -1000000.
    d.head_radevi = d.circonf_w2b = d.c4mdl_th_lin = d.c4mdl_th_ziz = d.hogmdl_thres = -1000000.5f;
    strcpy(d.c4mdl_path_lin, "scene/lin.txt");
    return scene;
}

TEST(DetectorScene, AdvanceValuesReplaceGivenOnesAndPathsAlwaysDo) {
    // Advance off: every value as the text gives it, the paths from the scene.
    auto off = absent_scene(0);
    // Present in the scene but without effect, because advance is off: the radius stays 10.
    off->advance.detector.head_radius = 25;
    HCNT_DETECTOR_PARA a = detector("");
    apply_detector_scene(off.get(), &a);
    EXPECT_EQ(a.HEAD_RADIUS, 10);
    EXPECT_STREQ(a.model.C4MDL_PATH_LIN, "scene/lin.txt");
    // Paths are copied with no test for absence, so the zeroed scene field replaces the default
    // path.
    EXPECT_STREQ(a.model.C4MDL_PATH_ZIZ, "");

    // Advance on: given values replace the text's; the absent mark, for floats
    // by its integer part, keeps them. A float beyond the integer range is a
    // value like any other.
    auto on = absent_scene(1);
    on->advance.detector.head_radius = 25;
    on->advance.detector.head_radevi = 0.5f;
    // Above the int32 maximum of 2147483647, where a plain cast to int32_t is undefined in C++, so
    // the comparison by integer part has to allow for such values.
    on->advance.detector.c4mdl_th_lin = 3.0e9f;
    HCNT_DETECTOR_PARA b = detector("");
    apply_detector_scene(on.get(), &b);
    EXPECT_EQ(b.HEAD_RADIUS, 25);
    EXPECT_FLOAT_EQ(b.HEAD_RADEVI, 0.5f);
    EXPECT_FLOAT_EQ(b.model.C4MDL_TH_LIN, 3.0e9f);
    EXPECT_EQ(b.USE_CLBR, 1);
    EXPECT_EQ(b.VOTE_THMAG, 25);
    EXPECT_FLOAT_EQ(b.CIRCONF_W2B, 1.5f);
    EXPECT_FLOAT_EQ(b.model.C4MDL_TH_ZIZ, 0.2f);
}

TEST(RadiusMaps, FixedRadiusAndDeviation) {
    struct Case {
        int32_t radius;
        float ratio;
        int32_t r, d;
    };
    // The radius 2 is raised to 3 and 250 is lowered to 200, but the deviation comes from the
    // radius as given: 250 x 0.1 = 25, not 200 x 0.1 = 20. Fractions are not simply cut off, since
    // 2 x 0.3 = 0.6 gives 1.
    const Case cases[] = {
        {10, 0.3f, 10, 3}, {2, 0.3f, 3, 1}, {250, 0.1f, 200, 25}, {10, 0.0f, 10, 0}};
    for (const Case &c : cases) {
        const RadiusPair rp = fixed_radius(c.radius, c.ratio);
        EXPECT_EQ(rp.radius, c.r) << c.radius;
        EXPECT_EQ(rp.deviation, c.d) << c.radius;
    }
}

} // namespace

namespace {

hcnt::HCNT_TRACKER_PARAM tracker(const std::string &text) {
    hcnt::HCNT_TRACKER_PARAM p;
    hcnt::hcnt_parse_tracker_paradata(text.data(), static_cast<int32_t>(text.size()), &p);
    return p;
}

TEST(TrackerText, DefaultsOfEverySection) {
    const hcnt::HCNT_TRACKER_PARAM d = tracker("");
    EXPECT_EQ(d.TIME_CALCULATE_VELOCITY, 1000);
    EXPECT_EQ(d.FRMCNT_CALCULATE_VELOCITY, 4);
    EXPECT_FLOAT_EQ(d.DIS_CRL_COEF, 0.80f);
    EXPECT_EQ(d.MAX_DISTANCE_MOTION, 200);
    EXPECT_FLOAT_EQ(d.HIST_WEIGHT, 0.20f);
    EXPECT_FLOAT_EQ(d.AREA_WEIGHT, 0.30f);
    EXPECT_FLOAT_EQ(d.MIN_MATCH_COEF_HIGH, 0.80f);
    EXPECT_FLOAT_EQ(d.MAX_DIRECT_DIFF, 45.0f);
    EXPECT_EQ(d.SMOOTH_TRAJECTORY, 2);
    EXPECT_FLOAT_EQ(d.STITCH_AREA_COEF_MIN, 0.2f);
    EXPECT_FLOAT_EQ(d.STITCH_MIN_MATCH_COEF, 0.60f);
    EXPECT_FLOAT_EQ(d.HIST_UPDATE_RATE, 0.5f);
    EXPECT_EQ(d.STABLE_OCCLUSION_TIME, 2000);
    EXPECT_EQ(d.STABLE_MIN_TIME, 500);
    EXPECT_EQ(d.STABLE_MAX_DISTANCE, 50);
    EXPECT_EQ(d.line_or_zone, 0);
    EXPECT_EQ(d.frame_duration, 0); // no text sets it
}

TEST(TrackerText, PrefixesOverridesAndTrailingCharacters) {
    // STABLE_MIN begins several names; STABLE_MIN_FRMCNT takes the 6 and STABLE_MIN_TIME keeps its
    // 500.
    EXPECT_EQ(tracker("STABLE_MIN=6\n").STABLE_MIN_FRMCNT, 6);
    EXPECT_EQ(tracker("STABLE_MIN=6\n").STABLE_MIN_TIME, 500);
    const hcnt::HCNT_TRACKER_PARAM p = tracker("MAX_DISTANCE_MOTION=150\nHIST_WEIGHT=0.3\n");
    EXPECT_EQ(p.MAX_DISTANCE_MOTION, 150);
    EXPECT_FLOAT_EQ(p.HIST_WEIGHT, 0.3f);
    // Raising one weight does not rescale the others to keep their sum.
    EXPECT_FLOAT_EQ(p.DIST_WEIGHT, 0.5f);
    EXPECT_EQ(p.STABLE_BORDER_WIDTH, 8);
    EXPECT_EQ(tracker("STABLE_MIN_DISTANCE=12px\n").STABLE_MIN_DISTANCE, 12);
    // FRM_DURA is a processor key; the tracker's text does not turn it into a frame duration.
    EXPECT_EQ(tracker("FRM_DURA=25\n").frame_duration, 0);
}

} // namespace
