// Hand-built tracked targets for the analysts: an engine result, a scene
// with its rule bit mask and the analyst module wired to them without the
// rest of the engine.
#ifndef TESTS_SUPPORT_DTCA_ANALYST_FIXTURE_H
#define TESTS_SUPPORT_DTCA_ANALYST_FIXTURE_H

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analyst/analyst.h"
#include "dtca/trajectory_point.h"
#include "va_runtime.h"

namespace dtcatest {

// The result and the rule mask share this size, so a frame coordinate is also a mask coordinate.
constexpr int32_t kMaskW = 64, kMaskH = 64;

// Owns the result, scene, mask and per-target buffers and links them by raw pointers, as the
// analyst expects. A test adds rules, configures, places targets and then calls frame() once per
// step, reading that step's events before the next one.
class AnalystRig {
public:
    AnalystRig()
        : result_(new dtca::DTCA_RESULT{}),
          scene_(new DTCAVANA_PARAM{}),
          analyst_(new dtca::BEHAVIOR_ANALYST{}),
          buffers_(dtca::kTargetSlots),
          mask_(static_cast<size_t>(kMaskW * kMaskH), 0) {
        result_->width = kMaskW;
        result_->height = kMaskH;
        VAEVTMGR_Initialize(&result_->event_ids, 0x90000000u, 0x9EFFFFFFu);
        // The scene's mask image points into mask_, one 32-bit word per pixel, so the vector must
        // not be resized afterwards.
        scene_->rule_mask = GRAYIMAGE4U{kMaskW, kMaskH, mask_.data()};
        holder_scene_ = dtca::DTCASCN{scene_.get(), nullptr};
        std::memset(buffers_.data(), 0, buffers_.size() * sizeof buffers_[0]);
        dtca::BEHAVIOR_ANALYST &a = *analyst_;
        a.result = result_.get();
        a.buffers = buffers_.data();
        for (int32_t i = 0; i < dtca::kTargetSlots; ++i) {
            // Slot i is tied to buffer i, so data(i) shows a test the very record that the analyst
            // keeps for the target in that slot.
            auto &item = result_->targets.slots[i].special_data.item[dtca::kAnalystSpecialItem];
            item.buffer = &buffers_[static_cast<size_t>(i)];
            item.size = sizeof(dtca::ANALYST_TARGET_DATA);
        }
        // The sub-analysts hold result pointers of their own, which are set here one by one.
        a.perimeter.result = a.tripwire.result = a.loiter.result = a.slipup.result = result_.get();
        a.mloiter.base.result = result_.get();
        dtca::TGTEVTMGR_Initialize(&a.events, result_.get());
    }

    // A rule whose zone is the rectangle (inclusive), painted into the mask.
    DTCAVANA_RULE &add_rule(int32_t type, int32_t x0 = 0, int32_t y0 = 0, int32_t x1 = kMaskW - 1,
                            int32_t y1 = kMaskH - 1) {
        // The rule's index is also its bit in the mask: the third rule has r = 2 and paints the
        // value 4. A mask word has 32 bits, so r must stay below 32.
        const int32_t r = scene_->rule_count++;
        DTCAVANA_RULE &rule = scene_->rule[r];
        rule.enable = 1;
        rule.level = 3;
        rule.type = type;
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                // Or-ing the bit in keeps the rules already painted there, so zones may overlap.
                // The rectangle is not clipped and must lie within the mask.
                mask_[static_cast<size_t>(y * kMaskW + x)] |= 1u << r;
            }
        }
        return rule;
    }

    // Configures the module from an analyst text, as the engine does.
    void configure(const std::string &text = "", int32_t frame_duration = 40,
                   int32_t function_mask = -1) {
        dtca::DTCA_PARAM_HOLDER holder{};
        holder.scene = &holder_scene_;
        holder.frame_duration = frame_duration;
        holder.function_mask = function_mask;
        // The text is copied into a member, so the pointer given to the holder does not depend on
        // the caller's string. The default function mask of -1 has every bit set.
        text_.assign(text.begin(), text.end());
        holder.adv[dtca::kAnalystText].data = text_.data();
        holder.adv[dtca::kAnalystText].length = static_cast<int32_t>(text_.size());
        dtca::ANALYST_PARAM p;
        dtca::build_analyst_param(&holder, &p);
        dtca::config_behavior_analyst_i(analyst_.get(), p);
    }

    // A confirmed target in slot i, observed this frame, with one point.
    dtca::TRACKED_TARGET &target(int32_t i, uint32_t id, QRECT box, int32_t cls = 1) {
        dtca::TRACKED_TARGET &t = result_->targets.slots[i];
        t.in_use = 1;
        t.target_id = id;
        t.status = dtca::status::kConfirmed | dtca::status::kFromRegion | dtca::status::kSteady;
        t.class_type = cls;
        // Only a slot without a trajectory receives the box as its first point. Calling this again
        // for the same slot renews the identity and status but ignores the box; use move() to
        // change the position.
        if (t.traject_count == 0) {
            move(t, box);
        }
        return t;
    }

    // Appends a trajectory point at the current stamp.
    void move(dtca::TRACKED_TARGET &t, QRECT box) {
        // The point carries the stamp of the last frame, since frame() raises the stamp only when
        // it runs.
        append_point(t, box, result_->detector_words.stamp);
    }

    // One frame: the stamp advances by one and the module runs.
    void frame() {
        // Cleared first, so events() holds only what this frame raised.
        VARESULT_clear(&result_->result);
        // The old stamp has to be saved before it is raised, or both would be equal and the frame
        // would seem to take no time.
        result_->detector_words.prev_stamp = result_->detector_words.stamp;
        result_->detector_words.stamp += 1;
        for (dtca::TRACKED_TARGET &t : result_->targets.slots) {
            // An observed target gets its latest box again at the new stamp, so it stands still
            // unless the test moves it. A box passed to move() before frame() is thus repeated at
            // the new stamp. Targets not observed get no point.
            if (t.in_use != 0 && dtca::observed(t.status) && t.traject_count > 0) {
                move(t, dtca::point_back(t, 0).rect);
            }
        }
        dtca::process_behavior_analyst_i(analyst_.get());
    }

    const VAEVTSET &events() const { return result_->result.events; }
    dtca::DTCA_RESULT &result() { return *result_; }
    DTCAVANA_PARAM &scene() { return *scene_; }
    dtca::BEHAVIOR_ANALYST &analyst() { return *analyst_; }
    dtca::ANALYST_TARGET_DATA &data(int32_t slot) { return buffers_[static_cast<size_t>(slot)]; }

private:
    std::unique_ptr<dtca::DTCA_RESULT> result_;
    std::unique_ptr<DTCAVANA_PARAM> scene_;
    std::unique_ptr<dtca::BEHAVIOR_ANALYST> analyst_;
    std::vector<dtca::ANALYST_TARGET_DATA> buffers_;
    std::vector<uint32_t> mask_;
    std::vector<uint8_t> text_;
    dtca::DTCASCN holder_scene_{};
};

} // namespace dtcatest

#endif
