// The KB1 exchange fed arbitrary count bytes and replies.
#include "FuzzLink.h"
#include "KB1Exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzLink link(data, size);
    QuietLog log;
    sensorctl::reg::KB1Link kb1(link, log);
    feedRounds(link, [&] {
        int value = 0;
        kb1.readRegister(0x3D0B, 2, value);
        kb1.readRegister(0x0101, 1, value);
        kb1.writeWord(0x0A0C, 10234);
        kb1.writeByte(0x0101, 0x15);
    });
    return 0;
}
