// The ASCII register exchange fed arbitrary answers: echo checks and reads,
// on a line that falls silent after the input, then on one that keeps sending.
#include "AsciiExchange.h"
#include "FuzzLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzLink link(data, size);
    QuietLog log;
    uint8_t receive[100];
    sensorctl::reg::AsciiExchange exchange(link, log, receive, sizeof receive,
                                           [&link] { sensorctl::reg::drainLink(link, 20, 1); });
    auto round = [&] {
        int value = 0;
        exchange.recvData(":RFFE700", 2, value);
        exchange.recvData(":RFB380000", 4, value);
        exchange.sendData(":WFD9E7F");
        const uint8_t frame[] = {0xFE, 0x01, 0x1E, 0x02, 0x01, 0x05, 0x25, 0xFF};
        exchange.sendRaw(frame, sizeof frame);
    };
    round();
    link.keepSending();
    round();
    return 0;
}
