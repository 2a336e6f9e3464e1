// Counted head-counting channel on raw frames from standard input:
//   ffmpeg -i CLIP -f rawvideo -pix_fmt gray - | hcnt_raw WIDTH HEIGHT FRAMES [STEP [RULES.xml]]
// (see raw_channel.h for the arguments and the line printed).
#include <memory>

#include "oqe_hcnt.h"
#include "raw_channel.h"

int main(int argc, char **argv) {
    raw_channel::Options o;
    if (!raw_channel::parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT FRAMES [STEP [RULES.xml]]\n", argv[0]);
        return 2;
    }
    auto init = std::make_unique<OQE_HCNT_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    const bool rules = o.rules != nullptr
                           ? OQE_HCNT_ParseParamFile(o.rules, &init->param)
                           : OQE_HCNT_ParseParamString(OQE_HCNT_GetParamString(), &init->param);
    if (!rules) {
        std::fprintf(stderr, "cannot read the rule set\n");
        return 1;
    }
    init->width = o.width;
    init->height = o.height;
    OQE_HCNT_HANDLE *h = OQE_HCNT_Init(init.get(), nullptr);
    if (h == nullptr) {
        std::fprintf(stderr, "the channel does not take %dx%d frames\n", o.width, o.height);
        return 1;
    }
    return raw_channel::run(
        o,
        [h](const OQE_IMAGE *image, uint32_t stamp, OQE_RESULT *out) {
            return OQE_HCNT_Process(h, image, stamp, out);
        },
        [h](OQE_RESULT *out) { OQE_HCNT_UnInit(h, out); });
}
