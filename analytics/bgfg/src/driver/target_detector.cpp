#include "driver/target_detector.h"

#include <cstdio>
#include <cstring>

#include "engine/pool_release.h"

namespace bgfg {

struct DetectorLayer {
    TargetDetector *target;
};

struct ObjRecg {
    DetectorLayer *detector;
    BGFG_RESULT *result;
    MM_MANAGER *mgr;
};

namespace {

bool create_images(WorkImages *im, int32_t w, int32_t h, MM_MANAGER *mgr) {
    bool ok = GRAYIMAGE_create(&im->frame_difference, w, h, mgr) != nullptr;
    ok = GRAYIMAGE_create(&im->luminance, w, h, mgr) != nullptr && ok;
    ok = GRAYIMAGE_create(&im->background, w, h, mgr) != nullptr && ok;
    ok = GRAYIMAGE2_create(&im->background_gradient, w, h, mgr) != nullptr && ok;
    ok = GRAYIMAGE2_create(&im->gradient, w, h, mgr) != nullptr && ok;
    ok = GRAYIMAGE_create(&im->foreground_difference, w, h, mgr) != nullptr && ok;
    ok = GRAYIMAGE_create(&im->labels, w, h, mgr) != nullptr && ok;
    ok = GRAYIMAGE_create(&im->gradfg_codes, w, h, mgr) != nullptr && ok;
    ok = GRAYIMAGE2_create(&im->update_gradient, w, h, mgr) != nullptr && ok;
    ok = GRAYIMAGE_create(&im->pixel_state, w, h, mgr) != nullptr && ok;
    ok = GRAYIMAGE_create(&im->scratch, w, h, mgr) != nullptr && ok;
    return ok;
}

void destroy_images(WorkImages *im, MM_MANAGER *mgr) {
    engine::release_image(&im->frame_difference, mgr);
    engine::release_image(&im->luminance, mgr);
    engine::release_image(&im->background, mgr);
    engine::release_image(&im->background_gradient, mgr);
    engine::release_image(&im->gradient, mgr);
    engine::release_image(&im->foreground_difference, mgr);
    engine::release_image(&im->labels, mgr);
    engine::release_image(&im->gradfg_codes, mgr);
    engine::release_image(&im->update_gradient, mgr);
    engine::release_image(&im->pixel_state, mgr);
    engine::release_image(&im->scratch, mgr);
}

void clear_images(WorkImages *im) {
    GRAYIMAGE_clear(&im->frame_difference);
    GRAYIMAGE_clear(&im->luminance);
    GRAYIMAGE_clear(&im->background);
    GRAYIMAGE2_clear(&im->background_gradient);
    GRAYIMAGE2_clear(&im->gradient);
    GRAYIMAGE_clear(&im->foreground_difference);
    GRAYIMAGE_clear(&im->labels);
    GRAYIMAGE_clear(&im->gradfg_codes);
    GRAYIMAGE2_clear(&im->update_gradient);
    GRAYIMAGE_clear(&im->pixel_state);
    GRAYIMAGE_clear(&im->scratch);
}

void link_images(BGFG_RESULT *r, WorkImages *im) {
    r->frame_difference = &im->frame_difference;
    r->luminance = &im->luminance;
    r->gradient = &im->gradient;
    r->background = &im->background;
    r->background_gradient = &im->background_gradient;
    r->foreground_difference = &im->foreground_difference;
    r->labels = &im->labels;
    r->update_gradient = &im->update_gradient;
    r->gradfg_codes = &im->gradfg_codes;
    r->pixel_state = &im->pixel_state;
    r->scratch = &im->scratch;
}

bool initialize_target(TargetDetector *t, BGFG_RESULT *r, MM_MANAGER *mgr) {
    memset(t, 0, sizeof *t);
    t->mgr = mgr;
    t->result = r;
    bool ok = BGFG_initialize_background_model(&t->background, &t->detdata, r, mgr);
    ok = BGFG_initialize_region_extract(&t->regions, &t->detdata, r, mgr) && ok;
    ok = initialize_head_detector(&t->head, r->width, r->height, mgr) && ok;
    ok = create_images(&t->images, r->width, r->height, mgr) && ok;
    link_images(r, &t->images);
    return ok;
}

} // namespace

TargetDetector *target_detector_of(ObjRecg *layer) { return layer->detector->target; }

ObjRecg *BGFG_OBJRECG_Initialize(BGFG_RESULT *result, MM_MANAGER *mgr) {
    ObjRecg *layer = engine::take<ObjRecg>(mgr);
    DetectorLayer *detector = engine::take<DetectorLayer>(mgr);
    TargetDetector *target = engine::take<TargetDetector>(mgr);
    if (layer == nullptr || detector == nullptr || target == nullptr) {
        engine::release_block(mgr, target);
        engine::release_block(mgr, detector);
        engine::release_block(mgr, layer);
        return nullptr;
    }
    layer->detector = detector;
    layer->result = result;
    layer->mgr = mgr;
    detector->target = target;
    if (!initialize_target(target, result, mgr)) {
        BGFG_OBJRECG_Terminate(layer);
        return nullptr;
    }
    return layer;
}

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
    t->params = *params;
    DetectorParams &p = t->params;
    t->result->static_detection = (p.work.det_static_l != 0 || p.work.det_static_r != 0) ? 1 : 0;
    t->detdata.theta_i_min = p.background.match.theta_i_min;
    t->detdata.theta_i_max = p.background.match.theta_i_max;
    convert_detector_params(&p);
    BGFG_config_background_model(&t->background, &p.background);
    BGFG_config_region_extract(&t->regions, &p.region);
    config_head_detector(&t->head, &p.head);
}

