// The state that the stages of one counter share, and the handle that owns it.
#pragma once

#include <cstdint>
#include "buffer.h"

#include "vxa_cpc2.h"

namespace cpc2 {

constexpr int kMaxVertices = CPC2_MAX_VERTICES;
constexpr int kMaxTracks = CPC2_MAX_TARGETS;
constexpr int kMaxDetections = 10;
constexpr int kTrajectoryPoints = CPC2_TRAJECTORY_POINTS;
constexpr int kHeadBox = 32;         // head box side in detection pixels
constexpr int kTrackImgWidth = 176;  // tracking image width in pixels
constexpr int kMinHeadSize = 32;     // head sizes below are raised to it
constexpr int kMotionThreshold = 10; // grey step that counts as motion

struct FeatureModule;
struct MatchModule;
struct DetectionModule;
struct TrackModule;

// Sampling tables: detection image from the frame, tracking image from the
// detection image.
struct SamplingTables {
    PlainBuffer<int32_t> rowTable3;     // source column per detection column
    PlainBuffer<int32_t> colTable3;     // source row per detection row
    PlainBuffer<int32_t> rowTableTrack; // detection column per tracking column
    PlainBuffer<int32_t> colTableTrack; // detection row per tracking row
};

struct Common {
    int32_t width = 0, height = 0;         // frame size
    int32_t widthScal = 0, heightScal = 0; // detection image size
    int32_t framesSeen = 0;                // counted up to 2
    int32_t scale = 1000;                  // detection size = frame size * scale / 1000
    bool configured = false;

    PlainBuffer<uint8_t> scaledImg;      // detection image, W*H bytes, stride widthScal
    PlainBuffer<uint8_t> scaledTrackImg; // tracking image, stride trackImgW

    VXA_CPC2_PARA_S paraIn{};
    CPC2_RESULT_S resOut{}; // detection-image coordinates

    VXA_Rect detectRect[kMaxDetections]{};
    int32_t detectNum = 0;

    int32_t trackImgW = 0, trackImgH = 0;
    int32_t scaleToTrack = 0; // detection to tracking, in 1/1024

    // Tracks in detection-image coordinates, filled by the tracker.
    int32_t trackLeng[kMaxTracks]{}; // points appended so far, may exceed 260
    int32_t trackFlag[kMaxTracks]{};
    VXA_POINT_S trackCenter[kMaxTracks][kTrajectoryPoints]{};
    VXA_Rect trackRect[kMaxTracks]{};
    int32_t trackNum = 0;

    int32_t walkDirectFlag = 0;
    VXA_POINT_S rulePointScal[kMaxVertices]{}; // polygon in detection coordinates
    int32_t ruleLine[kMaxVertices][4]{};       // edges x1, y1, x2, y2
    int32_t crossedFlagged[kMaxTracks]{};      // crossed an edge whose in/out flag is set
    int32_t crossedOther[kMaxTracks]{};        // crossed an edge without it

    // Motion of the tracking image against the one two frames before.
    PlainBuffer<uint8_t> preImage[2];
    PlainBuffer<uint8_t> diffImage;
    PlainBuffer<uint32_t> integralImg;
    uint8_t preImgNum = 0;
    // The motion covers most of the picture (the light changed, the camera
    // moved): detections of such a frame start no track.
    bool wholeFrameMoved = false;
    float diffScaleX = 0, diffScaleY = 0; // detection to tracking, per axis

    SamplingTables tables;
};

struct Module {
    Common common;
    DetectionModule *detection = nullptr;
    TrackModule *track = nullptr;
};

} // namespace cpc2
