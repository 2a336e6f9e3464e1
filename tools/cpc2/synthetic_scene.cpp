#include "synthetic_scene.h"

#include <algorithm>
#include <cmath>

namespace cpc2scene {
namespace {

uint8_t toGrey(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// Coverage of a shape edge, smoothed over one pixel.
float coverage(float inside) { return std::clamp(inside + 0.5f, 0.0f, 1.0f); }

}  // namespace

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
            if (std::fmod(static_cast<float>(x), tile) < 2 || std::fmod(static_cast<float>(y), tile) < 2)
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

void Scene::drawWalker(const Walker &w, float cx, float cy, std::vector<float> &img) const {
    const float speed = std::hypot(w.vx, w.vy);
    const float ux = speed > 0 ? w.vx / speed : 0, uy = speed > 0 ? w.vy / speed : 1;
    // Shoulders: across the walking direction, a little behind the head.
    const float across = 2.3f * w.radius, along = 1.0f * w.radius;
    const float sx = cx - ux * 0.25f * w.radius, sy = cy - uy * 0.25f * w.radius;
    const int32_t reach = static_cast<int32_t>(across + 2);
    const int32_t x0 = std::max(0, static_cast<int32_t>(cx) - reach);
    const int32_t x1 = std::min(width_ - 1, static_cast<int32_t>(cx) + reach);
    const int32_t y0 = std::max(0, static_cast<int32_t>(cy) - reach);
    const int32_t y1 = std::min(height_ - 1, static_cast<int32_t>(cy) + reach);
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            float &p = img[static_cast<size_t>(y) * width_ + x];
            const float dx = x - sx, dy = y - sy;
            const float a = dx * ux + dy * uy, b = -dx * uy + dy * ux;
            const float e = std::sqrt((a * a) / (along * along) + (b * b) / (across * across));
            const float shoulder = coverage((1.0f - e) * along);
            p = p * (1 - shoulder) + (w.cloth - 10.0f * e) * shoulder;
            const float hx = x - cx, hy = y - cy;
            const float d = std::sqrt(hx * hx + hy * hy);
            const float head = coverage(w.radius - d);
            // Lit from the top left: a highlight off the centre.
            const float light = 35.0f * std::max(0.0f, 1.0f - std::hypot(hx + 0.3f * w.radius,
                                                                         hy + 0.3f * w.radius) /
                                                                  w.radius);
            p = p * (1 - head) + (w.hair + light) * head;
        }
    }
}

void Scene::render(int32_t t, std::vector<uint8_t> &frame) const {
    std::vector<float> img = floor_;
    for (size_t i = 0; i < walkers_.size(); ++i) {
        if (t < walkers_[i].firstFrame) continue;
        float x, y;
        headAt(i, t, &x, &y);
        drawWalker(walkers_[i], x, y, img);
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
    return w;
}

}  // namespace cpc2scene
