// The whole engine on a generated scene of blobs that meet and part, with
// system, tracker and detector texts from the bytes: the first byte
// chooses the frame size, then come the scene's bytes and the three texts,
// each up to a NUL. The texts are read after settings that process every
// stamp and start the background model from the first frame, so that
// tracks form within the scene; a text may change them. The tracker's
// target merging and mean-shift assistance, which the public channel
// leaves off, are switched on here by its text. Nothing may crash, read or
// write out of bounds, or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "blob_scene.h"
#include "dtca/engine_harness.h"
#include "input_bytes.h"

namespace {

// Small sizes, so that an input stays fast with every stamp processed.
constexpr oqefuzz::FrameSize kSizes[] = {{96, 72}, {64, 48}, {50, 38}};
constexpr char kEveryStamp[] = "PROC_INTERVAL=40\n";
constexpr char kModelFromFirstFrame[] = "FAST_INIT_BGM=1\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    oqefuzz::InputBytes in(data, size);
    const oqefuzz::FrameSize s = in.pick(kSizes);
    const oqefuzz::BlobScene scene(s, in);
    const std::string system = kEveryStamp + in.text();
    const std::string tracker = in.text();
    const std::string detector = kModelFromFirstFrame + in.text();
    dtcatest::Engine engine(s.width, s.height, system, tracker, detector);
    if (!engine.ok()) return 0;
    for (int32_t k = 0; k < scene.frame_count(); ++k) engine.feed(scene.frame(k));
    return 0;
}
