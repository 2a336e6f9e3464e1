// A scene module's parser on arbitrary texts: whatever it reads must then
// calculate and write back without fault.
#ifndef VANA_SCENE_FUZZ_H
#define VANA_SCENE_FUZZ_H

#include <cstring>
#include <vector>

#include "qcvcore.h"

template <class R>
struct SceneModule {
    R *(*alloc)(int32_t, int32_t, MM_MANAGER *);
    void (*free)(R *, MM_MANAGER *);
    int32_t (*parse)(const QDATBUF *, R *, MM_MANAGER *);
    int32_t (*calculate)(R *, int32_t);
    int32_t (*packet)(R *, QDATBUF *, MM_MANAGER *);
};

template <class R>
int fuzzScene(const SceneModule<R> &m, const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    // A text slot holds exactly the input, with no terminator after it.
    std::vector<uint8_t> bytes(data, data + size);
    const QDATBUF text{static_cast<int32_t>(size), static_cast<int32_t>(size), 0, bytes.data()};
    R *record = m.alloc(176, 144, nullptr);
    if (record && m.parse(&text, record, nullptr)) {
        m.calculate(record, 0);
        m.calculate(record, 0);
        QDATBUF out{};
        if (QDATBUF_alloc(&out, 1 << 18, nullptr)) {
            m.packet(record, &out, nullptr);
            QDATBUF_free(&out, nullptr);
        }
    }
    m.free(record, nullptr);
    return 0;
}

#endif
