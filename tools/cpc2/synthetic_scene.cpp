/*
 * Builds random scenes of people seen from above and renders them frame by frame as 8-bit grey
 * pictures whose head positions are known exactly. randomScene draws floor, camera, people, blobs
 * and light changes from one random state, and the scene keeps them as a float floor, a list of
 * walkers and a list of light changes. render copies the floor, paints the walkers over it in the
 * order they were added, then applies light and noise and rounds to bytes. Positions are linear in
 * the frame number, so frames can be rendered in any order and headAt gives the truth for any of
 * them.
 */
#include "synthetic_scene.h"

#include <algorithm>
#include <cmath>

namespace cpc2scene {
namespace {

// Adding 0.5 before the cast, which truncates, rounds to the nearest grey. The clamp must come
// before the cast, because floor, light and noise can push v outside 0 to 255: 254.6 becomes 255
// and -3 becomes 0.
uint8_t toGrey(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// Coverage of a shape edge, smoothed over one pixel.
float coverage(float inside) { return std::clamp(inside + 0.5f, 0.0f, 1.0f); }

// Coverage of an ellipse centred on (ex, ey) with semi-axes a along (ux, uy)
// and b across it.
float ellipse(float x, float y, float ex, float ey, float ux, float uy, float a, float b) {
    // (ux, uy) must have length 1 and a and b must be above zero. e is 1 on the outline, so (1 -
    // e) times the shorter semi-axis stands in for the distance to the edge in pixels. It is exact
    // along the shorter axis and softer along the longer one: with a = 10 and b = 4, a point one
    // pixel beyond the long end has e = 1.1 and still gets a coverage of 0.1.
    const float dx = x - ex, dy = y - ey;
    const float along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
    const float e = std::sqrt((along * along) / (a * a) + (across * across) / (b * b));
    return coverage((1.0f - e) * std::min(a, b));
}

// An amount of 0 keeps p and 1 replaces it, so a part painted later hides earlier ones where its
// coverage is full and mixes with them at its edge.
void blend(float &p, float value, float amount) { p = p * (1 - amount) + value * amount; }

struct Point {
    float x, y;
};

// Coverage of a capsule: the segment a-b widened by a half width that runs
// from wa at a to wb at b.
float capsule(float x, float y, Point a, Point b, float wa, float wb) {
    // t is the position along the segment of the point nearest to the pixel, 0 at a and 1 at b.
    // Clamping it gives the round ends. When both ends coincide t stays 0, which avoids a division
    // by zero and leaves a disc of radius wa.
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? ((x - a.x) * ex + (y - a.y) * ey) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float d = std::hypot(x - (a.x + t * ex), y - (a.y + t * ey));
    return coverage(wa + (wb - wa) * t - d);
}

// Body proportions in metres, for a person 1.75 m tall.
constexpr float kHeadRadius = 0.1f;
constexpr float kReferenceStature = 1.75f;

} // namespace

uint32_t nextRandom(uint32_t &state) {
    // A linear congruential step modulo 2^32. Its lowest bits repeat after very few steps, the
    // last one simply alternating, so they are shifted out before callers test the result with & 1
    // or a small remainder. The result has 24 bits.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

float uniform(uint32_t &state, float lo, float hi) {
    // Takes one of 65536 even steps, with both lo and hi reachable. One number is used up even
    // when lo equals hi, so a fixed range does not shift the draws that follow.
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
            // Remainders below 2 make each joint two pixels wide, counted from the left and top
            // borders.
            if (std::fmod(static_cast<float>(x), tile) < 2 ||
                std::fmod(static_cast<float>(y), tile) < 2)
                v -= joint;
            v += uniform(rng, -6, 6);
            floor_[static_cast<size_t>(y) * width + x] = v;
        }
    }
}

void Scene::addLightChange(int32_t frame, float gain, int32_t ramp) {
    const LightChange change{frame, gain, std::max(ramp, 0)};
    // Keeps light_ sorted by frame, which lightAt needs because it stops at the first later
    // change. Changes with the same frame stay in the order they were added.
    auto later = std::find_if(light_.begin(), light_.end(),
                              [&](const LightChange &c) { return c.frame > frame; });
    light_.insert(later, change);
}

float Scene::lightAt(int32_t t) const {
    float gain = 1.0f;
    for (const LightChange &c : light_) {
        if (t < c.frame) break;
        // The ramp counts its first frame as a step. From gain 1 to 1.2 at frame 10 with ramp 4,
        // frame 10 gives 1.05 and frame 13 the full 1.2. A ramp of 0 switches at once, and a
        // change that starts during an earlier ramp moves on from the gain reached so far.
        const float done =
            c.ramp > 0 ? std::min(1.0f, static_cast<float>(t - c.frame + 1) / c.ramp) : 1.0f;
        gain += (c.gain - gain) * done;
    }
    return gain;
}

void Scene::varyFloor(uint32_t seed) {
    // Replaces the whole floor made by the constructor. Values are not limited here, since toGrey
    // clamps them after light and noise have been applied.
    uint32_t rng = seed * 2246822519u + 3;
    const float base = uniform(rng, 60, 210);
    const uint32_t kind = nextRandom(rng) % 4;
    const float cell = uniform(rng, 30, 160);  // tiles, slabs or planks
    const float joint = uniform(rng, -30, 30); // darker or lighter joints
    const float grain = uniform(rng, 1, 10);
    const float shade = uniform(rng, 0, 30); // a slow band of light
    const float phase = uniform(rng, 0, 6.28f);
    const float angle = uniform(rng, 0, 3.14f);
    const float ca = std::cos(angle), sa = std::sin(angle);
    // Only the stained floor needs spots, so the other kinds leave the list empty and draw no
    // numbers for it.
    std::vector<Point> spots(kind == 3 ? 40 : 0);
    for (Point &p : spots) p = {uniform(rng, 0, width_), uniform(rng, 0, height_)};
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float along = fx * ca + fy * sa;
            float v = base + shade * std::sin(0.006f * along + phase);
            switch (kind) {
                case 0: // square tiles
                    if (std::fmod(fx, cell) < 2 || std::fmod(fy, cell) < 2) v += joint;
                    break;
                case 1: // planks along one direction
                    // The distance across the planks is negative on one side of the line through
                    // the origin, and fmod keeps that sign. Without fabs that whole side would
                    // count as below 1.5 and be painted as joint.
                    if (std::fmod(std::fabs(-fx * sa + fy * ca), cell * 0.4f) < 1.5f) v += joint;
                    v += 4.0f * std::sin(0.3f * along);
                    break;
                case 2: // large slabs with thin lines
                    if (std::fmod(fx + 0.3f * fy, cell * 2) < 1 || std::fmod(fy, cell * 1.5f) < 1)
                        v += 0.5f * joint;
                    break;
                default: // stains
                    // Each spot is a disc of radius 0.1 * cell, 3 to 16 pixels. Where spots
                    // overlap their shades add up.
                    for (const Point &p : spots)
                        if (std::hypot(fx - p.x, fy - p.y) < 0.1f * cell) v += 0.5f * joint;
                    break;
            }
            floor_[static_cast<size_t>(y) * width_ + x] = v + uniform(rng, -grain, grain);
        }
    }
}