void BGFG_OBJRECG_Start(ObjRecg *layer) { BGFG_start_target_detector_i(target_detector_of(layer)); }

void BGFG_start_target_detector_i(TargetDetector *t) {
    clear_images(&t->images);
    BGFG_DETDATA_clear(&t->detdata);
    BGFG_start_background_model(&t->background);
    BGFG_start_region_extract(&t->regions);
    start_head_detector(&t->head);
}

int32_t BGFG_OBJRECG_Process(ObjRecg *layer) {
    return BGFG_process_target_detector_i(target_detector_of(layer));
}

int32_t BGFG_process_target_detector_i(TargetDetector *t) {
    DetData &d = t->detdata;
    const int32_t fixed = t->params.background.match.edge_thld;
    d.edge_threshold = fixed != 0 ? fixed : d.base_edge_threshold;
    d.edge_region = t->params.background.match.edge_region;
    d.gradfg_flag = 0;
    d.edge_threshold_copy = d.base_edge_threshold;
    d.gradient_flag = 0;
    BGFG_process_background_model(&t->background);
    BGFG_process_region_extract(&t->regions);
    if (t->params.head.detect_head != 0) process_head_detector(&t->head, &t->result->regions);
    return 1;
}

int32_t BGFG_OBJRECG_PostProcess(ObjRecg *layer) {
    return BGFG_postprocess_target_detector_i(target_detector_of(layer));
}

int32_t BGFG_postprocess_target_detector_i(TargetDetector *t) {
    BGFG_postprocess_region_extract(&t->regions);
    BGFG_postprocess_background_model(&t->background);
    return 1;
}

void BGFG_OBJRECG_Stop(ObjRecg *layer) {
    TargetDetector *t = target_detector_of(layer);
    stop_head_detector(&t->head);
    BGFG_stop_region_extract(&t->regions);
    BGFG_stop_background_model(&t->background);
}

void BGFG_OBJRECG_Terminate(ObjRecg *layer) {
    MM_MANAGER *mgr = layer->mgr;
    TargetDetector *t = layer->detector->target;
    if (t->result != nullptr) {
        BGFG_terminate_background_model(&t->background);
        BGFG_terminate_region_extract(&t->regions);
        terminate_head_detector(&t->head);
        destroy_images(&t->images, mgr);
    }
    memset(t, 0, sizeof *t);
    engine::release_block(mgr, t);
    engine::release_block(mgr, layer->detector);
    engine::release_block(mgr, layer);
}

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
    BGFG_DETECTOR_GetDbgInfo(target_detector_of(layer), buffer + 128, 4096);
    return 1;
}

} // namespace bgfg
