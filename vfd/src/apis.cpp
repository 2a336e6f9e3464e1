// The detector's public operations.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "records.h"
#include "scan.h"
#include "setup.h"
#include "tracking.h"

// Carries a host's calls through the life of a handle. Creation leaves the runtime pointers null,
// configuration builds what they point to, and only then do processing and reading results get
// past their checks. A processed frame leaves its faces in the handle's algo record, from which
// the result call copies, caps and thins them into the caller's record. The frame counter is the
// one state that handles share.
static_assert(sizeof(VXA_POLYGON_S) == 36 && sizeof(VFD_ROI_S) == 52 &&
                  sizeof(VXA_VFD_PARA_S) == 148,
              "parameter layout shared with hosts");
static_assert(sizeof(VFD_FACE_PROP_S) == 20 && sizeof(VFD_RESULT_S) == 820,
              "result layout shared with hosts");
static_assert(sizeof(VXA_INT4_S) == 16, "rectangle layout shared with hosts");
#if UINTPTR_MAX == 0xFFFFFFFF
// Checked on 32-bit targets only, because the record holds pointers and its size follows theirs.
static_assert(sizeof(IMAGE3_S) == 32, "image layout shared with hosts");
#endif

using namespace vfd;

namespace {

// The process-wide frame counter; unsigned so that it wraps cleanly.
uint32_t frameCounter = 0;

// Frames above this many integral cells are refused, so that every buffer
// size and integral offset stays within 32 bits.
constexpr int64_t kMaxIntegralCells = int64_t{1} << 28;

constexpr float kOverlapLimit = 0.75f;

VFD_HANDLE_S *handleOf(VXA_HANDLE h) { return static_cast<VFD_HANDLE_S *>(h); }

// algo needs no null test, since Create never hands out a handle without it.
bool configured(const VFD_HANDLE_S *h) { return h != nullptr && h->algo->m_rtOut != nullptr; }

// Overlap of face a with the earlier face b as a share of a's area, or 0
// when neither's top-left corner lies in the other.
float overlapShare(const VXA_RECT_S &a, const VXA_RECT_S &b) {
    int32_t covered;
    if (b.s16X1 <= a.s16X1 && a.s16X1 < b.s16X2 && b.s16Y1 <= a.s16Y1 && a.s16Y1 < b.s16Y2) {
        // For a = (10,10)-(50,50) and b = (0,0)-(45,45) this gives 35 * 35 = 1225; over a's area
        // of 1600 that is 0.77, above the limit, so a is dropped.
        covered = (b.s16X2 - a.s16X1) * (b.s16Y2 - a.s16Y1);
    } else if (a.s16X1 <= b.s16X1 && b.s16X1 < a.s16X2 && a.s16Y1 <= b.s16Y1 && b.s16Y1 < a.s16Y2) {
        covered = (a.s16X2 - b.s16X1) * (a.s16Y2 - b.s16Y1);
    } else {
        return 0.0f;
    }
    const int32_t area = (a.s16X2 - a.s16X1) * (a.s16Y2 - a.s16Y1);
    // An empty face would divide by zero, so it counts as not overlapping.
    return area > 0 ? static_cast<float>(covered) / static_cast<float>(area) : 0.0f;
}

// Removes every face that mostly overlaps an earlier one; the earlier stays.
void removeOverlaps(VFD_RESULT_S &result) {
    VFD_FACE_PROP_S *faces = result.stFace;
    // Going from the last face down, a face can be removed by one that is itself removed later.
    for (int i = result.s32Facenumber - 1; i >= 1; --i) {
        // Once the last face is removed, i equals the count and the inner loop must stop.
        for (int j = i - 1; j >= 0 && i < result.s32Facenumber; --j) {
            if (overlapShare(faces[i].stPosition, faces[j].stPosition) > kOverlapLimit) {
                std::memmove(
                    &faces[i], &faces[i + 1],
                    static_cast<size_t>(result.s32Facenumber - i - 1) * sizeof(VFD_FACE_PROP_S));
                --result.s32Facenumber;
            }
        }
    }
}

} // namespace

