/* A one-file host of the bgfg engine: the version word. */
#include <stdio.h>

#include "bgfg.h"

int main(void) {
    uint32_t word = 0;
    if (BGFG_GetVersion(NULL, &word) != 0) return 1;
    printf("bgfg 0x%04x\n", (unsigned)word);
    return 0;
}
