// Box tracking by optical flow: 100 points of the box follow the picture by
// Lucas-Kanade on 7x7 windows, and the box moves by the most common move.
#include "optical_flow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vxa_cpc2_utils.h"

namespace cpc2 {
namespace {

constexpr int32_t kPoints = 100;
constexpr int32_t kGridSide = 10;
constexpr int32_t kWindow = 7; // matched window
constexpr int32_t kGradientPatch = kWindow + 2;
constexpr int32_t kMaxIterations = 20;
constexpr float kMaxStep = 5.2f;     // a larger step loses the point
constexpr float kConverged = 0.005f; // squared step that ends the iteration
constexpr int32_t kBins = 8;

struct Gradients {
    int16_t gx[kWindow * kWindow];
    int16_t gy[kWindow * kWindow];
    int32_t inner[kWindow * kWindow]; // the previous image's window
    int64_t det;
    int32_t adj[2][2];
};

// Gradients of the 7x7 window inside the previous image's 9x9 patch.
bool prepareGradients(const uint8_t *pre, int32_t w, int32_t h, const float pos[2], Gradients &g) {
    int32_t patch[kGradientPatch * kGradientPatch];
    vxaGetPatchAroundPt(pre, w, h, kGradientPatch, pos, patch);
    int32_t sxx = 0, syy = 0, sxy = 0;
    for (int32_t r = 0; r < kWindow; ++r) {
        for (int32_t c = 0; c < kWindow; ++c) {
            const int32_t *p = &patch[(r + 1) * kGradientPatch + (c + 1)];
            const int16_t gx = static_cast<int16_t>((p[1] - p[-1]) / 2);
            const int16_t gy = static_cast<int16_t>((p[kGradientPatch] - p[-kGradientPatch]) / 2);
            g.gx[r * kWindow + c] = gx;
            g.gy[r * kWindow + c] = gy;
            g.inner[r * kWindow + c] = p[0];
            sxx += gx * gx;
            syy += gy * gy;
            sxy += gx * gy;
        }
    }
    g.det = static_cast<int64_t>(sxx) * syy - static_cast<int64_t>(sxy) * sxy;
    g.adj[0][0] = syy;
    g.adj[0][1] = -sxy;
    g.adj[1][0] = -sxy;
    g.adj[1][1] = sxx;
    return g.det > 0;
}

// Follows one point; returns false when it is lost.
bool trackPoint(const uint8_t *cur, int32_t w, int32_t h, const Gradients &g, float q[2],
                float *err) {
    for (int32_t it = 0; it < kMaxIterations; ++it) {
        int32_t window[kWindow * kWindow];
        vxaGetPatchAroundPt(cur, w, h, kWindow, q, window);
        int32_t b[2] = {0, 0};
        for (int32_t i = 0; i < kWindow * kWindow; ++i) {
            const int32_t d = g.inner[i] - window[i];
            b[0] += g.gx[i] * d;
            b[1] += g.gy[i] * d;
        }
        float flow[2];
        solveFlow(g.det, g.adj, b, flow);
        if (std::fabs(flow[0]) > kMaxStep || std::fabs(flow[1]) > kMaxStep) return false;
        q[0] += flow[0];
        q[1] += flow[1];
        if (q[0] - 3 <= 1 || q[1] - 3 <= 1 || q[0] + 4 >= static_cast<float>(w) ||
            q[1] + 4 >= static_cast<float>(h))
            return false;
        *err = flow[0] * flow[0] + flow[1] * flow[1];
        if (*err <= kConverged) return *err < kConverged;
    }
    return false;
}

int32_t moveBin(float dx, float dy) {
    const float ax = std::fabs(dx), ay = std::fabs(dy);
    if (dx > 0 && dy > 0) return ax > ay ? 0 : 1;
    if (dx < 0 && dy > 0) return ax < ay ? 2 : 3;
    if (dx < 0 && dy < 0) return ax > ay ? 4 : 5;
    return ax < ay ? 6 : 7;
}

} // namespace

void solveFlow(int64_t det, const int32_t adj[2][2], const int32_t b[2], float flow[2]) {
    if (det >= -9 && det <= 9) {
        flow[0] = flow[1] = 0.0f;
        return;
    }
    const float reciprocal = 1.0f / static_cast<float>(det);
    flow[0] = static_cast<float>(static_cast<int64_t>(adj[0][0]) * b[0] +
                                 static_cast<int64_t>(adj[0][1]) * b[1]) *
              reciprocal;
    flow[1] = static_cast<float>(static_cast<int64_t>(adj[1][0]) * b[0] +
                                 static_cast<int64_t>(adj[1][1]) * b[1]) *
              reciprocal;
}

} // namespace cpc2

