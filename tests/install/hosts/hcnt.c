/* A one-file host of the hcnt engine: the version word. */
#include <stdio.h>

#include "hcnt.h"

int main(void) {
    uint32_t word = 0;
    if (HCNT_GetVersion(NULL, &word) != 0) return 1;
    printf("hcnt 0x%04x\n", (unsigned)word);
    return 0;
}
