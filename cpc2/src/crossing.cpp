// The crossing count: a track is counted once, when the recent part of its
// path crosses an edge of the polygon, and its slot is emptied.
#include "crossing.h"

#include <algorithm>
#include <cstring>

#include "vxa_cpc2_utils.h"

namespace cpc2 {
namespace {

constexpr float kDuplicateOverlap = 0.8f;
constexpr int32_t kMinCountedLength = 10; // shorter tracks are not judged yet
constexpr int32_t kMaxTrackLength = 520;  // longer tracks are dropped uncounted
constexpr int32_t kLookBack = 10;         // the path segment spans 10 points

// Edge k runs from vertex k to k + 1, the same index as s32InOutFlag[k]; the modulo closes the
// polygon, so with 4 vertices edge 3 joins vertex 3 to vertex 0.
void buildEdges(Common &c) {
    const int32_t n = c.paraIn.s32RulePointNum;
    for (int32_t k = 0; k < n; ++k) {
        const VXA_POINT_S a = c.rulePointScal[k], b = c.rulePointScal[(k + 1) % n];
        c.ruleLine[k][0] = a.s16X;
        c.ruleLine[k][1] = a.s16Y;
        c.ruleLine[k][2] = b.s16X;
        c.ruleLine[k][3] = b.s16Y;
    }
}

// Call it only for a slot in use: trackNum drops by one each time, so emptying a free slot would
// break its agreement with the flags.
void emptySlot(Common &c, int32_t k) {
    c.trackLeng[k] = 0;
    memset(c.trackCenter[k], 0, sizeof c.trackCenter[k]);
    c.trackFlag[k] = 0;
    c.trackRect[k] = {0, 0, 0, 0};
    c.crossedFlagged[k] = 0;
    c.crossedOther[k] = 0;
    --c.trackNum;
}

// Of two tracks on one head the longer goes (the later slot on a tie).
void removeDuplicates(Common &c) {
    if (c.trackNum < 2) return;
    for (int32_t i = 0; i < kMaxTracks - 1; ++i) {
        for (int32_t j = i + 1; j < kMaxTracks; ++j) {
            // Tested for every pair, because an earlier pass of the inner loop may have emptied
            // slot i.
            if (!c.trackFlag[i] || !c.trackFlag[j]) continue;
            // Two 32-pixel boxes 3 pixels apart sideways share 928 of 1120 pixels, about 0.83, and
            // count as one head; 4 pixels apart gives 0.78 and both stay.
            if (vxa_track_overlap(c.trackRect[i], c.trackRect[j]) <= kDuplicateOverlap) continue;
            emptySlot(c, c.trackLeng[i] > c.trackLeng[j] ? i : j);
        }
    }
}

CPC2_TYPE_E direction(const Common &c, int32_t k) {
    const bool swapped = c.walkDirectFlag == 0 && (c.paraIn.u32Flag & 1u) != 0;
    const bool flagged = c.crossedFlagged[k] != 0;
    // A flagged edge wins when the segment met both kinds. The inequality acts as an exclusive or:
    // flagged and swapped together give LEAVE.
    return flagged != swapped ? VXA_CPC2_ENTER : VXA_CPC2_LEAVE;
}

void report(Common &c, int32_t k, int32_t len) {
    // The index stays inside the array: the count restarts at zero each frame and each of the 10
    // slots reports at most once.
    CPC2_TARGET_S &t = c.resOut.stCPC2Target[c.resOut.u32Targetnum++];
    t.enType = direction(c, k);
    t.u32Size = static_cast<uint32_t>(len);
    memcpy(t.stCenter, c.trackCenter[k], len * sizeof t.stCenter[0]);
    const VXA_Rect &r = c.trackRect[k];
    t.stArea = {static_cast<int16_t>(r.x), static_cast<int16_t>(r.y),
                static_cast<int16_t>(r.x + kHeadBox), static_cast<int16_t>(r.y + kHeadBox)};
}

void judgeTrack(Common &c, int32_t k) {
    const int32_t length = c.trackLeng[k];
    if (length < kMinCountedLength) return;
    if (length > kMaxTrackLength) {
        emptySlot(c, k);
        return;
    }
    const int32_t len = std::min(length, kTrajectoryPoints);
    // Length 10 looks back to point 0, length 259 to point 249, and from 260 on the index stays at
    // 250.
    const int32_t start =
        length < kTrajectoryPoints ? length - kLookBack : kTrajectoryPoints - kLookBack;
    c.crossedFlagged[k] = c.crossedOther[k] = 0;
    const VXA_Rect &r = c.trackRect[k];
    const VXA_POINT_S from = c.trackCenter[k][start];
    const int32_t segment[4] = {r.x + kHeadBox / 2, r.y + kHeadBox / 2, from.s16X, from.s16Y};
    for (int32_t e = 0; e < c.paraIn.s32RulePointNum; ++e) {
        if (!VXA_CPC2_IfHasIntersection(segment, c.ruleLine[e])) continue;
        if (c.paraIn.s32InOutFlag[e])
            c.crossedFlagged[k] = 1;
        else
            c.crossedOther[k] = 1;
    }
    if (!c.crossedFlagged[k] && !c.crossedOther[k]) return;
    report(c, k, len);
    // Must follow the report, which still reads the slot's path, box and crossing marks.
    emptySlot(c, k);
}

} // namespace

void countCrossings(Common &c) {
    buildEdges(c);
    c.resOut.u32Targetnum = 0;
    // Runs before judging, so that two tracks on one head are not both counted.
    removeDuplicates(c);
    for (int32_t k = 0; k < kMaxTracks; ++k)
        if (c.trackFlag[k]) judgeTrack(c, k);
}

} // namespace cpc2
