/*
 * Checks how the tracker parameters are put together from the built-in text, a supplied text and
 * the scene's values. Holder owns the scene and the text and links them into the parameter holder;
 * a test alters these inputs, then calls build() for a fresh result. Times come out in
 * milliseconds and become frames only through convert_tracker_times.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tracker/tracker_config.h"

using namespace hcnt;

namespace {

struct Holder {
    std::unique_ptr<HCNTVANA_PARAM> scene = std::make_unique<HCNTVANA_PARAM>();
    HCNTSCN scn{};
    HCNT_PARAM_HOLDER holder{};
    std::string text;

    Holder() {
        memset(scene.get(), 0, sizeof *scene);
        scn.scene = scene.get();
        holder.scene = &scn;
        holder.frame_dura = 40;
        HCNTVANA_TRACKER &t = scene->advance.tracker;
        // Marks these values as absent after the zero fill, so that enabling the scene overrides
        // only what a test sets.
        t.min_match_coef_low = t.min_match_coef_high = kNotGiven;
        for (int32_t *v :
             {&t.init_min_frmcnt, &t.init_min_time, &t.stable_valid_ratio, &t.stable_hconf_frmcnt,
              &t.stable_shape_ratio, &t.stable_min_distance, &t.stable_max_distance}) {
            *v = kNotGiven;
        }
    }
    void set_text(const std::string &s) {
        text = s;
        QDATBUF &b = holder.texts.text[kTrackerText];
        // The buffer points into the member string, not the argument, so it stays valid until text
        // next changes.
        b.data = reinterpret_cast<uint8_t *>(text.data());
        b.length = static_cast<int32_t>(text.size());
        b.capacity = b.length;
    }
    HCNT_TRACKER_PARAM build() {
        HCNT_TRACKER_PARAM p;
        build_tracker_param(&holder, &p);
        return p;
    }
};

TEST(TrackerConfig, MinimumLifeInFramesAtTheFrameDuration) {
    // The built-in 500 ms: 12 frames of 40 ms, 16 of 30 ms.
    for (auto [ms, frames] : {std::pair{40, 12}, std::pair{30, 16}}) {
        Holder h;
        h.holder.frame_dura = ms;
        HCNT_TRACKER_PARAM p = h.build();
        EXPECT_EQ(p.STABLE_MIN_TIME, 500);
        EXPECT_EQ(p.frame_duration, ms);
        // Converts in place, dropping the fraction: 500 / 40 = 12.5 gives 12, and 500 / 30 = 16.7
        // gives 16.
        convert_tracker_times(&p);
        EXPECT_EQ(p.STABLE_MIN_TIME, frames) << ms;
    }
}

TEST(TrackerConfig, SceneValuesApplyOnlyWhenEnabledAndGiven) {
    Holder h;
    h.scene->advance.tracker.init_min_time = 800;
    h.scene->advance.tracker.min_match_coef_low = 0.25f;
    EXPECT_EQ(h.build().STABLE_MIN_TIME, 500); // Advance not enabled

    h.scene->advance.enable = 1;
    HCNT_TRACKER_PARAM p = h.build();
    EXPECT_EQ(p.STABLE_MIN_TIME, 800);
    EXPECT_FLOAT_EQ(p.MIN_MATCH_COEF_LOW, 0.25f);
    EXPECT_EQ(p.STABLE_MIN_FRMCNT, 4); // not given: the text's value
    EXPECT_EQ(p.STABLE_MAX_DISTANCE, 50);
}

TEST(TrackerConfig, EachBuildStartsFromTheBuiltInText) {
    Holder h;
    h.set_text("STABLE_MIN_FRMCNT=9\n");
    EXPECT_EQ(h.build().STABLE_MIN_FRMCNT, 9);
    // The second text omits STABLE_MIN_FRMCNT, so the 9 must not carry over.
    h.set_text("STABLE_MAX_DISTANCE=70\n");
    HCNT_TRACKER_PARAM p = h.build();
    EXPECT_EQ(p.STABLE_MIN_FRMCNT, 4);
    EXPECT_EQ(p.STABLE_MAX_DISTANCE, 70);
}

TEST(TrackerConfig, LineOrZoneFromThePerimeterAndCountingLineBits) {
    struct Case {
        uint32_t enacode;
        int32_t line_or_zone;
    };
    // Bit 0 or bit 2 sets the flag; bit 1 alone does not, so 6 passes through its bit 2.
    for (const Case &c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{4, 1}, Case{6, 1}}) {
        Holder h;
        h.scene->enacode = c.enacode;
        EXPECT_EQ(h.build().line_or_zone, c.line_or_zone) << c.enacode;
    }
}

} // namespace
