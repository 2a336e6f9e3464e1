// The working data of the foreground suppression and the measures it takes
// of every region: changed-edge profiles, outline features, hull lines,
// whole-region features and the rectangles around the regions.
#ifndef BGFG_SUPPRESS_SUPPRESS_DATA_H
#define BGFG_SUPPRESS_SUPPRESS_DATA_H

#include "params/detector_params.h"
#include "result/result.h"
#include "suppress/shadow.h"

namespace bgfg {

// Region flag bits of the suppression stages.
constexpr uint16_t kFlagStaticChosen = 0x0008;  // light stage chose left or removed
constexpr uint16_t kFlagShadowChecked = 0x0010; // examined or made by the shadow split
constexpr uint16_t kFlagLightHandled = 0x0020;  // handled by the light stage this frame
constexpr uint16_t kFlagSplitting = BGFG_REGION_PROTECTED;
constexpr uint16_t kFlagLightCandidate = BGFG_REGION_LIGHT_CANDIDATE;
constexpr uint16_t kFlagTypeHigh = 0x0400; // types 4..7: light and reserved

inline int32_t region_type(const BGFG_DETECTED_REGION &r) {
    return (r.flags & BGFG_REGION_TYPE_MASK) >> 8;
}
inline void set_region_type(BGFG_DETECTED_REGION &r, int32_t type) {
    r.flags = static_cast<uint16_t>((r.flags & ~BGFG_REGION_TYPE_MASK) | (type << 8));
}
constexpr int32_t kTypeMoving = 1, kTypeLeft = 2, kTypeRemoved = 3, kTypeLight = 5;

// One row (or column) of a profile; first and last are offsets from the
// box's corner and are 0 while count is 0. spare is the hull's work space.
struct ProfileEntry {
    int16_t first, last, count, spare;
};
static_assert(sizeof(ProfileEntry) == 8, "a profile entry is four half-words");

// Outline features: appeared and vanished changed edges along the outline.
struct OutlineFeatures {
    int32_t new_pixels, lost_pixels, new_strength, lost_strength;
    int32_t strength;  // mean weight, percent of the largest weight 8
    int32_t new_share; // percent of the strength that is new
};

// The light record of one region (SUPLTRGN_RECORD).
struct LightRecord {
    BGFG_DETECTED_REGION_SET *set;
    int32_t slot;
    int16_t x0, y0, x1, y1;
    int32_t width, height;
    int32_t darker, brighter;            // own pixels against the background
    int32_t edge_pixels, changed_pixels; // strong edges, and those that changed
    int32_t edge_weight, changed_weight; // their weighted sums
    int32_t changed_ratio;               // 100 x changed / (edge + 1)
    OutlineFeatures outline;
    int32_t sides, bright_sides;      // surroundings: sides examined, brighter near
    int32_t band_pixels, band_bright; // surroundings: band pixels, clearly brighter
    int32_t light_candidate;
};

// A split region with its sub-regions taken together (SUPLTRGN_MSRECORD):
// the region's own record as the whole-region measurement left it, and the
// sums over the records of its sub-regions.
struct CombinedRecord {
    int32_t label, pixels;
    LightRecord own;
    int32_t sub_darker, sub_brighter, sub_edge_pixels, sub_changed_pixels;
    int32_t sub_edge_weight, sub_changed_weight;
    int32_t sub_changed_ratio; // 100 x changed weight / (edge weight + 1)
    int32_t sub_new_pixels, sub_lost_pixels, sub_new_strength, sub_lost_strength;
    int32_t sub_strength;  // mean outline weight, percent of 8
    int32_t sub_new_share; // percent of the outline strength that is new
    int32_t light_candidate;
};

struct SubRegionList {
    LightRecord *parent;
    int32_t count;
    LightRecord *records[BGFG_REGION_SLOTS];
    CombinedRecord *combined;
};

// The suppression's data of one detector instance (BGFG_SUPFGDATA). The
// local set is held in a result record so that labelling, merging and
// removal find their images behind it as for the main set.
struct SuppressData {
    ProfileEntry *rows_a, *columns, *rows_b;
    BGFG_RESULT local;
    int32_t area_before, area_after, light_area;
    int32_t slot_map[BGFG_REGION_SLOTS];
    LightRecord records[BGFG_REGION_SLOTS];
    SubRegionList subs;
    CombinedRecord combined[BGFG_REGION_SLOTS];
    ProfileEntry *profile_pair[2];
    ShadowImage shadow;
};

// Zeroes the record and gives it the region's set, slot and box.
void start_light_record(LightRecord *rec, BGFG_DETECTED_REGION_SET *set, int32_t slot);

// False when the manager could not give every buffer.
bool BGFG_SUPFGDATA_create(SuppressData *d, int32_t width, int32_t height, MM_MANAGER *mgr);
void BGFG_SUPFGDATA_clear(SuppressData *d);
void BGFG_SUPFGDATA_destroy(SuppressData *d, MM_MANAGER *mgr);

// Both profiles of the region's changed-edge pixels of at least that level.
void scan_region_profile_hvline(const BGFG_DETECTED_REGION *r, ProfileEntry *rows,
                                ProfileEntry *columns, const GRAYIMAGE *codes,
                                const GRAYIMAGE *labels, int32_t min_level);
// Outline features of the pixels the profiles describe; returns new_share.
int32_t calc_region_profile_feature(const BGFG_DETECTED_REGION *r, const ProfileEntry *rows,
                                    const ProfileEntry *columns, const GRAYIMAGE *codes,
                                    OutlineFeatures *out);
// Sets the work mark on every outline pixel's code.
void label_region_profile_feature(const BGFG_DETECTED_REGION *r, const ProfileEntry *rows,
                                  const ProfileEntry *columns, GRAYIMAGE *codes);
// Left and right hull lines of the rows of in, into out (zeroed by the caller).
void calc_chull_bline(int32_t n, ProfileEntry *in, ProfileEntry *out);
void calc_chull_bline_helper(int32_t n, int32_t side, ProfileEntry *in, ProfileEntry *out);
// Edge statistics of the record's region and the profiles of its changed
// edges; with suppress or detmn_ms those pixels are marked 255. Returns the
// changed ratio.
int32_t calc_region_whole_feature_mr(const RegionParams *p, LightRecord *rec, ProfileEntry *rows,
                                     ProfileEntry *columns, const GRAYIMAGE *codes,
                                     GRAYIMAGE *labels, const GRAYIMAGE *difference);
// Left when the new-edge strength reaches ratio percent of the lost-edge
// strength (no changed outline edges at all give left), else removed.
inline int32_t determine_static_kind(const OutlineFeatures &f, int32_t ratio) {
    return 100 * static_cast<int64_t>(f.new_strength) >=
                   static_cast<int64_t>(f.lost_strength) * ratio
               ? kTypeLeft
               : kTypeRemoved;
}
// A pixel's weight in the edge sums. A negative SUPFGLT_EDWT_MAX weighs
// nothing, so that the sums stay within their words.
inline int32_t edge_weight(int32_t cap, uint8_t code, int8_t difference) {
    if (cap != 0) {
        const int32_t d = difference < 0 ? -difference : difference;
        return cap < 0 ? 0 : (d < cap ? d : cap);
    }
    return 1 << (code >> 6);
}
inline int32_t edge_weight(const RegionParams *p, uint8_t code, int8_t difference) {
    return edge_weight(p->light_thresholds.edwt_max, code, difference);
}
// One rectangle per used slot (grown by 2 in mode 0, by half the box
// otherwise), clipped and united; empty entries have left -1.
void calc_rectset_onrgs(const BGFG_DETECTED_REGION_SET *set, QRECT *rects, int32_t mode);
void accum_rectset_onrgs(QRECT *acc, QRECT *added, int32_t n, int32_t grow, int32_t width,
                         int32_t height);

} // namespace bgfg

#endif
