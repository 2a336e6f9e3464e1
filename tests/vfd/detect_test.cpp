#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "scan.h"
#include "setup.h"
#include "vfd/frames.h"
#include "vxa_vfd.h"

namespace {

using vfdtest::Frame;
using vfdtest::Picture;

// The face of the fixture: its box drawn by hand in the crop.
struct Box {
    int x, y, side;
    int centreX() const { return 2 * x + side; } // doubled, to stay integral
    int centreY() const { return 2 * y + side; }
};
constexpr Box kAstronautFace = {29, 35, 99};

std::vector<Box> detect(const Picture &picture, VXA_VFD_PARA_S para, const Frame &frame) {
    VXA_HANDLE h = VXA_VFD_Create(picture.width, picture.height);
    EXPECT_EQ(VXA_VFD_ConfigParameter(h, &para), 0);
    IMAGE3_S image = frame.image;
    EXPECT_EQ(VXA_VFD_Process(h, &image), 0);
    VFD_RESULT_S result;
    EXPECT_EQ(VXA_VFD_GetResult(h, &result), 0);
    VXA_VFD_Release(&h);
    std::vector<Box> faces;
    for (int i = 0; i < result.s32Facenumber; ++i) {
        faces.push_back({result.stFace[i].stPosition.s16X1, result.stFace[i].stPosition.s16Y1,
                         result.stFace[i].s32Facesize});
    }
    return faces;
}

// The detector reports the smallest window of a group, which covers the
// eyes, nose and mouth: it lies inside the face's box, centred on it. (The
// windows of about the face's own side hold more than 8c edge pixels in a
// photograph and are pruned before the cascade sees them.)
void expectFaceOf(const std::vector<Box> &faces, const Box &truth, int tolerance) {
    ASSERT_EQ(faces.size(), 1u);
    const Box &found = faces[0];
    EXPECT_LE(std::abs(found.centreX() - truth.centreX()), 2 * tolerance)
        << found.x << "," << found.y;
    EXPECT_LE(std::abs(found.centreY() - truth.centreY()), 2 * tolerance)
        << found.x << "," << found.y;
    EXPECT_GE(found.side, truth.side * 6 / 10);
    EXPECT_LE(found.side, truth.side);
}

Picture astronaut() { return vfdtest::loadPgm(vfdtest::fixture("astronaut_face.pgm")); }

TEST(Detection, FindsTheAstronautsFace) {
    const Picture crop = astronaut();
    ASSERT_EQ(crop.width, 160);
    expectFaceOf(detect(crop, vfdtest::wholeFrame(160, 160), Frame(crop)), kAstronautFace, 6);
}

// The picture enlarged k times by bilinear interpolation (16.16 steps).
Picture enlarged(const Picture &source, int k) {
    Picture out = vfdtest::flatPicture(source.width * k, source.height * k, 0);
    const auto p = [&](int x, int y) {
        return source.pixels[static_cast<size_t>(std::min(y, source.height - 1)) * source.width +
                             std::min(x, source.width - 1)];
    };
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const int fx = x * 256 / k, fy = y * 256 / k;
            const int sx = fx >> 8, sy = fy >> 8, ax = fx & 255, ay = fy & 255;
            const int top = p(sx, sy) * (256 - ax) + p(sx + 1, sy) * ax;
            const int bottom = p(sx, sy + 1) * (256 - ax) + p(sx + 1, sy + 1) * ax;
            out.at(x, y) = static_cast<uint8_t>((top * (256 - ay) + bottom * ay + 32768) >> 16);
        }
    }
    return out;
}

TEST(Detection, EdgePruningKeepsWindowsOfModerateEdgeDensity) {
    // Windows of side c = 86 only: the edge box starts 13 pixels in and is
    // 60 x 60, and must hold 3c = 258 to 8c = 688 edge pixels (the sum of
    // the 255s, shifted right by 8: n pixels count 255 n >> 8). An edge
    // lattice of every px-th column and py-th row puts (60 / px) (60 / py)
    // edge pixels into every box, whatever its position.
    const Picture crop = astronaut();
    ASSERT_EQ(crop.width, 160);
    VXA_VFD_PARA_S para = vfdtest::wholeFrame(160, 160);
    para.s32Sizemin = para.s32Sizemax = 86;
    const struct {
        int px, py, perBox;
        bool found;
    } cases[] = {
        {3, 3, 400, true},  {2, 6, 600, true},  {3, 4, 300, true},
        {1, 5, 720, false}, {2, 2, 900, false}, {4, 4, 225, false},
    };
    for (const auto &c : cases) {
        vfd::VFD_ALGO_PARA_S algo{};
        algo.maxWidth = algo.maxHeight = 160;
        ASSERT_TRUE(vfd::buildRuntime(&para, &algo));
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) {
                algo.pruningMask->pu8Data[y * 160 + x] = x % c.px == 0 && y % c.py == 0 ? 255 : 0;
            }
        }
        const GRAY_IMAGE_S frame = {160, 160, const_cast<uint8_t *>(crop.pixels.data())};
        vfd::VXA_VFD_ScanGray(&frame, &algo, &para);
        EXPECT_EQ(algo.m_rtOut->total > 0, c.found) << c.perBox << " edge pixels a box";
        vfd::releaseRuntime(&algo);
    }
}

TEST(Detection, FindsLargeFaces) {
    // Three times the size, scanning only windows above 181 pixels.
    const Picture crop = astronaut();
    ASSERT_EQ(crop.width, 160);
    const Picture large = enlarged(crop, 3);
    VXA_VFD_PARA_S para = vfdtest::wholeFrame(large.width, large.height);
    para.s32Sizemin = 182;
    const Box truth = {3 * kAstronautFace.x, 3 * kAstronautFace.y, 3 * kAstronautFace.side};
    expectFaceOf(detect(large, para, Frame(large)), truth, 18);
}

TEST(Detection, SkinPruningKeepsWindowsThatAreMostlySkin) {
    const Picture crop = astronaut();
    ASSERT_EQ(crop.width, 160);
    VXA_VFD_PARA_S para = vfdtest::wholeFrame(160, 160);
    para.u32EnableColor = 1;
    const auto withSkin = [&](auto isSkin) {
        Frame frame(crop);
        const size_t quarter = frame.chroma.size() / 2;
        for (int j = 0; j < 80; ++j) {
            for (int i = 0; i < 80; ++i) {
                frame.chroma[j * 80 + i] = 100;                                        // u
                frame.chroma[quarter + j * 80 + i] = isSkin(2 * i, 2 * j) ? 150 : 100; // v
            }
        }
        return detect(crop, para, frame);
    };
    // Skin everywhere or nowhere: every window is pruned.
    EXPECT_TRUE(withSkin([](int, int) { return true; }).empty());
    EXPECT_TRUE(withSkin([](int, int) { return false; }).empty());
    // Skin on the face but for its right quarter: found.
    expectFaceOf(withSkin([](int x, int y) { return x >= 20 && x < 104 && y >= 30 && y < 140; }),
                 kAstronautFace, 6);
}

} // namespace
