/* A one-file host of the dtca engine: the version word. */
#include <stdio.h>

#include "dtca.h"

int main(void) {
    uint32_t word = 0;
    if (DTCA_GetVersion(NULL, &word) != 0) return 1;
    printf("dtca 0x%04x\n", (unsigned)word);
    return 0;
}
