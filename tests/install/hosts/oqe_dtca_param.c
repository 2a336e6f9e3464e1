/* A one-file host of oqe_dtca_param: the built-in rule set read through the
 * host's element services. */
#include <stdio.h>

#include "oqe_dtca_param.h"

static OQE_DTCA_PARAM param;

int main(void) {
    if (!OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &param)) return 1;
    printf("oqe_dtca_param rules %d\n", (int)param.rule_count);
    return 0;
}
