#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <cstring>
#include "classifier/census_detector.h"
#include "classifier/verifier.h"
#include "hcnt/top_view.h"
#include "scoped_temp_dir.h"

using namespace hcnt;

namespace {

TEST(Pyramid, LevelsAndTheirTrimming) {
    // A 24-pixel model at q 0.8: 24 x 0.8^3 = 12.3 <= 13 gives level -3, and
    // 24 / 0.8 = 30 >= 30 gives level 1.
    struct Case {
        int32_t levels, min, max;
    };
    for (const Case &c : {Case{3, -2, 0}, Case{4, -2, 1}, Case{5, -3, 1}}) {
        const LevelRange r = choose_levels(24, 13, 30, c.levels, 0.8f);
        EXPECT_EQ(r.min, c.min) << c.levels;
        EXPECT_EQ(r.max, c.max) << c.levels;
    }
    // Below 10 and above 1000 the sizes act as 10 and 1000.
    const LevelRange small = choose_levels(24, 4, 2000, 99, 0.8f);
    const LevelRange clamped = choose_levels(24, 10, 1000, 99, 0.8f);
    EXPECT_EQ(small.min, clamped.min);
    EXPECT_EQ(small.max, clamped.max);
    EXPECT_EQ(choose_levels(24, 24, 24, 3, 0.8f).min, 0);
}

TEST(CensusImage, SobelAndCensusOfAPeak) {
    const int32_t w = 5, h = 5;
    std::vector<uint8_t> img(w * h, 10);
    img[2 * w + 2] = 50;
    std::vector<int32_t> sobel(w * h, -1);
    ImgSobel(img.data(), sobel.data(), w, h);
    EXPECT_EQ(sobel[0], -1); // borders untouched
    EXPECT_EQ(sobel[2 * w + 2], 0);
    EXPECT_EQ(sobel[2 * w + 1], 80 * 80); // gx = -2 x 40
    EXPECT_EQ(sobel[1 * w + 1], 40 * 40 + 40 * 40);
    std::vector<uint8_t> ct(w * h, 0);
    GetCTTrans(sobel.data(), ct.data(), w, h);
    EXPECT_EQ(ct[2 * w + 2], 255); // the centre is at most every neighbour
    // (1, 1): neighbours below right are smaller, L and T are borders (-1).
    EXPECT_EQ(ct[1 * w + 1] & 1, 0);
}

TEST(CensusImage, ResamplingKeepsSizeAndConstants) {
    std::vector<uint8_t> src(6 * 4);
    for (size_t i = 0; i < src.size(); ++i) {
        src[i] = static_cast<uint8_t>(i * 9);
    }
    std::vector<uint8_t> same(src.size());
    resample_window(src.data(), 6, 4, same.data(), 6, 4);
    EXPECT_EQ(same, src);
    std::vector<uint8_t> flat(40 * 30, 77), small(13 * 7);
    resample_window(flat.data(), 40, 30, small.data(), 13, 7);
    for (uint8_t v : small) {
        EXPECT_EQ(v, 77);
    }
}

TEST(Clustering, SingleHitsDropAndMembersAverage) {
    std::vector<C4_BOX> boxes(kMaxBoxes);
    boxes[0] = {10, 10, 30, 30, 0.5f};
    boxes[1] = {11, 10, 31, 30, 0.9f};
    boxes[2] = {12, 12, 32, 32, 0.7f};
    boxes[3] = {100, 100, 120, 120, 2.0f}; // alone
    EXPECT_EQ(PostProcess(boxes.data(), 4, 2), 1);
    EXPECT_EQ(boxes[0].x0, 11);
    EXPECT_EQ(boxes[0].y0, 10); // (10 + 10 + 12) / 3
    EXPECT_EQ(boxes[0].x1, 31);
    EXPECT_FLOAT_EQ(boxes[0].score, 0.9f);
    EXPECT_EQ(PostProcess(boxes.data(), 0, 0), 0);
    EXPECT_EQ(boxes[0].x1, 0); // cleared
}

// A linear model that weighs census code 255 (a flat spot) only.
std::string flat_model(const testsupport::TempDir &dir) {
    std::string text = "16 16 2 2 256 1 1\n"; // every window position is scanned
    for (int32_t code = 0; code < 257; ++code) {
        text += code == 255 ? "10700\n" : "0\n";
    }
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<Bytef> packed(size);
    compress2(packed.data(), &size, reinterpret_cast<const Bytef *>(text.data()),
              static_cast<uLong>(text.size()), 9);
    const std::string path = dir.path("flat_model.txt");
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(packed.data(), 1, size, f);
    fclose(f);
    return path;
}

TEST(CensusDetector, ModelFromAFileScoresWindows) {
    const testsupport::TempDir dir;
    const std::string lin = flat_model(dir);
    // Heads of 16 pixels: the model's own size, level 0 alone.
    C4_DETECTOR_CONFIG cfg{40, 40, 0, lin.c_str(), "", 0, 0.5f, 0.2f, 16, 16, 3, 0.8f};
    C4_DETECTOR *d = ObjDetInit(cfg);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->level_min, 0);
    EXPECT_EQ(d->level_max, 0);
    auto out = std::make_unique<C4_BOX_LIST>();
    std::vector<uint8_t> frame(40 * 40, 90);
    ObjDetProcess(d, frame.data(), out.get());
    // Every window of a flat frame scores its 14 x 14 inner pixels.
    ASSERT_GE(out->count, 1);
    EXPECT_NEAR(out->box[0].score, 196.0 * 10700.0 / 2097152.0, 1e-5);
    EXPECT_EQ(out->box[0].x1 - out->box[0].x0, 16);
    // A threshold above every score finds nothing.
    d->config.th_lin = 1.1f;
    ObjDetProcess(d, frame.data(), out.get());
    EXPECT_EQ(out->count, 0);
    // So does one whose scaled value lies beyond the integer range.
    d->config.th_lin = 1.0e4f;
    ObjDetProcess(d, frame.data(), out.get());
    EXPECT_EQ(out->count, 0);
    ObjDetUnInit(d);
}

