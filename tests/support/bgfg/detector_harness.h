// A detector instance as a host sets one up: memory request, blocks from
// the heap, initialisation, configuration from a carrier, start; frames are
// fed with consecutive stamps.
#ifndef TESTS_SUPPORT_BGFG_DETECTOR_HARNESS_H
#define TESTS_SUPPORT_BGFG_DETECTOR_HARNESS_H

#include <cstring>
#include <string>
#include <vector>

#include "bgfg.h"
#include "va_runtime.h"

namespace bgfgtest {

// Owns the instance memory and the requested blocks for its whole life, and is therefore not
// copyable. A test should check ok() first: it covers the memory request and the initialisation,
// but not the result of the configuration.
class Detector {
public:
    // Texts are appended to the default texts (later keys win).
    Detector(int32_t width, int32_t height, const std::string &system_text = "",
             const std::string &detector_text = "", bool stabilise = false)
        : width_(width), height_(height), instance_(512) {
        req_.width = width;
        req_.height = height;
        // The request needs the frame size before this call, and its blocks must be allocated
        // before initialisation. A return of 0 means success; on failure the constructor stops,
        // and the later steps are skipped.
        ok_ = BGFG_GetMemReq(nullptr, &req_) == 0;
        if (!ok_) return;
        QCVMEMS_alloc(&req_);
        ok_ = BGFG_Initialize(handle(), &req_) == 0;
        if (!ok_) return;
        if (stabilise) {
            void *scene = nullptr;
            BGFG_GetScene(handle(), &scene);
            // Written straight into the scene record, after initialisation has made it reachable
            // and before configuration and start.
            static_cast<BGFGSCN *>(scene)->record->image_stable.enable = 1;
        }
        configure(system_text, detector_text, VAPARA_MASK_FRAME | VAPARA_MASK_ADVANCE);
        BGFG_Start(handle());
    }
    ~Detector() {
        // Termination comes before the blocks are freed and is skipped for an instance that was
        // never initialised.
        if (ok_) BGFG_Terminate(handle());
        QCVMEMS_free(&req_);
    }
    Detector(const Detector &) = delete;
    Detector &operator=(const Detector &) = delete;

    int32_t configure(const std::string &system_text, const std::string &detector_text,
                      uint32_t mask) {
        VAPARA *para = VAPARA_alloc(1 << 16, 1 << 16, 2, VA_ADVPARA_CAPACITY, nullptr);
        // The defaults go in first, because the caller's texts must follow them to take effect.
        // Text 0 is the system's and text 1 the detector's.
        BGFG_InitParaVAPARA(para, nullptr, nullptr, width_, height_, nullptr);
        read_stringdata(system_text.c_str(), &para->adv.text[0]);
        read_stringdata(detector_text.c_str(), &para->adv.text[1]);
        para->mask = mask;
        int32_t rc = BGFG_ConfigParameter(handle(), para);
        VAPARA_free(para, 2, nullptr);
        return rc;
    }

    bool ok() const { return ok_; }
    void *handle() { return instance_.data(); }
    BGFG_INSTANCE *instance() { return reinterpret_cast<BGFG_INSTANCE *>(instance_.data()); }
    BGFG_RESULT *result() { return instance()->result; }

    // Stamps start at 1, since the counter is raised before use. After feed_at() with stamp 10,
    // the next feed() uses 11.
    int32_t feed(const std::vector<uint8_t> &luminance) { return feed_at(luminance, ++stamp_); }
    int32_t feed_at(const std::vector<uint8_t> &luminance, uint32_t stamp) {
        stamp_ = stamp;
        frame_.width = width_;
        frame_.height = height_;
        // The frame only borrows the caller's pixels, which must fill width times height bytes;
        // the size is not checked here.
        frame_.plane[0] = const_cast<uint8_t *>(luminance.data());
        frame_.time = stamp;
        int32_t rc = BGFG_ProcessImage(handle(), &frame_);
        // Results are fetched only for a processed frame. Each fetch reuses last_, so events are
        // copied to events_, where they pile up until clear_events().
        if (rc == 0) {
            BGFG_GetResults(handle(), &last_);
            for (int32_t i = 0; i < last_.events.count; ++i)
                events_.push_back(last_.events.event[i]);
        }
        return rc;
    }
    uint32_t stamp() const { return stamp_; }
    const std::vector<VAEVENT> &events() const { return events_; }
    void clear_events() { events_.clear(); }

    std::vector<const BGFG_DETECTED_REGION *> regions() {
        std::vector<const BGFG_DETECTED_REGION *> out;
        // Slots count from 1, so slot 0 is passed over and the upper bound is included. The
        // pointers lead into the live result, which the next frame may change.
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
            if (result()->regions.region[s].flags != 0) out.push_back(&result()->regions.region[s]);
        }
        return out;
    }

private:
    int32_t width_, height_;
    std::vector<uint64_t> instance_; // aligned room for the instance
    IVA_MEMREQ req_{};
    bool ok_ = false;
    IVA_FRAME frame_{};
    uint32_t stamp_ = 0;
    VARESULT last_{};
    std::vector<VAEVENT> events_;
};

} // namespace bgfgtest

#endif
