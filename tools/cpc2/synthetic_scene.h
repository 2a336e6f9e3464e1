// Synthetic top-view scenes for the people counter: people drawn as a
// shaded head disc over an elliptic shoulder blob, walking straight across a
// textured floor. Deterministic for a given seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cpc2scene {

struct Walker {
    float x0, y0;           // head centre at frame 0, pixels
    float vx, vy;           // pixels per frame
    float radius;           // head radius, pixels
    uint8_t hair;           // grey of the head
    uint8_t cloth;          // grey of the shoulders
    int32_t firstFrame = 0; // not drawn before
    float legs = 0;         // leg length in head radii, seen below the body; 0: none
    float bag = 0;          // bag size in head radii, carried at the side; 0: none
    bool headless = false;  // a dark elongated blob (a bag, a trolley), no person
};

class Scene {
public:
    Scene(int32_t width, int32_t height, uint32_t seed);

    void add(const Walker &w) { walkers_.push_back(w); }
    const std::vector<Walker> &walkers() const { return walkers_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // The luminance plane of frame t, with a little sensor noise.
    void render(int32_t t, std::vector<uint8_t> &frame) const;
    // Where walker i's head is at frame t.
    void headAt(size_t i, int32_t t, float *x, float *y) const;

private:
    void drawWalker(const Walker &w, int32_t t, float cx, float cy, std::vector<float> &img) const;

    int32_t width_, height_;
    uint32_t seed_;
    std::vector<float> floor_;
    std::vector<Walker> walkers_;
};

// A random walker that crosses the frame along one axis, in either sense.
// headSize is the head's diameter in pixels.
Walker randomCrossing(uint32_t &rng, int32_t width, int32_t height, bool horizontal, float headSize,
                      int32_t firstFrame);

uint32_t nextRandom(uint32_t &state);
float uniform(uint32_t &state, float lo, float hi);

} // namespace cpc2scene