void Scene::headAt(size_t i, int32_t t, float *x, float *y) const {
    // x0 and y0 belong to frame 0 of the scene, not to the frame in which the walker appears, so t
    // is the plain frame number. The position is also defined before firstFrame, when render does
    // not yet draw the walker.
    const Walker &w = walkers_[i];
    *x = w.x0 + w.vx * static_cast<float>(t);
    *y = w.y0 + w.vy * static_cast<float>(t);
}

void Scene::drawWalker(const Walker &w, int32_t t, float cx, float cy,
                       std::vector<float> &img) const {
    const float speed = std::hypot(w.vx, w.vy);
    // A walker that stands still gets the direction (0, 1), because the ellipses need a direction
    // of length 1.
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
    // Clipping to the picture keeps the pixel index in range. For a walker far outside, the lower
    // bound ends up above the upper one and the loops do nothing.
    const int32_t x0 = std::max(0, static_cast<int32_t>(cx) - reach);
    const int32_t x1 = std::min(width_ - 1, static_cast<int32_t>(cx) + reach);
    const int32_t y0 = std::max(0, static_cast<int32_t>(cy) - reach);
    const int32_t y1 = std::min(height_ - 1, static_cast<int32_t>(cy) + reach);
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            float &p = img[static_cast<size_t>(y) * width_ + x];
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (w.headless) {
                // A headless walker is one flat ellipse stretched along its walk, without
                // shoulders or a round head. It is a moving thing that is not a person, and the
                // tools leave it out of the true crossings.
                blend(p, w.hair, ellipse(fx, fy, cx, cy, ux, uy, 1.3f * r, 0.55f * r));
                continue;
            }
            // Seen from a little aside: torso and legs below the shoulders.
            if (w.legs > 0) {
                // Legs come first, then torso, bag, shoulders and head, because each blend covers
                // what was painted before it.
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

namespace {

// Where the parts of a standing figure lie in the picture, and how large
// they are drawn there (see Scene::drawStanding).
struct StandingFigure {
    // In the paired parts below, index 0 and index 1 are the two sides of the body, at positive
    // and negative offsets across the walk.
    float ux, uy; // the walking direction
    Point foot[2], hip[2], hand[2], shoulder[2], waist[2], chest[2];
    Point back, floorAt, shadowEnd, bagTop, bagBottom;
    float low, mid; // pixels per metre at the floor and at 1 m
    float shoulderScale;
};

StandingFigure poseStanding(const Walker &w, int32_t t, float cx, float cy, const Camera &camera) {
    StandingFigure f{};
    const float speed = std::hypot(w.vx, w.vy);
    const float ux = speed > 0 ? w.vx / speed : 0, uy = speed > 0 ? w.vy / speed : 1;
    f.ux = ux;
    f.uy = uy;
    const float r = w.radius;
    // The drawn head radius stands for 0.1 m, so a radius of 12 pixels gives 120 pixels per metre
    // at head height. The scales of the other heights derive from this one.
    const float metre = r / kHeadRadius; // pixels per metre at the head
    // Joint heights are given for the reference stature and multiplied by k. Widths across the
    // body and the foot height are not scaled.
    const float k = w.stature / kReferenceStature;
    const float headZ = w.stature - kHeadRadius;
    // Keeps the camera at least half a metre above the top of the head, so that H - z stays
    // positive for every body height used below and neither scale nor lean can blow up or change
    // sign.
    const float H = std::max(camera.height, w.stature + 0.5f);
    const float toHeadX = cx - camera.nadirX, toHeadY = cy - camera.nadirY;
    const auto scaleAt = [&](float z) { return (H - headZ) / (H - z); };
    // A body point: height z, a metres along the walk, b across it.
    const auto at = [&](float z, float a, float b) {
        // For H = 4 and a head centre at 1.65, a floor point has a lean of -1.65 / 4 = -0.41, so
        // it lies 41 percent of the way from the head towards the nadir, and its scale is 2.35 / 4
        // = 0.59 of that at the head. At z = headZ the lean is 0 and the scale 1, which puts the
        // head exactly at (cx, cy).
        const float lean = (z - headZ) / (H - z), s = scaleAt(z) * metre;
        return Point{cx + toHeadX * lean + (a * ux - b * uy) * s,
                     cy + toHeadY * lean + (a * uy + b * ux) * s};
    };
    // The phase follows the distance walked divided by the head radius, not time alone, so faster
    // people step faster and larger ones take longer strides. A full cycle takes about 12.6 radii,
    // or 1.26 m. w.stride shifts the start so that people are not in step.
    const float swing = std::sin(w.stride + 0.25f * speed * static_cast<float>(t) / r * 2.0f);
    f.foot[0] = at(0.05f, 0.25f * swing, 0.1f), f.foot[1] = at(0.05f, -0.25f * swing, -0.1f);
    f.hip[0] = at(0.85f * k, 0, 0.09f), f.hip[1] = at(0.85f * k, 0, -0.09f);
    // Each hand swings against the foot on its own side, hence the opposite signs to the feet.
    f.hand[0] = at(0.8f * k, -0.2f * swing, 0.25f), f.hand[1] = at(0.8f * k, 0.2f * swing, -0.25f);
    f.shoulder[0] = at(1.42f * k, 0, 0.2f), f.shoulder[1] = at(1.42f * k, 0, -0.2f);
    f.waist[0] = at(0.95f * k, 0, 0.07f), f.waist[1] = at(0.95f * k, 0, -0.07f);
    f.chest[0] = at(1.35f * k, 0, 0.08f), f.chest[1] = at(1.35f * k, 0, -0.08f);
    f.back = at(1.45f * k, -0.02f, 0);
    f.floorAt = at(0, 0, 0);
    // The shadow vector is in metres of shadow per metre of stature, converted with the floor
    // scale: 0.3 for a person of 1.8 m gives 0.54 m on the floor.
    f.shadowEnd = {f.floorAt.x + camera.shadowX * w.stature * metre * scaleAt(0),
                   f.floorAt.y + camera.shadowY * w.stature * metre * scaleAt(0)};
    f.bagTop = at(0.75f * k, 0, 0.32f), f.bagBottom = at(0.4f * k, 0, 0.34f);
    f.low = scaleAt(0) * metre, f.mid = scaleAt(1.0f) * metre;
    f.shoulderScale = scaleAt(1.45f * k);
    return f;
}

// One pixel of the figure, drawn from the floor up over p.
void paintStanding(float &p, float fx, float fy, const StandingFigure &f, const Walker &w, float cx,
                   float cy, bool shadow) {
    // r is the head radius in pixels, and low and mid turn widths in metres into pixels. The calls
    // below must keep their order, from the floor up to the face.
    const float r = w.radius, ux = f.ux, uy = f.uy, low = f.low, mid = f.mid;
    const float trousers = w.trousers, cloth = w.cloth;
    if (shadow)
        p *= 1.0f - 0.35f * capsule(fx, fy, f.floorAt, f.shadowEnd, 0.2f * low, 0.12f * low);
    for (int32_t side = 0; side < 2; ++side)
        blend(p, trousers, capsule(fx, fy, f.hip[side], f.foot[side], 0.07f * mid, 0.05f * low));
    if (w.bag > 0)
        blend(p, 0.5f * cloth + 30.0f,
              capsule(fx, fy, f.bagTop, f.bagBottom, 0.12f * w.bag * mid, 0.14f * w.bag * mid));
    for (int32_t side = 0; side < 2; ++side)
        blend(p, cloth * 0.9f,
              capsule(fx, fy, f.waist[side], f.chest[side], 0.12f * mid, 0.13f * mid));
    for (int32_t side = 0; side < 2; ++side)
        blend(p, cloth * 0.8f,
              capsule(fx, fy, f.shoulder[side], f.hand[side], 0.05f * mid, 0.045f * mid));
    blend(p, cloth,
          ellipse(fx, fy, f.back.x, f.back.y, ux, uy, 1.0f * r * f.shoulderScale,
                  2.3f * r * f.shoulderScale));
    const float hx = fx - cx, hy = fy - cy;
    const float head = coverage(r - std::sqrt(hx * hx + hy * hy));
    const float light = 35.0f * std::max(0.0f, 1.0f - std::hypot(hx + 0.3f * r, hy + 0.3f * r) / r);
    blend(p, w.hair + light, head);
    // Zero means that no face shows. The patch sits ahead of the head centre in the walking
    // direction, and multiplying by the head coverage keeps it from spilling over the rim of the
    // head.
    if (w.skin > 0)
        blend(p, w.skin,
              head * ellipse(fx, fy, cx + ux * 0.6f * r, cy + uy * 0.6f * r, ux, uy, 0.45f * r,
                             0.7f * r));
}

} // namespace

// A standing figure under a tilted camera. Each part lies at a height z
// above the floor; seen from a camera at height H, a point at height z sits
// in the picture on the line from the nadir through the point below it, and
// compared with the head (at height h) it is offset from the head by
// (head - nadir) (z - h) / (H - z) and drawn (H - h) / (H - z) times as large.
// Parts are drawn from the floor up, so the higher ones cover the lower.
void Scene::drawStanding(const Walker &w, int32_t t, float cx, float cy,
                         std::vector<float> &img) const {
    const StandingFigure f = poseStanding(w, t, cx, cy, camera_);
    // The box starts at the head and grows to the outer ends of the figure, which can lie far from
    // the head when the camera is tilted. The reach then adds room for the width of the parts
    // around those points.
    float minX = cx, maxX = cx, minY = cy, maxY = cy;
    for (const Point &p : {f.foot[0], f.foot[1], f.hand[0], f.hand[1], f.shadowEnd, f.bagBottom}) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const float reach = 3.0f * w.radius;
    const int32_t x0 = std::max(0, static_cast<int32_t>(minX - reach));
    const int32_t x1 = std::min(width_ - 1, static_cast<int32_t>(maxX + reach));
    const int32_t y0 = std::max(0, static_cast<int32_t>(minY - reach));
    const int32_t y1 = std::min(height_ - 1, static_cast<int32_t>(maxY + reach));
    // With a zero shadow vector the capsule would shrink to a dark disc around the feet, so the
    // shadow is skipped altogether.
    const bool shadow = camera_.shadowX != 0 || camera_.shadowY != 0;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            paintStanding(img[static_cast<size_t>(y) * width_ + x], static_cast<float>(x),
                          static_cast<float>(y), f, w, cx, cy, shadow);
}

void Scene::render(int32_t t, std::vector<uint8_t> &frame) const {
    // Painting happens in a float copy, so floor_ stays unchanged for other frames and rounding
    // happens once at the end.
    std::vector<float> img = floor_;
    for (size_t i = 0; i < walkers_.size(); ++i) {
        // The walk is defined for earlier frames too, so without this test people would show
        // before their start.
        if (t < walkers_[i].firstFrame) continue;
        float x, y;
        headAt(i, t, &x, &y);
        if (camera_.height > 0 && !walkers_[i].headless)
            drawStanding(walkers_[i], t, x, y, img);
        else
            drawWalker(walkers_[i], t, x, y, img);
    }
    // The gain is applied to the finished picture, so floor and people brighten together, while
    // the noise added afterwards keeps its range of 2 grey levels in any light.
    const float gain = lightAt(t);
    // The noise depends only on the scene seed and the frame number, so rendering a frame again
    // gives the same bytes whatever was rendered before.
    uint32_t rng = seed_ ^ (static_cast<uint32_t>(t) * 40503u + 7u);
    frame.resize(img.size());
    for (size_t i = 0; i < img.size(); ++i)
        frame[i] = toGrey((light_.empty() ? img[i] : img[i] * gain) + uniform(rng, -2, 2));
}

Walker randomCrossing(uint32_t &rng, int32_t width, int32_t height, bool horizontal, float headSize,
                      int32_t firstFrame) {
    Walker w{};
    const bool forward = (nextRandom(rng) & 1) != 0;
    // The sign of the speed must agree with the side chosen below: a forward walker starts beyond
    // the left or top border and a backward one beyond the opposite border.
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
    // Moves the start back to frame 0, as headAt expects. With vx = 3, firstFrame = 20 and an
    // entry at -24, x0 becomes -84 and headAt gives -24 at frame 20.
    w.y0 -= w.vy * firstFrame;
    w.radius = headSize * uniform(rng, 0.45f, 0.52f);
    w.hair = static_cast<uint8_t>(uniform(rng, 20, 80));
    w.cloth = static_cast<uint8_t>(uniform(rng, 40, 220));
    w.firstFrame = firstFrame;
    w.legs = (nextRandom(rng) % 4) != 0 ? uniform(rng, 1.5f, 3.5f) : 0.0f;
    w.bag = (nextRandom(rng) % 3) == 0 ? uniform(rng, 0.6f, 1.0f) : 0.0f;
    return w;
}

Walker randomPerson(uint32_t &rng, int32_t width, int32_t height, bool horizontal, float headSize,
                    int32_t firstFrame) {
    Walker w{};
    const bool forward = (nextRandom(rng) & 1) != 0;
    const float speed = uniform(rng, 1.0f, 5.0f);
    // At most 0.6 radians, about 34 degrees, away from the axis, so the speed along it is never
    // zero and can be divided by below. Adding half a turn makes that speed negative for people
    // who come from the far side.
    const float angle = uniform(rng, -0.6f, 0.6f) + (forward ? 0.0f : 3.1416f);
    const float along = std::cos(angle) * speed, across = std::sin(angle) * speed;
    const float margin = 2.0f * headSize;
    // Enter at one side, at a place from which the walk crosses the frame.
    if (horizontal) {
        w.vx = along;
        w.vy = across;
        w.x0 = forward ? -headSize : width + headSize;
        // The drawn y is where the person should be halfway across, so the sideways drift up to
        // there is taken off the start. With width 640, 4 pixels a frame along and 1 across, half
        // the width takes 80 frames and the start moves by 80 pixels.
        w.y0 = uniform(rng, margin, height - margin) - across * width / (2 * std::fabs(along));
    } else {
        w.vy = along;
        w.vx = across;
        w.y0 = forward ? -headSize : height + headSize;
        w.x0 = uniform(rng, margin, width - margin) - across * height / (2 * std::fabs(along));
    }
    w.x0 -= w.vx * firstFrame;
    w.y0 -= w.vy * firstFrame;
    w.radius = 0.5f * headSize;
    w.hair = static_cast<uint8_t>((nextRandom(rng) % 6) != 0 ? uniform(rng, 15, 90)
                                                             : uniform(rng, 90, 200));
    w.cloth = static_cast<uint8_t>(uniform(rng, 30, 230));
    w.trousers = static_cast<uint8_t>(uniform(rng, 20, 200));
    w.skin = (nextRandom(rng) % 2) != 0 ? static_cast<uint8_t>(uniform(rng, 120, 220)) : 0;
    w.stature = uniform(rng, 1.5f, 1.9f);
    w.stride = uniform(rng, 0, 6.28f);
    w.firstFrame = firstFrame;
    w.bag = (nextRandom(rng) % 3) == 0 ? uniform(rng, 0.6f, 1.3f) : 0.0f;
    return w;
}

Scene randomScene(uint32_t &rng, const SceneSettings &set) {
    // rng is advanced in the caller's hands, so repeated calls with the same state give a new
    // scene each time. Adding or removing a draw changes everything drawn after it.
    Scene scene(set.width, set.height, nextRandom(rng));
    scene.varyFloor(nextRandom(rng));
    const float headSize = uniform(rng, set.minHead, set.maxHead);
    const float tilt = uniform(rng, set.minTilt, set.maxTilt) * 3.1416f / 180.0f;
    // Most cameras look ahead, the bottom of the picture nearer to them:
    // the nadir lies below the picture; some are turned any way.
    const float azimuth = (nextRandom(rng) % 5) != 0 ? 1.5708f + uniform(rng, -0.45f, 0.45f)
                                                     : uniform(rng, 0, 6.2832f);
    // A lens of about 53 degrees across; the head size sets how high the
    // camera hangs above the heads.
    const float focal = 1.0f * static_cast<float>(set.width);
    // The nadir lies focal * tan(tilt) from the picture centre: at 30 degrees and width 640 that
    // is about 370 pixels, or the centre itself without tilt. An azimuth of 90 degrees points down
    // the picture, as y grows downwards.
    const float off = focal * std::tan(tilt);
    Camera camera;
    camera.nadirX = 0.5f * set.width + off * std::cos(azimuth);
    camera.nadirY = 0.5f * set.height + off * std::sin(azimuth);
    // A head 0.2 m wide that is drawn headSize pixels wide is focal * 0.2 / headSize metres away,
    // and the cosine takes the vertical part of that. Width 640 and head size 32 give 4 m without
    // tilt, so a camera height of 5.75 m. A height above zero also makes render use drawStanding
    // for people.
    camera.height = 1.75f + focal * 2 * kHeadRadius * std::cos(tilt) / headSize;
    if ((nextRandom(rng) % 3) != 0) {
        const float reach = uniform(rng, 0.1f, 0.4f), angle = uniform(rng, 0, 6.2832f);
        camera.shadowX = reach * std::cos(angle);
        camera.shadowY = reach * std::sin(angle);
    }
    scene.setCamera(camera);
    // Leaves about 40 frames for the last arrival to walk in; in clips too short for that, starts
    // fall on frame 0 or 1.
    const int32_t lastStart = std::max(1, set.frames - 40);
    for (int32_t n = 0; n < set.people; ++n) {
        const float size = headSize * uniform(rng, 0.9f, 1.1f);
        const int32_t first = static_cast<int32_t>(uniform(rng, 0, static_cast<float>(lastStart)));
        Walker w = randomPerson(rng, set.width, set.height, set.horizontal, size, first);
        scene.add(w);
        if ((nextRandom(rng) % 5) == 0) {
            // A companion beside or behind, at the same pace.
            Walker c = randomPerson(rng, set.width, set.height, set.horizontal, size, first);
            // The companion keeps its own looks but takes over velocity and start frame. Both
            // starts are already moved back to frame 0, so an offset there holds in every frame.
            // randomPerson never gives a zero speed, so the division is sound.
            const float speed = std::hypot(w.vx, w.vy);
            const float ux = w.vx / speed, uy = w.vy / speed;
            const bool beside = (nextRandom(rng) & 1) != 0;
            const float gap = size * (beside ? uniform(rng, 1.3f, 2.2f) : uniform(rng, 2.0f, 3.0f));
            c.vx = w.vx;
            c.vy = w.vy;
            c.x0 = w.x0 + (beside ? -uy * gap : -ux * gap);
            c.y0 = w.y0 + (beside ? ux * gap : -uy * gap);
            // Companions come on top of set.people, so a scene can hold more people than the
            // setting asks for.
            scene.add(c);
        }
    }
    for (int32_t n = 0; n < set.blobs; ++n) {
        // Blobs alternate between vertical and horizontal crossings, starting with a vertical one.
        Walker blob = randomCrossing(rng, set.width, set.height, (n & 1) != 0,
                                     headSize * uniform(rng, 0.9f, 1.4f),
                                     static_cast<int32_t>(uniform(rng, 0, lastStart)));
        blob.headless = true;
        scene.add(blob);
    }
    if ((nextRandom(rng) % 2) != 0) {
        // About half the scenes get one or two changes, each either sudden or ramped. They may be
        // drawn in any order, since addLightChange sorts them.
        const int32_t changes = 1 + static_cast<int32_t>(nextRandom(rng) % 2);
        for (int32_t n = 0; n < changes; ++n)
            scene.addLightChange(
                static_cast<int32_t>(uniform(rng, 5, set.frames - 5)), uniform(rng, 0.75f, 1.25f),
                (nextRandom(rng) & 1) ? 0 : static_cast<int32_t>(uniform(rng, 2, 12)));
    }
    return scene;
}

} // namespace cpc2scene
