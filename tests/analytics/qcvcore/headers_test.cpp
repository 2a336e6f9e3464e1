// The public headers read the same as C and as C++.
#include <gtest/gtest.h>

#include "host_analytics.h"
#include "qcvcore.h"

extern "C" size_t qcv_c_layout(int which);

TEST(PublicHeaders, CAndCxxAgreeOnLayouts) {
    // The order must follow the case numbers of qcv_c_layout: index 8 is the offset of extras, not
    // a size. An index without a case there gets 0 back and fails the comparison.
    const size_t cxx[] = {sizeof(IVA_MEMREQ), sizeof(MM_MANAGER), sizeof(QCV_POLYGON),
                          sizeof(QDATBUF),    sizeof(VARESULT),   sizeof(VAPARA),
                          sizeof(IVA_OBJ),    sizeof(ivana_obj),  offsetof(VARESULT, extras)};
    for (int i = 0; i < static_cast<int>(std::size(cxx)); ++i)
        EXPECT_EQ(qcv_c_layout(i), cxx[i]) << "record " << i;
    EXPECT_EQ(sizeof(VARESULT), 29708u);
    EXPECT_EQ(MM_ENGINE_TABLE_SIZE, 3712u);
}
