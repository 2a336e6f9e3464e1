/* A one-file host of oqe_clbr: the version text and the built-in
 * calibration text read back through the host's element services. */
#include <stdio.h>

#include "oqe_clbr.h"

static OQE_CLBR_PARAM param;

int main(void) {
    char version[64];
    if (!OQE_CLBR_GetAlgoVersion(version)) return 1;
    if (!OQE_CLBR_ParseParamString(OQE_CLBR_GetParamString(), &param)) return 1;
    printf("oqe_clbr %s\n", version);
    return 0;
}
