// The trained frontal-face cascade, generated at build time from its XML.
#ifndef VFD_CASCADE_TABLE_H
#define VFD_CASCADE_TABLE_H

#include <cstdint>

namespace vfd {

// Shape of the table: 20x20 window, 20 stages of 1047 two-node trees.
constexpr int kCascadeWindow = 20;
constexpr int kCascadeNodes = 2094;
constexpr int kCascadeStages = 20;

// Sections, in table order: the header (window side, nodes, stages), the
// three rectangles (x, y, w, h) of every node, the weights of rectangles 1
// and 2, node thresholds, node values (left, right), stage thresholds and
// cumulative tree counts, then an end marker of -1. Rectangle 0 weighs -1;
// a rectangle 2 of all zeroes is absent. Thresholds and values are 16.16.
namespace table {
constexpr int kRect0 = 3;
constexpr int kRect1 = kRect0 + 4 * kCascadeNodes;
constexpr int kRect2 = kRect1 + 4 * kCascadeNodes;
constexpr int kWeight1 = kRect2 + 4 * kCascadeNodes;
constexpr int kWeight2 = kWeight1 + kCascadeNodes;
constexpr int kNodeThreshold = kWeight2 + kCascadeNodes;
constexpr int kNodeValues = kNodeThreshold + kCascadeNodes;
constexpr int kStageThreshold = kNodeValues + 2 * kCascadeNodes;
constexpr int kStageTrees = kStageThreshold + kCascadeStages;
constexpr int kEndMarker = kStageTrees + kCascadeStages;
} // namespace table

constexpr int kCascadeTableSize = table::kEndMarker + 1;
static_assert(kCascadeTableSize == 35642, "cascade table layout");

// A node value that is not a leaf: the tree's second node decides.
constexpr int32_t kEvaluateSecondNode = 65536;

extern const int32_t Tcascade[kCascadeTableSize];

} // namespace vfd

#endif
