// The analysts' shared geometry on hand-built trajectories.
#include <gtest/gtest.h>

#include <vector>

#include "analyst/geometry.h"
#include "dtca/analyst_fixture.h"

namespace {

using dtcatest::box;

struct Trail {
    int32_t speed, direction;
};

// A target whose points, oldest first, have the given speeds and directions.
std::unique_ptr<dtca::TRACKED_TARGET> target_with(const std::vector<Trail> &points) {
    auto t = std::make_unique<dtca::TRACKED_TARGET>();
    for (const Trail &p : points) {
        dtca::TRAJECTORY_POINT &q = t->trajectory[t->traject_count++];
        q.actual_speed = p.speed;
        q.direction = static_cast<int16_t>(p.direction);
    }
    return t;
}

TEST(AngleRange, AroundTheCircle) {
    EXPECT_EQ(dtca::isacoordant_angle_range(350, 10, 20), 1);
    EXPECT_EQ(dtca::isacoordant_angle_range(10, 200, 170), 1);
    EXPECT_EQ(dtca::isacoordant_angle_range(0, 181, 178), 0);
}

TEST(Velocity, MeanOfTheNewestPoints) {
    auto three = target_with({{30, 0}, {60, 0}, {90, 0}});
    EXPECT_EQ(dtca::get_object_velocity(*three, 0), 60);
    auto one = target_with({{42, 0}});
    EXPECT_EQ(dtca::get_object_velocity(*one, 0), 42);
}

TEST(Direction, BandsFoldsAndTrimmedMean) {
    int32_t out = 0;
    // Newest last: the slow 10 is skipped; 350 and 355 high, 5 low.
    auto fwd = target_with({{20, 5}, {20, 355}, {20, 350}, {5, 10}});
    EXPECT_EQ(dtca::get_object_direction(*fwd, 0, &out), dtca::kBandForward);
    EXPECT_EQ(out, 353);
    // Twelve fast points: only the eight newest count; four at 180 and four
    // at 0 tie, so the mean without the largest and smallest is taken:
    // (4 x 180 - 180 - 0) / 6 = 90, band of the eighth (a 0: forward).
    std::vector<Trail> twelve(4, Trail{20, 90});
    for (int32_t k = 0; k < 4; ++k) {
        twelve.push_back({20, 0});
        twelve.push_back({20, 180});
    }
    auto mixed = target_with(twelve);
    EXPECT_EQ(dtca::get_object_direction(*mixed, 0, &out), dtca::kBandForward);
    EXPECT_EQ(out, 90);
}

TEST(Direction, SlowTargetsUseTheirDisplacement) {
    auto t = target_with({{0, 0}, {0, 0}, {0, 0}});
    for (int32_t k = 0; k < 3; ++k) {
        t->trajectory[k].center = QPOINT{static_cast<int16_t>(100 - 5 * k), 40};
    }
    int32_t out = -1;
    EXPECT_EQ(dtca::get_object_direction(*t, 0, &out), dtca::kBandForward);
    EXPECT_EQ(out, 0); // 10 pixels to the left: atan(-0) = 0
}

// A vehicle fully covering its box (10,10)-(20,20): its polygon points are
// (10,10) (19,10) (10,20) (19,20) (10,10) (10,19) (20,10) (20,19).
struct Covered {
    std::vector<uint32_t> mask = std::vector<uint32_t>(64 * 64, 1u);
    std::vector<uint8_t> labels = std::vector<uint8_t>(64 * 64, 0);
    BGFG_DETECTED_REGION_SET regions{};
    dtca::TRACKED_TARGET target{};
    GRAYIMAGE label_image{64, 64, labels.data()};
    GRAYIMAGE4U mask_image{64, 64, mask.data()};

    Covered() {
        for (int32_t y = 10; y <= 20; ++y) {
            for (int32_t x = 10; x <= 20; ++x) {
                labels[static_cast<size_t>(y * 64 + x)] = 5;
            }
        }
        regions.region[3].label = 5;
        target.region_set = &regions;
        target.region_index = 3;
        target.status = dtca::status::kConfirmed | dtca::status::kFromRegion;
        target.class_type = 2;
        dtca::TRAJECTORY_POINT &p = target.trajectory[target.traject_count++];
        p.rect = box(10, 10, 20, 20);
        p.center = QPOINT{15, 15};
        p.size = 121;
    }
};

TEST(Zone, SevenOfEightPointsIs87Percent) {
    Covered c;
    c.mask[static_cast<size_t>(19 * 64 + 20)] = 0; // the last polygon point is outside
    EXPECT_EQ(dtca::compute_points_in_zone(c.target, c.target.trajectory[0], c.mask_image,
                                           &c.label_image, 0),
              7);
    for (const auto &[ratio, inside] : {std::pair{80, 1}, {90, 0}, {100, 0}}) {
        const dtca::ZoneTest z{1, 0, ratio, 0, 0};
        EXPECT_EQ(dtca::zone_object_effective(c.target, c.mask_image, &c.label_image, 0, z), inside)
            << ratio;
    }
}

TEST(Zone, PixelModeNeedsACornerInside) {
    Covered c;
    const dtca::ZoneTest z{0, 1, 10, 0, 0};
    EXPECT_EQ(dtca::zone_object_effective(c.target, c.mask_image, &c.label_image, 0, z), 1);
    // Only the middle of the box is in the zone: outside.
    std::fill(c.mask.begin(), c.mask.end(), 0u);
    for (int32_t y = 12; y <= 18; ++y) {
        for (int32_t x = 12; x <= 18; ++x) {
            c.mask[static_cast<size_t>(y * 64 + x)] = 1u;
        }
    }
    EXPECT_EQ(dtca::zone_object_effective(c.target, c.mask_image, &c.label_image, 0, z), 0);
    // A person counts its two ground points; the centre alone is plain point mode.
    c.target.class_type = 1;
    EXPECT_EQ(dtca::zone_object_effective(c.target, c.mask_image, &c.label_image, 0,
                                          dtca::ZoneTest{0, 0, 10, 0, 0}),
              1);
    EXPECT_EQ(dtca::zone_object_effective(c.target, c.mask_image, &c.label_image, 0,
                                          dtca::ZoneTest{1, 0, 10, 0, 0}),
              0);
}

} // namespace