TEST(CensusDetector, SmallFramesAndMissingModelsAreRefused) {
    const testsupport::TempDir dir;
    const std::string lin = flat_model(dir);
    C4_DETECTOR_CONFIG cfg{20, 48, 0, lin.c_str(), "", 0, 0.5f, 0.2f, 10, 40, 1, 0.8f};
    C4_DETECTOR *d = ObjDetInit(cfg);
    ASSERT_NE(d, nullptr);
    auto out = std::make_unique<C4_BOX_LIST>();
    out->count = 7;
    std::vector<uint8_t> frame(20 * 48, 90);
    ::testing::internal::CaptureStdout();
    ObjDetProcess(d, frame.data(), out.get());
    ObjDetUnInit(d);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Please Check Input!\nObjDet Module Free Success!\n");
    EXPECT_EQ(out->count, 7); // untouched
    // A model that does not load: the loader's message, and no word of success.
    cfg.path_lin = "no/such/model";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(ObjDetInit(cfg), nullptr);
    C4_VERIFIER_CONFIG vcfg{20, 48, 0, cfg.path_lin, "", 0, 0.5f, 0.2f, 0, 8, 4};
    EXPECT_EQ(ObjVrfInit(vcfg), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Failed opening input file!\nFailed opening input file!\n");
}

} // namespace

#include "detector/classifier_front.h"
#include "detector/target_detector.h"

namespace {

TEST(ClassifierFront, WindowsAndBoxesToHeads) {
    const WindowRange w = classifier_windows(50, 10, 30);
    EXPECT_EQ(w.min, 40);
    EXPECT_EQ(w.max, 120);
    EXPECT_EQ(classifier_windows(0, 10, 30).min, 20);   // the diameter
    EXPECT_EQ(classifier_windows(-40, 10, 30).min, 20); // a negative margin is none
    struct Case {
        int32_t extension;
        QRECT rect;
        uint32_t size;
        uint16_t radius;
    };
    for (const Case &c :
         {Case{50, {10, 20, 30, 40}, 400, 10}, Case{0, {0, 10, 40, 50}, 1600, 20}}) {
        auto set = std::make_unique<HCNT_REGION_SET>();
        memset(set.get(), 0, sizeof *set);
        HCNT_REGION_SET_clear(set.get());
        C4_HEAD_LIST heads{};
        heads.count = 1;
        heads.box[0] = {0, 10, 40, 50, 0.75f};
        c4det_boxes_to_regions(heads, set.get(), c.extension);
        const HCNT_REGION &r = set->regions[1];
        EXPECT_EQ(r.state(), kRegionHead);
        EXPECT_EQ(r.head_class, kHeadByClassifier);
        EXPECT_EQ(r.rect.left, c.rect.left) << c.extension;
        EXPECT_EQ(r.rect.bottom, c.rect.bottom) << c.extension;
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.radius, c.radius);
        EXPECT_FLOAT_EQ(r.score, 0.75f);
    }
}

