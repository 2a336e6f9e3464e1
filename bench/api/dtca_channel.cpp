// Fixed channel work for counting instructions: `oqe_dtca_frames N` runs N
// frames of the five-blob 352 x 288 scene through OQE_DTCA_Process, every
// one processed, with the built-in rule set's full-frame zone taking every
// kind of target, and prints a digest of the reported targets, so that a
// run of N + M frames minus a run of N frames counts M frames of the
// channel: the engine with the channel's own settings plus the transfer.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "oqe_dtca.h"
#include "scenes/synthetic_scene.h"

namespace {

constexpr int32_t kW = 352, kH = 288;
// The channel paces frames 120 ms apart, 40 ms a frame: stamps three apart
// are all processed.
constexpr uint32_t kStampStep = 3;

OQE_DTCA_HANDLE *open_channel() {
    auto init = std::make_unique<OQE_DTCA_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    init->width = kW;
    init->height = kH;
    if (!OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &init->param)) return nullptr;
    for (int32_t i = 0; i < init->param.rule_count; ++i) {
        OQE_DTCA_RULE &r = init->param.rules[i];
        if (r.type == OQE_DTCA_PERIMETER)
            r.param.perimeter.type_constrain = 0; // blobs have no class
    }
    return OQE_DTCA_Init(init.get(), nullptr);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FRAMES\n", argv[0]);
        return 2;
    }
    const long frames = std::strtol(argv[1], nullptr, 10);
    OQE_DTCA_HANDLE *h = open_channel();
    if (h == nullptr) {
        std::fprintf(stderr, "channel set-up failed\n");
        return 1;
    }
    scenes::Scene scene(kW, kH);
    auto out = std::make_unique<OQE_RESULT>();
    uint32_t digest = 0;
    for (long k = 0; k < frames; ++k) {
        std::vector<uint8_t> img = scene.with_boxes(scene.blobs(5, 24, static_cast<int32_t>(k)));
        const OQE_IMAGE frame{0, kW, kH, {img.data(), nullptr, nullptr}};
        if (OQE_DTCA_Process(h, &frame, static_cast<uint32_t>(k) * kStampStep + 1, out.get()) !=
            1) {
            std::fprintf(stderr, "frame %ld not processed\n", k);
            return 1;
        }
        for (int32_t t = 0; t < out->target_count; ++t) {
            const OQE_TARGET &v = out->targets[t];
            digest = digest * 31u + v.id + static_cast<uint32_t>(v.center.x * 7 + v.center.y);
        }
    }
    OQE_DTCA_UnInit(h, nullptr);
    std::printf("%08x\n", digest);
    return 0;
}
