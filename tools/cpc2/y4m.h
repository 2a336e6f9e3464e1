// Reading YUV4MPEG2 streams, as ffmpeg writes them, in the counter's tools.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cpc2tools {

// Reads the stream header from standard input; false unless it gives a size.
inline bool readY4mHeader(int32_t *w, int32_t *h) {
    char line[256];
    if (!fgets(line, sizeof line, stdin) || strncmp(line, "YUV4MPEG2", 9) != 0) return false;
    for (char *tok = strtok(line, " \n"); tok; tok = strtok(nullptr, " \n")) {
        if (tok[0] == 'W') *w = atoi(tok + 1);
        if (tok[0] == 'H') *h = atoi(tok + 1);
    }
    return *w > 0 && *h > 0;
}

} // namespace cpc2tools
