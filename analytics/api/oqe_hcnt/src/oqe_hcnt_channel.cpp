// The head-counting channel: one head-counting engine instance per handle.
#include <new>
#include <vector>

#include "channel_common.h"
#include "hcnt.h"
#include "oqe_hcnt.h"
#include "oqe_hcnt_resize.h"
#include "oqe_hcnt_scene.h"
#include "oqe_hcnt_transfer.h"
#include "va_runtime.h"

struct OQE_HCNT_HANDLE {
    HCNT_INSTANCE *instance;
    OQE_HCNT_INIT_PARAM *init_param; // the event mapping reads the rule types here
    int32_t error;
    int32_t input_width, input_height; // of the last frame handed to Process
    int32_t width, height;             // the processing size
    uint8_t *resized;                  // width x height bytes
    VARESULT *varesult;
    IVA_MEMREQ memreq;
    int32_t last_status;
    uint32_t last_time; // stamp of the last frame the engine processed
    // Resize tables, rebuilt when the frame size changes.
    oqe_hcnt::ResizeAxis cols, rows;
    int32_t table_width, table_height;
};

namespace oqe_hcnt {
namespace {

using oqe_channel::kAdvancedCapacity;
using oqe_channel::kAdvancedTexts;
using oqe_channel::kSceneTextCapacity;

// The engine's functions the channel offers: perimeter and counting line.
constexpr uint32_t kChannelFunctions = 0x5;
constexpr int32_t kMinFrameSide = 2; // bilinear resizing reads a 2 x 2 neighbourhood
// Coordinates are 16-bit, and the resize tables' 16.16 positions hold
// sources of this side at most. The engine refuses larger processing sizes.
constexpr int32_t kMaxFrameSide = 32767;

bool frame_side_fits(int32_t side) { return side >= kMinFrameSide && side <= kMaxFrameSide; }

void free_handle(OQE_HCNT_HANDLE *h) {
    if (h->memreq.count > 0) QCV_SYS_MEMS_free(&h->memreq);
    delete[] h->resized;
    delete h->varesult;
    delete h->init_param;
    delete h->instance;
    delete h;
}

bool set_up_engine(OQE_HCNT_HANDLE &h) {
    uint32_t word = 0;
    HCNT_GetVersion(h.instance, &word);
    HCNT_GetFuncode(h.instance, &word);
    h.memreq.funcode = word & kChannelFunctions;
    h.memreq.width = h.width;
    h.memreq.height = h.height;
    if (HCNT_GetMemReq(h.instance, &h.memreq) != IVA_OK) return false; // no memory class
    QCV_SYS_MEMS_alloc(&h.memreq);
    if (!oqe_channel::blocks_allocated(h.memreq)) return false;
    return HCNT_Initialize(h.instance, &h.memreq) == IVA_OK;
}

bool write_scene(const OQE_HCNT_PARAM &pub, VAPARA &para) {
    HCNTVANA_PARAM *scene = HCNTVANA_Alloc(pub.dim_w, pub.dim_h, nullptr);
    if (scene == nullptr) return false;
    HCNTVANA_ParseString(&para.scene.module_xml, scene, nullptr);
    scene->dim_w = pub.dim_w;
    scene->dim_h = pub.dim_h;
    translate_rules(pub, *scene);
    translate_advance(pub.advance, scene->advance);
    HCNTVANA_Calculate(scene, 1);
    // The engine would run its defaults in place of a scene that it cannot
    // read back (a rule name in another encoding): the channel fails instead.
    const bool written = HCNTVANA_PacketString(scene, &para.scene.module_xml, nullptr) != 0 &&
                         HCNTVANA_ParseString(&para.scene.module_xml, scene, nullptr) != 0;
    HCNTVANA_Free(scene, nullptr);
    return written;
}

bool configure_engine(OQE_HCNT_HANDLE &h, const OQE_CLBR_PARAM *calib) {
    VAPARA *para = VAPARA_alloc(kSceneTextCapacity, kSceneTextCapacity, kAdvancedTexts,
                                kAdvancedCapacity, nullptr);
    if (para == nullptr) return false;
    HCNT_InitParaVAPARA(para, nullptr, nullptr, h.width, h.height, nullptr);
    const bool ok = write_scene(h.init_param->param, *para) &&
                    (calib == nullptr || oqe_channel::write_calibration(*calib, *para));
    if (ok) HCNT_ConfigParameter(h.instance, para);
    VAPARA_free(para, kAdvancedTexts, nullptr);
    return ok;
}

OQE_HCNT_HANDLE *open_channel(const OQE_HCNT_INIT_PARAM &init, const OQE_CLBR_PARAM *calib) {
    auto *h = new (std::nothrow) OQE_HCNT_HANDLE{};
    if (h == nullptr) return nullptr;
    h->width = init.width;
    h->height = init.height;
    h->init_param = new (std::nothrow) OQE_HCNT_INIT_PARAM(init);
    h->instance = new (std::nothrow) HCNT_INSTANCE{};
    h->varesult = new (std::nothrow) VARESULT{};
    const bool sized = init.width >= kMinFrameSide && init.height >= kMinFrameSide;
    if (sized) {
        h->resized = new (std::nothrow)
            uint8_t[static_cast<size_t>(init.width) * static_cast<size_t>(init.height)];
    }
    const bool ok = sized && h->init_param && h->instance && h->varesult && h->resized &&
                    set_up_engine(*h) && configure_engine(*h, calib);
    if (!ok) {
        if (h->instance != nullptr) HCNT_Terminate(h->instance); // safe before Initialize
        free_handle(h);
        return nullptr;
    }
    HCNT_Start(h->instance);
    return h;
}

// The tables for frames of w x h; false when they cannot be allocated.
bool resize_tables(OQE_HCNT_HANDLE &h, int32_t w, int32_t ht) {
    if (h.table_width == w && h.table_height == ht) return true;
    h.table_width = h.table_height = 0;
    try {
        build_axis(w, h.width, h.cols);
        build_axis(ht, h.height, h.rows);
    } catch (const std::bad_alloc &) {
        return false;
    }
    h.table_width = w;
    h.table_height = ht;
    return true;
}

// The engine's frame: the caller's planes, or the resized luminance.
bool engine_frame(OQE_HCNT_HANDLE &h, const OQE_IMAGE &image, uint32_t time, IVA_FRAME &frame) {
    if (image.width == h.width && image.height == h.height) {
        frame = IVA_FRAME{image.width,
                          image.height,
                          {image.planes[0], image.planes[1], image.planes[2]},
                          time,
                          0};
        return true;
    }
    if (!resize_tables(h, image.width, image.height)) return false;
    resize_plane(image.planes[0], image.width, h.cols, h.rows, h.resized, h.width, h.height);
    frame = IVA_FRAME{h.width, h.height, {h.resized, nullptr, nullptr}, time, 0};
    return true;
}

void transfer(const OQE_HCNT_HANDLE &h, OQE_RESULT &out) {
    const FrameScale s = frame_scale(h.input_width, h.input_height, h.width, h.height);
    transfer_result(*h.varesult, h.init_param->param, s, out);
}

} // namespace
} // namespace oqe_hcnt

