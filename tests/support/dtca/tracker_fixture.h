// A motion tracker over hand-made frames: a detector result with its
// luminance and label images, a region set, and the tracker's pools, all
// owned by the fixture. Regions are painted into the label image.
#ifndef TESTS_SUPPORT_DTCA_TRACKER_FIXTURE_H
#define TESTS_SUPPORT_DTCA_TRACKER_FIXTURE_H

#include <cstring>
#include <memory>
#include <vector>

#include "tracker/motion_tracker.h"

namespace dtca_test {

using namespace dtca;

// Wires one tracker to a detector result and to pools held in vectors, with plain pointers between
// them. A test fills a frame with add_region() and set_stamps(), runs the tracker itself, then
// calls clear_regions() before painting the next frame. The pointers lead into the vectors and to
// the two image members, so the vectors must not be resized and the fixture must stay where it was
// built.
struct TrackerFixture {
    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 48;

    std::unique_ptr<BGFG_RESULT> detector{new BGFG_RESULT{}};
    std::unique_ptr<DTCA_RESULT> result{new DTCA_RESULT{}};
    std::vector<uint8_t> grey = std::vector<uint8_t>(kWidth * kHeight, 100);
    std::vector<uint8_t> labels = std::vector<uint8_t>(kWidth * kHeight, 0);
    GRAYIMAGE grey_image{kWidth, kHeight, nullptr};
    GRAYIMAGE label_image{kWidth, kHeight, nullptr};
    std::vector<MOTION_TRACK_DATA> tracks = std::vector<MOTION_TRACK_DATA>(kTargetSlots);
    std::vector<DREGION_FEATURE> features = std::vector<DREGION_FEATURE>(kRegionSlots);
    std::unique_ptr<COLLISION_GROUP_SET> groups{new COLLISION_GROUP_SET{}};
    std::unique_ptr<TRACKER_PARAM> param{new TRACKER_PARAM{}};
    std::unique_ptr<MOTION_TRACKER> tracker{new MOTION_TRACKER{}};

    TrackerFixture() {
        grey_image.data = grey.data();
        label_image.data = labels.data();
        detector->width = kWidth;
        detector->height = kHeight;
        detector->luminance = &grey_image;
        detector->labels = &label_image;
        result->detector_result = detector.get();
        result->width = kWidth;
        result->height = kHeight;
        result->region_set = &detector->regions;
        // Parsing comes before the frame duration is set, so the 40 stands whatever the parser
        // writes.
        parse_tracker_paradata(nullptr, 0, param.get());
        param->frame_duration = 40;
        MOTION_TRACKER &m = *tracker;
        m.result = result.get();
        m.param = param.get();
        m.track_pool = tracks.data();
        m.feature_pool = features.data();
        m.collision_buffer = groups.get();
        // Slot i and the tracker's pool share the same record, tracks[i], so what is written
        // through one is seen through the other.
        for (int32_t i = 0; i < kTargetSlots; ++i) {
            result->targets.slots[i].special_data.item[1].buffer = &tracks[i];
            result->targets.slots[i].special_data.item[1].size = sizeof(MOTION_TRACK_DATA);
        }
        result->targets.special_data.item[1].buffer = groups.get();
        result->targets.special_data.item[1].size = sizeof(COLLISION_GROUP_SET);
    }

    void set_stamps(uint32_t previous, uint32_t current) {
        result->detector_words.prev_stamp = previous;
        result->detector_words.stamp = current;
    }

    // Puts a region of the given box into slot i and paints its label.
    void add_region(int32_t i, QRECT box, uint8_t grey_level = 100) {
        // Slot i doubles as the label value. Use 1 to 255: 0 marks unpainted pixels, and 256 would
        // wrap to 0 in the byte.
        BGFG_DETECTED_REGION &r = detector->regions.region[i];
        std::memset(&r, 0, sizeof r);
        r.flags = 1;
        r.label = static_cast<uint8_t>(i);
        r.kind = 1;
        r.x0 = box.left;
        r.y0 = box.top;
        r.x1 = box.right;
        r.y1 = box.bottom;
        // Both corners belong to the box: (10, 10) to (19, 14) gives 10 * 5 = 50 pixels. The count
        // stays the same if a later region paints over part of it.
        r.pixels = (box.right + 1 - box.left) * (box.bottom + 1 - box.top);
        // Nothing is clipped, so the box must lie within 0..63 by 0..47.
        for (int32_t y = box.top; y <= box.bottom; ++y) {
            for (int32_t x = box.left; x <= box.right; ++x) {
                labels[y * kWidth + x] = static_cast<uint8_t>(i);
                // At the default level of 100 the region equals the background and shows in the
                // label image only.
                grey[y * kWidth + x] = grey_level;
            }
        }
        // The count grows with each call, so fill a slot once between clears.
        detector->regions.count += 1;
    }

    // Tracks, targets and stamps are kept, which lets a test carry its targets over to the next
    // frame.
    void clear_regions() {
        std::memset(&detector->regions, 0, sizeof detector->regions);
        std::fill(labels.begin(), labels.end(), 0);
        std::fill(grey.begin(), grey.end(), 100);
    }
};

inline QRECT box(int x0, int y0, int x1, int y1) {
    return QRECT{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
                 static_cast<int16_t>(y1)};
}

} // namespace dtca_test

#endif
