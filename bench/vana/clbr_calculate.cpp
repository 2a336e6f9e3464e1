// Fits the built-in calibration and paints its 352 x 288 maps N times, the
// work of an engine's configuration.
#include <cstdio>
#include <cstdlib>

#include "clbrvana.h"

int main(int argc, char **argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1;
    CLBRVANA_PARAM *p = CLBRVANA_Alloc(352, 288, nullptr);
    if (!p || !CLBRVANA_Default(CLBRVANA_GetParamString(), p, nullptr)) return 1;
    for (int i = 0; i < runs; ++i)
        if (CLBRVANA_Calculate(p, 0) != 0) return 1;
    unsigned digest = 0;
    for (int i = 0; i < 352 * 288; ++i) digest = digest * 31u + p->res_map.data[i];
    std::printf("%08x\n", digest);
    CLBRVANA_Free(p, nullptr);
    return 0;
}
