/* A one-file host of vfd: a detector for 352 x 288 frames made and freed. */
#include <stdio.h>

#include "vxa_vfd.h"

int main(void) {
    VXA_HANDLE h = VXA_VFD_Create(352, 288);
    if (h == NULL) return 1;
    if (VXA_VFD_Release(&h) != 0 || h != NULL) return 1;
    printf("vfd made and released\n");
    return 0;
}
