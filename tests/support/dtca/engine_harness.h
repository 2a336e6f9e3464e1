// The whole engine on the heap: memory request, initialisation,
// configuration from a carrier with the given system and tracker texts,
// start; frames are luminance images fed with consecutive stamps.
#ifndef TESTS_SUPPORT_DTCA_ENGINE_HARNESS_H
#define TESTS_SUPPORT_DTCA_ENGINE_HARNESS_H

#include <memory>
#include <string>
#include <vector>

#include "dtca.h"
#include "va_runtime.h"

namespace dtcatest {

// Set-up runs in the constructor, tear-down in the destructor, and feed() does the per-frame work
// between them. The constructor returns early if the memory request or the initialisation fails,
// and allocated_, init_ and config_ record how far it got. ok() and the destructor both read that
// state, so a caller should check ok() before feeding frames.
class Engine {
public:
    Engine(int32_t width, int32_t height, const std::string &system_text = "",
           const std::string &tracker_text = "", const std::string &detector_text = "")
        : width_(width), height_(height), inst_(new DTCA_INSTANCE{}), out_(new VARESULT{}) {
        frame_luma_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        req_.width = width;
        req_.height = height;
        if (DTCA_GetMemReq(nullptr, &req_) != 0) {
            return;
        }
        QCVMEMS_alloc(&req_);
        allocated_ = true;
        init_ = DTCA_Initialize(inst_.get(), &req_);
        if (init_ != 0) {
            return;
        }
        para_ = VAPARA_alloc(1 << 18, 1 << 18, 6, VA_ADVPARA_CAPACITY, nullptr);
        DTCA_InitParaVAPARA(para_, nullptr, nullptr, width, height, nullptr);
        // The texts go in after DTCA_InitParaVAPARA has prepared the carrier and before the engine
        // reads it; an empty one leaves its slot as prepared.
        append(1, detector_text);
        append(2, tracker_text);
        append(0, system_text);
        config_ = DTCA_ConfigParameter(inst_.get(), para_);
        DTCA_Start(inst_.get());
    }

    ~Engine() {
        // Stop needs an initialised engine, while Terminate below runs whenever the memory was
        // allocated, even if initialisation failed.
        if (init_ == 0 && allocated_) {
            DTCA_Stop(inst_.get(), out_.get());
        }
        if (allocated_) {
            DTCA_Terminate(inst_.get());
            QCVMEMS_free(&req_);
        }
        VAPARA_free(para_, 6, nullptr);
    }

    bool ok() const { return allocated_ && init_ == 0 && config_ == 0; }
    DTCA_INSTANCE *instance() { return inst_.get(); }
    VAPARA *para() { return para_; }

    // Feeds one frame; true when it was processed (results then in out()).
    bool feed(const std::vector<uint8_t> &luma) {
        // luma must hold width_ * height_ bytes, since the frame below states that size whatever
        // the vector's length.
        frame_luma_.assign(luma.begin(), luma.end()); // the buffer is reserved: no allocation
        IVA_FRAME frame{};
        frame.width = width_;
        frame.height = height_;
        frame.plane[0] = frame_luma_.data();
        // The first frame is stamped 1, and a frame that is not processed still uses up its stamp.
        frame.time = ++stamp_;
        if (DTCA_ProcessImage(inst_.get(), &frame) != 0) {
            return false;
        }
        DTCA_GetResults(inst_.get(), out_.get());
        return true;
    }

    // One record serves all frames: the next processed frame overwrites it, and a feed() that
    // returns false leaves it as it was.
    const VARESULT &out() const { return *out_; }

private:
    void append(int32_t slot, const std::string &text) {
        if (!text.empty()) {
            read_stringdata(text.c_str(), &para_->adv.text[slot]);
        }
    }

    int32_t width_, height_;
    std::unique_ptr<DTCA_INSTANCE> inst_;
    std::unique_ptr<VARESULT> out_;
    IVA_MEMREQ req_{};
    VAPARA *para_ = nullptr;
    bool allocated_ = false;
    int32_t init_ = -1;
    int32_t config_ = -1;
    uint32_t stamp_ = 0;
    std::vector<uint8_t> frame_luma_;
};

} // namespace dtcatest

#endif
