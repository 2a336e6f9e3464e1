/* A one-file host of cpc2: the version word, and a counter for 352 x 288
 * frames made and freed. */
#include <stdio.h>

#include "vxa_cpc2.h"

int main(void) {
    VXA_U32 version = 0;
    VXA_HANDLE h = NULL;
    if (VXA_CPC2_LibInfo(&version) != 0) return 1;
    if (VXA_CPC2_Create(352, 288, &h) != 0 || h == NULL) return 1;
    if (VXA_CPC2_Release(&h) != 0) return 1;
    printf("cpc2 0x%x\n", (unsigned)version);
    return 0;
}
