/* A one-file host of dtcavana: the scene module's version word. */
#include <stdio.h>

#include "dtcavana.h"

int main(void) {
    printf("dtcavana 0x%04x\n", (unsigned)DTCAVANA_GetVersion());
    return 0;
}