VXA_HANDLE VXA_VFD_Create(VXA_S32 s32Width, VXA_S32 s32Height) {
    // Widening to 64 bits before adding 1 keeps huge sizes from overflowing. 16383 x 16383 gives
    // exactly 2^28 cells and is accepted.
    if (s32Width <= 0 || s32Height <= 0 ||
        (int64_t{s32Width} + 1) * (int64_t{s32Height} + 1) > kMaxIntegralCells) {
        return nullptr;
    }
    VFD_HANDLE_S *h = static_cast<VFD_HANDLE_S *>(std::calloc(1, sizeof(VFD_HANDLE_S)));
    if (h == nullptr) {
        return nullptr;
    }
    h->algo = static_cast<VFD_ALGO_PARA_S *>(std::calloc(1, sizeof(VFD_ALGO_PARA_S)));
    h->para = static_cast<VXA_VFD_PARA_S *>(std::calloc(1, sizeof(VXA_VFD_PARA_S)));
    if (h->algo == nullptr || h->para == nullptr) {
        // Either pointer may be null here; free ignores null.
        std::free(h->algo);
        std::free(h->para);
        std::free(h);
        return nullptr;
    }
    h->algo->maxWidth = s32Width;
    h->algo->maxHeight = s32Height;
    return h;
}

VXA_S32 VXA_VFD_ConfigParameter(VXA_HANDLE hModule, VXA_VFD_PARA_S *pstVFDParaSrc) {
    VFD_HANDLE_S *h = handleOf(hModule);
    if (h == nullptr || pstVFDParaSrc == nullptr) {
        return -1;
    }
    // The earlier configuration is given up first, so a failed build does not bring it back.
    releaseRuntime(h->algo);
    *h->para = *pstVFDParaSrc;
    return buildRuntime(h->para, h->algo) ? 0 : -1;
}

VXA_S32 VXA_VFD_Process(VXA_HANDLE hModule, IMAGE3_S *pstImage) {
    VFD_HANDLE_S *h = handleOf(hModule);
    if (!configured(h) || pstImage == nullptr || pstImage->pu8D1 == nullptr ||
        pstImage->s32W != h->algo->maxWidth || pstImage->s32H != h->algo->maxHeight) {
        return -1;
    }
    VFD_ALGO_PARA_S *algo = h->algo;
    // Block matching stamps identities with this number, so it is set before the frame runs.
    algo->fr = static_cast<int32_t>(frameCounter);
    if (h->para->u32EnableTrack != 0 && h->para->u32EnableVideo != 0) {
        VXA_VFD_TrackingFace(pstImage, algo, h->para, algo->fr);
    } else {
        VXA_VFD_DetectFace(pstImage, algo, h->para, algo->fr);
    }
    ++frameCounter;
    return 0;
}

VXA_S32 VXA_VFD_GetResult(VXA_HANDLE hModule, VFD_RESULT_S *pstVFDResult) {
    VFD_HANDLE_S *h = handleOf(hModule);
    if (!configured(h) || pstVFDResult == nullptr) {
        return -1;
    }
    std::memset(pstVFDResult, 0, sizeof *pstVFDResult);
    const VFD_ALGO_PARA_S &algo = *h->algo;
    // The cap comes before overlap removal, so fewer than s32Numax faces may be returned even when
    // more were found. A negative s32Numax ends as 0.
    int n = std::min(algo.m_rtOut->total, std::min(h->para->s32Numax, VXA_VFD_MAX_FACES));
    n = std::max(n, 0);
    for (int i = 0; i < n; ++i) {
        const VXA_INT4_S &r = algo.m_fiOut.rect[i];
        VFD_FACE_PROP_S &face = pstVFDResult->stFace[i];
        face.stPosition = {static_cast<VXA_S16>(r.x), static_cast<VXA_S16>(r.y),
                           static_cast<VXA_S16>(r.x + r.w), static_cast<VXA_S16>(r.y + r.w)};
        face.s32Facesize = r.w;
        face.u32FaceID = algo.m_fiOut.face_ID[i];
    }
    // removeOverlaps reads and lowers this count, so it must be set first.
    pstVFDResult->s32Facenumber = n;
    removeOverlaps(*pstVFDResult);
    return 0;
}

VXA_S32 VXA_VFD_Release(VXA_HANDLE *phModule) {
    if (phModule == nullptr || *phModule == nullptr) {
        return -1;
    }
    VFD_HANDLE_S *h = handleOf(*phModule);
    std::free(h->para);
    VXA_DestroyRtEnv(h->algo);
    // Freed last, because para and algo are read from it.
    std::free(h);
    *phModule = nullptr;
    return 0;
}
