// The base library's per-pixel operators on CIF frames, for counting ARM
// instructions: qcvcore_frame_ops FRAMES [OPERATOR]. Without an operator
// every one runs each frame; "none" runs only the frame's set-up, the
// baseline to subtract. Prints a digest of the results.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qcvcore.h"

namespace {

constexpr int32_t kWidth = 352;
constexpr int32_t kHeight = 288;

struct Frame {
    std::vector<uint8_t> luma, mask;
    std::vector<int16_t> gradient;
    GRAYIMAGE src, dst;
    GRAYIMAGE2 grad;
    Frame()
        : luma(kWidth * kHeight),
          mask(kWidth * kHeight),
          gradient(kWidth * kHeight),
          src{kWidth, kHeight, luma.data()},
          dst{kWidth, kHeight, mask.data()},
          grad{kWidth, kHeight, gradient.data()} {}
    // A fixed pattern that changes with the frame number.
    void fill(int frame) {
        for (size_t i = 0; i < luma.size(); ++i) {
            luma[i] = static_cast<uint8_t>(i * 7 + frame);
            gradient[i] = static_cast<int16_t>((i * 13 + frame) % 1024 - 512);
        }
    }
};

void run(Frame &f, const char *op) {
    const bool all = op == nullptr;
    if (all || std::strcmp(op, "clone") == 0) GRAYIMAGE_clone(&f.src, &f.dst);
    if (all || std::strcmp(op, "binary") == 0) GRAYIMAGE_binary(&f.dst, 100, 255);
    if (all || std::strcmp(op, "threshold") == 0) GRAYIMAGE2_threshold(&f.grad, &f.dst, 40);
    if (all || std::strcmp(op, "scale") == 0) GRAYIMAGE2_scale(&f.grad, &f.dst, 0.5f);
}

} // namespace

int main(int argc, char **argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    const char *op = argc > 2 ? argv[2] : nullptr;
    Frame f;
    uint32_t digest = 0;
    for (int i = 0; i < frames; ++i) {
        f.fill(i);
        run(f, op);
        digest = digest * 31 + f.mask[(static_cast<size_t>(i) * 997) % f.mask.size()];
    }
    std::printf("%08x\n", digest);
    return 0;
}
