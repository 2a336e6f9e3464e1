/*
 * Runs the target detector as one layer: a frame goes through the background model, then region
 * extraction and, if enabled, the head detector. Two tables, one of work images and one of stages,
 * drive set-up, start and release, so that these steps agree on what exists and in which order.
 * The stages share the detector's DetData and the result, whose image slots point to the work
 * images. A layer is initialised, configured and started before frames are processed and
 * post-processed, and stopped before it is terminated.
 */
#include "driver/target_detector.h"

#include <cstdio>
#include <cstring>

#include "engine/layer_stages.h"
#include "engine/work_images.h"

namespace bgfg {

struct DetectorLayer {
    TargetDetector *target;
};

// The layer, its DetectorLayer and the TargetDetector are three separate blocks from mgr, which is
// kept because the termination needs it to give them back.
struct ObjRecg {
    DetectorLayer *detector;
    BGFG_RESULT *result;
    MM_MANAGER *mgr;
};

namespace {

using engine::byte_image;
using engine::word_image;

// The work images in the order they are created, cleared and released, each
// with the result slot that shows it.
struct DetectorImage {
    // Exactly one of the two slots is set, according to the element type of the image;
    // link_images() tells the types apart by it.
    engine::WorkImage<WorkImages> image;
    GRAYIMAGE *BGFG_RESULT::*byte_slot;
    GRAYIMAGE2 *BGFG_RESULT::*word_slot;
};

constexpr DetectorImage bytes(GRAYIMAGE WorkImages::*image, GRAYIMAGE *BGFG_RESULT::*slot) {
    return {byte_image(image), slot, nullptr};
}
constexpr DetectorImage words(GRAYIMAGE2 WorkImages::*image, GRAYIMAGE2 *BGFG_RESULT::*slot) {
    return {word_image(image), nullptr, slot};
}

// A row here is all an image needs to be created, cleared, shown in the result and released.
constexpr DetectorImage kWorkImages[] = {
    bytes(&WorkImages::frame_difference, &BGFG_RESULT::frame_difference),
    bytes(&WorkImages::luminance, &BGFG_RESULT::luminance),
    bytes(&WorkImages::background, &BGFG_RESULT::background),
    words(&WorkImages::background_gradient, &BGFG_RESULT::background_gradient),
    words(&WorkImages::gradient, &BGFG_RESULT::gradient),
    bytes(&WorkImages::foreground_difference, &BGFG_RESULT::foreground_difference),
    bytes(&WorkImages::labels, &BGFG_RESULT::labels),
    bytes(&WorkImages::gradfg_codes, &BGFG_RESULT::gradfg_codes),
    words(&WorkImages::update_gradient, &BGFG_RESULT::update_gradient),
    bytes(&WorkImages::pixel_state, &BGFG_RESULT::pixel_state),
    bytes(&WorkImages::scratch, &BGFG_RESULT::scratch),
};

// Creates every image, going on past a refusal (the release skips what was
// never created); true when all were.
bool create_images(WorkImages *im, int32_t w, int32_t h, MM_MANAGER *mgr) {
    bool ok = true;
    for (const DetectorImage &row : kWorkImages) {
        // The call stands left of && so that it is made even when ok is already false; the other
        // way round, the first refusal would skip the remaining images.
        ok = engine::create_image(*im, row.image, w, h, mgr) && ok;
    }
    return ok;
}

void destroy_images(WorkImages *im, MM_MANAGER *mgr) {
    for (const DetectorImage &row : kWorkImages) {
        engine::release_image(*im, row.image, mgr);
    }
}

void clear_images(WorkImages *im) {
    for (const DetectorImage &row : kWorkImages) {
        engine::clear_image(*im, row.image);
    }
}

// The slots receive the addresses of image records inside the detector, so the detector must stay
// where it is for as long as the result is used with it.
void link_images(BGFG_RESULT *r, WorkImages *im) {
    for (const DetectorImage &row : kWorkImages) {
        if (row.byte_slot != nullptr) {
            r->*row.byte_slot = &(im->*row.image.bytes);
        } else {
            r->*row.word_slot = &(im->*row.image.words);
        }
    }
}

// The detection stages, in the order they are configured and started.
constexpr engine::Stage<TargetDetector, DetectorParams> kStages[] = {
    engine::record_stage<&TargetDetector::background, &DetectorParams::background,
                         BGFG_config_background_model, BGFG_start_background_model,
                         BGFG_stop_background_model, BGFG_terminate_background_model>(),
    engine::record_stage<&TargetDetector::regions, &DetectorParams::region,
                         BGFG_config_region_extract, BGFG_start_region_extract,
                         BGFG_stop_region_extract, BGFG_terminate_region_extract>(),
    engine::record_stage<&TargetDetector::head, &DetectorParams::head, config_head_detector,
                         start_head_detector, stop_head_detector, terminate_head_detector>(),
};

// Sets up the stages (their set-ups take different parts of the detector)
// and the work images in the order of the two lists, trying each part even
// after a refusal; the termination skips what was never obtained.
bool initialize_target(TargetDetector *t, BGFG_RESULT *r, MM_MANAGER *mgr) {
    // Everything starts from zero so that, after a refusal, the termination can tell what was
    // obtained from what was not. result is set before the first set-up because terminate_target()
    // takes a null there as nothing to release.
    memset(t, 0, sizeof *t);
    t->mgr = mgr;
    t->result = r;
    bool ok = BGFG_initialize_background_model(&t->background, &t->detdata, r, mgr);
    // As in create_images(), the call comes first so that it is not skipped.
    ok = BGFG_initialize_region_extract(&t->regions, &t->detdata, r, mgr) && ok;
    ok = initialize_head_detector(&t->head, r->width, r->height, mgr) && ok;
    ok = create_images(&t->images, r->width, r->height, mgr) && ok;
    // Linked even after a refusal: the records exist within the detector whether or not their
    // pixels were obtained.
    link_images(r, &t->images);
    return ok;
}

// Gives back what the stages and images of t took, and zeroes it.
void terminate_target(TargetDetector *t, MM_MANAGER *mgr) {
    // Since the detector is zeroed below, a second call finds a null result and releases nothing.
    if (t->result != nullptr) {
        engine::terminate_stages(kStages, *t);
        destroy_images(&t->images, mgr);
    }
    memset(t, 0, sizeof *t);
}

} // namespace

TargetDetector *target_detector_of(ObjRecg *layer) { return layer->detector->target; }

// Returns null if a block or any part of the detector is refused. Until hand_on() the blocks
// belong to their local holders, and it is called only when nothing can fail any more.
ObjRecg *BGFG_OBJRECG_Initialize(BGFG_RESULT *result, MM_MANAGER *mgr) {
    engine::PoolBlock<ObjRecg> layer(mgr);
    engine::PoolBlock<DetectorLayer> detector(mgr);
    engine::PoolBlock<TargetDetector> target(mgr);
    if (!layer || !detector || !target) {
        return nullptr;
    }
    if (!initialize_target(target.get(), result, mgr)) {
        // Must come before the return, while the detector block still exists: the stages and
        // images hold memory of their own that is reached only through it.
        terminate_target(target.get(), mgr);
        return nullptr;
    }
    layer->detector = detector.hand_on();
    layer->result = result;
    layer->mgr = mgr;
    // Set after layer->detector, because it is written through that pointer.
    layer->detector->target = target.hand_on();
    return layer.hand_on();
}

// The order decides which value wins: the detector text first, then the holder's frame duration,
// then the scene's overrides. The check comes last so that it sees the values that will really be
// used.
void BGFG_OBJRECG_Config(ObjRecg *layer, const BGFGPARA *holder) {
    DetectorParams p;
    const QDATBUF &text = holder->text[BGFG_TEXT_DETECTOR];
    parse_detector_text(text.data, text.length, &p);
    p.frame_duration = holder->frame_dura;
    apply_scene_overrides(holder->scene->record, &p);
    check_detector_params(&p);
    BGFG_config_target_detector_i(target_detector_of(layer), &p);
}

void BGFG_config_target_detector_i(TargetDetector *t, const DetectorParams *params) {
    // The conversion below works in place, so it is done on the detector's own copy and the
    // caller's parameters stay as given.
    t->params = *params;
    DetectorParams &p = t->params;
    // This flag and the two theta limits are taken from the parameters as given, before
    // convert_detector_params() works on them.
    t->result->static_detection = (p.work.det_static_l != 0 || p.work.det_static_r != 0) ? 1 : 0;
    t->detdata.theta_i_min = p.background.match.theta_i_min;
    t->detdata.theta_i_max = p.background.match.theta_i_max;
    convert_detector_params(&p);
    engine::config_stages(kStages, *t, &p);
}

void BGFG_OBJRECG_Start(ObjRecg *layer) { BGFG_start_target_detector_i(target_detector_of(layer)); }

void BGFG_start_target_detector_i(TargetDetector *t) {
    // The images and DetData are cleared before the stages start, so that whatever a stage sets up
    // in them at its start is not wiped. The parameters are left alone, and a restart needs no new
    // configuration.
    clear_images(&t->images);
    BGFG_DETDATA_clear(&t->detdata);
    engine::start_stages(kStages, *t);
}

int32_t BGFG_OBJRECG_Process(ObjRecg *layer) {
    return BGFG_process_target_detector_i(target_detector_of(layer));
}

int32_t BGFG_process_target_detector_i(TargetDetector *t) {
    DetData &d = t->detdata;
    const int32_t fixed = t->params.background.match.edge_thld;
    // A nonzero edge_thld overrides the detector's own figure: with a base of 12, a setting of 20
    // gives 20 and a setting of 0 gives 12. The base is read before the background model runs on
    // this frame.
    d.edge_threshold = fixed != 0 ? fixed : d.base_edge_threshold;
    d.edge_region = t->params.background.match.edge_region;
    d.gradfg_flag = 0;
    // Holds the base threshold even when a fixed one is in force.
    d.edge_threshold_copy = d.base_edge_threshold;
    d.gradient_flag = 0;
    BGFG_process_background_model(&t->background);
    BGFG_process_region_extract(&t->regions);
    // Comes after the region extraction because it works on the regions of this frame's result.
    if (t->params.head.detect_head != 0) process_head_detector(&t->head, &t->result->regions);
    return 1;
}

int32_t BGFG_OBJRECG_PostProcess(ObjRecg *layer) {
    return BGFG_postprocess_target_detector_i(target_detector_of(layer));
}

int32_t BGFG_postprocess_target_detector_i(TargetDetector *t) {
    // Post-processing goes the other way round from processing: regions first, then the background
    // model.
    BGFG_postprocess_region_extract(&t->regions);
    BGFG_postprocess_background_model(&t->background);
    return 1;
}

void BGFG_OBJRECG_Stop(ObjRecg *layer) { engine::stop_stages(kStages, *target_detector_of(layer)); }

// The blocks are released from the inside out: the layer goes last, as it holds the way to the
// others. Its manager and the target are read beforehand.
void BGFG_OBJRECG_Terminate(ObjRecg *layer) {
    MM_MANAGER *mgr = layer->mgr;
    TargetDetector *t = layer->detector->target;
    terminate_target(t, mgr);
    engine::release_block(mgr, t);
    engine::release_block(mgr, layer->detector);
    engine::release_block(mgr, layer);
}

// Answers only a request that starts with "md" and has something besides blanks and tabs after it:
// "md 1" is answered, while "md" alone or followed by spaces returns 0 and leaves the buffer
// untouched.
int32_t BGFG_OBJRECG_GetDbgInfo(ObjRecg *layer, char *buffer, const char *request) {
    if (strncmp(request, "md", 2) != 0) {
        return 0;
    }
    bool content = false;
    for (const char *p = request + 2; *p != '\0'; ++p) {
        content = content || (*p != ' ' && *p != '\t');
    }
    if (!content) {
        return 0;
    }
    // The text starts 128 bytes into the buffer and may take 4096, so the caller must provide at
    // least 4224 bytes. The first 128 are not written here.
    BGFG_DETECTOR_GetDbgInfo(target_detector_of(layer), buffer + 128, 4096);
    return 1;
}

} // namespace bgfg
