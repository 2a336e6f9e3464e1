// Fixed work for checking the instruction counter: count_probe N runs N
// frames and prints a digest, so a run of N + M frames minus a run of N
// frames counts M frames.
#include "probe_frame.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FRAMES\n", argv[0]);
        return 2;
    }
    const long frames = std::strtol(argv[1], nullptr, 10);
    volatile uint32_t state = 1;
    for (long frame = 0; frame < frames; ++frame) state = probe::runFrame(state);
    std::printf("%08x\n", static_cast<unsigned>(state));
    return 0;
}
