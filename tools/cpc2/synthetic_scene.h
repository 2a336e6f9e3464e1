// Synthetic top-view scenes for the people counter: people drawn as a
// shaded head disc over an elliptic shoulder blob, walking straight across a
// textured floor; or, under a tilted camera, standing figures with head,
// face, shoulders, arms, torso, legs, bag and shadow in perspective, with
// changes of light. Deterministic for a given seed.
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
    // Under a tilted camera only:
    float stature = 1.75f; // metres
    uint8_t trousers = 60; // grey of the legs
    uint8_t skin = 0;      // grey of the face at the front of the head; 0: hidden
    float stride = 0;      // phase of the stride, radians
};

// A ceiling camera that looks down at a tilt: the floor point straight below
// it (the nadir, in pixels, outside the frame at steep tilts) and its height.
// People lean away from the nadir in the picture: their feet lie nearer to
// it than their heads.
struct Camera {
    float nadirX = 0, nadirY = 0;
    float height = 0;               // metres above the floor; 0: drawn flat from above
    float shadowX = 0, shadowY = 0; // a shadow's reach on the floor per metre of stature
};

class Scene {
public:
    Scene(int32_t width, int32_t height, uint32_t seed);

    void add(const Walker &w) { walkers_.push_back(w); }
    void setCamera(const Camera &c) { camera_ = c; }
    // From frame `frame` on the light is `gain` times the first, reached
    // over `ramp` frames.
    void addLightChange(int32_t frame, float gain, int32_t ramp = 0);
    // Replaces the tiled floor by one of several kinds, of any brightness.
    void varyFloor(uint32_t seed);
    const std::vector<Walker> &walkers() const { return walkers_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // The luminance plane of frame t, with a little sensor noise.
    void render(int32_t t, std::vector<uint8_t> &frame) const;
    // Where walker i's head is at frame t.
    void headAt(size_t i, int32_t t, float *x, float *y) const;

private:
    struct LightChange {
        int32_t frame;
        float gain;
        int32_t ramp;
    };
    void drawWalker(const Walker &w, int32_t t, float cx, float cy, std::vector<float> &img) const;
    void drawStanding(const Walker &w, int32_t t, float cx, float cy,
                      std::vector<float> &img) const;
    float lightAt(int32_t t) const;

    int32_t width_, height_;
    uint32_t seed_;
    std::vector<float> floor_;
    std::vector<Walker> walkers_;
    Camera camera_;
    std::vector<LightChange> light_;
};

// A random walker that crosses the frame along one axis, in either sense.
// headSize is the head's diameter in pixels.
Walker randomCrossing(uint32_t &rng, int32_t width, int32_t height, bool horizontal, float headSize,
                      int32_t firstFrame);

// A random person for a tilted scene: head side headSize, walking mostly
// along one axis (within 35 degrees) at 1 to 5 pixels a frame.
Walker randomPerson(uint32_t &rng, int32_t width, int32_t height, bool horizontal, float headSize,
                    int32_t firstFrame);

// A random tilted scene: a varied floor, a camera tilted from vertical by
// a random angle between minTilt and maxTilt degrees, mostly with the
// bottom of the picture nearer to it,
// people walking along one axis alone or two by two, some with bags and
// shadows, headless dark blobs (bags, trolleys) and sometimes a change of
// light.
struct SceneSettings {
    int32_t width = 480, height = 360;
    bool horizontal = false; // people walk left and right, else up and down
    float minTilt = 0, maxTilt = 40;
    float minHead = 20, maxHead = 40; // head sides, pixels
    int32_t people = 10;
    int32_t blobs = 3;
    int32_t frames = 240; // people enter before frame frames - 40
};
Scene randomScene(uint32_t &rng, const SceneSettings &settings);

uint32_t nextRandom(uint32_t &state);
float uniform(uint32_t &state, float lo, float hi);

} // namespace cpc2scene
