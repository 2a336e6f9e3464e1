// The final filter of implausible regions and the output kinds.
#include "probe.h"
#include "regions/region_set_ops.h"

namespace bgfg {
namespace {

// Drops regions whose size or shape is out of bounds and gives the survivors their output kind.
// One walk over the slots skips free ones (flags 0), tests each box and pixel count, then maps the
// type bits to a kind, 0 for a type without one.
uint16_t output_kind(uint16_t flags) {
    switch (flags & BGFG_REGION_TYPE_MASK) {
        case BGFG_REGION_TYPE_MOVING:
            return BGFG_KIND_MOVING;
        case BGFG_REGION_TYPE_LEFT:
            return BGFG_KIND_LEFT;
        case BGFG_REGION_TYPE_REMOVED:
            return BGFG_KIND_REMOVED;
        case BGFG_REGION_TYPE_LIGHT:
            return BGFG_KIND_LIGHT;
        default:
            return 0;
    }
}

// Ratios are cross-multiplied, so nothing divides or rounds. Fill and indiv_h2w_ratio are
// percentages: with fill_ratio 30, a 10 x 10 box needs at least 30 pixels.
bool plausible(const FilterParams &f, const BGFG_DETECTED_REGION &r, int64_t area) {
    const int64_t w = r.x1 - r.x0 + 1;
    const int64_t h = r.y1 - r.y0 + 1;
    const int64_t p = r.pixels;
    return w >= f.min_size_wh && h >= f.min_size_wh && p >= f.min_size_pixel &&
           f.max_size_ratio * p <= area && f.fill_ratio * w * h <= 100 * p &&
           h <= f.aspect_ratio * w && w <= f.aspect_ratio * h && f.indiv_h2w_ratio * w <= 100 * h;
}

} // namespace

void BGFG_filter_regionset(const FilterParams *record, BGFG_DETECTED_REGION_SET *set) {
    Probe probe("BGFG_filter_regionset");
    const GRAYIMAGE *labels = result_of(set)->labels;
    const int64_t area = static_cast<int64_t>(labels->width) * labels->height;
    for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
        BGFG_DETECTED_REGION &r = set->region[s];
        if (r.flags == 0) {
            continue;
        }
        if (!plausible(*record, r, area)) {
            BGFG_remove_region_helper(set, s, 0);
            continue;
        }
        uint16_t kind = output_kind(r.flags);
        // Bits outside the mask are kept only beside a nonzero kind; otherwise the whole field is
        // cleared.
        r.kind = kind == 0 ? 0 : static_cast<uint16_t>((r.kind & ~BGFG_KIND_MASK) | kind);
    }
}

} // namespace bgfg
