// The built-in camera calibration.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

using namespace dtca;

// Owns one scene for the length of a test. A copy would share the pointer and free it twice, so it
// stays a local.
struct Scene {
    DTCASCN *scene = DTCASCN_alloc(352, 288, nullptr);
    ~Scene() { DTCASCN_free(scene, nullptr); }
    DTCAVANA_CAMERA &camera() { return scene->dtca->advance.camera; }
    const CLBR_FDLINES &lines() const { return scene->clbr->zone[0].measure.fdlines; }
};

// With advance.enable at 0 the height of 300 has no effect, even though use_caminfo is set. The
// lines run 10 pixels to either side of the middle column 176, and the last lies 20 rows below the
// middle row 144.
TEST(Calibration, WithoutCameraValuesThreeCentreLines) {
    Scene s;
    s.scene->dtca->advance.enable = 0;
    s.camera().use_caminfo = 1;
    s.camera().cam_height = 300;
    build_camera_calibration(s.scene, 352, 288);
    ASSERT_EQ(s.scene->clbr->zone_count, 1);
    ASSERT_EQ(s.lines().count, 3);
    EXPECT_EQ(s.lines().line[0].line.xs, 166);
    EXPECT_EQ(s.lines().line[0].line.xe, 186);
    EXPECT_EQ(s.lines().line[2].line.ys, 164);
    EXPECT_EQ(s.lines().line[1].length, 20);
}

TEST(Calibration, CameraHeightWithoutAReferenceStartsAtTheMiddleRow) {
    Scene s;
    s.scene->dtca->advance.enable = 1;
    s.camera().use_caminfo = 1;
    s.camera().cam_height = 300;
    s.camera().reftgt_height = 0;
    build_camera_calibration(s.scene, 352, 288);
    ASSERT_EQ(s.lines().count, 2);
    EXPECT_EQ(s.lines().line[0].line.ys, 144);
    // The first line spans an eighth of the 288 rows (36) and the second a quarter (72), so they
    // end at rows 180 and 252.
    EXPECT_EQ(s.lines().line[0].line.ye, 144 + 36);
    EXPECT_EQ(s.lines().line[1].line.ye, 144 + 36 + 72);
    EXPECT_EQ(s.lines().line[1].length, 300);
    EXPECT_EQ(s.lines().line[0].line.xs, 176);
}

TEST(Calibration, AReferenceTargetSolvesTheTilt) {
    Scene s;
    s.scene->dtca->advance.enable = 1;
    DTCAVANA_CAMERA &c = s.camera();
    c.use_caminfo = 1;
    c.cam_height = 300; // a camera 3 m up sees a 1.7 m person from row 150 to 250
    c.cam_fov_vert = 40;
    c.reftgt_height = 170;
    c.reftgt_pos_hy = 150;
    c.reftgt_pos_fy = 250;
    // The 7 here and in the tilt is a marker: neither solved value equals it, so a 7 read back
    // later means the field was left untouched.
    c.view_dis_max = 7;
    c.cam_tilt_ang = 7;
    build_camera_calibration(s.scene, 352, 288);
    // f = 144 / tan 20 degrees; d = 0.211; tilt 0.1948 rad.
    EXPECT_EQ(c.cam_tilt_ang, 11);
    // Ground distance to the feet: row 250 is 106 below the middle, atan(106 / 395.6) = 15.0
    // degrees, and with the tilt of 11.2 degrees 300 / tan 26.2 degrees = 611.
    EXPECT_EQ(c.view_dis_max, 611);
    EXPECT_EQ(s.lines().line[0].line.ys, 67); // the horizon row
    // A taller camera over the same rows has no solution (d < 0).
    c.cam_height = 600;
    // The solved build wrote 11 and 611 into the camera itself, so the markers must be set again
    // before the next one.
    c.cam_tilt_ang = 7;
    c.view_dis_max = 7;
    build_camera_calibration(s.scene, 352, 288);
    EXPECT_EQ(c.cam_tilt_ang, 7);
    EXPECT_EQ(s.lines().line[0].line.ys, 144);
    // Absent or degenerate values keep what was configured.
    c.reftgt_pos_hy = c.reftgt_pos_fy;
    c.cam_tilt_ang = 7;
    c.view_dis_max = 7;
    build_camera_calibration(s.scene, 352, 288);
    EXPECT_EQ(c.cam_tilt_ang, 7);
    EXPECT_EQ(c.view_dis_max, 7);
    EXPECT_EQ(s.lines().line[0].line.ys, 144);
    c.reftgt_pos_hy = 150;
    c.cam_fov_vert = -1000000; // absent: 0, no focal length
    build_camera_calibration(s.scene, 352, 288);
    EXPECT_EQ(c.cam_tilt_ang, 7);
}

} // namespace
