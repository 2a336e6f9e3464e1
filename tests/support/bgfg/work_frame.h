// A result record with every work image of its own, for driving the region
// stages directly: labels, codes and differences are set pixel by pixel.
#ifndef TESTS_SUPPORT_BGFG_WORK_FRAME_H
#define TESTS_SUPPORT_BGFG_WORK_FRAME_H

#include <memory>
#include <vector>

#include "result/result.h"

namespace bgfgtest {

// Owns both the image headers and their pixels, while the result record holds plain pointers to
// the headers. Stages given the result must therefore not use it after this object is gone.
class WorkFrame {
public:
    WorkFrame(int32_t w, int32_t h) : result(new BGFG_RESULT()), w_(w), h_(h) {
        result->width = w;
        result->height = h;
        result->frame_difference = gray(&frame_difference_);
        result->luminance = gray(&luminance_);
        result->background = gray(&background_);
        result->foreground_difference = gray(&foreground_difference_);
        result->labels = gray(&labels_);
        result->gradfg_codes = gray(&codes_);
        result->scratch = gray(&scratch_);
        result->gradient = pair(&gradient_);
        result->background_gradient = pair(&background_gradient_);
        result->update_gradient = pair(&update_gradient_);
        // Puts the region set into its empty state, which region() relies on when it raises the
        // count and moves next_free.
        bgfg::BGFG_DETECTED_REGION_SET_clear(set());
    }
    BGFG_DETECTED_REGION_SET *set() { return &result->regions; }
    int32_t width() const { return w_; }
    int32_t height() const { return h_; }

    // Pixels are stored row by row: in a frame 10 wide, x = 3, y = 2 is element 23. The accessors
    // return references and do not check the coordinates.
    uint8_t &label(int32_t x, int32_t y) { return result->labels->data[y * w_ + x]; }
    uint8_t &code(int32_t x, int32_t y) { return result->gradfg_codes->data[y * w_ + x]; }
    uint8_t &luminance(int32_t x, int32_t y) { return result->luminance->data[y * w_ + x]; }
    uint8_t &background(int32_t x, int32_t y) { return result->background->data[y * w_ + x]; }
    uint8_t &changed(int32_t x, int32_t y) { return result->frame_difference->data[y * w_ + x]; }
    void difference(int32_t x, int32_t y, int8_t d) {
        // The signed difference is kept as its byte pattern, so -3 is stored as 253.
        result->foreground_difference->data[y * w_ + x] = static_cast<uint8_t>(d);
    }

    // Sets a rectangle (corners included) of one image to a value.
    template <typename Access>
    void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Access at, uint8_t v) {
        // The accessor arrives as a member pointer such as &WorkFrame::label, so one loop serves
        // the different byte images. A rectangle with its corners swapped sets nothing.
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) (this->*at)(x, y) = v;
    }
    void fill_labels(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t v) {
        fill(x0, y0, x1, y1, &WorkFrame::label, v);
    }

    // Puts a region with box and label into slot (label = slot) and labels
    // its box's pixels unless told not to.
    BGFG_DETECTED_REGION &region(int32_t slot, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                 bool paint = true) {
        BGFG_DETECTED_REGION &r = set()->region[slot];
        r.flags = 3;
        r.label = static_cast<uint8_t>(slot);
        r.x0 = static_cast<int16_t>(x0);
        r.y0 = static_cast<int16_t>(y0);
        r.x1 = static_cast<int16_t>(x1);
        r.y1 = static_cast<int16_t>(y1);
        // The count comes from the box, even when nothing is painted: corners (2, 3) and (5, 4)
        // give 4 * 2 = 8 pixels. The set's count rises with each call, so a slot should be filled
        // only once.
        r.pixels = (x1 - x0 + 1) * (y1 - y0 + 1);
        set()->count++;
        // Moves next_free past occupied slots to the first gap, so slots may be filled out of
        // order. In a full set it stops one past BGFG_MAX_REGIONS.
        while (set()->next_free <= BGFG_MAX_REGIONS && set()->region[set()->next_free].flags != 0)
            set()->next_free++;
        // Painting overwrites earlier labels, so where boxes overlap the region added last owns
        // the pixels.
        if (paint) fill_labels(x0, y0, x1, y1, static_cast<uint8_t>(slot));
        return r;
    }
    int32_t count_label(uint8_t v) const {
        int32_t n = 0;
        for (int32_t i = 0; i < w_ * h_; ++i) n += result->labels->data[i] == v ? 1 : 0;
        return n;
    }

    std::unique_ptr<BGFG_RESULT> result;

private:
    GRAYIMAGE *gray(std::unique_ptr<GRAYIMAGE> *img) {
        // The outer vector may reallocate as images are added, but moving the inner vectors keeps
        // their heap buffers in place, so the data pointers handed out earlier stay valid.
        store_.emplace_back(static_cast<size_t>(w_ * h_), 0);
        img->reset(new GRAYIMAGE{w_, h_, store_.back().data()});
        return img->get();
    }
    GRAYIMAGE2 *pair(std::unique_ptr<GRAYIMAGE2> *img) {
        // The same scheme as gray(), with one 16-bit value per pixel.
        wide_.emplace_back(static_cast<size_t>(w_ * h_), 0);
        img->reset(new GRAYIMAGE2{w_, h_, wide_.back().data()});
        return img->get();
    }
    int32_t w_, h_;
    std::vector<std::vector<uint8_t>> store_;
    std::vector<std::vector<int16_t>> wide_;
    std::unique_ptr<GRAYIMAGE> frame_difference_, luminance_, background_, foreground_difference_,
        labels_, codes_, scratch_;
    std::unique_ptr<GRAYIMAGE2> gradient_, background_gradient_, update_gradient_;
};

} // namespace bgfgtest

#endif
