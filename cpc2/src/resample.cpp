// Nearest-neighbour resampling through precomputed tables.
#include "resample.h"

#include <cstring>

#include "common.h"
#include "vxa_cpc2_utils.h"

namespace cpc2 {

void fillSampleTable(float step, int32_t count, int32_t *table) {
    // The position is accumulated in single precision and rounded in double,
    // so tables repeat exactly on every target.
    float position = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        table[i] = static_cast<int32_t>(static_cast<double>(position) + 0.5);
        position += step;
    }
}

} // namespace cpc2

extern "C" {

void VXA_CPC2_Resize_Table(VXA_S32 scale, VXA_S32 dstH, VXA_S32 dstW, VXA_S32 *rowTable,
                           VXA_S32 *colTable) {
    const float step = 1000.0f / static_cast<float>(scale);
    cpc2::fillSampleTable(step, dstW, rowTable);
    cpc2::fillSampleTable(step, dstH, colTable);
}

void VXA_CPC2_Coltrol_Resize(const VXA_U8 *srcImg, VXA_S32 dstH, VXA_S32 dstW, VXA_S32 srcW,
                             const VXA_S32 *rowTable, const VXA_S32 *colTable, VXA_U8 *dstImg) {
    // At scale 1000 the columns are taken as they are: whole rows are copied.
    VXA_S32 sameColumns = 0;
    while (sameColumns < dstW && rowTable[sameColumns] == sameColumns) ++sameColumns;
    if (sameColumns == dstW && dstW > 0) {
        for (VXA_S32 y = 0; y < dstH; ++y)
            memcpy(dstImg + y * dstW, srcImg + colTable[y] * srcW, static_cast<size_t>(dstW));
        return;
    }
    for (VXA_S32 y = 0; y < dstH; ++y) {
        const VXA_U8 *srcRow = srcImg + colTable[y] * srcW;
        VXA_U8 *dstRow = dstImg + y * dstW;
        for (VXA_S32 x = 0; x < dstW; ++x) dstRow[x] = srcRow[rowTable[x]];
    }
}

void VXA_CPC2_Resize_Table3(VXA_S32 scale, VXA_HANDLE hModule) {
    cpc2::Common &c = static_cast<cpc2::Module *>(hModule)->common;
    VXA_CPC2_Resize_Table(scale, c.heightScal, c.widthScal, c.tables.rowTable3.data(),
                          c.tables.colTable3.data());
}

void VXA_CPC2_Control_Resize3(const VXA_U8 *image, VXA_HANDLE hModule) {
    cpc2::Common &c = static_cast<cpc2::Module *>(hModule)->common;
    VXA_CPC2_Coltrol_Resize(image, c.heightScal, c.widthScal, c.width, c.tables.rowTable3.data(),
                            c.tables.colTable3.data(), c.scaledImg.data());
}

} // extern "C"
