// The default head finder: moving edges vote along their gradient for
// circle centres at the expected head radius; vote areas become regions
// whose radius, edge coverage and shape are then checked.
#ifndef HCNT_DETECTOR_CIRCLE_DETECTOR_H
#define HCNT_DETECTOR_CIRCLE_DETECTOR_H

#include <cstdint>

#include "detector/common_data.h"
#include "detector/detector_params.h"

namespace hcnt {

// Marks of the edge map during a frame.
constexpr uint8_t kEdgeStatic = 0x1F;   // outside the motion mask: never votes
constexpr uint8_t kEdgeNotVoted = 0x3F; // moving, not voted yet
constexpr uint8_t kEdgeVoted = 0x7F;
constexpr uint8_t kEdgeOnOutline = 0xFF; // found on a head's outline
constexpr int32_t kDirections = 120;     // directions around a centre, 3 degrees apart
constexpr int32_t kMaxRayLength = 127;   // the vector tables' reach
constexpr int32_t kVoteCap = 0x7FFF;     // counters are compared as signed 16-bit values

struct CircleParams {
    int32_t motion_on;
    int32_t EDGE_THLD_L, EDGE_THLD_H;
    int32_t VOTE_THMAG, VOTE_RATIO, VOTE_THMIN, VOTE_MODE, ONLY_UPHALF;
    int32_t EDGFIL_MODE, EDGFIL_GTH;
    int32_t ANGLE_STEP, ANGLE_COUNT, ANGLE_VOTE;
    int32_t CIRRDEV_RAT, CIRRDEV_MAX, CIRCONF_RAT;
    float CIRCONF_W2B;
    int32_t LRHALF_ENABLE, LRHALF_CONF, UPHALF_ENABLE, UPHALF_CONF;
    int32_t HFLAT_ENABLE, HFLAT_RATIO, HFLAT_CONF;
    int32_t CIRUNIQ_RAD;
    int32_t C4VRF_ENABLE, C4VRF_LS_ENABLE, C4VRF_LS_RANGE, C4VRF_LS_STEP;
    const C4ModelPara *model;
};

// The pixels of the accumulator that may hold votes, from a multiple of 4
// on each row; empty when left > right.
struct VoteBox {
    int32_t left, top, right, bottom;
    static VoteBox none() { return {0, 0, -1, -1}; }
    bool empty() const { return left > right; }
    // Grows to hold every pixel within reach of (x, y) in a width x height frame.
    void add(int32_t x, int32_t y, int32_t reach, int32_t width, int32_t height);
    QRECT rect() const {
        return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
    }
};

struct HCNT_CIRCLE_DETECTOR {
    HCNT_RESULT *result;
    HDETCOMMDATA *common;
    CircleParams para;
    GRAYIMAGE4 accumulator; // two 16-bit counters per pixel: directions 0 and 1
    VoteBox voted;          // all counters outside are 0
    void *verifier;         // null when verification is off
};

CircleParams circle_params_of(const HCNT_DETECTOR_PARA &p);
// False, with nothing held, when its vote accumulator cannot be had.
bool hcnt_initialize_circle_detector(HCNT_CIRCLE_DETECTOR *s, HDETCOMMDATA *common,
                                     const HCNT_DETECTOR_PARA &para);
void hcnt_terminate_circle_detector(HCNT_CIRCLE_DETECTOR *s);
int32_t hcnt_process_circle_detector(HCNT_CIRCLE_DETECTOR *s);

// A vote area of pixel_count pixels is too small for a head of this radius:
// fewer than VOTE_RATIO percent of h * h, h = max(radius >> 1, 4).
bool too_few_votes(uint32_t pixel_count, int32_t vote_ratio, int32_t radius);
// The radius tolerance of the coverage search: about CIRRDEV_RAT percent of
// R, at least 1 and at most CIRRDEV_MAX pixels.
int32_t radial_tolerance(int32_t radius, int32_t rat, int32_t max_px);
// The coverage a head needs, in directions of 120, and the test.
int32_t coverage_threshold(int32_t circonf_rat, float w2b, int32_t vote_dir);
bool coverage_passes(uint32_t coverage, int32_t threshold);

// Each nonzero pixel of the edge map becomes mark where the motion mask is
// nonzero, or everywhere when motion is not used, and kEdgeStatic
// elsewhere; n pixels.
void mark_moving_edges(uint8_t *edges, const uint8_t *motion, int32_t n, uint8_t mark,
                       bool use_motion);

// 255 where the larger of a pixel's two counters (each in 0..kVoteCap)
// reaches threshold, 0 elsewhere; n pixels.
void threshold_votes(const int16_t *votes, int32_t n, int32_t threshold, uint8_t *mask);
// The same over a width x height frame whose counters outside box are all
// 0; returns the rectangle outside which the mask is 0 (empty when
// right < left).
QRECT threshold_vote_box(const int16_t *votes, int32_t width, int32_t height, const VoteBox &box,
                         int32_t threshold, uint8_t *mask);

struct C4_VERIFIER;
// Has the classifier confirm each head (head class 2); a rejection sets
// class 0 unless a shape check already decided.
void c4vrf_process(C4_VERIFIER *v, HCNT_RESULT *result, bool keep_shape_result, int32_t extension);

// The shape checks over the 120 direction bins of the best radius (1 where
// an edge was found). The left/right and upper-quadrant checks fill the
// quadrant counts; the flat check marks directions whose mean grey inside and
// outside the outline differ by less than the factor 100 / HFLAT_CONF and
// fails when too many of them lack an edge.
bool half_checks(HCNT_REGION *r, const uint8_t *bins, const CircleParams &p);
bool flat_check(const HDETCOMMDATA &c, HCNT_REGION *r, uint8_t *bins, const CircleParams &p);

// Radius estimation and shape checks of one region; 1 keeps it as a head.
int32_t calc_circle_radius(HCNT_REGION *r, const HDETCOMMDATA &c, const CircleParams &p);

} // namespace hcnt

#endif
