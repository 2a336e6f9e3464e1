// The counter's public life cycle: create, configure, process, release.
#include <algorithm>
#include <cstring>
#include <new>

#include "crossing.h"
#include "detection.h"
#include "resample.h"
#include "rule_check.h"
#include "track.h"
#include "vxa_cpc2_utils.h"

// Hosts pass these records by address: their layout is the interface.
static_assert(sizeof(VXA_Rect) == 16, "VXA_Rect layout");
static_assert(sizeof(VXA_CPC2_PARA_S) == 108, "VXA_CPC2_PARA_S layout");
static_assert(sizeof(CPC2_TARGET_S) == 1056, "CPC2_TARGET_S layout");
static_assert(sizeof(CPC2_RESULT_S) == 8 + 10 * 1056, "CPC2_RESULT_S layout");
static_assert(sizeof(VXA_RECT32F_S) == 16 && sizeof(VXA_POINT32F_S) == 8, "float record layout");

namespace cpc2 {
namespace {

constexpr int32_t kFramesBeforeCounting = 2;
// Parameters of a counter that was never configured.
constexpr int32_t kDefaultSizemax = 56;
constexpr int32_t kDefaultCountmax = 10;
constexpr int32_t kDefaultSensitivity = 1;
constexpr uint32_t kMotionValue = 255; // a changed pixel of the motion image

bool setDefaults(Common &c, int32_t w, int32_t h) {
    c.width = w;
    c.height = h;
    c.paraIn.s32Sizemin = kMinHeadSize;
    c.paraIn.s32Sizemax = kDefaultSizemax;
    c.paraIn.s32Countmax = kDefaultCountmax;
    c.paraIn.s32Sensitivity = kDefaultSensitivity;
    return c.scaledImg.assign(static_cast<size_t>(w) * h, 0) && c.tables.rowTable3.assign(w, 0) &&
           c.tables.colTable3.assign(h, 0);
}

// Detection size from the head size: a head becomes 32 detection pixels.
void setScale(Common &c) {
    VXA_CPC2_PARA_S &p = c.paraIn;
    if (p.s32Sizemin < kMinHeadSize) p.s32Sizemin = kMinHeadSize;
    c.scale = (kMinHeadSize * 1000) / p.s32Sizemin;
    c.widthScal = c.scale * c.width / 1000;
    c.heightScal = c.scale * c.height / 1000;
}

// Tracks of an earlier configuration lie in other coordinates: none is kept,
// so the in-use flags agree with the count of zero.
void clearTracks(Common &c) {
    c.trackNum = 0;
    memset(c.trackFlag, 0, sizeof c.trackFlag);
    memset(c.trackLeng, 0, sizeof c.trackLeng);
    memset(c.trackCenter, 0, sizeof c.trackCenter);
    memset(c.trackRect, 0, sizeof c.trackRect);
    memset(c.crossedFlagged, 0, sizeof c.crossedFlagged);
    memset(c.crossedOther, 0, sizeof c.crossedOther);
}

bool setUpTrackingImage(Common &c) {
    c.trackImgW = kTrackImgWidth;
    c.scaleToTrack = (kTrackImgWidth << 10) / c.widthScal;
    c.trackImgH = (c.scaleToTrack * c.heightScal) >> 10;
    clearTracks(c);
    const size_t size = static_cast<size_t>(c.trackImgW) * c.trackImgH;
    if (!c.scaledTrackImg.assign(size, 0) || !c.tables.rowTableTrack.assign(c.trackImgW, 0) ||
        !c.tables.colTableTrack.assign(c.trackImgH, 0)) {
        return false;
    }
    c.diffScaleX = static_cast<float>((c.trackImgW + 0.0001) / c.widthScal);
    c.diffScaleY = static_cast<float>((c.trackImgH + 0.0001) / c.heightScal);
    const float step = 1024.0f / static_cast<float>(c.scaleToTrack);
    fillSampleTable(step, c.trackImgW, c.tables.rowTableTrack.data());
    fillSampleTable(step, c.trackImgH, c.tables.colTableTrack.data());
    // On narrow detection images the rounded positions can reach one past
    // the last column or row; they take the last one.
    for (int32_t &v : c.tables.rowTableTrack) v = std::min(v, c.widthScal - 1);
    for (int32_t &v : c.tables.colTableTrack) v = std::min(v, c.heightScal - 1);
    return c.preImage[0].assign(size, 0) && c.preImage[1].assign(size, 0) &&
           c.diffImage.assign(size, 0) && c.integralImg.assign(size, 0);
}

int32_t configure(Module &m, const VXA_CPC2_PARA_S &para) {
    Common &c = m.common;
    c.paraIn = para;
    c.configured = false;
    setScale(c);
    if (checkRules(c) != 0) return 1;
    VXA_CPC2_Resize_Table(c.scale, c.heightScal, c.widthScal, c.tables.rowTable3.data(),
                          c.tables.colTable3.data());
    for (int32_t i = 0; i < kMaxVertices; ++i) {
        c.rulePointScal[i].s16X =
            static_cast<int16_t>(c.paraIn.stRulePoint[i].s16X * c.scale / 1000);
        c.rulePointScal[i].s16Y =
            static_cast<int16_t>(c.paraIn.stRulePoint[i].s16Y * c.scale / 1000);
    }
    std::fill(c.scaledImg.begin(), c.scaledImg.end(), 0);
    // A configuration without the memory for its images stays unconfigured.
    if (!setUpTrackingImage(c) || !configDetection(*m.detection, c) || !configTrack(*m.track, c))
        return 1;
    c.configured = true;
    return 0;
}

// Motion of the tracking image against the one two frames before, then
// detection, tracking and the crossing count.
void analyse(Module &m, uint8_t older) {
    Common &c = m.common;
    const size_t size = c.scaledTrackImg.size();
    vxaCurPreDiff(c.scaledTrackImg.data(), c.preImage[older].data(), c.trackImgW, c.trackImgH,
                  kMotionThreshold, c.diffImage.data());
    vxaIntergralImg(c.diffImage.data(), c.trackImgW, c.trackImgH, c.integralImg.data());
    // The integral's last cell sums the whole motion image.
    const uint32_t changed =
        c.integralImg.empty() ? 0 : c.integralImg[c.integralImg.size() - 1] / kMotionValue;
    c.wholeFrameMoved = changed > size / 2;
    memcpy(c.preImage[older].data(), c.scaledTrackImg.data(), size);
    processDetection(*m.detection, c);
    processTrack(*m.track, c);
    countCrossings(c);
}

int16_t toFrame(int32_t v, int32_t scale) { return static_cast<int16_t>(v * 1000 / scale); }

void writeResult(const Common &c, CPC2_RESULT_S &out) {
    out.u32Targetnum = c.resOut.u32Targetnum;
    out.u32FrameID += 1;
    for (uint32_t t = 0; t < c.resOut.u32Targetnum; ++t) {
        const CPC2_TARGET_S &src = c.resOut.stCPC2Target[t];
        CPC2_TARGET_S &dst = out.stCPC2Target[t];
        dst.enType = src.enType;
        dst.u32Size = src.u32Size;
        dst.stArea.s16X1 = toFrame(src.stArea.s16X1, c.scale);
        dst.stArea.s16Y1 = toFrame(src.stArea.s16Y1, c.scale);
        dst.stArea.s16X2 = toFrame(src.stArea.s16X2, c.scale);
        dst.stArea.s16Y2 = toFrame(src.stArea.s16Y2, c.scale);
        for (uint32_t i = 0; i < src.u32Size; ++i) {
            dst.stCenter[i].s16X = toFrame(src.stCenter[i].s16X, c.scale);
            dst.stCenter[i].s16Y = toFrame(src.stCenter[i].s16Y, c.scale);
        }
    }
}

void process(Module &m, const IMAGE3_S &image, CPC2_RESULT_S &result) {
    Common &c = m.common;
    // The detection image is filled over its whole size every frame; the
    // rest of the buffer stays zero from the configuration.
    VXA_CPC2_Coltrol_Resize(image.pu8D1, c.heightScal, c.widthScal, c.width,
                            c.tables.rowTable3.data(), c.tables.colTable3.data(),
                            c.scaledImg.data());
    c.detectNum = 0;
    VXA_CPC2_Coltrol_Resize(c.scaledImg.data(), c.trackImgH, c.trackImgW, c.widthScal,
                            c.tables.rowTableTrack.data(), c.tables.colTableTrack.data(),
                            c.scaledTrackImg.data());
    // The two previous tracking images alternate; slot `older` holds the one
    // of two calls before.
    const uint8_t older = c.preImgNum & 1;
    c.preImgNum = static_cast<uint8_t>(older + 1);
    if (c.framesSeen < kFramesBeforeCounting) {
        memcpy(c.preImage[older].data(), c.scaledTrackImg.data(), c.scaledTrackImg.size());
        ++c.framesSeen;
        return;
    }
    analyse(m, older);
    writeResult(c, result);
}

void destroy(Module *m) {
    if (!m) return;
    releaseTrack(m->track);
    releaseDetection(m->detection);
    releaseRecord(m);
}

} // namespace
} // namespace cpc2

