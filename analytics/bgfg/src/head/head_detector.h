// The head detector: circles voted along the luminance edges at the top of
// each region, grouped into candidates, measured, and tested for sitting at
// the region's top. Switched on by DETECT_HEAD.
#ifndef BGFG_HEAD_HEAD_DETECTOR_H
#define BGFG_HEAD_HEAD_DETECTOR_H

#include "params/detector_params.h"
#include "result/result.h"

namespace bgfg {

// Candidate states, the two low flag bits.
enum HeadState : uint16_t { kHeadGrowing = 1, kHeadClosed = 2, kHeadFinal = 3 };
constexpr uint16_t kHeadStateMask = 3;

// Edge map values.
constexpr uint8_t kEdgeOffRegion = 63;
constexpr uint8_t kEdgeWeak = 127;
constexpr uint8_t kEdgeStrong = 255;
// A peak pixel of the candidate label image, not yet given to a candidate.
constexpr uint8_t kPeakPixel = 255;

struct HeadCandidate {
    uint16_t flags;
    uint8_t label; // its slot; its pixels' value in the candidate label image
    int16_t x0, y0, x1, y1;
    int32_t area;
    int16_t radius; // 0 until measured
    int16_t cx, cy;
    int16_t voted_radius;
    int16_t radii_examined;
    uint8_t polarity; // 0 dark disc, 1 bright disc
    uint8_t top;      // 1: passed the top test
    int32_t peak_x, peak_y, peak_votes;
    int32_t pixels, strong_pixels;
    int32_t radius_votes, support;
};

// Slots 1..62 are handed out; next_free is the lowest free one, or 63.
struct HeadCandidateSet {
    uint32_t count;
    uint32_t next_free;
    HeadCandidate slot[64];
    GRAYIMAGE *labels;
};

struct HeadData {
    MM_MANAGER *mgr;
    HeadParams params;
    HeadCandidateSet candidates;
    int32_t width, height;
    GRAYIMAGE edges;     // 0, or an edge value above
    GRAYIMAGE2 gradient; // per pixel gx then gy, signed bytes, pointing to dark
    GRAYIMAGE labels;    // 255 unlabelled peak, 1..62 a candidate's pixel
    GRAYIMAGE4 votes;    // per pixel two i16 counts: dark discs, bright discs
};

// False when the manager could not give the four images.
bool initialize_head_detector(HeadData *h, int32_t width, int32_t height, MM_MANAGER *mgr);
void config_head_detector(HeadData *h, const HeadParams *params);
void start_head_detector(HeadData *h);
void stop_head_detector(HeadData *h);
void terminate_head_detector(HeadData *h);
// Sets the slot's pixels inside its box to value, then frees the slot.
void remove_region_helper(HeadCandidateSet *set, int32_t slot, uint8_t value);
// Frees a slot without touching its pixels.
void free_candidate(HeadCandidateSet *set, int32_t slot);
// Hands out the lowest free slot, cleared, in state growing; 0 when full.
int32_t alloc_candidate(HeadCandidateSet *set);

// The candidate rectangle at the region's top and its radius range; 0 when
// the region has none (outputs untouched).
int32_t calc_candidate_region(const BGFG_DETECTED_REGION_SET *set, int32_t slot, QRECT *rect,
                              int32_t *rmin, int32_t *rmax);
// Edges, votes and the peak map of one region's candidate rectangle.
void head_edges_and_votes(HeadData *h, const BGFG_RESULT *result, const QRECT &rect, int32_t rmin,
                          int32_t rmax);
// Groups the peak pixels of the rectangle into candidates of the set; a
// full set sheds small candidates, earlier regions' ones too.
void group_peaks(HeadData *h, const QRECT &rect);
// Of two listed circles closer than their radii's sum less CIRUNIQ_RAD x
// 10/1024 of the smaller radius, removes the one with fewer pixels (the
// later on a tie) and zeroes its entry.
void remove_duplicate_circles(HeadData *h, uint8_t *list, int32_t n);
// Confirms a candidate's radius; 1 accepted.
int32_t calc_circle_radius(HeadCandidate *c, const GRAYIMAGE *edges, const GRAYIMAGE2 *gradient,
                           int32_t rmin, int32_t rmax, const HeadParams &p);
// Whether a confirmed candidate sits at the region's top: close below its
// top edge, or with the region under it and background above and beside;
// the latter writes a trace line.
bool head_top_test(const HeadParams &p, const HeadCandidate &c, const BGFG_DETECTED_REGION &region,
                   const GRAYIMAGE *labels);
// Radial search tolerance in whole pixels for radius r.
// 64-bit, since CIRRDEV_RAT and CIRRDEV_MAX may be any value of the text.
inline int32_t radial_tolerance(int32_t r, int32_t rat, int32_t max) {
    int64_t t = static_cast<int64_t>(r) * rat * 10;
    if (t < 1024) t = 1024;
    if (t > static_cast<int64_t>(max) * 1024) t = static_cast<int64_t>(max) * 1024;
    return static_cast<int32_t>((t + 512) >> 10);
}
// The frame pass; writes the head flags and the trace. Always 1.
int32_t process_head_detector(HeadData *h, BGFG_DETECTED_REGION_SET *set);

// Votes of a pixel: count 0 (dark discs) and count 1 (bright discs).
inline int16_t *votes_at(GRAYIMAGE4 *v, int32_t x, int32_t y) {
    return reinterpret_cast<int16_t *>(v->data + y * v->width + x);
}
inline const int8_t *gradient_at(const GRAYIMAGE2 *g, int32_t x, int32_t y) {
    return reinterpret_cast<const int8_t *>(g->data + y * g->width + x);
}

} // namespace bgfg

#endif