TEST(ClassifierFront, DetectorMethodOneUsesTheModelFile) {
    const testsupport::TempDir dir;
    const std::string lin = flat_model(dir);
    auto result = std::make_unique<HCNT_RESULT>();
    auto det = std::make_unique<HCNT_TARGET_DETECTOR>();
    HCNT_RESULT_init(result.get(), 40, 40);
    // Heads of radius 8 with no margin: 16-pixel windows, the model's size.
    const std::string text =
        "USE_CLBR=0\nHEAD_RADIUS=8\nHEAD_RADEVI=0\nHDET_METHOD=1\nFRMDIF_TIME=0\n"
        "C4MDL_USE_ZIZ=0\nC4MDL_EXTRATIO=0\nC4MDL_TH_LIN=0.5\nC4MDL_PATH_LIN=" +
        lin + "\n";
    HCNT_DETECTOR_PARA p;
    hcnt_parse_detector_paradata(text.data(), static_cast<int32_t>(text.size()), &p);
    p.FRM_DURA = 40;
    hcnt_check_detector_paradata(&p);
    hcnt_initialize_target_detector_i(det.get(), result.get(), nullptr);
    hcnt_config_target_detector_i(det.get(), p);
    hcnt_start_target_detector_i(det.get());
    ASSERT_NE(det->c4class.detector, nullptr);
    memset(result->images.gray_image->data, 90, 40 * 40);
    result->stamp = 1;
    hcnt_process_target_detector_i(det.get());
    int32_t heads = 0;
    for (const HCNT_REGION &r : result->regions.regions) {
        if (r.flags != 0 && r.state() == kRegionHead) {
            ++heads;
            EXPECT_EQ(r.head_class, kHeadByClassifier);
            EXPECT_EQ(r.rect.right - r.rect.left, 16);
            EXPECT_EQ(r.size, 289u); // the drawn box, both corners counted
        }
    }
    EXPECT_GE(heads, 1);
    hcnt_terminate_target_detector_i(det.get());
    HCNT_RESULT_term(result.get());
}

TEST(ClassifierFront, UnreadableModelLeavesTheCircleDetector) {
    auto result = std::make_unique<HCNT_RESULT>();
    auto det = std::make_unique<HCNT_TARGET_DETECTOR>();
    HCNT_RESULT_init(result.get(), 96, 80);
    const std::string text =
        "USE_CLBR=0\nHEAD_RADIUS=12\nFRMDIF_TIME=0\nHDET_METHOD=1\nC4MDL_PATH_LIN=no/such/model\n";
    HCNT_DETECTOR_PARA p;
    hcnt_parse_detector_paradata(text.data(), static_cast<int32_t>(text.size()), &p);
    p.FRM_DURA = 40;
    hcnt_check_detector_paradata(&p);
    hcnt_initialize_target_detector_i(det.get(), result.get(), nullptr);
    hcnt_config_target_detector_i(det.get(), p);
    hcnt_start_target_detector_i(det.get());
    EXPECT_EQ(det->c4class.detector, nullptr);
    EXPECT_EQ(det->method_started, kMethodCircle);
    const auto frame = top_view::frame(96, 80, {{40, 36, 12, 60}});
    memcpy(result->images.gray_image->data, frame.data(), frame.size());
    result->stamp = 1;
    hcnt_process_target_detector_i(det.get());
    ASSERT_EQ(result->regions.count, 1);
    int32_t label = 0;
    for (const HCNT_REGION &r : result->regions.regions) {
        if (r.flags != 0) {
            EXPECT_EQ(r.head_class, kHeadShapePassed);
            label = r.label;
        }
    }
    // Drawn as a disc: the box corner stays clear.
    EXPECT_EQ(result->images.head_mask->data[36 * 96 + 40], label);
    EXPECT_EQ(result->images.head_mask->data[(36 - 11) * 96 + 40 - 11], 0);
    hcnt_terminate_target_detector_i(det.get());
    HCNT_RESULT_term(result.get());
}

} // namespace

#include "classifier/verifier.h"
#include "detector/circle_detector.h"

