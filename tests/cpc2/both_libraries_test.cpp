// A host that links both the people counter and the face detector gets the
// image helpers of whichever library comes first; built once per order, the
// same checks hold for both.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

#include "vxa_vfd.h"

#include "vxa_cpc2.h"

namespace {

// The library that serves the name for the whole process, without the
// version that follows ".so" in the file's name.
std::string serving_library(const char *name) {
    void *symbol = dlsym(RTLD_DEFAULT, name);
    Dl_info info{};
    if (symbol == nullptr || dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) return "";
    const std::string path = info.dli_fname;
    const std::string file = path.substr(path.rfind('/') + 1);
    const size_t so = file.find(".so");
    return so == std::string::npos ? file : file.substr(0, so + 3);
}

TEST(BothLibraries, ImageHelpersBehaveTheSameInEitherOrder) {
    VXA_U32 version = 0;
    VXA_CPC2_LibInfo(&version); // both libraries are needed by this program
    EXPECT_EQ(VXA_VFD_Release(nullptr), -1);
    EXPECT_EQ(serving_library("VXA_Image3Create"), SERVING_LIBRARY);

    IMAGE3_S image;
    std::memset(&image, 0xA5, sizeof image);
    EXPECT_EQ(VXA_Image3Create(&image, 0, 2, IMAGE_FORMAT_VXA_YUV420, nullptr), -1);
    EXPECT_EQ(VXA_Image3Create(&image, 4, -2, IMAGE_FORMAT_VXA_YUV420, nullptr), -1);
    EXPECT_EQ(VXA_Image3Create(nullptr, 4, 2, IMAGE_FORMAT_VXA_YUV420, nullptr), -1);
    EXPECT_EQ(VXA_Image3Clone(nullptr, &image), -1);
    EXPECT_EQ(VXA_Image3Clear(nullptr), -1);
    EXPECT_EQ(VXA_Image3Destroy(nullptr, nullptr), -1);

    // 4 x 2 at 4:2:0: 8 bytes of Y, then 2 of U and 2 of V, all zeroed.
    ASSERT_EQ(VXA_Image3Create(&image, 4, 2, IMAGE_FORMAT_VXA_YUV420, nullptr), 0);
    ASSERT_NE(image.pu8D1, nullptr);
    EXPECT_EQ(image.pu8D2, image.pu8D1 + 8);
    EXPECT_EQ(image.pu8D3, image.pu8D1 + 10);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(image.pu8D1[i], 0) << i;
    for (int i = 0; i < 12; ++i) image.pu8D1[i] = static_cast<VXA_U8>(i + 1);
    IMAGE3_S copy;
    ASSERT_EQ(VXA_Image3Create(&copy, 4, 2, IMAGE_FORMAT_VXA_YUV420, nullptr), 0);
    EXPECT_EQ(VXA_Image3Clone(&image, &copy), 0);
    EXPECT_EQ(copy.pu8D3[1], 12);
    EXPECT_EQ(VXA_Image3Clear(&image), 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(image.pu8D1[i], 0) << i;
    EXPECT_EQ(VXA_Image3Destroy(&image, nullptr), 0);
    EXPECT_EQ(VXA_Image3Destroy(&copy, nullptr), 0);
    EXPECT_EQ(image.pu8D1, nullptr);

    std::memset(&image, 0xA5, sizeof image);
    ASSERT_EQ(VXA_Image3Create(&image, 4, 2, IMAGE_FORMAT_VXA_RGB, nullptr), 0);
    EXPECT_EQ(image.pu8D1, nullptr) << "a format without planes here has none";
    EXPECT_EQ(image.pu8D3, nullptr);
    EXPECT_EQ(VXA_Image3Clear(&image), 0);
    EXPECT_EQ(VXA_Image3Destroy(&image, nullptr), 0);
}

} // namespace
