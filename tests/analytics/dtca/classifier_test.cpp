// The score class module on hand-given measures, the trajectory and vote
// decisions, and the target classifier's passes on painted regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "classifier/score.h"
#include "dtca/classifier_fixture.h"

namespace {

using dtca::CLASS_FEATURES;
using dtca::RegionEllipse;
using dtca::TRACKED_TARGET;
using dtcatest::box;
using dtcatest::ClassifierRig;

// Balanced, rich edges on an upright, strongly elongated region.
CLASS_FEATURES standing_person() {
    CLASS_FEATURES f{};
    f.edge1_count = f.edge2_count = 50;
    f.ellipse = RegionEllipse{40, 10, 90, 97};
    f.max_column_fill = 40;
    f.max_row_edge1 = 5;
    return f;
}

// Twice as many second-kind edges on a flat region of middling elongation.
CLASS_FEATURES car(int32_t orientation = 0) {
    CLASS_FEATURES f{};
    f.edge1_count = 30;
    f.edge2_count = 60;
    f.ellipse = RegionEllipse{60, 40, orientation, 70};
    f.max_column_fill = 30;
    f.max_row_edge1 = 25;
    f.max_row_edge2 = 20;
    f.max_column_edge1 = 5;
    return f;
}

int32_t score(ClassifierRig &rig, TRACKED_TARGET &t, const CLASS_FEATURES &f) {
    dtca::TARGET_CLASSIFIER &c = rig.classifier();
    dtca::process_classmodule_scr(c.class_state, c.class_param, t, f);
    EXPECT_EQ(dtca::point_back(t, 0).class_type, t.class_type);
    return t.class_type;
}

TEST(ScoreClass, PersonVehicleAndSmallObject) {
    struct Case {
        const char *text;
        QRECT rect;
        CLASS_FEATURES features;
        int32_t expected;
    };
    // The person earns 4 people points against -3 vehicle and -2 crowd;
    // the car 5 vehicle points against -10 crowd; without cycles a box no
    // longer than SCORE_MIN_CAR_RECTLENGHT gets 5 vehicle penalties. On a
    // box of no height the column fill (0 / 0) is not below 0.6, so the
    // person earns no fill penalty and keeps its 4 points.
    CLASS_FEATURES unfilled = standing_person();
    unfilled.max_column_fill = 0;
    const Case cases[] = {
        {"", box(10, 10, 20, 50), standing_person(), 1},
        {"", box(10, 10, 20, 10), unfilled, 1},
        {"", box(10, 10, 70, 40), car(), 2},
        {"CLASSIFIER_BYCYCLE=0\n", box(10, 10, 26, 18), car(), 0},
    };
    for (const Case &c : cases) {
        ClassifierRig rig;
        rig.configure(c.text);
        TRACKED_TARGET &t = rig.target(1, 1, c.rect);
        dtca::point_back(t, 0).size = 100;
        EXPECT_EQ(score(rig, t, c.features), c.expected) << c.text;
    }
}

// A box of no height and zero divisors from the text: the ratios that
// would divide by them are not taken, the car stays a car.
TEST(ScoreClass, ZeroDivisorsDoNotFault) {
    for (const char *text : {"", "SCORE_TRAJECT_LEN=0\n", "SCORE_HORIZON_EDGE_PIXEL_RATIO=0\n"}) {
        ClassifierRig rig;
        rig.configure(text);
        TRACKED_TARGET &t = rig.target(1, 1, box(10, 10, 70, 10));
        for (int32_t k = 1; k < 20; ++k) { // moving right: the cyclist test reads the width ratio
            rig.add_point(t, box(10 + 2 * k, 10, 70 + 2 * k, 10));
        }
        for (int32_t k = 0; k < 20; ++k) {
            dtca::point_back(t, k).actual_speed = 100;
        }
        EXPECT_EQ(score(rig, t, car(80)), 2) << text;
    }
}

struct PastCase {
    std::vector<int32_t> classes; // newest first; -2 marks a predicted vehicle point
    int32_t expected, count;
};

TEST(ScoreClass, PastTypeOverTheLastMatchedPoints) {
    const std::vector<int32_t> tie = {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    std::vector<int32_t> skipped = {0, -2, -2, -2, -2, -2, -2};
    skipped.insert(skipped.end(), 10, 1);
    const PastCase cases[] = {
        {tie, 1, 5},                             // ties go to person; the newest counts as 0
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, -1}, // 10 points are too few for 11
        {skipped, 1, 10},                        // predicted points are passed over
    };
    for (const PastCase &c : cases) {
        ClassifierRig rig;
        rig.configure();
        TRACKED_TARGET &t = rig.target(1, 1, box(10, 10, 20, 40), 0);
        for (auto it = c.classes.rbegin(); it != c.classes.rend(); ++it) {
            rig.add_point(t, box(10, 10, 20, 40));
            dtca::TRAJECTORY_POINT &p = dtca::point_back(t, 0);
            p.class_type = *it == -2 ? 2 : *it;
            p.flags = *it == -2 ? 0x20 : 0x10;
        }
        int32_t count = -1;
        EXPECT_EQ(dtca::get_past_type(t, rig.classifier().param.score, &count), c.expected);
        EXPECT_EQ(count, c.count);
    }
}

TEST(ScoreClass, PastTypeVisitsOnlyTheValidRing) {
    ClassifierRig rig;
    rig.configure("SCORE_TRAJECT_LEN=255\n");
    TRACKED_TARGET &t = rig.target(1, 1, box(10, 10, 20, 40), 300);
    for (dtca::TRAJECTORY_POINT &p : t.trajectory) {
        p.class_type = 1;
    }
    int32_t count = 0;
    EXPECT_EQ(dtca::get_past_type(t, rig.classifier().param.score, &count), 1);
    EXPECT_EQ(count, 255); // 256 points, the newest cleared
    rig.configure("SCORE_TRAJECT_LEN=256\n");
    count = -1;
    EXPECT_EQ(dtca::get_past_type(t, rig.classifier().param.score, &count), 0);
    EXPECT_EQ(count, -1);
}

TEST(TargetVotes, PastTargetTypeFromTheVotes) {
    struct Case {
        int32_t points, human, vehicle, other, expected;
    };
    const Case cases[] = {
        {20, 8, 2, 0, 1},  // 8 of 10 person votes reach 70 %
        {20, 6, 4, 0, 0},  // 6 do not
        {20, 1, 9, 9, 2},  // vehicle votes count as other frames: 11 points left
        {20, 0, 9, 13, 0}, // 7 points left: too few
        {7, 5, 0, 0, 0},
    };
    for (const Case &c : cases) {
        ClassifierRig rig;
        TRACKED_TARGET &t = rig.target(1, 1, box(10, 10, 20, 40), c.points);
        rig.record(1).human_votes = c.human;
        rig.record(1).vehicle_votes = c.vehicle;
        rig.record(1).other_frames = c.other;
        EXPECT_EQ(dtca::get_past_targettype(t, 70), c.expected) << c.points << c.human;
    }
}

// A standing person painted as the detector sees it: 16 x 42 pixels.
TRACKED_TARGET &person(ClassifierRig &rig) {
    rig.paint(1, 10, 10, 25, 51);
    return rig.target(1, 1, box(10, 10, 25, 51));
}

TEST(TargetClassifier, GatesAfterTheClassModule) {
    struct Case {
        const char *text;
        int32_t possible_type, human_size_min;
        int32_t expected;
    };
    const Case cases[] = {
        {"", 0, 0, 1},
        {"", 2, 0, 2},                          // people taken as vehicles
        {"CROWD_AREA_RATIO=120\n", 0, 0, 0},    // 672 pixels fill less than 120 % of 15 x 41
        {"USE_BORDER_CONSTRAIN=10\n", 0, 0, 0}, // x0 = 10 is not inside the border
        {"DONOT_USE_SIZE=0\n", 0, 1000, 0},     // the calibrated area 0 is too small
    };
    for (const Case &c : cases) {
        ClassifierRig rig;
        rig.scene().tgttype.possible_type = c.possible_type;
        rig.scene().tgttype.human_size_min = c.human_size_min;
        rig.configure(c.text);
        TRACKED_TARGET &t = person(rig);
        EXPECT_EQ(rig.process(), 1);
        EXPECT_EQ(t.class_type, c.expected) << c.text << c.possible_type;
        EXPECT_LT(std::abs(t.ellipse_angle), 10) << c.text; // upright
    }
}

TEST(TargetClassifier, FastSteadyPeopleCollectVotes) {
    ClassifierRig rig;
    rig.configure();
    TRACKED_TARGET &t = person(rig);
    for (int32_t frame = 0; frame < 3; ++frame) {
        t.status |= dtca::status::kSteady;
        dtca::point_back(t, 0).speed = frame == 2 ? 5000 : 6000; // 5000 is not above 5 x 1000
        rig.process();
        rig.add_point(t, box(10, 10, 25, 51));
    }
    EXPECT_EQ(rig.record(1).human_votes, 2);
    EXPECT_EQ(rig.record(1).other_frames, 1);
    EXPECT_EQ(rig.record(1).vehicle_votes, 0);
}

TEST(TargetClassifier, UnmatchedAndCollidingTargetsKeepTheirPast) {
    ClassifierRig rig;
    rig.configure();
    TRACKED_TARGET &t = person(rig);
    rig.process();
    ASSERT_EQ(dtca::point_back(t, 0).class_type, 1);
    rig.add_point(t, box(10, 10, 25, 51));
    t.status = dtca::status::kConfirmed | dtca::status::kPredicted;
    rig.process();
    EXPECT_EQ(dtca::point_back(t, 0).class_type, 1);
    EXPECT_EQ(dtca::point_back(t, 0).point_ellipse[dtca::kPointMajor],
              dtca::point_back(t, 1).point_ellipse[dtca::kPointMajor]);
    rig.add_point(t, box(10, 10, 25, 51));
    t.status = dtca::status::kConfirmed | dtca::status::kFromRegion | dtca::status::kInCollision;
    rig.process();
    EXPECT_EQ(dtca::point_back(t, 0).class_type, 0); // too few votes to decide
}

TEST(TargetClassifier, TargetsInTheAirGetNoClass) {
    struct Case {
        const char *text;
        bool wall_zone;
        int32_t points;
    };
    const Case cases[] = {
        // Resolution test: a point without ground resolution is a hit.
        {"INAIR_PROCESS=1\n", false, 1},
        // Three feet in a row in the calibration's wall zone.
        {"INSECT_USING_SPECIAL_PLANE=1\n", true, 3},
        // Insect analysis: a region of more than 100 pixels where the
        // calibration has no ground.
        {"INSECT_CLASS_ASSISTANT=1\n", false, 2},
    };
    for (const Case &c : cases) {
        ClassifierRig rig;
        std::vector<uint32_t> zones(ClassifierRig::kW * ClassifierRig::kH, c.wall_zone ? 2 : 0);
        rig.calibration().zone_map =
            GRAYIMAGE4U{ClassifierRig::kW, ClassifierRig::kH, zones.data()};
        rig.configure(c.text);
        rig.paint(1, 10, 10, 25, 51);
        TRACKED_TARGET &t = rig.target(1, 1, box(10, 10, 25, 51), c.points);
        rig.process();
        EXPECT_NE(t.status & dtca::status::kClassFixed, 0u) << c.text;
        EXPECT_EQ(t.class_type, 0) << c.text;
    }
}

TEST(TargetClassifier, AWallLatchLastsForTheTargetsLife) {
    ClassifierRig rig;
    std::vector<uint32_t> zones(ClassifierRig::kW * ClassifierRig::kH, 2);
    rig.calibration().zone_map = GRAYIMAGE4U{ClassifierRig::kW, ClassifierRig::kH, zones.data()};
    rig.configure("INSECT_USING_SPECIAL_PLANE=1\n");
    TRACKED_TARGET &t = person(rig);
    rig.process();
    EXPECT_EQ(t.status & dtca::status::kClassFixed, 0u); // one foot is not yet a run of three
    rig.add_point(t, box(10, 10, 25, 51));
    rig.add_point(t, box(10, 10, 25, 51));
    rig.process();
    EXPECT_EQ(rig.record(1).in_air, 1);
    std::fill(zones.begin(), zones.end(), 0u);
    t.status &= ~dtca::status::kClassFixed;
    rig.add_point(t, box(10, 10, 25, 51));
    rig.process();
    EXPECT_NE(t.status & dtca::status::kClassFixed, 0u);
    EXPECT_EQ(t.class_type, 0);
}

} // namespace
