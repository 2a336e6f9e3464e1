// Counted behaviour-analysis channel on raw frames from standard input:
//   ffmpeg -i CLIP -f rawvideo -pix_fmt gray - | dtca_raw WIDTH HEIGHT FRAMES [STEP [RULES.xml]]
// (see raw_channel.h for the arguments and the line printed).
#include <memory>

#include "oqe_dtca.h"
#include "raw_channel.h"

int main(int argc, char **argv) {
    raw_channel::Options o;
    if (!raw_channel::parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT FRAMES [STEP [RULES.xml]]\n", argv[0]);
        return 2;
    }
    auto init = std::make_unique<OQE_DTCA_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    const bool rules = o.rules != nullptr
                           ? OQE_DTCA_ParseParamFile(o.rules, &init->param)
                           : OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &init->param);
    if (!rules) {
        std::fprintf(stderr, "cannot read the rule set\n");
        return 1;
    }
    init->width = o.width;
    init->height = o.height;
    OQE_DTCA_HANDLE *h = OQE_DTCA_Init(init.get(), nullptr);
    if (h == nullptr) {
        std::fprintf(stderr, "the channel does not take %dx%d frames\n", o.width, o.height);
        return 1;
    }
    return raw_channel::run(
        o,
        [h](const OQE_IMAGE *image, uint32_t stamp, OQE_RESULT *out) {
            return OQE_DTCA_Process(h, image, stamp, out);
        },
        [h](OQE_RESULT *out) { OQE_DTCA_UnInit(h, out); });
}