extern "C" {

VXA_S32 VXA_CPC2_Create(VXA_S32 s32Width, VXA_S32 s32Height, VXA_HANDLE *phModule) {
    if (!phModule) return -1;
    *phModule = nullptr;
    if (s32Width <= 0 || s32Height <= 0) return -1;
    cpc2::Module *m = cpc2::createRecord<cpc2::Module>();
    if (m == nullptr) return -1;
    const bool ok = cpc2::setDefaults(m->common, s32Width, s32Height) &&
                    (m->detection = cpc2::createDetection(s32Width, s32Height)) != nullptr &&
                    (m->track = cpc2::createTrack()) != nullptr;
    if (!ok) {
        cpc2::destroy(m);
        return -1;
    }
    *phModule = m;
    return 0;
}

VXA_S32 VXA_CPC2_Config(VXA_HANDLE hModule, VXA_CPC2_PARA_S *pstCPC2ParaSrc) {
    if (!hModule || !pstCPC2ParaSrc) return 1;
    return cpc2::configure(*static_cast<cpc2::Module *>(hModule), *pstCPC2ParaSrc);
}

VXA_S32 VXA_CPC2_Process(VXA_HANDLE hModule, IMAGE3_S *pstImage, CPC2_RESULT_S *pstCPC2Result) {
    auto *m = static_cast<cpc2::Module *>(hModule);
    if (!m || !pstImage || !pstImage->pu8D1 || !pstCPC2Result || !m->common.configured) return 1;
    cpc2::process(*m, *pstImage, *pstCPC2Result);
    return 0;
}

VXA_S32 VXA_CPC2_Release(VXA_HANDLE *phModule) {
    if (!phModule) return 0;
    cpc2::destroy(static_cast<cpc2::Module *>(*phModule));
    *phModule = nullptr;
    return 0;
}

VXA_S32 VXA_CPC2_LibInfo(VXA_U32 *) { return 0; }

VXA_S32 VXA_CPC2CheckInputPara(VXA_HANDLE hModule) {
    if (!hModule) return 1;
    return cpc2::checkRules(static_cast<cpc2::Module *>(hModule)->common);
}

} // extern "C"
