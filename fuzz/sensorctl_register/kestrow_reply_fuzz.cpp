// The Kestrow exchange fed arbitrary replies, data and function commands.
#include "FuzzLink.h"
#include "KestrowFrames.h"

// The register value read from the replies is written back in the same round, so input bytes also
// reach the write path; value and both command arrays start afresh in each round.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzLink link(data, size);
    QuietLog log;
    sensorctl::reg::KestrowLink kestrow(link, log);
    feedRounds(link, [&] {
        int32_t value = 0;
        kestrow.readRegister(4, 0x3D, value);
        uint8_t agc[] = {0x28, 0x01, 0x03, 0x00};
        uint8_t out[4];
        kestrow.query(agc, sizeof agc, out, sizeof out);
        kestrow.writeRegister(0, 0x20, value);
        uint8_t save[] = {0x07, 0x00, 0x00};
        kestrow.command(save, sizeof save);
    });
    return 0;
}
