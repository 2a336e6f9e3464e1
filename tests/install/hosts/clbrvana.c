/* A one-file host of clbrvana: the scene module's version word. */
#include <stdio.h>

#include "clbrvana.h"

int main(void) {
    printf("clbrvana 0x%04x\n", (unsigned)CLBRVANA_GetVersion());
    return 0;
}