namespace {

TEST(Verifier, ScoresSearchesAndRefusals) {
    const testsupport::TempDir dir;
    const std::string lin = flat_model(dir);
    C4_VERIFIER_CONFIG cfg{64, 48, 0, lin.c_str(), "", 0, 0.5f, 0.2f, 0, 8, 4};
    C4_VERIFIER *v = ObjVrfInit(cfg);
    ASSERT_NE(v, nullptr);
    std::vector<uint8_t> frame(64 * 48, 90);
    // A flat box: all 16 x 16 census codes of the block are 255.
    const double flat = 10700.0 * 256.0 / 1048576.0;
    const C4_CANDIDATE boxes[] = {{10, 10, 30, 30, 0}, {5, 5, 6, 20, 0}, {0, 0, 64, 48, 0}};
    C4_VERDICT out[3];
    ObjVrfProcess(v, frame.data(), boxes, 3, out);
    EXPECT_NEAR(out[0].score, flat, 1e-5);
    EXPECT_EQ(out[0].passed, 1);
    EXPECT_EQ(out[1].score, 0.0f); // one pixel wide: refused, scores nothing
    EXPECT_EQ(out[1].passed, 0);
    // Local search: every shift of a frame-filling box leaves the frame.
    v->config.ls_enable = 1;
    ObjVrfProcess(v, frame.data(), boxes, 3, out);
    EXPECT_NEAR(out[0].score, flat, 1e-5);
    EXPECT_EQ(out[2].score, 0.0f);
    EXPECT_EQ(out[2].passed, 0);
    // A step of 0 would never end the search: no search is made.
    v->config.ls_step = 0;
    ObjVrfProcess(v, frame.data(), boxes + 2, 1, out);
    EXPECT_NEAR(out[0].score, flat, 1e-5);
    // A range far beyond the frame visits the same in-frame offsets as one
    // that just covers it (both on the grid of odd offsets, 4 apart).
    std::vector<uint8_t> texture(64 * 48);
    for (size_t i = 0; i < texture.size(); ++i) {
        texture[i] = static_cast<uint8_t>((i * 7919u) >> 3);
    }
    v->config.ls_step = 4;
    v->config.ls_range = 63;
    ObjVrfProcess(v, texture.data(), boxes, 1, out);
    const float covering = out[0].score;
    v->config.ls_range = INT32_MAX;
    ObjVrfProcess(v, texture.data(), boxes, 1, out);
    EXPECT_EQ(out[0].score, covering);
    // A threshold above the score fails the box.
    v->config.th_lin = 3.0f;
    v->config.ls_enable = 0;
    ObjVrfProcess(v, frame.data(), boxes, 1, out);
    EXPECT_EQ(out[0].passed, 0);
    ObjVrfUnInit(v);
}

// The circle detector's verification: a confirmed head gets class 2; a
// rejected one class 0, unless a shape check is on and already decided.
TEST(Verifier, HeadClassesFromTheVerdicts) {
    const testsupport::TempDir dir;
    const std::string lin = flat_model(dir);
    C4_VERIFIER_CONFIG cfg{64, 48, 0, lin.c_str(), "", 0, 0.5f, 0.2f, 0, 8, 4};
    C4_VERIFIER *v = ObjVrfInit(cfg);
    ASSERT_NE(v, nullptr);
    auto result = std::make_unique<HCNT_RESULT>();
    HCNT_RESULT_init(result.get(), 64, 48);
    std::vector<uint8_t> pixels(64 * 48, 90);
    GRAYIMAGE grey{64, 48, pixels.data()};
    result->images.gray_image = &grey;
    HCNT_REGION_SET &set = result->regions;
    HCNT_REGION_SET_clear(&set);
    const int32_t i = HCNT_REGION_SET_alloc(&set);
    set.regions[i].set_state(kRegionHead);
    set.regions[i].rect = {20, 14, 36, 30};
    const auto classify = [&](float th_lin, bool keep) {
        set.regions[i].head_class = kHeadShapePassed;
        v->config.th_lin = th_lin;
        c4vrf_process(v, result.get(), keep, 50);
        return set.regions[i].head_class;
    };
    EXPECT_EQ(classify(0.5f, false), kHeadVerified);
    EXPECT_EQ(classify(0.5f, true), kHeadVerified);
    EXPECT_EQ(classify(3.0f, false), kHeadShapeFailed);
    EXPECT_EQ(classify(3.0f, true), kHeadShapePassed);
    EXPECT_EQ(set.count, 1); // verification removes no region
    HCNT_RESULT_term(result.get());
    ObjVrfUnInit(v);
}

} // namespace
