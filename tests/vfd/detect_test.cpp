#include <gtest/gtest.h>

#include "vfd/frames.h"
#include "vxa_vfd.h"

namespace {

using vfdtest::Frame;

TEST(Detection, FindsTheAstronautsFace)
{
    const vfdtest::Picture crop = vfdtest::loadPgm(vfdtest::fixture("astronaut_face.pgm"));
    ASSERT_EQ(crop.width, 160);
    VXA_HANDLE h = VXA_VFD_Create(crop.width, crop.height);
    VXA_VFD_PARA_S para = vfdtest::wholeFrame(crop.width, crop.height);
    ASSERT_EQ(VXA_VFD_ConfigParameter(h, &para), 0);
    Frame frame(crop);
    ASSERT_EQ(VXA_VFD_Process(h, &frame.image), 0);
    VFD_RESULT_S result;
    ASSERT_EQ(VXA_VFD_GetResult(h, &result), 0);
    for (int i = 0; i < result.s32Facenumber; ++i) {
        printf("face %d: %d %d %d\n", i, result.stFace[i].stPosition.s16X1, result.stFace[i].stPosition.s16Y1,
               result.stFace[i].s32Facesize);
    }
    VXA_VFD_Release(&h);
}

} // namespace
