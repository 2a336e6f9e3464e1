/* A one-file host of hcntvana: the scene module's version word. */
#include <stdio.h>

#include "hcntvana.h"

int main(void) {
    printf("hcntvana 0x%04x\n", (unsigned)HCNTVANA_GetVersion());
    return 0;
}
