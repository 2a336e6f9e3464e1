// The motion tracker on synthetic scenes: rectangular blobs that move,
// stop, cross and vanish, fed to the tracker as detected regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "clbrvana.h"
#include "dtca/tracker_fixture.h"
#include "engine/scene.h"
#include "tracker/meanshift.h"

namespace {

using namespace dtca_test;

struct Blob {
    int x, y, w, h;
    uint8_t grey;
};

struct Scene : TrackerFixture {
    CLBRVANA_PARAM *calibration = nullptr;
    uint32_t stamp = 0;

    Scene() {
        // One resolution unit per pixel everywhere, so calibrated speeds
        // equal image speeds.
        calibration = CLBRVANA_Alloc(kWidth, kHeight, nullptr);
        std::fill(calibration->res_map.data, calibration->res_map.data + kWidth * kHeight,
                  uint8_t{10});
        scene.clbr = calibration;
        param->scene = &scene;
        param->motion_functions = 1;
        param->stable_min_time = 25; // 1000 ms at 40 ms
        param->stable_max_time = 1500;
        param->stable_occlusion_time = 75;
        param->stable_dont_time = 375;
        param->chg_stable_occlusion_time = 50;
        param->chg_stable_min_time = 25;
    }
    ~Scene() { CLBRVANA_Free(calibration, nullptr); }

    // Paints the blobs; blobs that overlap form one region, as the
    // detector would deliver them.
    void frame(const std::vector<Blob> &blobs) {
        clear_regions();
        std::vector<QRECT> regions;
        for (const Blob &b : blobs) {
            QRECT r = box(b.x, b.y, b.x + b.w - 1, b.y + b.h - 1);
            for (auto it = regions.begin(); it != regions.end();) {
                int32_t area = 0;
                if (tracking::GetMinimumRegionDistance(*it, r, &area) == 0) {
                    r = box(std::min(r.left, it->left), std::min(r.top, it->top),
                            std::max(r.right, it->right), std::max(r.bottom, it->bottom));
                    it = regions.erase(it);
                } else {
                    ++it;
                }
            }
            regions.push_back(r);
        }
        for (size_t i = 0; i < regions.size(); ++i) {
            add_region(static_cast<int32_t>(i + 1), regions[i], 0);
        }
        for (const Blob &b : blobs) {
            for (int y = b.y; y < b.y + b.h; ++y) {
                for (int x = b.x; x < b.x + b.w; ++x) {
                    // a brighter top row keeps the histogram from being flat
                    grey[y * kWidth + x] = static_cast<uint8_t>(y == b.y ? b.grey + 60 : b.grey);
                }
            }
        }
        stamp += 1;
        set_stamps(stamp - 1, stamp);
        process_motion_tracker_i(*tracker);
    }

    std::vector<const TRACKED_TARGET *> confirmed() const {
        std::vector<const TRACKED_TARGET *> out;
        for (const TRACKED_TARGET &t : result->targets.slots) {
            if (t.in_use != 0 && life(t.status) == status::kConfirmed) {
                out.push_back(&t);
            }
        }
        return out;
    }

    DTCASCN scene{};
};

TEST(TrackerScene, AMovingBlobIsConfirmedAndSteadyUnderOneIdentity) {
    Scene s;
    for (int f = 0; f < 40; ++f) {
        s.frame({{20 + 2 * f, 40, 12, 24, 60}});
    }
    const auto targets = s.confirmed();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->target_id, 0x90000000u);
    EXPECT_NE(targets[0]->status & status::kSteady, 0u);
    EXPECT_NE(targets[0]->status & status::kMoving, 0u);
    const TRAJECTORY_POINT &p = point_back(const_cast<TRACKED_TARGET &>(*targets[0]), 0);
    EXPECT_EQ(p.speed, 50000); // 2 pixels per 40 ms
    EXPECT_EQ(p.direction, 0);
}

