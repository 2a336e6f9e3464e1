// Frames for the face detector's tests: grey pictures from PGM files and
// YUV frames around a luminance plane.
#ifndef TESTS_SUPPORT_VFD_FRAMES_H
#define TESTS_SUPPORT_VFD_FRAMES_H

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "vxa_vfd.h"

namespace vfdtest {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    uint8_t &at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads a binary 8-bit PGM; an empty picture when the file is unreadable.
inline Picture loadPgm(const std::string &path) {
    Picture picture;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> picture.width >> picture.height >> maxValue) || magic != "P5" ||
        maxValue != 255) {
        return Picture{};
    }
    in.get();
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    in.read(reinterpret_cast<char *>(picture.pixels.data()),
            static_cast<std::streamsize>(picture.pixels.size()));
    return in ? picture : Picture{};
}

// A fixture file of the source tree (VFD_FIXTURES names its folder).
inline std::string fixture(const std::string &name) {
    return std::string(VFD_FIXTURES) + "/" + name;
}

inline Picture flatPicture(int width, int height, uint8_t grey) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * height, grey);
    return picture;
}

// The picture placed at (x, y) on a flat background of the given size.
inline Picture placed(const Picture &content, int width, int height, int x, int y,
                      uint8_t background) {
    Picture out = flatPicture(width, height, background);
    for (int r = 0; r < content.height; ++r) {
        for (int c = 0; c < content.width; ++c) {
            const int px = x + c, py = y + r;
            if (px >= 0 && py >= 0 && px < width && py < height) {
                out.at(px, py) = content.pixels[static_cast<size_t>(r) * content.width + c];
            }
        }
    }
    return out;
}

// A 4:2:0 frame viewing the picture's pixels, with neutral chroma.
struct Frame {
    std::vector<uint8_t> luma, chroma;
    IMAGE3_S image{};

    explicit Frame(const Picture &picture)
        : luma(picture.pixels),
          chroma(static_cast<size_t>(picture.width / 2) * (picture.height / 2) * 2, 128) {
        image.s32W = picture.width;
        image.s32H = picture.height;
        image.pu8D1 = luma.data();
        image.pu8D2 = chroma.data();
        image.pu8D3 = chroma.data() + chroma.size() / 2;
        image.enFormat = IMAGE_FORMAT_VXA_YUV420;
    }
};

// Parameters that scan the whole frame for faces of any size.
inline VXA_VFD_PARA_S wholeFrame(int width, int height) {
    VXA_VFD_PARA_S para{};
    para.stROI[0].stRect = {0, 0, static_cast<VXA_S16>(width - 1),
                            static_cast<VXA_S16>(height - 1)};
    para.stROI[1].stRect = {-1, -1, -1, -1};
    para.s32Sizemin = 0;
    para.s32Sizemax = 10000;
    para.s32Numax = VXA_VFD_MAX_FACES;
    para.s32Level = 1;
    return para;
}

} // namespace vfdtest

#endif
