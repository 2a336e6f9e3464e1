/*
 * Fills the tracker's parameter block from key texts, using one table that ties each key to a
 * value kind and a byte offset in the block. The built-in text and the caller's text go through
 * the same table into the same block, so both accept the same keys. The full parse starts from a
 * zeroed block, while the single-text parse writes onto what is already there.
 */
#include "tracker/tracker_params.h"

#include <cstddef>
#include <cstring>

#include "params/default_texts.h"
#include "params/text_scan.h"

namespace hcnt {
namespace {

// The field name itself becomes the key text, so renaming a field also changes the key that a text
// must use. DIS_CRL_SIZE, for example, gives the key "DIS_CRL_SIZE", kind Int and offset 24. The
// kind must agree with the field's declared type, since nothing here checks it.
#define HCNT_KEY(name, kind) \
    { #name, KeyKind::kind, offsetof(HCNT_TRACKER_PARAM, name) }

// In the order the keys are compared, which is not quite the block's order.
// clang-format off
constexpr TextKey kTrackerKeys[] = {
    HCNT_KEY(TIME_CALCULATE_VELOCITY, Int),   HCNT_KEY(FRMCNT_CALCULATE_VELOCITY, Int),
    HCNT_KEY(ECV_SWITCH, Int),                HCNT_KEY(ECV_DIRECTION_KEEPER, Int),
    HCNT_KEY(ECV_VEL_PIXEL_LIMIT, Int),
    HCNT_KEY(WET_STBALE_TGT, Int),            HCNT_KEY(DIS_CRL_SIZE, Int),
    HCNT_KEY(DIS_CRL_COEF, Float),            HCNT_KEY(MAX_DISTANCE_MOTION, Int),
    HCNT_KEY(DIRECTION_DISTANCE_LIMIT, Int),  HCNT_KEY(DIST_COEF_MIN, Float),
    HCNT_KEY(AREA_COEF_MIN, Float),           HCNT_KEY(HIST_COEF_MIN, Float),
    HCNT_KEY(DIST_WEIGHT, Float),             HCNT_KEY(HIST_WEIGHT, Float),
    HCNT_KEY(AREA_WEIGHT, Float),             HCNT_KEY(PREDICT_TARGET_DIST_WET, Float),
    HCNT_KEY(PREDICT_TARGET_HIST_WET, Float), HCNT_KEY(PREDICT_TARGET_AREA_WET, Float),
    HCNT_KEY(MIN_MATCH_COEF_LOW, Float),      HCNT_KEY(MIN_MATCH_COEF_HIGH, Float),
    HCNT_KEY(PROCESS_DISAPPEAR_TARGET, Int),  HCNT_KEY(MAX_DIRECT_DIFF, Float),
    HCNT_KEY(USED_TRAJECT_LEN, Int),
    HCNT_KEY(SMOOTH_TRAJECTORY, Int),         HCNT_KEY(SMOOTH_TIME_WND, Int),
    HCNT_KEY(STITCH_TRAJECTORY, Int),         HCNT_KEY(STITCH_OVERLAP_RATIO, Float),
    HCNT_KEY(STITCH_TGT_DIST_WET, Float),     HCNT_KEY(STITCH_TGT_HIST_WET, Float),
    HCNT_KEY(STITCH_TGT_AREA_WET, Float),     HCNT_KEY(STITCH_DIST_COEF_MIN, Float),
    HCNT_KEY(STITCH_HIST_COEF_MIN, Float),    HCNT_KEY(STITCH_AREA_COEF_MIN, Float),
    HCNT_KEY(STITCH_MIN_MATCH_COEF, Float),
    HCNT_KEY(AREA_UPDATE_RATE, Float),        HCNT_KEY(SIZE_UPDATE_RATE, Float),
    HCNT_KEY(HIST_UPDATE_RATE, Float),
    HCNT_KEY(STABLE_OCCLUSION_TIME, Int),     HCNT_KEY(STABLE_BORDER_WIDTH, Int),
    HCNT_KEY(STABLE_MIN_FRMCNT, Int),         HCNT_KEY(STABLE_MIN_TIME, Int),
    HCNT_KEY(STABLE_MAX_TIME, Int),           HCNT_KEY(STABLE_VALID_FRMCNT, Int),
    HCNT_KEY(STABLE_VALID_RATIO, Int),        HCNT_KEY(STABLE_HCONF_FRMCNT, Int),
    HCNT_KEY(STABLE_SHAPE_RATIO, Int),        HCNT_KEY(STABLE_MIN_DISTANCE, Int),
    HCNT_KEY(STABLE_MAX_DISTANCE, Int),
};
// clang-format on

#undef HCNT_KEY

constexpr size_t kKeyCount = sizeof kTrackerKeys / sizeof kTrackerKeys[0];

} // namespace

void parse_tracker_paradata_i(const char *text, int32_t length, HCNT_TRACKER_PARAM *block) {
    scan_text(text, length, kTrackerKeys, kKeyCount, block);
}

void hcnt_parse_tracker_paradata(const char *text, int32_t length, HCNT_TRACKER_PARAM *block) {
    // Also wipes line_or_zone and frame_duration, which have no row in the table, so a caller must
    // set them after this parse.
    memset(block, 0, sizeof *block);
    scan_builtin_text(par_hcnt_tracker, kTrackerKeys, kKeyCount, block);
    // Comes last so that a key given here replaces the built-in value.
    parse_tracker_paradata_i(text, length, block);
}

} // namespace hcnt
