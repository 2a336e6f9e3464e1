#include <cstdlib>
#include <initializer_list>

#include "tracking.h"

namespace vfd {

namespace {

struct Offset {
    int dx, dy;
};

// Large hexagon (index 0 is the centre) and small diamond search patterns.
constexpr Offset kHexagon[7] = {{0, 0}, {-1, -2}, {-2, 0}, {-1, 2}, {1, 2}, {2, 0}, {1, -2}};
constexpr Offset kDiamond[5] = {{0, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 0}};
constexpr int kHexagonSides = 6;
constexpr int kSearchRange = 16; // pixels from the last position, on both axes
constexpr int kNotCosted = -1;
// A face is kept while its patch differs by at most this much per pixel.
constexpr int kMaxMeanDifference = 16;

// The search for one face: the previous frame's patch at the reference
// position against the current frame at candidate positions.
struct Search {
    const VXA_U8 *previous;
    const GRAY_IMAGE_S &current;
    VXA_INT4_S reference;
    int x, y;    // the current centre of the search
    int minimum; // its cost

    bool insideFrame(int cx, int cy) const {
        return cx >= 0 && cy >= 0 && cx + reference.w <= current.s32W &&
               cy + reference.h <= current.s32H;
    }

    bool inRange(int cx, int cy) const {
        return std::abs(cx - reference.x) <= kSearchRange &&
               std::abs(cy - reference.y) <= kSearchRange;
    }

    int cost(int cx, int cy) const {
        const VXA_INT4_S candidate = VXA_INT4_S_INIT(cx, cy, reference.w, reference.h);
        return static_cast<int>(VXA_VFD_CalSAD(previous, &current, &candidate, &reference));
    }

    // Cost of the centre moved by o, or kNotCosted when that leaves the frame
    // (or, with bounded, the search range).
    int costAt(Offset o, bool bounded) const {
        const int cx = x + o.dx;
        const int cy = y + o.dy;
        return insideFrame(cx, cy) && (!bounded || inRange(cx, cy)) ? cost(cx, cy) : kNotCosted;
    }

    void moveBy(Offset o, int newCost) {
        x += o.dx;
        y += o.dy;
        minimum = newCost;
    }
};

int cyclic(int index) { return (index + kHexagonSides - 1) % kHexagonSides + 1; }

// Follows the hexagon in the direction of the last move while that lowers
// the cost: the three points ahead of the last move are tried.
void followHexagon(Search &search, int lastMove) {
    while (lastMove != 0) {
        int best = 0;
        int bestCost = search.minimum;
        for (int index : {cyclic(lastMove - 1), lastMove, cyclic(lastMove + 1)}) {
            const int c = search.costAt(kHexagon[index], true);
            if (c != kNotCosted && c < bestCost) {
                best = index;
                bestCost = c;
            }
        }
        if (best != 0) {
            search.moveBy(kHexagon[best], bestCost);
        }
        lastMove = best;
    }
}

// Costs the points of a pattern around the centre (entry 0 is the centre's
// own cost) and moves to the cheapest. Returns the index moved along.
template <int kPoints>
int stepToCheapest(Search &search, const Offset (&pattern)[kPoints], bool bounded) {
    int costs[kPoints];
    costs[0] = search.minimum;
    for (int k = 1; k < kPoints; ++k) {
        costs[k] = search.costAt(pattern[k], bounded);
    }
    const int move = static_cast<int>(VXA_VFD_GetMinSADIndex(costs, kPoints));
    search.moveBy(pattern[move], costs[move]);
    return move;
}

// The search, ending in the best position found and its cost: one large
// hexagon step anywhere in the frame, then within the search range further
// hexagon steps while they help and one small diamond step.
void hexagonSearch(Search &search) {
    followHexagon(search, stepToCheapest(search, kHexagon, false));
    stepToCheapest(search, kDiamond, true);
}

} // namespace

VXA_U32 VXA_VFD_CalSAD(const VXA_U8 *refData, const GRAY_IMAGE_S *cur, const VXA_INT4_S *curRect,
                       const VXA_INT4_S *refRect) {
    const int stride = cur->s32W;
    const VXA_U8 *c = cur->pu8Data + static_cast<size_t>(curRect->y) * stride + curRect->x;
    const VXA_U8 *r = refData + static_cast<size_t>(refRect->y) * stride + refRect->x;
    VXA_U32 sad = 0;
    for (int j = 0; j < curRect->h; ++j, c += stride, r += stride) {
        for (int i = 0; i < curRect->w; ++i) {
            sad += static_cast<VXA_U32>(std::abs(c[i] - r[i]));
        }
    }
    return sad;
}

VXA_U32 VXA_VFD_GetMinSADIndex(const int *data, int num) {
    VXA_U32 best = 0;
    for (int k = 1; k < num; ++k) {
        if (data[k] != kNotCosted && data[k] < data[best]) {
            best = static_cast<VXA_U32>(k);
        }
    }
    return best;
}

int VXA_VFD_BlockMatching(VXA_INT4_S *refRect, const GRAY_IMAGE_S *pCurFrame,
                          VFD_ALGO_PARA_S *m_hPara, int r_idx) {
    VFD_ALGO_PARA_S &algo = *m_hPara;
    ++algo.m_rtOut->total;
    Search search{algo.preFrame->pu8Data, *pCurFrame, *refRect, refRect->x, refRect->y, 0};
    search.minimum = search.cost(refRect->x, refRect->y);
    const int area = refRect->w * refRect->h;
    if (search.minimum < area) {
        return 0; // less than one grey level per pixel: the face is still
    }
    hexagonSearch(search);

    const VXA_INT4_S found = VXA_INT4_S_INIT(search.x, search.y, refRect->w, refRect->h);
    algo.m_fiOut.rect[r_idx] = found;
    refRect->x = found.x;
    refRect->y = found.y;
    const int slot = static_cast<int>(algo.m_fiOut.face_ID[r_idx] & (kIdentitySlots - 1));
    algo.m_IDState[slot].s16Y = static_cast<VXA_S16>(algo.fr);
    const bool kept = search.minimum <= kMaxMeanDifference * area && found.x > 0 &&
                      found.x + found.w < pCurFrame->s32W && found.y > 0 &&
                      found.y + found.h < pCurFrame->s32H;
    if (kept) {
        algo.m_trace.trace_point[slot] = {static_cast<VXA_S16>(found.x + (found.w >> 1)),
                                          static_cast<VXA_S16>(found.y + (found.h >> 1))};
        algo.m_IDState[slot].s16X = 1;
    } else {
        algo.m_trace.trace_point[slot] = {-1, -1};
        algo.m_IDState[slot].s16X = 0;
        algo.isEnableTrack = VXA_FALSE; // the next frames detect on motion
    }
    return 0;
}

int VXA_VFD_TrackingImageFace(const IMAGE3_S *pSrc, VFD_ALGO_PARA_S *m_hPara) {
    VFD_ALGO_PARA_S &algo = *m_hPara;
    algo.m_rtOut->total = 0;
    if (algo.m_lastRect.total <= 0) {
        return 0;
    }
    const GRAY_IMAGE_S frame = {pSrc->s32W, pSrc->s32H, pSrc->pu8D1};
    for (int i = 0; i < algo.m_fiOut.total; ++i) {
        if (algo.m_lastRect.rect[i].isTrack != VXA_FALSE) {
            VXA_VFD_BlockMatching(&algo.m_lastRect.rect[i].rect, &frame, m_hPara, i);
        }
    }
    return 0;
}

} // namespace vfd
