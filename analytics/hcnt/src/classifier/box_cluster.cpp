// Clustering of overlapping hits into one box per cluster.
#include <cstring>
#include <vector>

#include "classifier/census_detector.h"

namespace hcnt {
namespace {

inline int32_t absolute(int32_t v) { return v < 0 ? -v : v; }

// The absolute sides keep the area positive even when a box has its corners swapped.
double area(const C4_BOX &b) {
    return static_cast<double>(absolute(b.x1 - b.x0)) * static_cast<double>(absolute(b.y1 - b.y0));
}

// Intersection area when the two overlap strictly, else -1.
double overlap(const C4_BOX &a, const C4_BOX &b) {
    const int32_t x0 = a.x0 > b.x0 ? a.x0 : b.x0, x1 = a.x1 < b.x1 ? a.x1 : b.x1;
    const int32_t y0 = a.y0 > b.y0 ? a.y0 : b.y0, y1 = a.y1 < b.y1 ? a.y1 : b.y1;
    if (x0 >= x1 || y0 >= y1) {
        return -1.0;
    }
    return static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
}

// The hull decides which boxes join, while the sums give the box that is output.
struct Cluster {
    C4_BOX hull; // union rectangle, best score
    int64_t sum[4];
    int32_t members;
};

} // namespace

// Works in place and returns the number of boxes written. An empty input zeroes kMaxBoxes entries,
// so the array must have that size; otherwise entries past the returned count keep their old
// content.
int32_t PostProcess(C4_BOX *boxes, int32_t n, int32_t min_members) {
    if (n < 1) {
        memset(boxes, 0, sizeof(C4_BOX) * kMaxBoxes);
        return 0;
    }
    std::vector<Cluster> clusters;
    clusters.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const C4_BOX &b = boxes[i];
        Cluster *home = nullptr;
        // The first cluster that fits takes the box, so the grouping depends on the input order.
        // The overlap must exceed 60% of both areas: two 10 x 10 boxes shifted by 2 share 80 and
        // join, shifted by 4 they share 60 and do not.
        for (Cluster &c : clusters) {
            const double in = overlap(c.hull, b);
            if (in > 0.6 * area(b) && in > 0.6 * area(c.hull)) {
                home = &c;
                break;
            }
        }
        if (home == nullptr) {
            // Starts with no members, because the shared steps below add the box itself.
            clusters.push_back({b, {0, 0, 0, 0}, 0});
            home = &clusters.back();
        }
        C4_BOX &h = home->hull;
        h.x0 = b.x0 < h.x0 ? b.x0 : h.x0;
        h.y0 = b.y0 < h.y0 ? b.y0 : h.y0;
        h.x1 = b.x1 > h.x1 ? b.x1 : h.x1;
        h.y1 = b.y1 > h.y1 ? b.y1 : h.y1;
        h.score = b.score > h.score ? b.score : h.score;
        home->sum[0] += b.x0;
        home->sum[1] += b.y0;
        home->sum[2] += b.x1;
        home->sum[3] += b.y1;
        ++home->members;
    }
    int32_t out = 0;
    for (const Cluster &c : clusters) {
        // Strictly more: a minimum of 2 needs three boxes.
        if (c.members > min_members) {
            // Writes the mean of the members' corners, cut to whole numbers, with the best score.
            // Overwriting the input is possible because the clusters hold all that is still needed
            // and never outnumber the boxes.
            boxes[out++] = {static_cast<int32_t>(c.sum[0] / c.members),
                            static_cast<int32_t>(c.sum[1] / c.members),
                            static_cast<int32_t>(c.sum[2] / c.members),
                            static_cast<int32_t>(c.sum[3] / c.members), c.hull.score};
        }
    }
    return out;
}

} // namespace hcnt
