/* A one-file host of qcvcore: the version word. */
#include <stdio.h>

#include "qcvcore.h"

int main(void) {
    printf("qcvcore 0x%04x\n", (unsigned)QCVCORE_GetVersion());
    return 0;
}
