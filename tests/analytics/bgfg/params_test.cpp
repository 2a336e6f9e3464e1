// Advanced-parameter texts: the scanner's key rules, the defaults, the
// checks and the millisecond conversions.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/keyvalue_scan.h"
#include "params/detector_params.h"
#include "qcvcore/temp_dir.h"

namespace {

using namespace bgfg;

// Borrows the string's storage, so the pointer holds only while the string lives unchanged.
// Callers pass size() beside it, which leaves out the terminating zero: the end of a text is known
// by its length.
const uint8_t *bytes(const std::string &s) { return reinterpret_cast<const uint8_t *>(s.data()); }

// Each call starts from a new struct, so a setting that the text does not name shows its default
// and nothing carries over between cases.
SystemParams system_from(const std::string &text) {
    SystemParams p;
    parse_system_text(bytes(text), static_cast<int32_t>(text.size()), &p);
    return p;
}

// Gives the values as parsed, before check_detector_params adjusts them and
// convert_detector_params turns durations into frames.
DetectorParams detector_from(const std::string &text) {
    DetectorParams p;
    parse_detector_text(bytes(text), static_cast<int32_t>(text.size()), &p);
    return p;
}

TEST(SystemText, DefaultsAndKeyMatching) {
    SystemParams d = system_from("");
    EXPECT_EQ(d.output_dregion, 0);
    EXPECT_EQ(d.proc_interval, 120);
    EXPECT_EQ(d.stat_time_length, 0);
    EXPECT_FLOAT_EQ(d.stat_time_factor, 0.1f);
    EXPECT_EQ(d.max_process_time, 0);
    EXPECT_EQ(d.frame_duration, 40);

    struct Case {
        const char *text;
        int32_t proc_interval, output_dregion;
    } cases[] = {
        {"PROC=7\n", 7, 0},              // a prefix sets the first key it begins
        {"=7\n", 120, 7},                // an empty key sets the first table key
        {"PROC_INTERVALXY=7\n", 120, 0}, // longer than the key: nothing
        {" PROC_INTERVAL=7\n", 120, 0},  // a blank before the key
        {"PROC_INTERVAL =7\n", 120, 0},  // a blank before the "="
        {"PROC_INTERVAL=5\nPROC_INTERVAL=9\n", 9, 0},
        {"PROC_INTERVAL=99999999999", 2147483647, 0}, // unterminated slot end, saturated
        {"PROC_INTERVAL=abc\n", 0, 0},
        {"####[X]=0\n\nPROC_INTERVAL=3\n", 120, 0}, // after an empty line the key spans two lines
        {"PROC_INTERVAL", 120, 0},                  // no "=" before the end: nothing
    };
    // Both fields are compared in every case, so a value that lands in the wrong setting shows as
    // well as one that is lost. Where nothing should match, the defaults 120 and 0 must remain.
    for (const Case &c : cases) {
        SystemParams p = system_from(c.text);
        EXPECT_EQ(p.proc_interval, c.proc_interval) << c.text;
        EXPECT_EQ(p.output_dregion, c.output_dregion) << c.text;
    }
}

TEST(Scanner, TuplesKeepElementsThatDoNotConvert) {
    // The tuple starts at 1, 2, 3 so that an element left alone can be told from one set to 0: "x"
    // does not convert, and the 2 in its place stays while the 7 before it is stored.
    struct Rec {
        int32_t three[3];
        int16_t dims[2];
    } rec{{1, 2, 3}, {0, 0}};
    // The scanner gets the record only as an address, so kind and offset must describe the member
    // exactly, and the count passed with the table must match its entries.
    const engine::KeyField table[] = {
        {"T", engine::ValueKind::Tuple3, offsetof(Rec, three)},
        {"D", engine::ValueKind::Short2, offsetof(Rec, dims)},
    };
    std::string text = "T=(7,x,9)\nD=(20, 65546)\n";
    engine::scan_keyvalue_text(bytes(text), static_cast<int32_t>(text.size()), table, 2, &rec);
    EXPECT_EQ(rec.three[0], 7);
    EXPECT_EQ(rec.three[1], 2);
    EXPECT_EQ(rec.three[2], 3);
    EXPECT_EQ(rec.dims[0], 20);
    // 65546 is 65536 + 10, so the 16-bit member keeps 10.
    EXPECT_EQ(rec.dims[1], 10); // low 16 bits
}

// A German locale for one test: the installed one, or one built into a
// folder of the test's own.
class CommaLocale : public ::testing::Test {
protected:
    // Tries the installed locale, then builds one and tries again. The exit status of localedef
    // needs no check, because a failed build shows as a null from the second setlocale, which
    // skips the test.
    void SetUp() override {
        if (std::setlocale(LC_ALL, kName) == nullptr) {
            const std::string build =
                "localedef -i de_DE -f UTF-8 " + dir_.path(kName) + " >/dev/null 2>&1";
            if (std::system(build.c_str()) != -1) setenv("LOCPATH", dir_.path("").c_str(), 1);
        }
        if (std::setlocale(LC_ALL, kName) == nullptr)
            GTEST_SKIP() << "no German locale is installed or can be built here";
        // Without this check a locale that reads points would let the test pass and prove nothing.
        ASSERT_EQ(std::strtod("0,5", nullptr), 0.5); // the locale reads commas
    }
    // The locale and the environment belong to the whole process, so both are put back for the
    // tests that follow. This also runs after a skip in SetUp.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }

private:
    // Serves both as the locale's name and as its folder's name, since the C library looks for a
    // folder of that name under LOCPATH.
    static constexpr const char *kName = "de_DE.UTF-8";
    // As a member it outlives TearDown, so the folder is there for as long as the locale may be in
    // use.
    qcvtest::TempDir dir_;
};

// Float settings read with a decimal point whatever the host's locale, and
// as the C reader takes them: blanks, a sign, an exponent, hexadecimal, and
// numbers beyond the range.
TEST_F(CommaLocale, FloatSettingsIgnoreTheLocale) {
    struct Case {
        const char *value;
        float read;
    } cases[] = {
        {"0.75", 0.75f},     {" +2.5x", 2.5f},   {"-1e-3", -0.001f},  {"1e", 1.0f},
        {"0x1.8p1", 3.0f},   {"0x", 0.0f},       {"0,5", 0.0f},       {"abc", 0.0f},
        {"1e999", INFINITY}, {"-1e-999", -0.0f}, {"0.000e999", 0.0f},
    };
    // Reading stops at the first character that cannot continue the number: "1e" gives 1, "0x"
    // gives the 0 before the x, and "0,5" gives 0 where the locale's own strtod gives 0.5.
    for (const Case &c : cases) {
        const DetectorParams p = detector_from(std::string("CIRCONF_W2B=") + c.value + "\n");
        EXPECT_EQ(p.head.circonf_w2b, c.read) << c.value;
        // Negative zero compares equal to zero, so only the sign bit shows that "-1e-999" kept its
        // sign.
        EXPECT_EQ(std::signbit(p.head.circonf_w2b), std::signbit(c.read)) << c.value;
    }
    EXPECT_EQ(system_from("STAT_TIME_FACTOR=0.25\n").stat_time_factor, 0.25f);
}

// These are values before the checks: angle_vote is 20 here and 18 once checked, and t_init_del is
// still in milliseconds.
TEST(DetectorText, DefaultsOfTheBuiltInText) {
    DetectorParams p = detector_from("");
    EXPECT_EQ(p.work.det_static_l, 1);
    EXPECT_EQ(p.background.match.theta_i_max, 6);
    EXPECT_EQ(p.background.match.t_init_del, 15000);
    EXPECT_EQ(p.background.status.grid.columns, 16);
    EXPECT_EQ(p.background.status.grid.rows, 16);
    EXPECT_EQ(p.background.status.grid.first_row, 2);
    EXPECT_EQ(p.background.status.grid.last_column, 14);
    EXPECT_EQ(p.background.stabiliser.search_scopes[1], 16);
    EXPECT_EQ(p.region.label.min_size_max, 128);
    EXPECT_EQ(p.region.label.min_size_step, 8);
    EXPECT_EQ(p.region.shadow.max_area_pixel, 10000); // by prefix of TH_SHD_MAX_AREA
    EXPECT_EQ(p.region.light_change.light, 1);
    EXPECT_EQ(p.region.light_change.dtm_mr_grad, 1);
    EXPECT_EQ(p.region.labelmod_sl[2], 4);
    EXPECT_EQ(p.region.type.strength_ratio, 100);
    EXPECT_FLOAT_EQ(p.head.topdis_rat, 1.5f);
    EXPECT_EQ(p.head.angle_vote, 20);
    EXPECT_EQ(p.frame_duration, 40);
}

TEST(DetectorText, PrefixKeysAndGivenTextOverDefaults) {
    DetectorParams p = detector_from("TH_SHD_MAX_AREA=5000\nT_STATIC=123\n");
    EXPECT_EQ(p.region.shadow.max_area_pixel, 5000);
    EXPECT_EQ(p.background.match.t_static_add, 123);
}

DetectorParams checked(const std::string &text) {
    DetectorParams p = detector_from(text);
    // Set between parsing and checking because the checks must see it; t_static_add then comes out
    // as the same 60000.
    p.background.match.tstatic_max_m = 60000; // the default scene's
    check_detector_params(&p);
    return p;
}

TEST(DetectorChecks, DerivedValuesWithTheDefaults) {
    DetectorParams p = checked("");
    EXPECT_EQ(p.head.angle_vote, 18);
    EXPECT_EQ(p.background.match.t_static_add, 60000);
    EXPECT_EQ(p.region.merge.merge_inner, 0); // neighbour merging wins
    EXPECT_EQ(p.region.light.determine, 0);
    EXPECT_EQ(p.region.light.detmn_mr, 0);
    EXPECT_EQ(p.region.light.light, 1);
    EXPECT_EQ(p.region.light.suppress, 1);
    EXPECT_EQ(p.background.match.static_on, 1);
    EXPECT_EQ(p.background.match.use_static_left, 6);
    EXPECT_EQ(p.region.shadow.detect, 0); // static mode switches shadows off
    EXPECT_EQ(p.background.exception.grid.last_row, 14);
    EXPECT_EQ(p.background.stabiliser.gradfg.crl_coef, 80);
    EXPECT_EQ(p.region.sub_label.min_size_wh, 2);
    EXPECT_EQ(p.region.sub_label.min_size_max, 128);
    EXPECT_EQ(p.region.edge_learn_refresh, 0);
    // Converts a copy, after the checks, so that p keeps its milliseconds.
    DetectorParams frames = p;
    convert_detector_params(&frames);
    // 60000 ms at 40 ms a frame is 1500 frames.
    EXPECT_EQ(frames.background.match.t_static_add, 1500);
    // Counted in periods of t_ad_period frames: 15000 / 40 is 375 frames, and 375 / 25 is 15.
    EXPECT_EQ(frames.background.match.t_init_del, 15);
    EXPECT_EQ(frames.background.match.t_work_del, 60);
    EXPECT_EQ(frames.background.match.t_ad_period, 25);
    EXPECT_EQ(frames.background.match.do_smooth, 0);
    EXPECT_EQ(frames.background.morph.morph_motion, 0);
}

TEST(DetectorChecks, RulesOfTheTable) {
    EXPECT_EQ(checked("MERGE_NEIGHBOR=0\nMERGE_INNER=0\n").region.merge.merge_region, 0);
    // Determination is asked for with all three of its DETMN switches off, so it is dropped; with
    // suppression off too, light itself goes to 0.
    DetectorParams light = checked(
        "SUPFG_LIGHT=1\nSUPFGLT_SUPPRESS=0\nSUPFGLT_DETERMINE=1\n"
        "SUPFGLT_DETMN_MR=0\nSUPFGLT_DETMN_SR=0\nSUPFGLT_DETMN_MS=0\n");
    EXPECT_EQ(light.region.light.determine, 0);
    EXPECT_EQ(light.region.light.light, 0);
    DetectorParams change = checked("T_CHANGE_ADD=500\nT_WORK_DEL=600000\nEDGE_LEARN_MODE=13\n");
    EXPECT_EQ(change.region.edge_learn_refresh, 1);
    convert_detector_params(&change);
    EXPECT_EQ(change.background.match.t_change_add, 25);
    // 600000 / 40 / 25 would be 600 periods; the result stops at 255.
    EXPECT_EQ(change.background.match.t_work_del, 255);
    // Stabilising turns light back on although the text switches it off.
    DetectorParams stab = checked("DO_STABILIZE=1\nSUPFG_LIGHT=0\n");
    EXPECT_EQ(stab.region.light.light, 1);
}

// Both values divide other durations, so a zero must be replaced before it is used: t_init_del
// still comes to 15000 / 40 / 25 = 15.
TEST(DetectorChecks, ZeroDurationsTakeTheDefaults) {
    DetectorParams p = checked("T_AD_PERIOD=0\nFRM_DURA=0\n");
    convert_detector_params(&p);
    EXPECT_EQ(p.frame_duration, 40);
    EXPECT_EQ(p.background.match.t_ad_period, 25);
    EXPECT_EQ(p.background.match.t_init_del, 15);
}

} // namespace
