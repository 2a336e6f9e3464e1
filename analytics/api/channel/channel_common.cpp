#include "channel_common.h"

#include <algorithm>
#include <cstring>

#include "clbrvana.h"

namespace oqe_channel {
namespace {

// Engine speed (internal units) to the public speed.
float public_speed(int32_t v) {
    return static_cast<float>(static_cast<double>(v) * 3600.0) / 100000.0f;
}

void apply_calibration(const OQE_CLBR_PARAM &calib, CLBRVANA_PARAM &scene) {
    scene.algcfg = 0;
    scene.dim_w = calib.dim_w;
    scene.dim_h = calib.dim_h;
    scene.zone_count = 1;
    CLBR_ZONE &z = scene.zone[0];
    z.type = 0;
    z.region.count = 0; // no polygon: the zone covers the whole image
    CLBR_FDLINES &lines = z.measure.fdlines;
    lines.count = std::clamp<int32_t>(calib.line_count, 0, CLBR_MAX_FDLINES);
    static_assert(sizeof(OQE_CLBR_LINE) == sizeof(CLBR_FDLINE), "same measuring-line layout");
    std::memcpy(lines.line, calib.lines, sizeof lines.line);
    z.fdcoef = {calib.cx, calib.cy, calib.cf};
}

} // namespace

bool blocks_allocated(const IVA_MEMREQ &req) {
    for (int32_t i = 0; i < req.count; ++i) {
        if (req.block[i].size > 0 && req.block[i].ptr == nullptr) return false;
    }
    return true;
}

bool carrier_held(const VAPARA &para) {
    bool held = para.scene.clbr_xml.data != nullptr && para.scene.module_xml.data != nullptr;
    for (int32_t i = 0; held && i < kAdvancedTexts; ++i) {
        held = para.adv.text[i].data != nullptr;
    }
    return held;
}

int32_t frame_status(int32_t engine_rc) {
    return engine_rc == IVA_OK ? 1 : engine_rc == IVA_NOT_PROCESSED ? 2 : 0;
}

void drop_stale(int32_t status, uint32_t time, uint32_t last_time, VARESULT &res) {
    if (status == 1) return;
    res.events.count = 0;
    if (time > last_time + kTargetHoldTime) res.targets.count = 0;
}

bool write_calibration(const OQE_CLBR_PARAM &calib, VAPARA &para) {
    CLBRVANA_PARAM *scene = CLBRVANA_Alloc(calib.dim_w, calib.dim_h, nullptr);
    if (scene == nullptr) return false;
    CLBRVANA_ParseString(&para.scene.clbr_xml, scene, nullptr);
    CLBRVANA_Clear(scene);
    apply_calibration(calib, *scene);
    CLBRVANA_Calculate(scene, 1); // a fit that fails leaves zeros; not a reason to refuse
    CLBRVANA_PacketString(scene, &para.scene.clbr_xml, nullptr);
    CLBRVANA_Free(scene, nullptr);
    return true;
}

void transfer_target(const VATARGET &t, OQE_TARGET &o) {
    o.id = t.target_id;
    o.class_type = static_cast<uint32_t>(t.class_type);
    o.center = t.point;
    o.rect = t.rect;
    o.size = static_cast<uint32_t>(t.size);
    o.area = static_cast<uint32_t>(t.actual_area);
    o.direction = t.direction;
    o.speed = public_speed(t.actual_speed);
    o.traject_count = t.traject_count;
    static_assert(sizeof o.traject == sizeof t.traject, "same trajectory block");
    std::memcpy(o.traject, t.traject, sizeof o.traject);
}

int32_t copy_text(char *buffer, const char *text) {
    if (buffer == nullptr) return 0;
    std::memcpy(buffer, text, std::strlen(text) + 1);
    return 1;
}

} // namespace oqe_channel
