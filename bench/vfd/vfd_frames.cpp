// Fixed work for counting the face detector's ARM instructions: 352x288
// frames showing the astronaut's face, still for ten frames and then moving
// left 2 pixels a frame.
//
//   vfd_frames FRAMES [detect|track]
//
// "detect" runs a full detection pass on every frame; "track" runs tracking
// mode, where frame 0 detects, frame 10 carries the identity and frames
// 11..19 are tracked (the default). Prints one line per frame with the faces found.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vxa_vfd.h"

namespace {

constexpr int kWidth = 352;
constexpr int kHeight = 288;
constexpr int kCropSide = 160;

bool loadCrop(std::vector<unsigned char> &crop) {
    FILE *file = std::fopen(VFD_FIXTURES "/astronaut_face.pgm", "rb");
    if (file == nullptr) {
        return false;
    }
    int w = 0, h = 0, maxValue = 0;
    crop.resize(kCropSide * kCropSide);
    const bool ok = std::fscanf(file, "P5 %d %d %d", &w, &h, &maxValue) == 3 &&
                    std::fgetc(file) != EOF && w == kCropSide && h == kCropSide &&
                    std::fread(crop.data(), 1, crop.size(), file) == crop.size();
    std::fclose(file);
    return ok;
}

// Frame n: grey background with the crop at (120 - shift, 50).
void drawFrame(int n, const std::vector<unsigned char> &crop, std::vector<unsigned char> &luma) {
    const int shift = n > 10 ? 2 * (n - 10) : 0;
    std::memset(luma.data(), 90, luma.size());
    for (int y = 0; y < kCropSide; ++y) {
        std::memcpy(&luma[static_cast<size_t>(50 + y) * kWidth + 120 - shift],
                    &crop[static_cast<size_t>(y) * kCropSide], kCropSide);
    }
}

} // namespace

int main(int argc, char **argv) {
    const char *mode = argc > 2 ? argv[2] : "track";
    if (argc < 2 || argc > 3 ||
        (std::strcmp(mode, "detect") != 0 && std::strcmp(mode, "track") != 0)) {
        std::fprintf(stderr, "usage: vfd_frames FRAMES [detect|track]\n");
        return 2;
    }
    const bool tracking = std::strcmp(mode, "track") == 0;
    const int frames = std::atoi(argv[1]);
    std::vector<unsigned char> crop;
    if (!loadCrop(crop)) {
        std::fprintf(stderr, "vfd_frames: cannot read the astronaut fixture\n");
        return 1;
    }
    VXA_HANDLE h = VXA_VFD_Create(kWidth, kHeight);
    VXA_VFD_PARA_S para;
    std::memset(&para, 0, sizeof para);
    para.stROI[0].stRect = {0, 0, kWidth - 1, kHeight - 1};
    para.stROI[1].stRect = {-1, -1, -1, -1};
    para.s32Sizemax = kHeight;
    para.s32Numax = VXA_VFD_MAX_FACES;
    para.s32Level = 1;
    para.u32EnableVideo = para.u32EnableTrack = tracking ? 1 : 0;
    if (h == nullptr || VXA_VFD_ConfigParameter(h, &para) != 0) {
        return 1;
    }
    std::vector<unsigned char> frame(kWidth * kHeight * 3 / 2, 128);
    IMAGE3_S image;
    std::memset(&image, 0, sizeof image);
    image.s32W = kWidth;
    image.s32H = kHeight;
    image.pu8D1 = frame.data();
    image.pu8D2 = frame.data() + kWidth * kHeight;
    image.pu8D3 = image.pu8D2 + kWidth * kHeight / 4;
    image.enFormat = IMAGE_FORMAT_VXA_YUV420;
    for (int n = 0; n < frames; ++n) {
        drawFrame(n, crop, frame);
        VFD_RESULT_S result;
        if (VXA_VFD_Process(h, &image) != 0 || VXA_VFD_GetResult(h, &result) != 0) {
            return 1;
        }
        std::printf("%d:", n);
        for (int i = 0; i < result.s32Facenumber; ++i) {
            std::printf(" %u@%d,%d/%d", result.stFace[i].u32FaceID,
                        result.stFace[i].stPosition.s16X1, result.stFace[i].stPosition.s16Y1,
                        result.stFace[i].s32Facesize);
        }
        std::printf("\n");
    }
    VXA_VFD_Release(&h);
    return 0;
}
