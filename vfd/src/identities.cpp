/*
 * Carries face identities from one frame to the next. One path takes the detections as a fresh
 * start and numbers them from 0; the tracking path compares each detection with the previous face
 * list, then with remembered centres, and hands out a new number only when both fail. Both record
 * the face in the slot given by the low bits of its identity, which later frames use to find it
 * again. The previous face list may be overwritten only after matching has finished.
 */
#include <algorithm>
#include <cstdlib>

#include "grouping.h"
#include "tracking.h"

namespace vfd {

namespace {

// Works as a mask only while kIdentitySlots is a power of two. Identities 16 apart, such as 5 and
// 21, share a slot.
constexpr int kSlotMask = kIdentitySlots - 1;
constexpr int kTraceMaxAge = 10; // frames a remembered centre is kept
constexpr int kTraceRadius = 40; // pixels, growing by one every 8 frames of age
constexpr VXA_S16 kClearedTrace = -1;

VXA_POINT_S centreOf(const VXA_INT4_S &r) {
    return {static_cast<VXA_S16>(r.x + (r.w >> 1)), static_cast<VXA_S16>(r.y + (r.h >> 1))};
}

// A pass can hold up to 512 detections but the face lists only 128; the surplus at the end is
// dropped.
int detectedCount(const VFD_ALGO_PARA_S &algo) {
    return std::min(algo.m_rtOut->total, kMaxFaceList);
}

// The face sizes that the next passes expect: from half the smallest face
// to the largest plus half the smallest. Nothing reads them yet.
void updateFaceSizes(VFD_ALGO_PARA_S &algo, int count) {
    // Reads entry 0 unconditionally, so count must be at least 1. Widths of 41 and 90 give a range
    // of 41 - 20 = 21 to 90 + 20 = 110.
    int smallest = algo.m_fiOut.rect[0].w;
    int largest = smallest;
    for (int i = 1; i < count; ++i) {
        smallest = std::min(smallest, algo.m_fiOut.rect[i].w);
        largest = std::max(largest, algo.m_fiOut.rect[i].w);
    }
    algo.m_uMinFaceSize = static_cast<VXA_U32>(smallest - (smallest >> 1));
    algo.m_uMaxFaceSize = static_cast<VXA_U32>(largest + (smallest >> 1));
}

// Marks the identity's slot as seen in this frame at the face's centre.
void markSeen(VFD_ALGO_PARA_S &algo, VXA_U32 identity, const VXA_INT4_S &face) {
    const int slot = static_cast<int>(identity & kSlotMask);
    algo.m_trace.trace_point[slot] = centreOf(face);
    algo.m_IDState[slot].s16X = 1;
    algo.m_IDState[slot].s16Y = static_cast<VXA_S16>(algo.fr);
}

bool slotInUse(const VFD_ALGO_PARA_S &algo, VXA_U32 identity) {
    return algo.m_IDState[identity & kSlotMask].s16X != 0;
}

// The most recent identity handed out for slot k.
VXA_U32 latestIdentityOfSlot(const VFD_ALGO_PARA_S &algo, int k) {
    // Rounds down to the last full cycle of slots. With total = 35, last is 34: slot 2 gives (32 &
    // ~15) + 2 = 34, while slot 5 gives (29 & ~15) + 5 = 21, because 37 has not been handed out
    // yet.
    const int32_t last = algo.m_trace.total - 1;
    if (last <= kSlotMask) {
        return static_cast<VXA_U32>(k);
    }
    return static_cast<VXA_U32>(((last - k) & ~kSlotMask) + k);
}

} // namespace

// Copies rectangles only and leaves face_ID to the caller. An empty detection list changes
// nothing, so the earlier faces stay.
int VXA_VFD_SetDetectResult(VFD_ALGO_PARA_S *m_hPara) {
    if (m_hPara->m_rtOut->total <= 0) {
        return 0;
    }
    const int n = detectedCount(*m_hPara);
    m_hPara->m_fiOut.total = m_hPara->m_lastRect.total = n;
    for (int i = 0; i < n; ++i) {
        m_hPara->m_fiOut.rect[i] = m_hPara->m_rtOut->rect[i];
        m_hPara->m_lastRect.rect[i].rect = m_hPara->m_rtOut->rect[i];
    }
    updateFaceSizes(*m_hPara, n);
    return 0;
}

int VXA_VFD_InitDetectResult(VFD_ALGO_PARA_S *m_hPara) {
    if (m_hPara->m_rtOut->total <= 0) {
        return 1;
    }
    VXA_VFD_SetDetectResult(m_hPara);
    for (int b = 0; b < m_hPara->m_fiOut.total; ++b) {
        const VXA_U32 identity = static_cast<VXA_U32>(b);
        m_hPara->m_fiOut.face_ID[b] = m_hPara->m_lastRect.face_ID[b] = identity;
        markSeen(*m_hPara, identity, m_hPara->m_fiOut.rect[b]);
        // Keeps the counter of new identities in step with the numbers given here: starting from
        // 0, three faces leave it at 3, the next new identity.
        ++m_hPara->m_trace.total;
    }
    return 1;
}

int VXA_VFD_ResetIDState(ID_STATE_S *point) {
    // Only the in-use flag is cleared. s16Y has to survive, since the age of a trace is computed
    // from it.
    for (int k = 0; k < kIdentitySlots; ++k) {
        point[k].s16X = 0;
    }
    return 0;
}

VXA_U32 VXA_VFD_GetIDFromTrace(const VXA_INT4_S *rect, VFD_ALGO_PARA_S *m_hPara, int rect_idx) {
    VFD_ALGO_PARA_S &algo = *m_hPara;
    const VXA_POINT_S centre = centreOf(*rect);
    for (int k = 0; k < kIdentitySlots; ++k) {
        VXA_POINT_S &trace = algo.m_trace.trace_point[k];
        // Passes over cleared centres and slots already taken by another face of this frame.
        if (trace.s16X <= 0 || trace.s16Y <= 0 || algo.m_IDState[k].s16X != 0) {
            continue;
        }
        // Frame numbers are kept as 16 bits; their difference stays right
        // across the wrap.
        const int age = static_cast<int16_t>(static_cast<uint16_t>(algo.fr) -
                                             static_cast<uint16_t>(algo.m_IDState[k].s16Y));
        if (age > kTraceMaxAge) {
            // An expired slot stays out of the search until markSeen writes a new centre into it.
            trace.s16X = trace.s16Y = kClearedTrace;
            continue;
        }
        const int radius = kTraceRadius + (age >> 3);
        if (std::abs(centre.s16X - trace.s16X) <= radius &&
            std::abs(centre.s16Y - trace.s16Y) <= radius) {
            // Tells VXA_VFD_SetTrackResult that an earlier identity was found; for a new one the
            // flag stays false.
            algo.m_lastRect.rect[rect_idx].isTrack = VXA_TRUE;
            return latestIdentityOfSlot(algo, k);
        }
    }
    return static_cast<VXA_U32>(algo.m_trace.total++);
}

int VXA_VFD_SetTrackResult(VFD_ALGO_PARA_S *m_hPara) {
    VFD_ALGO_PARA_S &algo = *m_hPara;
    algo.isEnableTrack = VXA_FALSE;
    if (algo.m_rtOut->total <= 0) {
        // With no detections the old faces, slots and traces are left as they are, so a later
        // frame can still match them.
        return 0;
    }
    const int n = detectedCount(algo);
    algo.m_lastRect.total = n;
    // Must come before the loop: markSeen sets the flags again face by face, which stops a later
    // face from matching a slot already taken in this frame.
    VXA_VFD_ResetIDState(algo.m_IDState);
    bool allCarried = true;
    for (int i = 0; i < n; ++i) {
        const VXA_INT4_S &face = algo.m_rtOut->rect[i];
        algo.m_lastRect.rect[i].rect = face;
        algo.m_lastRect.rect[i].isTrack = VXA_FALSE;
        // The old face list is still in place: carry the identity of the
        // first similar old face whose slot is free in this frame.
        bool carried = false;
        VXA_U32 identity = 0;
        for (int j = 0; j < algo.m_fiOut.total && !carried; ++j) {
            if (VXA_VFD_IsRectSimilar(&face, &algo.m_fiOut.rect[j]) &&
                !slotInUse(algo, algo.m_fiOut.face_ID[j])) {
                identity = algo.m_fiOut.face_ID[j];
                algo.m_lastRect.rect[i].isTrack = VXA_TRUE;
                carried = true;
            }
        }
        if (!carried) {
            identity = VXA_VFD_GetIDFromTrace(&face, m_hPara, i);
        }
        markSeen(algo, identity, face);
        algo.m_lastRect.face_ID[i] = identity;
        allCarried = allCarried && algo.m_lastRect.rect[i].isTrack != VXA_FALSE;
    }
    // Only now may the old list be replaced, as the loop above compares every detection with it.
    algo.m_fiOut.total = n;
    for (int i = 0; i < n; ++i) {
        algo.m_fiOut.rect[i] = algo.m_rtOut->rect[i];
        algo.m_fiOut.face_ID[i] = algo.m_lastRect.face_ID[i];
    }
    // True only if each face kept an identity, from the old list or from a trace; one new face is
    // enough to make it false.
    algo.isEnableTrack = allCarried ? VXA_TRUE : VXA_FALSE;
    updateFaceSizes(algo, n);
    return 0;
}

} // namespace vfd
