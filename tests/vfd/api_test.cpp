#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "records.h"
#include "vfd/frames.h"
#include "vxa_vfd.h"

namespace {

using vfdtest::Frame;

vfd::VFD_ALGO_PARA_S &runtimeOf(VXA_HANDLE h) { return *static_cast<vfd::VFD_HANDLE_S *>(h)->algo; }

struct Detector {
    VXA_HANDLE h;
    VXA_VFD_PARA_S para;

    Detector(int w, int h_, VXA_VFD_PARA_S p) : h(VXA_VFD_Create(w, h_)), para(p) {
        EXPECT_EQ(VXA_VFD_ConfigParameter(h, &para), 0);
    }
    Detector(int w, int h_) : Detector(w, h_, vfdtest::wholeFrame(w, h_)) {}
    ~Detector() { VXA_VFD_Release(&h); }

    // Puts faces (x, y, side) straight into the face list, as a pass would.
    void storeFaces(std::initializer_list<VXA_INT4_S> faces) {
        vfd::VFD_ALGO_PARA_S &algo = runtimeOf(h);
        algo.m_rtOut->total = 0;
        for (const VXA_INT4_S &f : faces) {
            algo.m_fiOut.rect[algo.m_rtOut->total] = f;
            algo.m_fiOut.face_ID[algo.m_rtOut->total] =
                static_cast<VXA_U32>(algo.m_rtOut->total + 7);
            ++algo.m_rtOut->total;
        }
    }

