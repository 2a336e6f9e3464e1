// Both orders of including the face detector's and the people counter's
// public headers compile as C; the record they share has one layout.
#include <gtest/gtest.h>

#include "vxa_cpc2.h"

extern "C" size_t cpc2_vfd_first_image_size(void);
extern "C" size_t cpc2_cpc2_first_image_size(void);

TEST(Cpc2Headers, CompileWithTheFaceDetectorsHeaderInEitherOrder) {
    EXPECT_EQ(cpc2_vfd_first_image_size(), sizeof(IMAGE3_S));
    EXPECT_EQ(cpc2_cpc2_first_image_size(), sizeof(IMAGE3_S));
}
