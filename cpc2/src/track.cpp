// Head tracks in tracking-image coordinates: detections confirm or start
// tracks by box overlap, unconfirmed tracks move by optical flow.
#include "track.h"

#include <algorithm>
#include <cstring>

#include "vxa_cpc2_utils.h"

namespace cpc2 {

struct TrackModule {
    int32_t targetNum = 0;
    int32_t flag[kMaxTracks]{};
    int32_t newHead[kMaxTracks]{}; // started in the current frame
    int32_t changed[kMaxTracks]{}; // confirmed by a detection in the current frame
    VXA_RECT32F_S box[kMaxTracks]{};
    VXA_POINT32F_S center[kMaxTracks][kTrajectoryPoints]{};
    VXA_POINT_S centerOut[kMaxTracks][kTrajectoryPoints]{}; // detection coordinates
    VXA_RECT32F_S detect[kMaxDetections]{};
    int32_t leng[kMaxTracks]{};
    int32_t frmNum = 0;
    int32_t trackImgW = 0, trackImgH = 0, scaleToTrack = 0;
    PlainBuffer<uint8_t> cur, pre;
};

namespace {

constexpr int32_t kMatchOverlap = 300; // in 1/1024 of the track box
// A head box is shrunk by 5 % on each side. The offset factor is the float
// three steps above 0.05, so boxes repeat those of stored tracks.
constexpr float kShrinkOffset = 0x1.9999a0p-5f;
constexpr float kShrinkSize = 0.9f;

using Overlaps = int32_t[kMaxDetections][kMaxTracks];

VXA_RECT32F_S shrink(const VXA_RECT32F_S &r) {
    return {r.f32x + kShrinkOffset * r.f32Width, r.f32y + kShrinkOffset * r.f32Height,
            kShrinkSize * r.f32Width, kShrinkSize * r.f32Height};
}

VXA_POINT32F_S centre(const VXA_RECT32F_S &r) {
    return {(2 * r.f32x + r.f32Width) * 0.5f, (2 * r.f32y + r.f32Height) * 0.5f};
}

int16_t toDetection(float v, int32_t scaleToTrack) {
    return static_cast<int16_t>(
        static_cast<int32_t>(v * 1024.0f / static_cast<float>(scaleToTrack)));
}

VXA_POINT_S toDetection(const VXA_POINT32F_S &p, int32_t scaleToTrack) {
    return {toDetection(p.f32X, scaleToTrack), toDetection(p.f32Y, scaleToTrack)};
}

// The newest point goes to place L - 1 while the path is short; beyond 260
// points the oldest is dropped.
// The path in detection coordinates is kept beside it, a point converted
// when it is added.
void append(TrackModule &t, int32_t k, VXA_POINT32F_S p) {
    VXA_POINT32F_S *path = t.center[k];
    VXA_POINT_S *out = t.centerOut[k];
    const int32_t length = ++t.leng[k];
    int32_t at = length - 1;
    if (length > kTrajectoryPoints) {
        memmove(path, path + 1, (kTrajectoryPoints - 1) * sizeof *path);
        memmove(out, out + 1, (kTrajectoryPoints - 1) * sizeof *out);
        at = kTrajectoryPoints - 1;
    }
    path[at] = p;
    out[at] = toDetection(p, t.scaleToTrack);
}

void updateFromDetection(TrackModule &t, int32_t k, int32_t i) {
    t.box[k] = shrink(t.detect[i]);
    t.changed[k] = 1;
    append(t, k, centre(t.box[k]));
}

bool wholeBoxInside(const Common &c, const VXA_Rect &r) {
    const VXA_POINT_S corners[4] = {
        {static_cast<int16_t>(r.x), static_cast<int16_t>(r.y)},
        {static_cast<int16_t>(r.x), static_cast<int16_t>(r.y + r.height)},
        {static_cast<int16_t>(r.x + r.width), static_cast<int16_t>(r.y)},
        {static_cast<int16_t>(r.x + r.width), static_cast<int16_t>(r.y + r.height)}};
    for (const VXA_POINT_S &p : corners)
        if (CPC2InsidePolygon(c.rulePointScal, c.paraIn.s32RulePointNum, p) != 0) return false;
    return true;
}

// A detection that matches no track starts one in the first free slot,
// when the whole box lies inside the polygon. When most of the picture
// moved, as when the light changes, still heads and floor look like
// walkers: tracks started then would hold their slots until they expire.
void startTrack(TrackModule &t, const Common &c, int32_t i) {
    if (c.wholeFrameMoved) return;
    int32_t k = 0;
    while (k < kMaxTracks && (t.flag[k] != 0 || t.leng[k] != 0)) ++k;
    if (k == kMaxTracks || !wholeBoxInside(c, c.detectRect[i])) return;
    t.flag[k] = 1;
    t.newHead[k] = 1;
    t.box[k] = shrink(t.detect[i]);
    t.leng[k] = 1;
    t.center[k][0] = centre(t.box[k]);
    t.centerOut[k][0] = toDetection(t.center[k][0], t.scaleToTrack);
    ++t.targetNum;
}

void takeOverTracks(TrackModule &t, const Common &c) {
    for (int32_t k = 0; k < kMaxTracks; ++k) {
        t.flag[k] = c.trackFlag[k];
        if (t.flag[k] != 0) continue;
        t.leng[k] = 0;
        memset(t.center[k], 0, sizeof t.center[k]);
        memset(t.centerOut[k], 0, sizeof t.centerOut[k]);
    }
    t.targetNum = c.trackNum;
}

void measureOverlaps(TrackModule &t, const Common &c, Overlaps &m) {
    const float toTrack = 1.0f / 1024.0f;
    for (int32_t i = 0; i < c.detectNum; ++i) {
        const VXA_Rect &r = c.detectRect[i];
        const int32_t s = t.scaleToTrack;
        t.detect[i] = {static_cast<float>(r.x * s) * toTrack, static_cast<float>(r.y * s) * toTrack,
                       static_cast<float>(r.width * s) * toTrack,
                       static_cast<float>(r.height * s) * toTrack};
        for (int32_t k = 0; k < kMaxTracks; ++k)
            m[i][k] = t.flag[k] ? vxaComputeRcOverlap3(t.detect[i], t.box[k]) : 0;
    }
    memset(t.changed, 0, sizeof t.changed);
}

void assignDetections(TrackModule &t, const Common &c, const Overlaps &m) {
    for (int32_t i = 0; i < c.detectNum; ++i) {
        const int32_t k = static_cast<int32_t>(std::max_element(m[i], m[i] + kMaxTracks) - m[i]);
        if (m[i][k] <= kMatchOverlap || !t.flag[k])
            startTrack(t, c, i);
        else
            updateFromDetection(t, k, i);
    }
}

void flowBox(TrackModule &t, int32_t k) {
    VXA_RECT32F_S &r = t.box[k];
    VXA_POINT32F_S corners[2] = {{r.f32x, r.f32y}, {r.f32x + r.f32Width, r.f32y + r.f32Height}};
    vxaComputeOpticalFlowBox(t.cur.data(), t.pre.data(), t.trackImgW, t.trackImgH, corners);
    r = {corners[0].f32X, corners[0].f32Y, corners[1].f32X - corners[0].f32X,
         corners[1].f32Y - corners[0].f32Y};
    append(t, k, centre(r));
}

// Tracks that no detection confirmed follow the picture.
void followTracks(TrackModule &t, const Common &c, const Overlaps &m) {
    for (int32_t k = 0; k < kMaxTracks; ++k) {
        int32_t best = 0, overlap = 0;
        for (int32_t i = 0; i < c.detectNum; ++i) {
            if (m[i][k] > overlap) {
                overlap = m[i][k];
                best = i;
            }
        }
        if (overlap <= kMatchOverlap) {
            if (t.flag[k] == 1 && !t.newHead[k] && !t.changed[k]) flowBox(t, k);
        } else if (t.flag[k] && !t.changed[k]) {
            updateFromDetection(t, k, best);
        }
    }
}

void exportTracks(TrackModule &t, Common &c) {
    c.trackNum = t.targetNum;
    const int32_t s = t.scaleToTrack;
    for (int32_t k = 0; k < kMaxTracks; ++k) {
        c.trackFlag[k] = t.flag[k];
        c.trackLeng[k] = t.leng[k];
        if (t.flag[k] == 1) {
            const VXA_RECT32F_S &r = t.box[k];
            c.trackRect[k] = {toDetection(r.f32x, s), toDetection(r.f32y, s),
                              toDetection(r.f32Width, s), toDetection(r.f32Height, s)};
        }
        memcpy(c.trackCenter[k], t.centerOut[k], sizeof c.trackCenter[k]);
    }
}

} // namespace

TrackModule *createTrack() { return createRecord<TrackModule>(); }

bool configTrack(TrackModule &t, const Common &c) {
    t.trackImgW = c.trackImgW;
    t.trackImgH = c.trackImgH;
    t.scaleToTrack = c.scaleToTrack;
    // Sized for this configuration's tracking image.
    return t.cur.assign(c.scaledTrackImg.size(), 0) && t.pre.assign(c.scaledTrackImg.size(), 0);
}

int32_t processTrack(TrackModule &t, Common &c) {
    ++t.frmNum;
    if (c.detectNum == 0 && c.trackNum == 0) return 0;
    takeOverTracks(t, c);
    // The module's tables equal the counter's tracking tables, so its image
    // is the counter's tracking image.
    t.cur.copyFrom(c.scaledTrackImg); // the same size since configTrack
    Overlaps m = {};
    measureOverlaps(t, c, m);
    assignDetections(t, c, m);
    followTracks(t, c, m);
    memset(t.newHead, 0, sizeof t.newHead);
    t.pre.swap(t.cur);
    exportTracks(t, c);
    return 1;
}

void releaseTrack(TrackModule *t) { releaseRecord(t); }

} // namespace cpc2
