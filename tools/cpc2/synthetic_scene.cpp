#include "synthetic_scene.h"

#include <algorithm>
#include <cmath>

namespace cpc2scene {
namespace {

uint8_t toGrey(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// Coverage of a shape edge, smoothed over one pixel.
float coverage(float inside) { return std::clamp(inside + 0.5f, 0.0f, 1.0f); }

// Coverage of an ellipse centred on (ex, ey) with semi-axes a along (ux, uy)
// and b across it.
float ellipse(float x, float y, float ex, float ey, float ux, float uy, float a, float b) {
    const float dx = x - ex, dy = y - ey;
    const float along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
    const float e = std::sqrt((along * along) / (a * a) + (across * across) / (b * b));
    return coverage((1.0f - e) * std::min(a, b));
}

void blend(float &p, float value, float amount) { p = p * (1 - amount) + value * amount; }

} // namespace

uint32_t nextRandom(uint32_t &state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

float uniform(uint32_t &state, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(nextRandom(state) & 0xFFFF) / 65535.0f;
}

Scene::Scene(int32_t width, int32_t height, uint32_t seed)
    : width_(width), height_(height), seed_(seed), floor_(static_cast<size_t>(width) * height) {
    // Tiles with darker joints, a slow shading and fine grain.
    uint32_t rng = seed * 2654435761u + 1;
    const float base = uniform(rng, 110, 170);
    const float tile = uniform(rng, 36, 72);
    const float joint = uniform(rng, 8, 25);
    const float phase = uniform(rng, 0, 6.28f);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            float v = base + 12.0f * std::sin(0.013f * x + phase) * std::cos(0.017f * y);
            if (std::fmod(static_cast<float>(x), tile) < 2 ||
                std::fmod(static_cast<float>(y), tile) < 2)
                v -= joint;
            v += uniform(rng, -6, 6);
            floor_[static_cast<size_t>(y) * width + x] = v;
        }
    }
}

void Scene::headAt(size_t i, int32_t t, float *x, float *y) const {
    const Walker &w = walkers_[i];
    *x = w.x0 + w.vx * static_cast<float>(t);
    *y = w.y0 + w.vy * static_cast<float>(t);
}

void Scene::drawWalker(const Walker &w, int32_t t, float cx, float cy,
                       std::vector<float> &img) const {
    const float speed = std::hypot(w.vx, w.vy);
    const float ux = speed > 0 ? w.vx / speed : 0, uy = speed > 0 ? w.vy / speed : 1;
    const float r = w.radius;
    // Shoulders: across the walking direction, a little behind the head.
    const float sx = cx - ux * 0.25f * r, sy = cy - uy * 0.25f * r;
    // Legs swing along the walk and are seen below the body.
    const float swing = 0.5f * r * std::sin(0.5f * static_cast<float>(t));
    const float legY = sy + 0.5f * w.legs * r;
    const float legX[2] = {sx - 0.45f * r + ux * swing, sx + 0.45f * r - ux * swing};
    const float bagX = sx - uy * 2.2f * r, bagY = sy + ux * 2.2f * r + 0.6f * r;
    const int32_t reach = static_cast<int32_t>(std::max(2.6f, 0.6f * w.legs + 1.0f) * r + 3);
    const int32_t x0 = std::max(0, static_cast<int32_t>(cx) - reach);
    const int32_t x1 = std::min(width_ - 1, static_cast<int32_t>(cx) + reach);
    const int32_t y0 = std::max(0, static_cast<int32_t>(cy) - reach);
    const int32_t y1 = std::min(height_ - 1, static_cast<int32_t>(cy) + reach);
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            float &p = img[static_cast<size_t>(y) * width_ + x];
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (w.headless) {
                blend(p, w.hair, ellipse(fx, fy, cx, cy, ux, uy, 1.3f * r, 0.55f * r));
                continue;
            }
            // Seen from a little aside: torso and legs below the shoulders.
            if (w.legs > 0) {
                for (float lx : legX)
                    blend(p, w.cloth * 0.4f,
                          ellipse(fx, fy, lx, legY + 0.6f * r, 0, 1, 0.5f * w.legs * r, 0.3f * r));
                blend(p, w.cloth * 0.9f,
                      ellipse(fx, fy, sx, sy + 0.9f * r, 0, 1, 1.2f * r, 1.3f * r));
            }
            if (w.bag > 0)
                blend(p, w.hair + 20.0f,
                      ellipse(fx, fy, bagX, bagY, 0, 1, w.bag * r, 0.5f * w.bag * r));
            const float shoulder = ellipse(fx, fy, sx, sy, ux, uy, 1.0f * r, 2.3f * r);
            blend(p, w.cloth, shoulder);
            const float hx = fx - cx, hy = fy - cy;
            const float head = coverage(r - std::sqrt(hx * hx + hy * hy));
            // Lit from the top left: a highlight off the centre.
            const float light =
                35.0f * std::max(0.0f, 1.0f - std::hypot(hx + 0.3f * r, hy + 0.3f * r) / r);
            blend(p, w.hair + light, head);
        }
    }
}

void Scene::render(int32_t t, std::vector<uint8_t> &frame) const {
    std::vector<float> img = floor_;
    for (size_t i = 0; i < walkers_.size(); ++i) {
        if (t < walkers_[i].firstFrame) continue;
        float x, y;
        headAt(i, t, &x, &y);
        drawWalker(walkers_[i], t, x, y, img);
    }
    uint32_t rng = seed_ ^ (static_cast<uint32_t>(t) * 40503u + 7u);
    frame.resize(img.size());
    for (size_t i = 0; i < img.size(); ++i) frame[i] = toGrey(img[i] + uniform(rng, -2, 2));
}

Walker randomCrossing(uint32_t &rng, int32_t width, int32_t height, bool horizontal, float headSize,
                      int32_t firstFrame) {
    Walker w{};
    const bool forward = (nextRandom(rng) & 1) != 0;
    const float speed = uniform(rng, 2.0f, 4.0f) * (forward ? 1.0f : -1.0f);
    const float margin = 2.0f * headSize;
    if (horizontal) {
        w.vx = speed;
        w.vy = uniform(rng, -0.3f, 0.3f);
        w.y0 = uniform(rng, margin, height - margin);
        w.x0 = forward ? -headSize : width + headSize;
    } else {
        w.vy = speed;
        w.vx = uniform(rng, -0.3f, 0.3f);
        w.x0 = uniform(rng, margin, width - margin);
        w.y0 = forward ? -headSize : height + headSize;
    }
    // Start positions are those of frame firstFrame.
    w.x0 -= w.vx * firstFrame;
    w.y0 -= w.vy * firstFrame;
    w.radius = headSize * uniform(rng, 0.45f, 0.52f);
    w.hair = static_cast<uint8_t>(uniform(rng, 20, 80));
    w.cloth = static_cast<uint8_t>(uniform(rng, 40, 220));
    w.firstFrame = firstFrame;
    w.legs = (nextRandom(rng) % 4) != 0 ? uniform(rng, 1.5f, 3.5f) : 0.0f;
    w.bag = (nextRandom(rng) % 3) == 0 ? uniform(rng, 0.6f, 1.0f) : 0.0f;
    return w;
}

} // namespace cpc2scene
