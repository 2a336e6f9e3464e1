// A fresh record parsed from a scene that enables the advanced values but
// leaves out whole groups: the engines must read those values as not given,
// not as zeros, and must still do so after the scene is written and read
// again (as a parameter carrier's scene text is).
#include <gtest/gtest.h>

#include <string>

#include "bgfgvana.h"
#include "dtcavana.h"
#include "hcntvana.h"
#include "vana/scene_text.h"

namespace {

using vanatest::TextSlot;

const char *const kEnabledOnly = "<Advance><enable value=\"1\"/></Advance>";

std::string module(const std::string &name) {
    return "<Module-" + name + "><Application><dim_w value=\"352\"/></Application>" + kEnabledOnly +
           "</Module-" + name + ">";
}
std::string document(const std::string &modules) {
    return "<VANA-Parameters>" + modules + "</VANA-Parameters>";
}

// Parses the text into a fresh record, writes it out and parses that into
// another fresh record, which is handed to check.
template <class R, class Alloc, class Free, class Parse, class Packet, class Check>
void throughText(const std::string &text, Alloc alloc, Free free, Parse parse, Packet packet,
                 Check check) {
    R *first = alloc(176, 144, nullptr);
    R *second = alloc(176, 144, nullptr);
    TextSlot in(text);
    ASSERT_NE(parse(in.get(), first, nullptr), 0);
    check(*first);
    TextSlot out;
    ASSERT_NE(packet(first, out.get(), nullptr), 0);
    ASSERT_NE(parse(out.get(), second, nullptr), 0);
    check(*second);
    free(first, nullptr);
    free(second, nullptr);
}

constexpr float kNotGivenFloat = -1000000.0f;

TEST(AdvanceNotGiven, DetectorSceneWithoutGroups) {
    throughText<BGFGVANA_PARAM>(
        document(module("QVABGFG")), BGFGVANA_Alloc, BGFGVANA_Free, BGFGVANA_ParseString,
        BGFGVANA_PacketString, [](const BGFGVANA_PARAM &p) {
            EXPECT_EQ(p.advance.enable, 1);
            EXPECT_EQ(p.advance.proc_interval, BGFGVANA_NOT_GIVEN);
            EXPECT_EQ(p.advance.detector.do_smooth, BGFGVANA_NOT_GIVEN);
            EXPECT_EQ(p.advance.detector.theta_Imax, BGFGVANA_NOT_GIVEN);
            EXPECT_EQ(p.advance.detector.circonf_rat, BGFGVANA_NOT_GIVEN);
            EXPECT_EQ(p.work_mode.det_motion, 0); // not advanced: as allocated
        });
}

TEST(AdvanceNotGiven, BehaviourSceneAndItsDetectorWithoutGroups) {
    throughText<DTCAVANA_PARAM>(
        document(module("QVADTCA") + module("QVABGFG")), DTCAVANA_Alloc, DTCAVANA_Free,
        DTCAVANA_ParseString, DTCAVANA_PacketString, [](const DTCAVANA_PARAM &p) {
            EXPECT_EQ(p.advance.enable, 1);
            EXPECT_EQ(p.advance.proc_interval, DTCAVANA_NOT_GIVEN);
            EXPECT_EQ(p.advance.tracker.merge_dregion, DTCAVANA_NOT_GIVEN);
            EXPECT_EQ(p.advance.tracker.min_match_coef_low, kNotGivenFloat);
            EXPECT_EQ(p.advance.classifier.inair_process, DTCAVANA_NOT_GIVEN);
            EXPECT_EQ(p.advance.analyst.shift2path_raito, kNotGivenFloat);
            EXPECT_EQ(p.advance.camera.cam_height, DTCAVANA_NOT_GIVEN);
            EXPECT_EQ(p.advance.camera.reftgt_pos_fy, DTCAVANA_NOT_GIVEN);
            EXPECT_EQ(p.bgfg.advance.enable, 1);
            EXPECT_EQ(p.bgfg.advance.detector.theta_Imin, BGFGVANA_NOT_GIVEN);
            EXPECT_EQ(p.tgtout.max_static_time, 0); // not advanced: as allocated
        });
}

TEST(AdvanceNotGiven, HeadCountingSceneWithoutGroups) {
    throughText<HCNTVANA_PARAM>(
        document(module("QVAHCNT")), HCNTVANA_Alloc, HCNTVANA_Free, HCNTVANA_ParseString,
        HCNTVANA_PacketString, [](const HCNTVANA_PARAM &p) {
            EXPECT_EQ(p.advance.enable, 1);
            EXPECT_EQ(p.advance.proc_interval, HCNTVANA_NOT_GIVEN);
            EXPECT_EQ(p.advance.detector.use_clbr, HCNTVANA_NOT_GIVEN);
            EXPECT_EQ(p.advance.detector.head_radevi, kNotGivenFloat);
            EXPECT_EQ(p.advance.detector.hogmdl_thres, kNotGivenFloat);
            EXPECT_STREQ(p.advance.detector.hogmdl_path, "");
            EXPECT_EQ(p.advance.tracker.stable_max_distance, HCNTVANA_NOT_GIVEN);
            EXPECT_EQ(p.advance.analyst.init_event_life, HCNTVANA_NOT_GIVEN);
        });
}

} // namespace
