// Clock helpers offered to hosts.
#include "vxa_vfd.h"

clock_t GetRunTime(clock_t d1, clock_t d2) { return d2 - d1; }

clock_t GetTime(clock_t) { return clock(); }
