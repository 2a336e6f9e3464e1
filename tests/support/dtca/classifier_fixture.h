// Hand-made detector images for the target classifier: region blocks
// painted into the label image, with edge codes and gradients on their
// borders as the detector marks them, and a classifier wired to one engine
// result without the rest of the engine.
#ifndef TESTS_SUPPORT_DTCA_CLASSIFIER_FIXTURE_H
#define TESTS_SUPPORT_DTCA_CLASSIFIER_FIXTURE_H

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "classifier/classifier.h"
#include "dtca/trajectory_point.h"

namespace dtcatest {

class ClassifierRig {
public:
    static constexpr int32_t kW = 96, kH = 80;
    static constexpr uint8_t kStrongEdge = 0x10; // the detector's strong-edge code
    static constexpr int8_t kStep = 20;          // gradient across a painted border

    ClassifierRig() {
        labels_ = GRAYIMAGE{kW, kH, label_px_.data()};
        codes_ = GRAYIMAGE{kW, kH, code_px_.data()};
        gradient_ = GRAYIMAGE2{kW, kH, gradient_px_.data()};
        detector_->labels = &labels_;
        detector_->gradfg_codes = &codes_;
        detector_->gradient = &gradient_;
        result_->detector_result = detector_.get();
        result_->width = kW;
        result_->height = kH;
        result_->region_set = &detector_->regions;
        scene_->tgttype = DTCAVANA_TGTTYPE{0, 0, 1000000, 0, 1000000, 0, 1000000, 0, 1000000};
        holder_scene_ = dtca::DTCASCN{scene_.get(), clbr_.get()};
        dtca::TARGET_CLASSIFIER &c = *classifier_;
        c.result = result_.get();
        c.rgn_state = dtca::REGION_FEATURE_STATE{kH,
                                                 kW,
                                                 nullptr,
                                                 column_fill_.data(),
                                                 row_edge1_.data(),
                                                 row_edge2_.data(),
                                                 column_edge1_.data()};
        c.target_records = records_.data();
        for (int32_t i = 0; i < dtca::kTargetSlots; ++i) {
            auto &item = result_->targets.slots[i].special_data.item[dtca::kClassifierSpecialItem];
            item.buffer = &records_[static_cast<size_t>(i)];
            item.size = sizeof(dtca::CLASSIFIER_TARGET_DATA);
        }
    }

    // Configures from a classifier text and the scene, as the engine does.
    // The scene's enacode says which rules are on (a perimeter reads classes).
    void configure(const std::string &text = "", int32_t frame_duration = 40,
                   uint32_t enacode = DTCAVANA_TYPE_PERIMETER) {
        dtca::DTCA_PARAM_HOLDER holder{};
        holder.scene = &holder_scene_;
        holder.frame_duration = frame_duration;
        text_.assign(text.begin(), text.end());
        holder.adv[dtca::kClassifierText].data = text_.data();
        holder.adv[dtca::kClassifierText].length = static_cast<int32_t>(text_.size());
        scene_->enacode = enacode;
        dtca::CLASSIFIER_Config(classifier_.get(), &holder);
    }

    // A solid region block (inclusive corners) of region slot `label`, its
    // border columns marked with a horizontal gradient and its border rows
    // with a vertical one.
    void paint(int32_t label, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        BGFG_DETECTED_REGION &r = detector_->regions.region[label];
        r.flags = 1;
        r.label = static_cast<uint8_t>(label);
        r.x0 = static_cast<int16_t>(x0);
        r.y0 = static_cast<int16_t>(y0);
        r.x1 = static_cast<int16_t>(x1);
        r.y1 = static_cast<int16_t>(y1);
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                label_px_[index(x, y)] = static_cast<uint8_t>(label);
                const bool side = x == x0 || x == x1;
                const bool end = !side && (y == y0 || y == y1);
                if (side || end) {
                    edge(x, y, side ? kStep : 0, end ? static_cast<int8_t>(-kStep) : 0);
                }
            }
        }
    }

    void label(int32_t x, int32_t y, uint8_t label) { label_px_[index(x, y)] = label; }

    void edge(int32_t x, int32_t y, int8_t first, int8_t second, uint8_t code = kStrongEdge) {
        code_px_[index(x, y)] = code;
        auto *g = reinterpret_cast<int8_t *>(gradient_px_.data());
        g[2 * index(x, y)] = first;
        g[2 * index(x, y) + 1] = second;
    }

    // A target in slot i matched to region `label` this frame, with `points`
    // trajectory points on the given box; status confirmed and observed.
    dtca::TRACKED_TARGET &target(int32_t i, int32_t label, QRECT box, int32_t points = 1) {
        dtca::TRACKED_TARGET &t = result_->targets.slots[i];
        t.in_use = 1;
        t.status = dtca::status::kConfirmed | dtca::status::kFromRegion;
        t.region_set = &detector_->regions;
        t.region_index = label;
        for (int32_t k = 0; k < points; ++k) {
            add_point(t, box);
        }
        return t;
    }

    // The point's size is the box's pixel count.
    void add_point(dtca::TRACKED_TARGET &t, QRECT box) {
        append_point(t, box, static_cast<uint32_t>(t.traject_count + 1)).size =
            (box.right - box.left + 1) * (box.bottom - box.top + 1);
    }

    int32_t process() { return dtca::process_target_classifier_i(classifier_.get()); }

    dtca::TARGET_CLASSIFIER &classifier() { return *classifier_; }
    dtca::DTCA_RESULT &result() { return *result_; }
    DTCAVANA_PARAM &scene() { return *scene_; }
    CLBRVANA_PARAM &calibration() { return *clbr_; }
    dtca::CLASSIFIER_TARGET_DATA &record(int32_t slot) {
        return records_[static_cast<size_t>(slot)];
    }

private:
    static size_t index(int32_t x, int32_t y) { return static_cast<size_t>(y * kW + x); }

    std::vector<uint8_t> label_px_ = std::vector<uint8_t>(kW * kH, 0);
    std::vector<uint8_t> code_px_ = std::vector<uint8_t>(kW * kH, 0);
    std::vector<int16_t> gradient_px_ = std::vector<int16_t>(kW * kH, 0);
    GRAYIMAGE labels_{}, codes_{};
    GRAYIMAGE2 gradient_{};
    std::unique_ptr<BGFG_RESULT> detector_{new BGFG_RESULT{}};
    std::unique_ptr<dtca::DTCA_RESULT> result_{new dtca::DTCA_RESULT{}};
    std::unique_ptr<DTCAVANA_PARAM> scene_{new DTCAVANA_PARAM{}};
    std::unique_ptr<CLBRVANA_PARAM> clbr_{new CLBRVANA_PARAM{}};
    dtca::DTCASCN holder_scene_{};
    std::unique_ptr<dtca::TARGET_CLASSIFIER> classifier_{new dtca::TARGET_CLASSIFIER{}};
    std::vector<int32_t> column_fill_ = std::vector<int32_t>(kW, 0);
    std::vector<int32_t> row_edge1_ = std::vector<int32_t>(kH, 0);
    std::vector<int32_t> row_edge2_ = std::vector<int32_t>(kH, 0);
    std::vector<int32_t> column_edge1_ = std::vector<int32_t>(kW, 0);
    std::vector<dtca::CLASSIFIER_TARGET_DATA> records_ =
        std::vector<dtca::CLASSIFIER_TARGET_DATA>(dtca::kTargetSlots);
    std::vector<uint8_t> text_;
};

} // namespace dtcatest

#endif
