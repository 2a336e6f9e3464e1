// Runs the face detector on a YUV4MPEG2 stream from standard input, with
// tracking on, and prints the faces of every frame with their identities:
//   ffmpeg -i CLIP -f yuv4mpegpipe - | vfd_pipe [-o FILE] [-p DIR [-e N]] [MIN [MAX]]
// MIN and MAX bound the face side scanned, in pixels (default: any size).
// One line per face, "FRAME face ID X1 Y1 X2 Y2 size SIDE", then "FRAME
// faces N" for every frame; at the end the identities seen and the frames.
// -o writes the lines into FILE, apart from what the library prints; with -p
// the frames with faces (and every N-th frame) are drawn into DIR, each face
// boxed with its identity.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "host_options.h"
#include "picture.h"
#include "pipe_host.h"
#include "vxa_frame.h"
#include "vxa_vfd.h"

namespace {

constexpr VXA_S32 kAnySize = 10000;
constexpr VXA_S32 kScaleLevel = 1; // 20 % between scanned sizes

bool side(const std::string &text, VXA_S32 &out) {
    char *end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 1 || v > kAnySize) return false;
    out = static_cast<VXA_S32>(v);
    return true;
}

// The whole frame scanned, faces tracked between detections.
bool parameters(const examples::HostOptions &opt, int32_t w, int32_t h, VXA_VFD_PARA_S &p) {
    p = VXA_VFD_PARA_S{};
    p.stROI[0].stRect = {0, 0, static_cast<VXA_S16>(w - 1), static_cast<VXA_S16>(h - 1)};
    p.stROI[1].stRect = {-1, -1, -1, -1};
    p.s32Sizemin = 0;
    p.s32Sizemax = kAnySize;
    p.s32Numax = VXA_VFD_MAX_FACES;
    p.s32Level = kScaleLevel;
    p.u32EnableVideo = 1;
    p.u32EnableTrack = 1;
    if (opt.args.size() > 2) return false;
    if (!opt.args.empty() && !side(opt.args[0], p.s32Sizemin)) return false;
    if (opt.args.size() == 2 && (!side(opt.args[1], p.s32Sizemax) || p.s32Sizemax < p.s32Sizemin))
        return false;
    return true;
}

void print_faces(std::FILE *out, uint32_t frame, const VFD_RESULT_S &r, std::set<VXA_U32> &ids) {
    for (VXA_S32 i = 0; i < r.s32Facenumber && i < VXA_VFD_MAX_FACES; ++i) {
        const VFD_FACE_PROP_S &f = r.stFace[i];
        ids.insert(f.u32FaceID);
        std::fprintf(out, "%u face %u %d %d %d %d size %d\n", frame, f.u32FaceID,
                     f.stPosition.s16X1, f.stPosition.s16Y1, f.stPosition.s16X2, f.stPosition.s16Y2,
                     f.s32Facesize);
    }
    std::fprintf(out, "%u faces %d\n", frame, r.s32Facenumber);
}

void draw_faces(examples::Picture &pic, const VFD_RESULT_S &r) {
    for (VXA_S32 i = 0; i < r.s32Facenumber && i < VXA_VFD_MAX_FACES; ++i) {
        const VFD_FACE_PROP_S &f = r.stFace[i];
        pic.box(f.stPosition.s16X1, f.stPosition.s16Y1, f.stPosition.s16X2, f.stPosition.s16Y2,
                examples::colours::kTarget);
        pic.text(f.stPosition.s16X1, f.stPosition.s16Y2 + 2, std::to_string(f.u32FaceID),
                 examples::colours::kTarget);
    }
}

} // namespace

int main(int argc, char **argv) {
    examples::HostOptions opt; // the detector has no stamps
    if (!examples::parse_host_options(argc, argv, opt)) {
        std::fprintf(stderr, "usage: vfd_pipe [-o FILE] [-p DIR [-e N]] [MIN [MAX]]\n");
        return examples::kExitRefused;
    }
    examples::Y4mReader in;
    opt.stamp_step = 1;
    if (!examples::open_stream(in, opt)) return examples::kExitFailed;
    static VXA_VFD_PARA_S para;
    if (!parameters(opt, in.width(), in.height(), para)) {
        std::fprintf(stderr, "usage: vfd_pipe [-o FILE] [-p DIR [-e N]] [MIN [MAX]]\n");
        return examples::kExitRefused;
    }
    std::FILE *results = examples::open_results(opt);
    if (results == nullptr) return examples::kExitFailed;
    VXA_HANDLE h = VXA_VFD_Create(in.width(), in.height());
    if (h == nullptr || VXA_VFD_ConfigParameter(h, &para) != 0) {
        std::fprintf(stderr, "the detector does not take %dx%d frames\n", in.width(), in.height());
        if (h != nullptr) VXA_VFD_Release(&h);
        return examples::kExitFailed;
    }
    IMAGE3_S img = examples::vxa_frame(in);
    static VFD_RESULT_S faces;
    std::set<VXA_U32> ids;
    examples::FrameRun run;
    for (; in.next(); ++run.frames) {
        if (VXA_VFD_Process(h, &img) != 0 || VXA_VFD_GetResult(h, &faces) != 0) continue;
        print_faces(results, run.frames, faces, ids);
        examples::keep_picture(opt, run, in, faces.s32Facenumber > 0,
                               [&](examples::Picture &pic) { draw_faces(pic, faces); });
    }
    VXA_VFD_Release(&h);
    std::fprintf(results, "identities %zu\n", ids.size());
    return examples::finish_run(results, in, run);
}
