/*
 * Picks moving, left or removed for one region and writes the type into it. The moving test runs
 * first unless all_static_copy switches it off. A region that does not move takes the type forced
 * by static_agree_copy, then one already chosen by the light stage, and only as a last resort is
 * its outline scanned and compared. That scan overwrites the caller's two profile tables.
 */
#include "suppress/region_type.h"

namespace bgfg {
namespace {

// The images' rows found once a row: the difference is read only under the
// label's test, where its pointer would otherwise be loaded again.
int32_t changed_pixels(const BGFG_DETECTED_REGION &r, const GRAYIMAGE *labels,
                       const GRAYIMAGE *frame_difference) {
    const uint8_t label = r.label;
    const int32_t x0 = r.x0, x1 = r.x1;
    int32_t n = 0;
    for (int32_t y = r.y0; y <= r.y1; ++y) {
        const uint8_t *lab = labels->data + y * labels->width;
        const uint8_t *changed = frame_difference->data + y * labels->width;
        for (int32_t x = x0; x <= x1; ++x) {
            if (lab[x] == label) {
                n += changed[x] != 0 ? 1 : 0;
            }
        }
    }
    return n;
}

bool is_moving(const TypeParams *p, const BGFG_DETECTED_REGION &r, const BGFG_RESULT *result) {
    const int64_t n = changed_pixels(r, result->labels, result->frame_difference);
    const int64_t by_pixels = static_cast<int64_t>(p->difg_ratio) * r.pixels;
    const int64_t by_sides =
        static_cast<int64_t>(p->widh_ratio) * ((r.x1 - r.x0 + 1) + (r.y1 - r.y0 + 1));
    // The smaller limit decides. With difg_ratio 20 and 400 pixels the first is 8000; with
    // widh_ratio 50 and a 40 by 20 box the second is 3000, so 30 changed pixels are enough.
    return 100 * n >= (by_pixels < by_sides ? by_pixels : by_sides);
}

} // namespace

int32_t determine_region_type_movedorleft(const OutlineFeatures *f, const TypeParams *p) {
    return determine_static_kind(*f, p->strength_ratio) == kTypeLeft ? 1 : 0;
}

void BGFG_determine_region_type(const TypeParams *p, ProfileEntry *const profiles[2],
                                BGFG_DETECTED_REGION_SET *set, int32_t slot) {
    BGFG_DETECTED_REGION &r = set->region[slot];
    BGFG_RESULT *result = result_of(set);
    if (p->all_static_copy == 0 && is_moving(p, r, result)) {
        set_region_type(r, kTypeMoving);
        return;
    }
    if (p->static_agree_copy != 0) {
        set_region_type(r, kTypeLeft);
        return;
    }
    // The light stage has already judged the outline, so its answer is kept; a type other than
    // left becomes removed.
    if ((r.flags & kFlagStaticChosen) != 0) {
        set_region_type(r, region_type(r) == kTypeLeft ? kTypeLeft : kTypeRemoved);
        return;
    }
    OutlineFeatures f;
    // The feature step walks these profiles, so they must be filled for this very region first.
    scan_region_profile_hvline(&r, profiles[0], profiles[1], result->gradfg_codes, result->labels,
                               p->edge_width);
    calc_region_profile_feature(&r, profiles[0], profiles[1], result->gradfg_codes, &f);
    set_region_type(r, determine_region_type_movedorleft(&f, p) != 0 ? kTypeLeft : kTypeRemoved);
}

} // namespace bgfg
