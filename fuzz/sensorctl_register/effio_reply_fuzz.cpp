// The Effio register exchanges fed arbitrary replies.
#include "EffioFrames.h"
#include "FuzzLink.h"

// Each round reuses one two-byte buffer for both reads and ignores every result; an empty input
// still gets the one round on the sending line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzLink link(data, size);
    QuietLog log;
    sensorctl::reg::EffioLink effio(link, log);
    uint8_t out[2];
    feedRounds(link, [&] {
        effio.readRegisters({0x12, 0x29}, 2, out);
        effio.readRegisters({0x02, 0x99}, 1, out);
        effio.writeWord({0x02, 0x63}, 0x1234);
        effio.writeByte({0x03, 0x0D}, 0x2C);
    });
    return 0;
}
