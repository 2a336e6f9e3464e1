// The engine takes nothing from the heap per frame: every block comes from
// the caller's pools. This program counts the C library's allocation calls
// made while HCNT_ProcessImage runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "api/instance.h"
#include "hcnt.h"
#include "hcnt/engine_texts.h"
#include "hcnt/top_view.h"
#include "heap/heap_counter.h"
#include "va_runtime.h"

using namespace hcnt;

namespace {

using heap_counter::calls;
using heap_counter::counting;

constexpr int32_t kW = 176, kH = 144;

// Frames of a head walking across the floor with the detector text given;
// returns the heads found.
int32_t heads_found_without_heap_calls(const std::string &detector) {
    IVA_MEMREQ req{};
    req.width = kW;
    req.height = kH;
    EXPECT_EQ(HCNT_GetMemReq(nullptr, &req), IVA_OK);
    QCVMEMS_alloc(&req);
    HCNT_INSTANCE inst{};
    EXPECT_EQ(HCNT_Initialize(&inst, &req), IVA_OK);
    EXPECT_EQ(engine_texts::configure(&inst, kW, kH, "PROC_INTERVAL=40\n", detector), IVA_OK);
    EXPECT_EQ(HCNT_Start(&inst), IVA_OK);
    std::fflush(stdout); // the output buffer exists before counting starts
    int32_t total = 0, found = 0;
    for (int32_t s = 1; s <= 12; ++s) {
        const std::vector<uint8_t> image = top_view::frame(kW, kH, {{40 + 3 * s, 60, 12, 60}});
        IVA_FRAME f{kW,
                    kH,
                    {const_cast<uint8_t *>(image.data()), nullptr, nullptr},
                    static_cast<uint32_t>(s),
                    0};
        calls = 0;
        counting = true;
        EXPECT_EQ(HCNT_ProcessImage(&inst, &f), IVA_OK) << s;
        counting = false;
        total += calls;
        for (const HCNT_REGION &r : result_of(&inst)->regions.regions) {
            found += r.flags != 0 && r.state() == kRegionHead;
        }
    }
    EXPECT_EQ(total, 0) << detector;
    HCNT_Terminate(&inst);
    QCVMEMS_free(&req);
    return found;
}

// The default edges, and the hysteresis that a low threshold below the high
// one turns on.
TEST(Heap, NoAllocationWhileProcessingFrames) {
    for (const char *edges : {"", "EDGE_THLD_L=6\nEDGE_THLD_H=16\n"}) {
        EXPECT_GE(
            heads_found_without_heap_calls(std::string("USE_CLBR=0\nHEAD_RADIUS=12\n") + edges), 5)
            << edges;
    }
}

} // namespace