    VFD_RESULT_S result() {
        VFD_RESULT_S r;
        std::memset(&r, 0xA5, sizeof r);
        EXPECT_EQ(VXA_VFD_GetResult(h, &r), 0);
        return r;
    }
};

VXA_INT4_S face(int x, int y, int side) { return vfd::VXA_INT4_S_INIT(x, y, side, side); }

TEST(Api, CreateRefusesSizesThatAreNotPositive) {
    EXPECT_EQ(VXA_VFD_Create(0, 480), nullptr);
    EXPECT_EQ(VXA_VFD_Create(640, -1), nullptr);
    EXPECT_EQ(VXA_VFD_Create(1 << 20, 1 << 20), nullptr); // integral offsets would not fit 32 bits
}

TEST(Api, NullAndUnconfiguredHandlesAnswerMinusOne) {
    VXA_VFD_PARA_S para = vfdtest::wholeFrame(64, 64);
    Frame frame(vfdtest::flatPicture(64, 64, 50));
    VFD_RESULT_S result;
    EXPECT_EQ(VXA_VFD_ConfigParameter(nullptr, &para), -1);
    EXPECT_EQ(VXA_VFD_Process(nullptr, &frame.image), -1);
    EXPECT_EQ(VXA_VFD_GetResult(nullptr, &result), -1);
    EXPECT_EQ(VXA_VFD_Release(nullptr), -1);

    VXA_HANDLE h = VXA_VFD_Create(64, 64);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(VXA_VFD_Process(h, &frame.image), -1);
    EXPECT_EQ(VXA_VFD_GetResult(h, &result), -1);
    EXPECT_EQ(VXA_VFD_ConfigParameter(h, nullptr), -1);
    EXPECT_EQ(VXA_VFD_Release(&h), 0);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(VXA_VFD_Release(&h), -1);
}

TEST(Api, FramesOfAnotherSizeAreRefusedAndNotCounted) {
    Detector d(64, 48);
    Frame good(vfdtest::flatPicture(64, 48, 50));
    Frame small(vfdtest::flatPicture(32, 24, 50));
    ASSERT_EQ(VXA_VFD_Process(d.h, &good.image), 0);
    const int32_t first = runtimeOf(d.h).fr;
    EXPECT_EQ(VXA_VFD_Process(d.h, &small.image), -1);
    good.image.pu8D1 = nullptr;
    EXPECT_EQ(VXA_VFD_Process(d.h, &good.image), -1);
    EXPECT_EQ(VXA_VFD_Process(d.h, nullptr), -1);
    good.image.pu8D1 = good.luma.data();
    ASSERT_EQ(VXA_VFD_Process(d.h, &good.image), 0);
    EXPECT_EQ(runtimeOf(d.h).fr, first + 1);
}

TEST(Api, ResultsAreCappedAtFortyAndAtTheMaximumCount) {
    VXA_VFD_PARA_S para = vfdtest::wholeFrame(640, 480);
    para.s32Numax = 100;
    Detector d(640, 480, para);
    vfd::VFD_ALGO_PARA_S &algo = runtimeOf(d.h);
    for (int i = 0; i < 50; ++i) {
        algo.m_fiOut.rect[i] = face(12 * i, (i % 2) * 200, 10);
    }
    const struct { int numax, reported; } limits[] = {{100, 40}, {3, 3}, {0, 0}, {-5, 0}};
    for (const auto &limit : limits) {
        algo.m_rtOut->total = 50;
        static_cast<vfd::VFD_HANDLE_S *>(d.h)->para->s32Numax = limit.numax;
        EXPECT_EQ(d.result().s32Facenumber, limit.reported) << limit.numax;
    }
}

TEST(Api, ResultRecordsFacesAsSquares) {
    Detector d(200, 200);
    d.storeFaces({face(10, 20, 40), face(100, 120, 30)});
    const VFD_RESULT_S r = d.result();
    ASSERT_EQ(r.s32Facenumber, 2);
    EXPECT_EQ(r.stFace[1].stPosition.s16X1, 100);
    EXPECT_EQ(r.stFace[1].stPosition.s16Y1, 120);
    EXPECT_EQ(r.stFace[1].stPosition.s16X2, 130);
    EXPECT_EQ(r.stFace[1].stPosition.s16Y2, 150);
    EXPECT_EQ(r.stFace[1].s32Facesize, 30);
    EXPECT_EQ(r.stFace[1].u32FaceID, 8u);
    EXPECT_EQ(r.stFace[1].u32Flag, 0u);
    EXPECT_EQ(r.stFace[2].s32Facesize, 0);
    EXPECT_EQ(r.s32Reserved1, 0);
    EXPECT_EQ(r.u32Reserved4, 0u);
}

TEST(Api, TheLaterOfTwoStronglyOverlappingFacesIsDropped) {
    const struct {
        const char *what;
        std::initializer_list<VXA_INT4_S> faces;
        std::vector<int> kept; // x of the reported faces
    } cases[] = {
        {"38 * 38 / 1600 = 0.9025", {face(10, 10, 40), face(12, 12, 40)}, {10}},
        {"the earlier inside the later", {face(12, 12, 40), face(10, 10, 40)}, {12}},
        {"0.25 keeps both", {face(10, 10, 40), face(30, 30, 40)}, {10, 30}},
        {"apart", {face(10, 10, 40), face(100, 10, 40)}, {10, 100}},
        {"three nested: the later two go",
         {face(10, 10, 40), face(12, 12, 40), face(11, 11, 40)},
         {10}},
    };
    for (const auto &c : cases) {
        Detector d(200, 200);
        d.storeFaces(c.faces);
        const VFD_RESULT_S r = d.result();
        ASSERT_EQ(r.s32Facenumber, static_cast<int>(c.kept.size())) << c.what;
        for (size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(r.stFace[i].stPosition.s16X1, c.kept[i]) << c.what;
        }
    }
}

TEST(Api, FlatFrameHasNoFace) {
    Detector d(120, 100);
    Frame frame(vfdtest::flatPicture(120, 100, 128));
    ASSERT_EQ(VXA_VFD_Process(d.h, &frame.image), 0);
    EXPECT_EQ(runtimeOf(d.h).m_rtOut->total, 0);
    EXPECT_EQ(d.result().s32Facenumber, 0);
}

TEST(Api, ReconfigurationStartsAfresh) {
    Detector d(200, 200);
    d.storeFaces({face(10, 20, 40)});
    runtimeOf(d.h).m_trace.total = 5;
    d.para.s32Sizemin = 40;
    ASSERT_EQ(VXA_VFD_ConfigParameter(d.h, &d.para), 0);
    EXPECT_EQ(d.result().s32Facenumber, 0);
    EXPECT_EQ(runtimeOf(d.h).m_trace.total, 0);
    EXPECT_EQ(runtimeOf(d.h).winset->groups[0].currWinSets[0].w, 41);
}

TEST(ImageHelpers, PlanesOfOneBlock) {
    IMAGE3_S image;
    std::memset(&image, 0x5A, sizeof image);
    ASSERT_EQ(VXA_Image3Create(&image, 4, 2, IMAGE_FORMAT_VXA_YUV420, nullptr), 0);
    EXPECT_EQ(image.pu8D2 - image.pu8D1, 8);
    EXPECT_EQ(image.pu8D3 - image.pu8D1, 10);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(image.pu8D1[i], 0);
    }
    IMAGE3_S copy;
    ASSERT_EQ(VXA_Image3Create(&copy, 4, 2, IMAGE_FORMAT_VXA_YUV420, nullptr), 0);
    image.pu8D1[7] = 3;
    image.pu8D2[1] = 4;
    image.pu8D3[1] = 5;
    ASSERT_EQ(VXA_Image3Clone(&image, &copy), 0);
    EXPECT_EQ(copy.pu8D1[7], 3);
    EXPECT_EQ(copy.pu8D2[1], 4);
    EXPECT_EQ(copy.pu8D3[1], 5);
    ASSERT_EQ(VXA_Image3Clear(&copy), 0);
    EXPECT_EQ(copy.pu8D3[1], 0);
    EXPECT_EQ(VXA_Image3Destroy(&copy, nullptr), 0);
    EXPECT_EQ(copy.pu8D1, nullptr);
    EXPECT_EQ(VXA_Image3Destroy(&image, nullptr), 0);

    ASSERT_EQ(VXA_Image3Create(&image, 6, 2, IMAGE_FORMAT_VXA_YUV422, nullptr), 0);
    EXPECT_EQ(image.pu8D2 - image.pu8D1, 12);
    EXPECT_EQ(image.pu8D3 - image.pu8D1, 18);
    EXPECT_EQ(VXA_Image3Destroy(&image, nullptr), 0);

    EXPECT_EQ(VXA_Image3Create(nullptr, 4, 2, IMAGE_FORMAT_VXA_YUV420, nullptr), -1);
    EXPECT_EQ(VXA_Image3Create(&image, 0, 2, IMAGE_FORMAT_VXA_YUV420, nullptr), -1);
    ASSERT_EQ(VXA_Image3Create(&image, 4, 2, IMAGE_FORMAT_VXA_RGB, nullptr), 0);
    EXPECT_EQ(VXA_Image3Clear(&image), 0); // no planes: nothing to clear
    EXPECT_EQ(VXA_Image3Destroy(&image, nullptr), 0);
    EXPECT_EQ(VXA_Image3Clone(nullptr, &image), -1);
    EXPECT_EQ(VXA_Image3Clear(nullptr), -1);
    EXPECT_EQ(GetRunTime(5, 12), 7);
}

} // namespace
