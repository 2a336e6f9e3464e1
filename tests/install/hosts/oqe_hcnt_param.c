/* A one-file host of oqe_hcnt_param: the built-in rule set read through the
 * host's element services. */
#include <stdio.h>

#include "oqe_hcnt_param.h"

static OQE_HCNT_PARAM param;

int main(void) {
    if (!OQE_HCNT_ParseParamString(OQE_HCNT_GetParamString(), &param)) return 1;
    printf("oqe_hcnt_param rules %d\n", (int)param.rule_count);
    return 0;
}
