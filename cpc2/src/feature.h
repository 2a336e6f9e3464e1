// Cell features: 31 gradient-histogram values per 8x8 cell of the detection
// image, computed only for cells inside the polygon's box that moved.
#pragma once

#include <cstdint>
#include "buffer.h"

#include "common.h"

namespace cpc2 {

constexpr int32_t kCellSize = 8;
constexpr int32_t kOrientations = 9;        // 0, 20, ..., 160 degrees
constexpr int32_t kSignedOrientations = 18; // contrast-sensitive bins
constexpr int32_t kFeatureChannels = 31;    // 18 signed, 9 unsigned, 4 texture
constexpr int32_t kFeatureStride = 32;      // channels of one feature cell, padded

// Orientation of a gradient: the bin whose unit vector best matches it,
// 9 added when it points the opposite way. *best receives the dot product.
int32_t gradientOrientation(int32_t dx, int32_t dy, int32_t *best);

// The working area: cells and pixels inside the bounding box of the polygon.
struct WorkArea {
    int32_t ystart = 0, yend = -1;                 // pixel rows, inclusive
    PlainBuffer<int32_t> xstart, xend;             // per pixel row, inclusive
    int32_t verFeatureB = 0, verFeatureE = -1;     // cell rows, inclusive
    PlainBuffer<int32_t> horFeatureB, horFeatureE; // per cell row
};

struct FeatureModule {
    int32_t extend = 0;                  // margin around the polygon's box
    int32_t imgWidth = 0, imgHeight = 0; // detection image
    int32_t horBlock = 0, verBlock = 0;  // cell grid of the frame
    int32_t cellStride = 0;              // cell planes carry one spare column and row
    int32_t cellPlane = 0;
    int32_t featureWidth = 0, featureHeight = 0; // cell grid without its outer ring
    WorkArea area;
    // Cells that votes reach or normalisers read: the rest stay zero.
    int32_t windowRow0 = 0, windowRow1 = -1, windowCol0 = 0, windowCol1 = -1;
    PlainBuffer<int32_t> hist;                      // 18 planes of orientation sums
    PlainBuffer<int32_t> norm;                      // block energies, saturated
    PlainBuffer<uint32_t> motion;                   // per cell, 0 without motion
    PlainBuffer<int32_t> motionColumns, motionRows; // cell bounds in the motion integral
    PlainBuffer<int32_t> features;                  // kFeatureStride values per feature cell
    PlainBuffer<uint8_t> hasFeature;                // per feature cell: computed (moving)
};

bool createFeature(FeatureModule &f, int32_t w, int32_t h);
bool configFeature(FeatureModule &f, const Common &c);
void processFeature(FeatureModule &f, const Common &c);

} // namespace cpc2
