/*
 * Collects candidate windows in bounded lists and reduces overlapping ones to one square per
 * group. Merging walks the input in index order, links each rectangle into a group through the
 * pairwise equality test, and then keeps the groups with enough members. Results are appended to
 * the output list, so whatever it already holds stays in front of them.
 */
#include "grouping.h"

#include <cstdlib>

namespace vfd {

namespace {

constexpr int kNone = -1;

// Groups as linked lists over the indices of the input list.
struct Groups {
    int first[kMaxDetections]; // first member of each group
    int next[kMaxDetections];  // next member in the same group
    int count = 0;

    // Inserts member into the group of the first member it equals, directly
    // after that member, or opens a new group.
    void add(const STORAGE_S &list, int member) {
        for (int g = 0; g < count; ++g) {
            for (int m = first[g]; m != kNone; m = next[m]) {
                if (VXA_VFD_IsRectEqual(list.rect[member], list.rect[m])) {
                    // The first match decides and groups are never joined: a rectangle that equals
                    // members of two groups enters the earlier one and the other stays separate.
                    next[member] = next[m];
                    next[m] = member;
                    return;
                }
            }
        }
        next[member] = kNone;
        first[count++] = member;
    }
};

} // namespace

void VXA_VFD_StoreRect(STORAGE_S *src, VXA_INT4_S win) {
    if (src->total < kMaxDetections) {
        src->rect[src->total++] = win;
    }
}

// Argument order matters: dist comes from r2, and only r2 inside r1 is tried. With widths r1 = 40
// and r2 = 32, dist is 8 and 40 <= 32 + 8 still passes; r1 = 41 fails the width test.
VXA_BOOL VXA_VFD_IsRectEqual(VXA_INT4_S r1, VXA_INT4_S r2) {
    const int dist = r2.w >> 2;
    const bool sideShared =
        std::abs(r2.x - r1.x) <= dist || std::abs((r2.x + r2.w) - (r1.x + r1.w)) <= dist;
    const bool endShared =
        std::abs(r2.y - r1.y) <= dist || std::abs((r2.y + r2.h) - (r1.y + r1.h)) <= dist;
    const bool similarWidth = r2.w <= r1.w + (r1.w >> 2) && r1.w <= r2.w + dist;
    if (sideShared && endShared && similarWidth) {
        return VXA_TRUE;
    }
    const bool inside =
        r2.x >= r1.x && r2.y >= r1.y && r2.y + r2.h <= r1.y + r1.h && r2.x + r2.w <= r1.x + r1.w;
    // A contained r2 needs at least about half of r1's width: for r1.w = 40, r2.w may go down to
    // 20.
    return inside && r1.w - r2.w <= (r1.w >> 1) ? VXA_TRUE : VXA_FALSE;
}

VXA_BOOL VXA_VFD_IsRectSimilar(const VXA_INT4_S *r1, const VXA_INT4_S *r2) {
    const int f = r1->w >> 2;
    return std::abs(r2->x - r1->x) <= f && std::abs(r2->y - r1->y) <= f && r1->w - 2 * f <= r2->w &&
                   r2->w <= r1->w + 2 * f
               ? VXA_TRUE
               : VXA_FALSE;
}

void VXA_VFD_MergeRects(const STORAGE_S *res, STORAGE_S *dst, int limitted_num) {
    // The clamp keeps member indices inside the fixed arrays of Groups.
    const int total = res->total < kMaxDetections ? res->total : kMaxDetections;
    if (total <= 0) {
        return;
    }
    Groups groups;
    for (int member = 0; member < total; ++member) {
        groups.add(*res, member);
    }
    for (int g = 0; g < groups.count; ++g) {
        int members = 0;
        int smallest = groups.first[g];
        for (int m = groups.first[g]; m != kNone; m = groups.next[m]) {
            ++members;
            if (res->rect[m].w <= res->rect[smallest].w) {
                smallest = m; // the last of equal widths wins
            }
        }
        if (members >= limitted_num) {
            const VXA_INT4_S &r = res->rect[smallest];
            VXA_VFD_StoreRect(dst, VXA_INT4_S_INIT(r.x, r.y, r.w, r.w));
        }
    }
}

} // namespace vfd
