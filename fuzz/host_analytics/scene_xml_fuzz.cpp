// Feeds arbitrary bytes as a scene text slot to the envelope and to every
// element reader, the way the scene modules and the parameter texts use them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <mxml.h>

#include "host_analytics.h"

namespace {

// Reads every child of m with every reader, and descends a few levels.
void read_all(mxml_node_t *m, int depth) {
    if (m == nullptr || depth > 4) return;
    for (mxml_node_t *c = mxmlGetFirstChild(m); c != nullptr; c = mxmlGetNextSibling(c)) {
        if (mxmlGetType(c) != MXML_ELEMENT) continue;
        const char *name = mxmlGetElement(c);
        int32_t i = 0;
        uint32_t u = 0;
        float f = 0;
        int16_t s = 0;
        char text[32];
        QCV_LINE line{};
        QCV_POLYGON poly{};
        QueryElemWithValueInteger(m, name, &i);
        QueryElemWithValueUInteger(m, name, &u);
        QueryElemWithValueFloat(m, name, &f);
        QueryElemWithValueString(m, name, text, sizeof text);
        QueryElemWithAttrShort(c, nullptr, "x", &s);
        QueryElemWithAttrInteger(m, name, "type", &i);
        QueryElemWithAttrFloat(c, nullptr, "cf", &f);
        QueryElementLine(m, name, &line);
        QueryElementPolygon(m, name, &poly);
        FindNextElement(c, name);
        read_all(c, depth + 1);
    }
}

int32_t reader(mxml_node_t *m, void * /*record*/) {
    read_all(m, 0);
    return 1;
}

int32_t writer(void * /*record*/, mxml_node_t *m) {
    QCV_POLYGON poly{40, {}};
    AppendElementPolygon(m, "region", &poly);
    return 1;
}

uint32_t version() { return 0x1000; }

const ivana_obj kSub = {"QVABGFG", version, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr,   nullptr, nullptr, nullptr, nullptr, writer,  reader};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Exactly the input, with no terminator after it.
    std::vector<uint8_t> slot(data, data + size);
    const QDATBUF text{static_cast<int32_t>(size), static_cast<int32_t>(size), 0, slot.data()};
    int record = 0;
    SUBMDL_OBJS subs{1, {&record}, {&kSub}};
    if (VAVANA_ParseString("QVADTCA", 0x1000, &text, &record, reader, &subs, nullptr) != 0) {
        uint8_t out[1024];
        QDATBUF packed{sizeof out, 0, 0, out};
        VAVANA_PacketString("QVADTCA", 0x1000, &record, &packed, writer, &subs, nullptr);
    }
    VAVANA_ParseString("QVABGFG", 0x1000, &text, &record, reader, nullptr, nullptr);
    VAVANA_CheckValid("QVAHCNT", 0x1000, &text, nullptr);
    return 0;
}