extern "C" {

OQE_HCNT_HANDLE *OQE_HCNT_Init(const OQE_HCNT_INIT_PARAM *init, const OQE_CLBR_PARAM *calib) {
    if (init == nullptr) return nullptr;
    return oqe_hcnt::open_channel(*init, calib);
}

int32_t OQE_HCNT_Process(OQE_HCNT_HANDLE *h, const OQE_IMAGE *image, uint32_t time,
                         OQE_RESULT *out) {
    if (h == nullptr || image == nullptr || out == nullptr || image->planes[0] == nullptr ||
        !oqe_hcnt::frame_side_fits(image->width) || !oqe_hcnt::frame_side_fits(image->height)) {
        return 0;
    }
    IVA_FRAME frame{};
    if (!oqe_hcnt::engine_frame(*h, *image, time, frame)) return 0;
    h->input_width = image->width;
    h->input_height = image->height;
    const int32_t status = oqe_channel::frame_status(HCNT_ProcessImage(h->instance, &frame));
    if (status == 1) h->last_time = time;
    h->last_status = status;
    HCNT_GetResults(h->instance, h->varesult);
    oqe_channel::drop_stale(status, time, h->last_time, *h->varesult);
    oqe_hcnt::transfer(*h, *out);
    return status;
}

int32_t OQE_HCNT_UnInit(OQE_HCNT_HANDLE *h, OQE_RESULT *out) {
    if (h == nullptr) return 0;
    HCNT_Stop(h->instance, h->varesult);
    if (out != nullptr) oqe_hcnt::transfer(*h, *out);
    HCNT_Terminate(h->instance);
    oqe_hcnt::free_handle(h);
    return 1;
}

int32_t OQE_HCNT_GetLastError(const OQE_HCNT_HANDLE *h) { return h == nullptr ? 0 : h->error; }

int32_t OQE_HCNT_GetAlgoVersion(char *buffer) {
    return oqe_channel::copy_text(buffer, "1.1.1600.ALG_HCNT.0723");
}

} // extern "C"
