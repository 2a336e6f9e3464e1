// The classifier text and the configuration that completes it from the
// scene and the parameter holder.
#include <gtest/gtest.h>

#include <string>

#include "classifier/classifier_params.h"
#include "dtca/classifier_fixture.h"

namespace {

using dtca::CLASSIFIER_PARAM;
using dtcatest::ClassifierRig;

// Nothing is filled in before the call, so the values an empty text yields are the parser's own
// defaults. The size is passed along because the parser gets a bare byte pointer.
CLASSIFIER_PARAM parsed(const std::string &text) {
    CLASSIFIER_PARAM p;
    dtca::parse_classifier_paradata(reinterpret_cast<const uint8_t *>(text.data()),
                                    static_cast<int32_t>(text.size()), &p);
    return p;
}

TEST(ClassifierText, DefaultsOfTheBuiltInText) {
    const CLASSIFIER_PARAM p = parsed("");
    // Pins the built-in text itself: adding or removing a single character there fails this line,
    // even if all values stay the same.
    EXPECT_EQ(dtca::default_classifier_text_length(), 1910);
    EXPECT_EQ(p.CLASSIFIER_BYCYCLE, 1);
    EXPECT_EQ(p.CROWD_AREA_RATIO, 20);
    EXPECT_EQ(p.DONOT_USE_SIZE, 1);
    EXPECT_EQ(p.VEHICLE_SIZE_MAX, 1000000);
    EXPECT_EQ(p.INAIR_INTV_TIME, 2000);
    EXPECT_FLOAT_EQ(p.INSECT_THRE_RESOLUTION_RATIO, 0.3f);
    EXPECT_EQ(p.INSECT_THRE_AREA, 100);
    EXPECT_EQ(p.score.SCORE_TYPE_RATIO, 70);
    EXPECT_EQ(p.score.SCORE_TRAJECT_LEN, 10);
    EXPECT_FLOAT_EQ(p.score.SCORE_VERTICAL_PIXEL_NUM_RATIO, 0.6f);
    EXPECT_EQ(p.score.SCORE_CROWD_MAX_WIDTH, 352);
    EXPECT_EQ(p.feature.FEATURE_EDGE_THRE, 4);
    EXPECT_EQ(p.feature.FEATURE_AREA_RATIO, 12);
    EXPECT_EQ(p.FRM_DURA, 40);
    // The tuples, value 4 first as the block stores them.
    const int32_t major[4] = {110, 90, 30, 10}, minor[4] = {100, 80, 20, 10};
    const float updown[4] = {1.0f, 0.8f, 0.4f, 0.2f};
    // The lists above run from value 4 down to value 1, while the array holds value 1 at index 0,
    // hence 3 - v: 110 is expected at index 3 and 10 at index 0.
    for (int32_t v = 0; v < 4; ++v) {
        EXPECT_EQ(p.score.ANIMAL_MAJOR_AXIS[3 - v], major[v]) << v;
        EXPECT_EQ(p.score.ANIMAL_MINOR_AXIS[3 - v], minor[v]) << v;
        EXPECT_FLOAT_EQ(p.score.ANIMAL_UP_DOWN_AREA_RADIO[3 - v], updown[v]) << v;
    }
}

// A text is laid over the defaults value by value. (5,6) replaces 10 and 30 and leaves 90 and 110;
// (0.5) replaces 0.2 and leaves 0.4; a tuple that is not named keeps all its values.
TEST(ClassifierText, ShortTuplesChangeOnlyTheirFirstValues) {
    const CLASSIFIER_PARAM p = parsed("ANIMAL_MAJOR_AXIS=(5,6)\nANIMAL_UP_DOWN_AREA_RADIO=(0.5)\n");
    const int32_t major[4] = {5, 6, 90, 110}; // values 1 to 4
    for (int32_t v = 0; v < 4; ++v) {
        EXPECT_EQ(p.score.ANIMAL_MAJOR_AXIS[v], major[v]) << v;
    }
    EXPECT_FLOAT_EQ(p.score.ANIMAL_UP_DOWN_AREA_RADIO[0], 0.5f);
    EXPECT_FLOAT_EQ(p.score.ANIMAL_UP_DOWN_AREA_RADIO[1], 0.4f);
    EXPECT_EQ(p.score.ANIMAL_MINOR_AXIS[0], 10);
}

TEST(ClassifierText, AShortKeyTakesTheFirstMatchingName) {
    // "SCORE_H" begins five names; the eccentricity bound comes first in
    // the matching order. "INSECT_THRE_NUM" begins IN_AIR before IN_WALL.
    const CLASSIFIER_PARAM p = parsed("SCORE_H=7\nINSECT_THRE_NUM=9\n###[OTHER]=0\n");
    EXPECT_EQ(p.score.SCORE_HTHRE_ECCENTRICITY, 7);
    // The remaining SCORE_H names keep their defaults: a short key sets one value, not every name
    // it begins. Reordering the names would therefore change what such a key means.
    EXPECT_EQ(p.score.SCORE_HTHRE_ORIENTATION, 90);
    EXPECT_EQ(p.score.SCORE_H_TYPERATIO, 80);
    EXPECT_EQ(p.INSECT_THRE_NUM_IN_AIR, 9);
    EXPECT_EQ(p.INSECT_THRE_NUM_IN_WALL, 3);
}

TEST(ClassifierConfig, SceneValuesHolderDurationAndModules) {
    ClassifierRig rig;
    DTCAVANA_PARAM &s = rig.scene();
    s.advance.enable = 1;
    // Animal, crawl, cycle, border and in-air settings, in that order. The 0 for cycles must beat
    // the built-in 1, so 0 is a real value here and only kSceneKeepText leaves a setting to the
    // text.
    s.advance.classifier = DTCAVANA_CLASSIFIER{1, dtca::kSceneKeepText, 0, 3, dtca::kSceneKeepText};
    s.tgttype.possible_type = 2;
    s.tgttype.human_size_min = 77;
    rig.configure("FRM_DURA=10\nPOSSIBLE_TYPE=1\nCLASSIFIER_CRAWL=1\nINAIR_PROCESS=1\n", 50);
    const dtca::TARGET_CLASSIFIER &c = rig.classifier();
    EXPECT_EQ(c.param.CLASSIFIER_ANIMAL, 1);
    EXPECT_EQ(c.param.CLASSIFIER_CRAWL, 1); // the scene keeps the text's value
    EXPECT_EQ(c.param.CLASSIFIER_BYCYCLE, 0);
    EXPECT_EQ(c.param.USE_BORDER_CONSTRAIN, 3);
    EXPECT_EQ(c.param.INAIR_PROCESS, 1);
    EXPECT_EQ(c.param.POSSIBLE_TYPE, 2); // the scene's target types always win
    EXPECT_EQ(c.param.HUMAN_SIZE_MIN, 77);
    EXPECT_EQ(c.param.FRM_DURA, 50); // the text's FRM_DURA has no effect
    // The built-in 2000 divided by the frame duration 50 gives 40; the text's duration of 10 would
    // have given 200.
    EXPECT_EQ(c.param.INAIR_INTV_TIME, 40);
    // The score and feature blocks carry their own copies of these switches, which have to show
    // the values after the scene's override, not those of the text.
    EXPECT_EQ(c.param.score.CLASSIFIER_ANIMAL, 1);
    EXPECT_EQ(c.param.score.CLASSIFIER_BYCYCLE, 0);
    EXPECT_EQ(c.param.feature.CLASSIFIER_ANIMAL, 1);
    EXPECT_EQ(c.param.motion_functions, 1);
    // The modules read through pointers into the classifier's own param, so they see the completed
    // values.
    EXPECT_EQ(c.class_param, &c.param.score);
    EXPECT_EQ(c.feat_param, &c.param.feature);
}

// The same 16 x 42 block is classed as a person under the default modules, so the zeros below come
// from the module type. Either type alone is enough to stop the pass, and ellipse_major at 0 shows
// that no measures reach the target.
TEST(ClassifierConfig, AnotherModuleTypeLeavesEveryTargetUnclassified) {
    for (const char *text : {"CLASS_TYPE=1\n", "FEATC_TYPE=1\n"}) {
        ClassifierRig rig;
        rig.paint(1, 10, 10, 25, 51);
        dtca::TRACKED_TARGET &t = rig.target(1, 1, dtcatest::box(10, 10, 25, 51));
        rig.configure(text);
        EXPECT_EQ(rig.process(), 0) << text;
        EXPECT_EQ(t.class_type, 0) << text;
        EXPECT_EQ(t.ellipse_major, 0) << text;
    }
}

// Code 0x100 alone leaves the motion functions off and CLASS_ANYWAY=1 turns them on for the same
// code; 0x40 needs no help from the text.
TEST(ClassifierConfig, MotionFunctionsFollowTheRulesOrClassAnyway) {
    struct Case {
        uint32_t enacode;
        const char *text;
        int32_t expected;
    };
    for (const Case c :
         {Case{0x100, "", 0}, Case{0x100, "CLASS_ANYWAY=1\n", 1}, Case{0x40, "", 1}}) {
        ClassifierRig rig;
        rig.configure(c.text, 40, c.enacode);
        EXPECT_EQ(rig.classifier().param.motion_functions, c.expected) << c.enacode;
    }
}

} // namespace
