/* A one-file host of the oqe_dtca channel: the built-in rule set, one
 * grey 352 x 288 frame, and the channel closed again. */
#include <stdio.h>
#include <string.h>

#include "oqe_dtca.h"

enum { kWidth = 352, kHeight = 288 };

static OQE_DTCA_INIT_PARAM init;
static OQE_RESULT result;
static uint8_t luma[kWidth * kHeight];

int main(void) {
    if (!OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &init.param)) return 1;
    init.width = kWidth;
    init.height = kHeight;
    OQE_DTCA_HANDLE *h = OQE_DTCA_Init(&init, NULL);
    if (h == NULL) return 1;
    memset(luma, 128, sizeof luma);
    const OQE_IMAGE frame = {0, kWidth, kHeight, {luma, NULL, NULL}};
    const int32_t status = OQE_DTCA_Process(h, &frame, 1, &result);
    OQE_DTCA_UnInit(h, &result);
    printf("oqe_dtca status %d targets %d\n", (int)status, (int)result.target_count);
    return status == 0;
}
