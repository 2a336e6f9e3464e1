// Edge map of the grey image: central-difference gradients, their L1
// magnitude, non-maximum suppression along the gradient and, when the two
// thresholds differ, hysteresis with edge following.
#ifndef HCNT_DETECTOR_EDGE_DETECTOR_H
#define HCNT_DETECTOR_EDGE_DETECTOR_H

#include <cstdint>

namespace hcnt {

constexpr uint8_t kEdgeSuppressed = 0x7F; // survived non-maximum suppression
constexpr uint8_t kEdgeConfirmed = 0xFF;  // confirmed by hysteresis

// A gradient component as stored: one signed byte, read through its bits.
inline int32_t gradient_component(const int8_t *g) {
    const int32_t u = static_cast<uint8_t>(*g);
    return u >= 128 ? u - 256 : u;
}

struct EdgeImages {
    const uint8_t *source;
    int8_t *gradient;   // gx, gy per pixel; (gx, gy) points from bright to dark
    uint8_t *magnitude; // |gx| + |gy|, at most 255
    uint8_t *edges;
    int32_t width; // row stride
    int32_t height;
    // The hysteresis's work stack, width * height entries, set up once with
    // the images; without one the suppressed edges are kept as they are.
    int32_t *follow_stack = nullptr;
};

// Whole-frame edges; hysteresis runs when the flag is set.
void hcnt_canny_process(const EdgeImages &img, int32_t low, int32_t high, int32_t hysteresis);

// The edges of the moving pixels alone, without hysteresis: mark where
// motion (one byte per pixel, same stride) is nonzero and the whole-frame
// map has an edge, 0 elsewhere. Gradients and magnitudes are computed near
// moving pixels only (within one pixel, or more on aligned rows): elsewhere
// they keep what they held.
void hcnt_canny_moving(const EdgeImages &img, int32_t low, const uint8_t *motion, uint8_t mark);

} // namespace hcnt

#endif
