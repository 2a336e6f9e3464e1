// Synthetic luminance scenes for the analytics tests and benchmarks: a
// textured still background, blocks and blobs moving over it, the whole
// picture shifted as by a shaking camera, and a covered lens.
#ifndef TESTS_SUPPORT_SCENES_SYNTHETIC_SCENE_H
#define TESTS_SUPPORT_SCENES_SYNTHETIC_SCENE_H

#include <cstdint>
#include <vector>

namespace scenes {

struct Box {
    int32_t x0, y0, x1, y1; // inclusive
};

class Scene {
public:
    Scene(int32_t width, int32_t height, uint32_t seed = 1)
        : w_(width), h_(height), bg_(texture(width, height, seed)) {}

    int32_t width() const { return w_; }
    int32_t height() const { return h_; }

    // A blocky texture of 6 x 6 pixel tiles between 40 and 200: edges in
    // every direction, as the stabiliser's reference cells need.
    static std::vector<uint8_t> texture(int32_t w, int32_t h, uint32_t seed) {
        std::vector<uint8_t> img(w * h);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                uint32_t v = (static_cast<uint32_t>(x / 6) * 73856093u) ^
                             (static_cast<uint32_t>(y / 6) * 19349663u) ^ (seed * 83492791u);
                v = (v ^ (v >> 13)) * 1274126177u;
                img[y * w + x] = static_cast<uint8_t>(40 + (v >> 24) % 161);
            }
        }
        return img;
    }

    // The background as seen by a camera displaced by (dx, dy): the frame's
    // pixel (x + dx, y + dy) shows the background's (x, y).
    std::vector<uint8_t> shifted(int32_t dx, int32_t dy) const {
        std::vector<uint8_t> img(bg_.size());
        for (int32_t y = 0; y < h_; ++y) {
            for (int32_t x = 0; x < w_; ++x) {
                int32_t sx = clamp(x - dx, w_), sy = clamp(y - dy, h_);
                img[y * w_ + x] = bg_[sy * w_ + sx];
            }
        }
        return img;
    }

    std::vector<uint8_t> still() const { return bg_; }

    // The background with solid boxes of the given value drawn over it.
    std::vector<uint8_t> with_boxes(const std::vector<Box> &boxes, uint8_t value = 250) const {
        std::vector<uint8_t> img = bg_;
        for (const Box &b : boxes) {
            for (int32_t y = b.y0; y <= b.y1; ++y) {
                for (int32_t x = b.x0; x <= b.x1; ++x) {
                    if (x >= 0 && y >= 0 && x < w_ && y < h_) img[y * w_ + x] = value;
                }
            }
        }
        return img;
    }

    // Blobs that wander over the scene, for the benchmark: n boxes of
    // size x size moving on their own straight paths, bouncing at the edges.
    std::vector<Box> blobs(int32_t n, int32_t size, int32_t frame) const {
        std::vector<Box> out;
        for (int32_t k = 0; k < n; ++k) {
            int32_t vx = 1 + k % 3, vy = 1 + (k * 7) % 2;
            int32_t x = bounce(10 + 37 * k + vx * frame, w_ - size);
            int32_t y = bounce(12 + 23 * k + vy * frame, h_ - size);
            out.push_back(Box{x, y, x + size - 1, y + size - 1});
        }
        return out;
    }

    // A lens covered by something flat.
    std::vector<uint8_t> covered(uint8_t value = 128) const {
        return std::vector<uint8_t>(bg_.size(), value);
    }

private:
    static int32_t clamp(int32_t v, int32_t n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); }
    static int32_t bounce(int32_t v, int32_t span) {
        int32_t period = 2 * span;
        int32_t m = v % period;
        return m <= span ? m : period - m;
    }

    int32_t w_, h_;
    std::vector<uint8_t> bg_;
};

} // namespace scenes

#endif
