// The KBN exchange fed arbitrary typed replies, into buffers of every size.
#include "FuzzLink.h"
#include "KBNFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzLink link(data, size);
    QuietLog log;
    sensorctl::reg::KBNLink kbn(link, log);
    feedRounds(link, [&] {
        int value = 0;
        kbn.readValue({0x2A, 0x02, 0x40}, 1, value);
        kbn.readValue({0x15, 0x00, 0x0E}, 2, value);
        uint8_t six[6];
        kbn.read({0x1B, 0x01, 0x10}, 6, six);
        kbn.writeWord({0x15, 0x00, 0x32}, 394);
    });
    return 0;
}
