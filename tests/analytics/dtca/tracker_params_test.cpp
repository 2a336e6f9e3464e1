/*
 * Checks how tracker settings are read from text. A helper parses a string into a parameter
 * struct, and the tests compare its fields with the expected defaults, with a single changed key,
 * and with keys cut short. Short keys resolve to the first name in the parser's order that begins
 * with them, so reordering those names can change what an existing text sets.
 */
#include "tracker/tracker_params.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

using dtca::TRACKER_PARAM;

TRACKER_PARAM parse(const std::string &text) {
    TRACKER_PARAM p;
    // The length is passed along with the bytes, so it is the string's size that marks the end of
    // the text.
    dtca::parse_tracker_paradata(reinterpret_cast<const uint8_t *>(text.data()),
                                 static_cast<int32_t>(text.size()), &p);
    return p;
}

TEST(TrackerText, EmptyTextGivesTheDefaults) {
    const TRACKER_PARAM p = parse("");
    // Pairs the parsed value with its default. A failing pair prints the two numbers but not the
    // field, so look the value up in the table.
    struct IntCase {
        int32_t value, expected;
    };
    // clang-format off
    const IntCase ints[] = {
        {p.remove_calb_fail_dregion, 1}, {p.merge_dregion, 1}, {p.merge_ttarget, 0},
        {p.distance_calculate_velocity, 5}, {p.time_calculate_velocity, 1000}, {p.frmcnt_calculate_velocity, 4},
        {p.ecv_vel_pixel_limit, 3}, {p.ecv2_max_pixel_dist, 40}, {p.tm_static_velo_max, 20},
        {p.tm_static_time_min, 0}, {p.max_distance_motion, 200}, {p.max_distance_static, 10},
        {p.used_traject_len, 20}, {p.stable_collision_max_time, 5}, {p.reserved, 0},
        {p.correct_collision_trajectory, 2}, {p.smooth_time_wnd, 10}, {p.smoothness_analysis_mode, 7},
        {p.abnormal_analysis_time_wnd, 20}, {p.stitch_trajectory, 1}, {p.motion_functions, 0},
        {p.stable_occlusion_time, 3000}, {p.stable_max_time, 60000}, {p.stable_valid_ratio, 80},
        {p.stable_dont_time, 15000}, {p.stable_dis2_ratio, 2}, {p.meanshift_assistance, 0},
        {p.mms_fg_weight, 200}, {p.chg_stable_occlusion_time, 2000}, {p.head_valid_frmcnt, 2},
        {p.frame_duration, 0},
    };
    struct FloatCase {
        float value, expected;
    };
    const FloatCase floats[] = {
        {p.dis_crl_coef, 0.80f}, {p.dist_coef_min, 0.50f}, {p.hist_coef_min, 0.30f},
        {p.min_match_coef_low, 0.60f}, {p.min_match_coef_high, 0.80f}, {p.max_direct_diff, 45.0f},
        {p.c_tm_area_ratio, 0.04f}, {p.alpha_area_coef_minus, 0.55f}, {p.random_motion_threshold, 0.5f},
        {p.stitch_area_coef_min, 0.2f}, {p.stitch_hist_coef_min, 0.2f}, {p.stitch_min_match_coef, 0.60f},
        {p.hist_update_rate, 0.2f}, {p.mms_delta_b, 0.1f}, {p.mms_start_coef, 1.95f},
        {p.mms_search_size_room, 1.5f},
    };
    // clang-format on
    for (const IntCase &c : ints) {
        EXPECT_EQ(c.value, c.expected);
    }
    for (const FloatCase &c : floats) {
        // Exact comparison works because both sides are the same decimal rounded to float; a value
        // rounded in any other way would fail.
        EXPECT_EQ(c.value, c.expected);
    }
    EXPECT_EQ(p.scene, nullptr);
}

TEST(TrackerText, AKeyChangesOnlyItsField) {
    TRACKER_PARAM expected = parse("");
    expected.min_match_coef_low = 0.5f;
    // The section line and FRM_DURA must leave no trace: the expected struct differs from the
    // defaults in the match coefficient alone.
    const TRACKER_PARAM p = parse("###[TARGET_MATCH]=0\nMIN_MATCH_COEF_LOW=0.5\nFRM_DURA=80\n");
    // A byte comparison also catches fields nobody listed. It stops at the scene pointer, and
    // padding added before that pointer would be compared as well.
    EXPECT_EQ(std::memcmp(&p, &expected, offsetof(TRACKER_PARAM, scene)),
              0); // every word before the pointer
}

TEST(TrackerText, AbbreviatedKeysTakeTheFirstNameTheyBegin) {
    // The text is the full name of one field and the beginning of another; the second must keep
    // its default of 5.
    const TRACKER_PARAM a = parse("STABLE_COLLISION=0\n");
    EXPECT_EQ(a.stable_collision, 0);
    EXPECT_EQ(a.stable_collision_max_time, 5);
    // Matching runs one way: the key must begin the name. STABLE_COLLISION is shorter than this
    // key, so it is passed over and stays 1.
    const TRACKER_PARAM b = parse("STABLE_COLLISION_MAX=9\n");
    EXPECT_EQ(b.stable_collision, 1);
    EXPECT_EQ(b.stable_collision_max_time, 9);
    // Both keys are ambiguous or incomplete, and each takes the first name it begins.
    const TRACKER_PARAM c = parse("STABLE_MIN=7\nSTITCH_=0\n");
    EXPECT_EQ(c.stable_min_frmcnt, 7); // before STABLE_MIN_TIME
    EXPECT_EQ(c.stitch_trajectory, 0);
}

} // namespace
