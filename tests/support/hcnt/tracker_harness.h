// The head tracker on its own: a result record with a head mask and a grey
// image, filled frame by frame with disc-shaped head regions, and the tracker
// layer configured from the built-in text.
#ifndef TESTS_SUPPORT_HCNT_TRACKER_HARNESS_H
#define TESTS_SUPPORT_HCNT_TRACKER_HARNESS_H

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tracker/head_tracker.h"

namespace tracker_harness {

using namespace hcnt;

// Drives the head tracker without the rest of the engine. The constructor prepares the result
// record, attaches the two images, and then initialises, configures and starts the tracker layer
// on it. Each frame() call redraws the whole scene from its list of heads, moves the stamps on and
// runs one tracker step; the accessors then expose the result and the tracker's inner state.
// Targets live in the result record and are not cleared between frames.
constexpr uint8_t kFloor = 170;
constexpr uint8_t kHeadGrey = 60;

// A centre alone is enough: {100, 80} makes a verified head of radius 12, whose box is 25 pixels
// on a side.
struct Head {
    int32_t cx, cy;
    int32_t radius = 12;
    uint8_t head_class = kHeadVerified;
    uint8_t vote_dir = 0;
};

class Harness {
public:
    static constexpr int32_t kW = 352, kH = 288;

    explicit Harness(const std::string &text = "", int32_t line_or_zone = 1) {
        HCNT_RESULT_init(result_.get(), kW, kH);
        grey_.assign(kW * kH, kFloor);
        mask_.assign(kW * kH, 0);
        grey_image_ = {kW, kH, grey_.data()};
        mask_image_ = {kW, kH, mask_.data()};
        result_->images.gray_image = &grey_image_;
        result_->images.head_mask = &mask_image_;
        layer_ = HCNT_TRACKER_Initialize(result_.get(), nullptr);
        configure(text, line_or_zone);
        HCNT_TRACKER_Start(layer_);
    }
    ~Harness() {
        // The layer goes first because it was built on the result record.
        HCNT_TRACKER_Terminate(layer_);
        HCNT_RESULT_term(result_.get());
    }
    // The result record points at this object's own image members and the destructor releases
    // layer_, so a copy would share both.
    Harness(const Harness &) = delete;
    Harness &operator=(const Harness &) = delete;

    // The block from the built-in text and `text`, at 40 ms a frame.
    void configure(const std::string &text, int32_t line_or_zone) {
        HCNT_TRACKER_PARAM block;
        hcnt_parse_tracker_paradata(text.c_str(), static_cast<int32_t>(text.size()), &block);
        // Set after parsing, so these two values win over anything the text says about them.
        block.line_or_zone = line_or_zone;
        block.frame_duration = 40;
        hcnt_config_target_tracker_i(*layer_->tracker, block);
    }

    // One processed frame with these heads, stamped as the engine stamps it.
    void frame(uint32_t stamp, const std::vector<Head> &heads) {
        HCNT_RESULT &r = *result_;
        // The list is the complete scene: a head left out of it is gone from this frame's regions
        // and images.
        HCNT_REGION_SET_clear(&r.regions);
        std::fill(grey_.begin(), grey_.end(), kFloor);
        std::fill(mask_.begin(), mask_.end(), 0);
        for (const Head &h : heads) {
            add_region(h);
        }
        // The old stamp must be read before it is overwritten. On a first frame the previous stamp
        // equals the current one, an interval of 0; stamps 1000 then 1040 give the second frame a
        // previous stamp of 1000.
        r.prev_stamp = r.started != 0 ? r.stamp : stamp;
        r.started = 1;
        r.stamp = stamp;
        HCNT_TRACKER_Process(layer_);
    }

    HCNT_RESULT &result() { return *result_; }
    HCNT_MOTION_TRACKER &motion() { return layer_->tracker->motion; }
    const HCNT_TRACKER_PARAM &param() { return layer_->tracker->param; }
    HCNT_TARGET &slot(int32_t i) { return result_->targets.slots[i]; }

    // The live target whose newest point lies nearest to (x, y), or null.
    HCNT_TARGET *nearest(int32_t x, int32_t y) {
        HCNT_TARGET *best = nullptr;
        int32_t best_d = INT32_MAX;
        for (HCNT_TARGET &t : result_->targets.slots) {
            if (t.in_use == 0) {
                continue;
            }
            const int32_t dx = t.newest().center.x - x, dy = t.newest().center.y - y;
            if (dx * dx + dy * dy < best_d) {
                best_d = dx * dx + dy * dy;
                best = &t;
            }
        }
        return best;
    }

private:
    void add_region(const Head &h) {
        HCNT_RESULT &r = *result_;
        const int32_t j = HCNT_REGION_SET_alloc(&r.regions);
        HCNT_REGION &g = r.regions.regions[j];
        g.set_state(kRegionHead);
        // The region's index is also its mask value, which ties each painted pixel to its region.
        g.label = static_cast<uint8_t>(j);
        g.vote_dir = h.vote_dir;
        g.head_class = h.head_class;
        // The box is not clipped: a head at cx 5 with radius 12 has its left edge at -7, while
        // size below counts just the pixels inside the image.
        g.rect = {static_cast<int16_t>(h.cx - h.radius), static_cast<int16_t>(h.cy - h.radius),
                  static_cast<int16_t>(h.cx + h.radius), static_cast<int16_t>(h.cy + h.radius)};
        g.size = 0;
        for (int32_t y = h.cy - h.radius; y <= h.cy + h.radius; ++y) {
            for (int32_t x = h.cx - h.radius; x <= h.cx + h.radius; ++x) {
                const int32_t dx = x - h.cx, dy = y - h.cy;
                // The rim belongs to the disc, so radius 1 paints 5 pixels. Where heads overlap,
                // the later one takes the mask pixels and the earlier one keeps its size.
                if (x < 0 || y < 0 || x >= kW || y >= kH ||
                    dx * dx + dy * dy > h.radius * h.radius) {
                    continue;
                }
                mask_[y * kW + x] = g.label;
                grey_[y * kW + x] = kHeadGrey;
                ++g.size;
            }
        }
    }

    std::unique_ptr<HCNT_RESULT> result_ = std::make_unique<HCNT_RESULT>();
    std::vector<uint8_t> grey_, mask_;
    GRAYIMAGE grey_image_{}, mask_image_{};
    HCNT_TRACKER *layer_ = nullptr;
};

} // namespace tracker_harness

#endif