extern "C" {

VXA_S32 vxaComputeUFlow(VXA_S32 det, VXA_S32 adj[2][2], const VXA_S32 b[2], VXA_FLOAT flow[2]) {
    cpc2::solveFlow(det, adj, b, flow);
    return 0;
}

void vxaUniformSample(const VXA_POINT32F_S *box, VXA_FLOAT points[100][2]) {
    const float w = box[1].f32X - box[0].f32X, h = box[1].f32Y - box[0].f32Y;
    int32_t n = 0;
    for (int32_t i = 1; i <= cpc2::kGridSide; ++i) {
        for (int32_t j = 1; j <= cpc2::kGridSide; ++j, ++n) {
            points[n][0] = box[0].f32X + static_cast<float>(i) * w / 11.0f;
            points[n][1] = box[0].f32Y + static_cast<float>(j) * h / 11.0f;
        }
    }
}

// The fraction of the position is the same for every pixel of the patch, so
// the weights are taken once from its top-left corner, and each image row is
// interpolated across once for the two patch rows that use it.
void vxaGetPatchAroundPt(const VXA_U8 *image, VXA_S32 s32W, VXA_S32, VXA_S32 s32PatchWidth,
                         const VXA_FLOAT position[2], VXA_S32 *patch) {
    const float half = static_cast<float>(s32PatchWidth >> 1);
    const float x = position[0] - half, y = position[1] - half;
    const int32_t ix = static_cast<int32_t>(x), iy = static_cast<int32_t>(y);
    const int32_t fx = static_cast<int32_t>(x * 256.0f) & 255;
    const int32_t fy = static_cast<int32_t>(y * 256.0f) & 255;
    int32_t across[2][cpc2::kGradientPatch];
    const auto interpolateRow = [&](int32_t r, int32_t *out) {
        const VXA_U8 *row = image + (iy + r) * s32W + ix;
        for (int32_t c = 0; c < s32PatchWidth; ++c) out[c] = fx * row[c + 1] + (256 - fx) * row[c];
    };
    interpolateRow(0, across[0]);
    for (int32_t r = 0; r < s32PatchWidth; ++r) {
        const int32_t *upper = across[r & 1];
        int32_t *lower = across[(r + 1) & 1];
        interpolateRow(r + 1, lower);
        for (int32_t c = 0; c < s32PatchWidth; ++c)
            patch[r * s32PatchWidth + c] = (fy * lower[c] + (256 - fy) * upper[c] + 256) >> 16;
    }
}

VXA_S32 vxaComputeLKOpticalFlow(const VXA_U8 *pu8PreImg, const VXA_U8 *pu8CurImg, VXA_S32 s32W,
                                VXA_S32 s32H, VXA_FLOAT ptsIn[100][2], VXA_FLOAT ptsOut[100][2],
                                VXA_S32 status[100], VXA_FLOAT err[100]) {
    for (int32_t n = 0; n < cpc2::kPoints; ++n) {
        const float x = ptsIn[n][0], y = ptsIn[n][1];
        ptsOut[n][0] = x;
        ptsOut[n][1] = y;
        status[n] = 0;
        err[n] = 0.0f;
        if (x - 3 < 3 || y - 3 < 3 || x + 6 > static_cast<float>(s32W) ||
            y + 6 > static_cast<float>(s32H))
            continue;
        cpc2::Gradients g;
        if (!cpc2::prepareGradients(pu8PreImg, s32W, s32H, ptsIn[n], g)) continue;
        float q[2] = {x, y};
        if (!cpc2::trackPoint(pu8CurImg, s32W, s32H, g, q, &err[n])) continue;
        ptsOut[n][0] = q[0];
        ptsOut[n][1] = q[1];
        status[n] = 1;
    }
    return 1;
}

void vxaEstimatGlobalMotionUseBin(const VXA_FLOAT xmove[100], const VXA_FLOAT ymove[100],
                                  VXA_FLOAT fAreaRc, VXA_FLOAT gm[2]) {
    float sumX[cpc2::kBins] = {}, sumY[cpc2::kBins] = {};
    int32_t count[cpc2::kBins] = {};
    const float low = fAreaRc / 400.0f, high = fAreaRc / 3.0f;
    for (int32_t n = 0; n < cpc2::kPoints; ++n) {
        const float d2 = xmove[n] * xmove[n] + ymove[n] * ymove[n];
        if (!(d2 > low && d2 < high)) continue;
        const int32_t bin = cpc2::moveBin(xmove[n], ymove[n]);
        sumX[bin] += xmove[n];
        sumY[bin] += ymove[n];
        ++count[bin];
    }
    const int32_t best = static_cast<int32_t>(std::max_element(count, count + cpc2::kBins) - count);
    gm[0] = gm[1] = 0.0f;
    if (count[best] == 0) return;
    gm[0] = sumX[best] / static_cast<float>(count[best]);
    gm[1] = sumY[best] / static_cast<float>(count[best]);
}

VXA_S32 vxaComputeOpticalFlowBox(const VXA_U8 *pu8CurImg, const VXA_U8 *pu8PreImg, VXA_S32 s32W,
                                 VXA_S32 s32H, VXA_POINT32F_S *box) {
    const float x1 = box[0].f32X, y1 = box[0].f32Y, x2 = box[1].f32X, y2 = box[1].f32Y;
    if (x2 <= x1 || y2 <= y1) return -1;
    float in[cpc2::kPoints][2], out[cpc2::kPoints][2], err[cpc2::kPoints];
    VXA_S32 status[cpc2::kPoints];
    vxaUniformSample(box, in);
    vxaComputeLKOpticalFlow(pu8PreImg, pu8CurImg, s32W, s32H, in, out, status, err);
    float mx[cpc2::kPoints], my[cpc2::kPoints];
    for (int32_t n = 0; n < cpc2::kPoints; ++n) {
        mx[n] = out[n][0] - in[n][0];
        my[n] = out[n][1] - in[n][1];
    }
    float gm[2];
    vxaEstimatGlobalMotionUseBin(mx, my, (x2 - x1) * (y2 - y1), gm);
    // Heads seen from above grow as they walk down the picture.
    const float scale = 1.0f + gm[1] / static_cast<float>(s32H);
    const float cx = (x1 + x2) / 2 + gm[0], cy = (y1 + y2) / 2 + gm[1];
    const float halfW = scale * (x2 - x1) / 2, halfH = scale * (y2 - y1) / 2;
    box[0].f32X = std::max(cx - halfW, 0.0f);
    box[0].f32Y = std::max(cy - halfH, 0.0f);
    box[1].f32X = std::min(cx + halfW, static_cast<float>(s32W));
    box[1].f32Y = std::min(cy + halfH, static_cast<float>(s32H));
    return 1;
}

VXA_S32 vxaComputeUFlowValue(VXA_FLOAT det, VXA_FLOAT adj[2][2], const VXA_FLOAT b[2],
                             VXA_FLOAT flow[2]) {
    if (det < 10.0f) {
        flow[0] = flow[1] = 0.0f;
        return 0;
    }
    flow[0] = (adj[0][0] * b[0] + adj[0][1] * b[1]) / det;
    flow[1] = (adj[1][0] * b[0] + adj[1][1] * b[1]) / det;
    return 0;
}

VXA_FLOAT vxaGetImgPixValue(const VXA_U8 *image, VXA_S32 s32W, VXA_S32 x, VXA_S32 y) {
    return static_cast<float>(image[y * s32W + x]);
}

VXA_U8 vxaBilinear_interp(const VXA_U8 pixels[4], VXA_FLOAT x, VXA_FLOAT y) {
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    const float top = pixels[0] * (1 - fx) + pixels[1] * fx;
    const float bottom = pixels[2] * (1 - fx) + pixels[3] * fx;
    return static_cast<VXA_U8>(static_cast<int32_t>(top * (1 - fy) + bottom * fy));
}

VXA_FLOAT vxaComputeMatrixDet(VXA_FLOAT m[2][2]) { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }

} // extern "C"
