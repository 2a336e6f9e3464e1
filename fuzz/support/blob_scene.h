// A generated scene for the fuzz targets that run frames: a still,
// textured background that the detector learns first, then blobs that walk
// straight paths through one of two meeting places, so that they meet there
// and part again. The fuzzer's bytes give the number of frames, the stamp
// step and, per blob, its meeting place and lag, velocity, size, grey,
// shape and how long it is seen. The scene is bounded (at most 52 frames of
// at most six blobs), so that an input runs well under a second.
#ifndef FUZZ_SUPPORT_BLOB_SCENE_H
#define FUZZ_SUPPORT_BLOB_SCENE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "input_bytes.h"
#include "oqe_channel.h"
#include "scenes/synthetic_scene.h"

namespace oqefuzz {

struct FrameSize {
    int32_t width, height;
};

struct MeetingPlace {
    int32_t x, y;  // pixels
    int32_t frame; // the motion frame at which paths with no lag pass it
};

struct Blob {
    int32_t place;          // index of the meeting place its path runs through
    int32_t lag;            // motion frames after the place's frame that it passes it
    int32_t vx, vy;         // pixels per frame
    int32_t half_w, half_h; // pixels from the centre to the box's edges
    int32_t reach;          // motion frames before and after passing the place that it is seen
    uint8_t grey;
    bool round; // the ellipse inside its box, else the whole box
};

class BlobScene {
public:
    static constexpr int32_t kMaxBlobs = 6;
    static constexpr int32_t kMeetingPlaces = 2;
    static constexpr int32_t kMinMotionFrames = 16, kMaxMotionFrames = 48;
    // The behaviour-analysis detector learns the background for its first
    // 15 s of stamps. A few still frames spread over that time let it learn
    // without running a frame for each pacing step; the last lies past it.
    static constexpr int32_t kStillFrames = 4;
    static constexpr uint32_t kLearningStamps = 15000 / OQE_FRAME_DURATION_MS;
    static constexpr uint32_t kStillStampStep = kLearningStamps / (kStillFrames - 1) + 1;
    static constexpr uint32_t kFirstStamp = 1;
    // Around the channels' pacing (every third or every second stamp), so
    // that some frames are skipped and some paths jump.
    static constexpr int32_t kMaxStampStep = 6;
    // Each blob is read whether or not it is used, so that the bytes after
    // the scene stay where they are when the blob count changes.
    static constexpr size_t kBytes = 3 + 3 * kMeetingPlaces + 5 * kMaxBlobs;

    // Sizes below 0 give empty frames (one padding byte).
    BlobScene(FrameSize size, InputBytes &in)
        : w_(size.width > 0 ? size.width : 0),
          h_(size.height > 0 ? size.height : 0),
          background_(w_, h_) {
        motion_frames_ = in.in(kMinMotionFrames, kMaxMotionFrames);
        stamp_step_ = static_cast<uint32_t>(in.in(1, kMaxStampStep));
        const int32_t count = in.in(1, kMaxBlobs);
        for (MeetingPlace &p : places_) {
            p.x = in.byte() * w_ / 256;
            p.y = in.byte() * h_ / 256;
            p.frame = in.byte() % motion_frames_;
        }
        for (int32_t i = 0; i < kMaxBlobs; ++i) {
            const Blob b = read_blob(in);
            if (i < count) blobs_.push_back(b);
        }
    }

    int32_t frame_count() const { return kStillFrames + motion_frames_; }

    // The stamp of frame k (from 0): still frames over the learning time,
    // then one stamp step a frame.
    uint32_t stamp(int32_t k) const {
        const uint32_t still_end = kFirstStamp + (kStillFrames - 1) * kStillStampStep;
        if (k < kStillFrames) return kFirstStamp + static_cast<uint32_t>(k) * kStillStampStep;
        return still_end + static_cast<uint32_t>(k - kStillFrames + 1) * stamp_step_;
    }

    // The luminance of frame k, one padding byte past the pixels so that
    // even an empty frame has a plane.
    std::vector<uint8_t> frame(int32_t k) const {
        std::vector<uint8_t> luma = background_.still();
        luma.push_back(0);
        if (k < kStillFrames) return luma;
        for (const Blob &b : blobs_) draw(b, k - kStillFrames, luma);
        return luma;
    }

private:
    static constexpr int32_t kMaxLag = 3;
    static constexpr int32_t kMaxSpeed = 4; // pixels per frame on each axis
    static constexpr int32_t kMinReach = 4, kMaxReach = 40;
    static constexpr int32_t kSpeeds = 2 * kMaxSpeed + 1;
    static constexpr int32_t kNibble = 16;
    // Half a blob's width is up to 1/8 of the frame's, half its height up
    // to 1/6 of the frame's: people-like, and big enough to touch.
    static constexpr int32_t kWidthParts = 128, kHeightParts = 96;

    Blob read_blob(InputBytes &in) const {
        Blob b{};
        const uint8_t path = in.byte(), speed = in.byte(), size = in.byte(), look = in.byte();
        b.place = path % kMeetingPlaces;
        b.lag = (path / kMeetingPlaces) % (2 * kMaxLag + 1) - kMaxLag;
        b.vx = (speed % kNibble) % kSpeeds - kMaxSpeed;
        b.vy = (speed / kNibble) % kSpeeds - kMaxSpeed;
        b.half_w = 1 + w_ * (size % kNibble) / kWidthParts;
        b.half_h = 1 + h_ * (size / kNibble) / kHeightParts;
        b.grey = look;
        b.round = (look & 1) != 0;
        b.reach = in.in(kMinReach, kMaxReach);
        return b;
    }

    void draw(const Blob &b, int32_t f, std::vector<uint8_t> &luma) const {
        const MeetingPlace &p = places_[b.place];
        const int32_t t = f - p.frame - b.lag; // frames from passing the place
        if (t < -b.reach || t > b.reach) return;
        const int32_t cx = p.x + b.vx * t, cy = p.y + b.vy * t;
        const int64_t hw = b.half_w, hh = b.half_h;
        for (int32_t y = cy - b.half_h; y <= cy + b.half_h; ++y) {
            for (int32_t x = cx - b.half_w; x <= cx + b.half_w; ++x) {
                if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
                const int64_t dx = x - cx, dy = y - cy;
                if (b.round && dx * dx * hh * hh + dy * dy * hw * hw > hw * hw * hh * hh) continue;
                luma[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] =
                    b.grey;
            }
        }
    }

    int32_t w_, h_;
    scenes::Scene background_;
    int32_t motion_frames_ = kMinMotionFrames;
    uint32_t stamp_step_ = 1;
    MeetingPlace places_[kMeetingPlaces] = {};
    std::vector<Blob> blobs_;
};

} // namespace oqefuzz

#endif
