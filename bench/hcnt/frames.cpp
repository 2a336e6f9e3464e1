// Fixed engine work for counting instructions: `hcnt_frames N` runs N
// processed frames of a 640 x 480 top view with four moving heads and prints
// a digest of the heads found and the targets confirmed, so that a run of
// N + M frames minus a run of N frames counts M frames. The frames are drawn
// before the first one is processed, so drawing costs the same for every N.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "api/instance.h"
#include "hcnt.h"
#include "hcnt/top_view.h"
#include "va_runtime.h"

namespace {

constexpr int32_t kW = 640, kH = 480;
// Frames drawn: the heads move 3 px a frame for half the cycle and back in
// the other half, so that the tracker follows them without a jump.
constexpr int32_t kCycle = 64;

std::vector<std::vector<uint8_t>> draw_frames() {
    std::vector<std::vector<uint8_t>> frames;
    for (int32_t k = 0; k < kCycle; ++k) {
        const int32_t s = 3 * (k < kCycle / 2 ? k : kCycle - k);
        frames.push_back(top_view::frame(kW, kH,
                                         {{120 + s, 100, 12, 60},
                                          {480 - s, 130, 13, 55},
                                          {200, 300 + s, 12, 65},
                                          {420 + s, 360 - s, 11, 50}}));
    }
    return frames;
}

bool configure(HCNT_INSTANCE *inst) {
    VAPARA *para = VAPARA_alloc(65536, 65536, 4, 8192, nullptr);
    if (para == nullptr) {
        return false;
    }
    HCNT_InitParaVAPARA(para, nullptr, nullptr, kW, kH, nullptr);
    QDATBUF_clear(&para->adv.text[HCNT_TEXT_PROCESSOR]);
    read_stringdata("PROC_INTERVAL=40\nOUTPUT_ALLTGTS=1\n", &para->adv.text[HCNT_TEXT_PROCESSOR]);
    QDATBUF_clear(&para->adv.text[HCNT_TEXT_DETECTOR]);
    read_stringdata("USE_CLBR=0\nHEAD_RADIUS=12\n", &para->adv.text[HCNT_TEXT_DETECTOR]);
    const bool ok = HCNT_ConfigParameter(inst, para) == 0;
    VAPARA_free(para, 4, nullptr);
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FRAMES\n", argv[0]);
        return 2;
    }
    const long frames = std::strtol(argv[1], nullptr, 10);
    const auto images = draw_frames();
    IVA_MEMREQ req{};
    req.width = kW;
    req.height = kH;
    HCNT_INSTANCE inst{};
    if (HCNT_GetMemReq(nullptr, &req) != 0) {
        return 1;
    }
    QCVMEMS_alloc(&req);
    if (HCNT_Initialize(&inst, &req) != 0 || !configure(&inst) || HCNT_Start(&inst) != 0) {
        std::fprintf(stderr, "engine set-up failed\n");
        return 1;
    }
    uint32_t digest = 0;
    for (long k = 0; k < frames; ++k) {
        const std::vector<uint8_t> &img = images[static_cast<size_t>(k % kCycle)];
        IVA_FRAME f{kW,
                    kH,
                    {const_cast<uint8_t *>(img.data()), nullptr, nullptr},
                    static_cast<uint32_t>(k + 1),
                    0};
        if (HCNT_ProcessImage(&inst, &f) != 0) {
            return 1;
        }
        const hcnt::HCNT_RESULT &r = *hcnt::result_of(&inst);
        for (const hcnt::HCNT_REGION &g : r.regions.regions) {
            if (g.flags != 0 && g.state() == hcnt::kRegionHead) {
                digest =
                    digest * 31u + static_cast<uint32_t>(g.center.x * 7 + g.center.y + g.radius);
            }
        }
        for (int32_t i = 0; i < r.result.targets.count; ++i) {
            const VATARGET &t = r.result.targets.target[i];
            digest = digest * 31u + t.target_id + static_cast<uint32_t>(t.point.x * 7 + t.point.y);
        }
    }
    // The digest, and the targets output for the last frame.
    std::printf("%08x %d\n", digest, hcnt::result_of(&inst)->result.targets.count);
    HCNT_Terminate(&inst);
    QCVMEMS_free(&req);
    return 0;
}
