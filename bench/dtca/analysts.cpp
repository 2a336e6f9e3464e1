// The whole engine with the classifier and every analyst at work, for
// counting instructions: `dtca_analysts N` runs N processed frames of the five-blob scene with a
// rule of each kind (zones over half the picture, lines across it) and
// prints a digest of the events, so that a run of N + M frames minus a
// run of N frames counts M frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dtca/engine_harness.h"
#include "engine/engine.h"
#include "scenes/synthetic_scene.h"

namespace {

constexpr int32_t kW = 352, kH = 288;

QCV_POLYGON left_half() {
    QCV_POLYGON p{};
    p.count = 4;
    p.point[0] = QPOINT{0, 0};
    p.point[1] = QPOINT{kW / 2, 0};
    p.point[2] = QPOINT{kW / 2, kH - 1};
    p.point[3] = QPOINT{0, kH - 1};
    return p;
}

DTCAVANA_RULE &add(DTCAVANA_PARAM &p, int32_t type) {
    DTCAVANA_RULE &r = p.rule[p.rule_count++];
    std::memset(&r, 0, sizeof r);
    r.enable = 1;
    r.level = 2;
    r.type = type;
    return r;
}

bool set_rules(dtcatest::Engine &e) {
    DTCAVANA_PARAM &p = *dtca::holder_of(e.instance())->scene->dtca;
    p.rule_count = 0;
    p.dim_w = kW;
    p.dim_h = kH;
    const QCV_LINE across{kW / 2, 0, kW / 2, kH - 1}, third{kW / 3, 0, kW / 3, kH - 1};
    DTCAVANA_RULE &perimeter = add(p, DTCAVANA_TYPE_PERIMETER);
    perimeter.param.perimeter.region = left_half();
    perimeter.param.perimeter.mode = 1;
    add(p, DTCAVANA_TYPE_TRIPWIRE).param.tripwire.Twline[0] = DTCAVANA_TWLINE{1, 1, 0, across};
    add(p, DTCAVANA_TYPE_MTRIPWIRE).param.mtripwire.Twline[0] =
        DTCAVANA_MTWLINE{1, 10000, 0, 0, third, across};
    DTCAVANA_RULE &loiter = add(p, DTCAVANA_TYPE_LOITER);
    loiter.param.loiter.region = left_half();
    loiter.param.loiter.time_min = 2000;
    DTCAVANA_RULE &mloiter = add(p, DTCAVANA_TYPE_MLOITER);
    mloiter.param.mloiter.region = left_half();
    mloiter.param.mloiter.time_min = 1000;
    mloiter.param.mloiter.tgtnum_interval = DTCAVANA_INTERVAL{1, 1, -1};
    DTCAVANA_RULE &slipup = add(p, DTCAVANA_TYPE_SLIPUP);
    slipup.param.slipup.region = left_half();
    slipup.param.slipup.time_dura = 1000;
    slipup.param.slipup.height_ratio = 50;
    DTCAVANA_Calculate(&p, 0);
    VAPARA *para = e.para();
    para->mask = VAPARA_MASK_ADVANCE;
    return DTCA_ConfigParameter(e.instance(), para) == 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FRAMES\n", argv[0]);
        return 2;
    }
    const long frames = std::strtol(argv[1], nullptr, 10);
    scenes::Scene scene(kW, kH);
    dtcatest::Engine e(kW, kH, "PROC_INTERVAL=40\nOUTPUT_ALLTGTS=1\n", "", "FAST_INIT_BGM=1\n");
    if (!e.ok() || !set_rules(e)) {
        std::fprintf(stderr, "engine set-up failed\n");
        return 1;
    }
    uint32_t digest = 0;
    for (long k = 0; k < frames; ++k) {
        if (!e.feed(scene.with_boxes(scene.blobs(5, 24, static_cast<int32_t>(k))))) {
            return 1;
        }
        for (int32_t i = 0; i < e.out().events.count; ++i) {
            const VAEVENT &v = e.out().events.event[i];
            digest = digest * 31u + static_cast<uint32_t>(v.code * 3 + v.phase) + v.event_id;
        }
    }
    std::printf("%08x\n", digest);
    return 0;
}
