// The region feature module: edge counts, fill profiles and the moment
// ellipse of a target's region, measured in the rectangle of its newest
// trajectory point on the detector's images.
#ifndef DTCA_CLASSIFIER_FEATURES_H
#define DTCA_CLASSIFIER_FEATURES_H

#include <cstdint>

#include "classifier/classifier_params.h"
#include "result/dtca_result.h"

namespace dtca {

// A fitted ellipse; all 0 when the region has no pixel in the rectangle.
struct RegionEllipse {
    int32_t major_axis, minor_axis; // pixels
    int32_t orientation;            // whole degrees, -90..90, 90 = upright
    int32_t eccentricity;           // x 100
};

// The entries of a trajectory point's point_ellipse.
enum PointEllipse : int32_t { kPointMajor, kPointMinor, kPointOrientation };
// Stores the ellipse's axes and orientation on the point.
void store_point_ellipse(TRAJECTORY_POINT &p, const RegionEllipse &e);

// One target's measures in one frame.
struct CLASS_FEATURES {
    int32_t edge2_count; // edge pixels whose second gradient component is strong
    int32_t edge1_count; // likewise the first component
    RegionEllipse ellipse;
    int32_t density; // scaled size x 100 / rectangle area
    float top_ratio; // region pixels of the upper third / those below
    int32_t scaled_size;
    float updown_ratio; // upper / lower half of the widened region box (animals only)
    int32_t max_column_fill;
    int32_t max_row_edge1, max_row_edge2; // rows without the top and bottom tenth
    int32_t max_column_edge1;
};

// Per-row and per-column counts, sized for the frame at initialisation.
struct REGION_FEATURE_STATE {
    int32_t height, width;
    MM_MANAGER *mm;
    int32_t *column_fill;  // width entries
    int32_t *row_edge1;    // height entries
    int32_t *row_edge2;    // height entries
    int32_t *column_edge1; // width entries
};

// False when a count array cannot be had (terminate returns the others).
bool initialize_featmodule_rgn(REGION_FEATURE_STATE *state, int32_t width, int32_t height,
                               MM_MANAGER *mm);
void terminate_featmodule_rgn(REGION_FEATURE_STATE *state);
// Measures the target into features and stores its ellipse on the target
// and its newest point. A target without a region set leaves both alone.
void process_featmodule_rgn(void *state, const FEATURE_PARAM *part, TRACKED_TARGET &target,
                            CLASS_FEATURES &features);

// The second-moment ellipse of the region's pixels in the newest point's
// rectangle, about its centre, and the density; nothing is written for a
// target without a region set.
void compute_region_ellipse_params(const TRACKED_TARGET &target, CLASS_FEATURES &features);

// The detector's images that the measures read, all frame-sized.
struct RegionImages {
    const uint8_t *labels;
    const uint8_t *edge_codes;
    const int8_t *gradient; // two components per pixel
    int32_t width, height;
};
// False when the detector has not made them (no region set, no result).
bool region_images(const TRACKED_TARGET &target, RegionImages *out);

} // namespace dtca

#endif