TEST(TrackerScene, ABlobThatStopsBecomesStatic) {
    Scene s;
    for (int f = 0; f < 40; ++f) {
        s.frame({{20 + 2 * f, 40, 12, 24, 60}});
    }
    // The fixed window spans sixteen points and the speed is smoothed, so
    // the speed falls below the static limit some twenty frames later.
    for (int f = 0; f < 30; ++f) {
        s.frame({{98, 40, 12, 24, 60}});
    }
    const auto targets = s.confirmed();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->target_id, 0x90000000u);
    EXPECT_NE(targets[0]->status & status::kStatic, 0u);
    EXPECT_EQ(targets[0]->status & status::kMoving, 0u);
}

TEST(TrackerScene, TwoCrossingBlobsKeepTheirIdentities) {
    Scene s;
    // a moves right from x 10, b left from x 138; they meet near x 74.
    auto at = [](int f) {
        return std::vector<Blob>{{10 + 2 * f, 40, 12, 24, 60}, {138 - 2 * f, 44, 12, 24, 170}};
    };
    for (int f = 0; f < 30; ++f) {
        s.frame(at(f));
    }
    auto ids_by_x = [&] {
        std::vector<std::pair<int, uint32_t>> v;
        for (const TRACKED_TARGET *t : s.confirmed()) {
            v.push_back(
                {const_cast<TRACKED_TARGET *>(t)->trajectory[(t->traject_count - 1) & 255].center.x,
                 t->target_id});
        }
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto before = ids_by_x();
    ASSERT_EQ(before.size(), 2u);
    for (int f = 30; f < 58; ++f) {
        s.frame(at(f));
    }
    const auto after = ids_by_x();
    ASSERT_EQ(after.size(), 2u);
    // a, first on the left, is now on the right and keeps its identity.
    EXPECT_EQ(after[1].second, before[0].second);
    EXPECT_EQ(after[0].second, before[1].second);
}

TEST(TrackerScene, ALostTargetIsStitchedToTheTargetThatContinuesIt) {
    Scene s;
    for (int f = 0; f < 40; ++f) {
        s.frame({{20 + 2 * f, 40, 12, 24, 60}});
    }
    ASSERT_EQ(s.confirmed().size(), 1u);
    const uint32_t id = s.confirmed()[0]->target_id;
    for (int f = 40; f < 43; ++f) {
        s.frame({});
    }
    // It comes back smaller (too small to match), inside its predicted box.
    for (int f = 43; f < 52; ++f) {
        s.frame({{21 + 2 * f, 46, 10, 12, 60}});
    }
    const auto targets = s.confirmed();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->target_id, id);
    EXPECT_EQ(s.result->targets.count, 1);
    EXPECT_EQ(targets[0]->status & status::kLost, 0u);
    EXPECT_EQ(s.tracker->id_counter, id + 1); // the continuing target existed and was joined
}

TEST(TrackerScene, WithMeanShiftOnAPerfectlyMatchedTargetStartsNoSearch) {
    Scene s;
    s.param->meanshift_assistance = 1;
    ASSERT_TRUE(initialize_meanshift_tracker_for_motion(*s.tracker));
    GRAYIMAGE_create(&s.tracker->prev_gray, TrackerFixture::kWidth, TrackerFixture::kHeight,
                     nullptr);
    GRAYIMAGE_create(&s.tracker->prev_labels, TrackerFixture::kWidth, TrackerFixture::kHeight,
                     nullptr);
    for (int f = 0; f < 45; ++f) {
        s.frame({{20 + 2 * f, 40, 12, 24, 60}});
    }
    const auto targets = s.confirmed();
    ASSERT_EQ(targets.size(), 1u);
    const int32_t slot = static_cast<int32_t>(targets[0] - s.result->targets.slots);
    EXPECT_GE(s.tracks[slot].match_coef, 1.95f); // steady and matched: 2.0
    EXPECT_EQ(s.tracks[slot].ms_valid, 0);
    EXPECT_NE(s.tracker->prev_gray.data[44 * TrackerFixture::kWidth + 100],
              0); // the previous frame kept
    for (int32_t slot_used : s.tracker->mms.slot_used) {
        EXPECT_EQ(slot_used, 0);
    }
    GRAYIMAGE_destroy(&s.tracker->prev_gray, nullptr);
    GRAYIMAGE_destroy(&s.tracker->prev_labels, nullptr);
    terminate_meanshift_tracker_for_motion(*s.tracker);
}

} // namespace
