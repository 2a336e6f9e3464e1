/* A one-file host of bgfgvana: the scene module's version word. */
#include <stdio.h>

#include "bgfgvana.h"

int main(void) {
    printf("bgfgvana 0x%04x\n", (unsigned)BGFGVANA_GetVersion());
    return 0;
}
