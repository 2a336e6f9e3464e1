// Region merging: fragments around a confirmed target's predicted box that
// together look like the target become one region, which the target may
// then match.
#include <cstring>

#include "engine/float_int.h"
#include "tracker/matching.h"
#include "tracker/region_merge.h"

namespace dtca {
namespace {

using namespace tracking;

constexpr int32_t kMaxFragments = 4;
// The comparison is strict, so fragments may lie at most 10 pixels apart.
constexpr int32_t kMaxGap = 11;

// Keeps a coordinate inside the image: with a limit of 352, -5 becomes 0 and 400 becomes 351.
int16_t clamp_coord(int32_t v, int32_t limit) {
    return static_cast<int16_t>(v < 0 ? 0 : (v > limit - 1 ? limit - 1 : v));
}

// Clears the merge fields of the last frame but leaves match_coef and match_region, which the
// matching stage has just set and score_merged compares against.
void reset(MOTION_TRACK_DATA &t) {
    t.merge_search = t.merge_pending = t.merge_parts = t.merge_accepted = 0;
    t.merge_box = QRECT{0, 0, 0, 0};
    std::memset(t.merge_sizes, 0, sizeof t.merge_sizes);
    std::memset(t.merge_regions, 0, sizeof t.merge_regions);
    std::memset(&t.merge_region, 0, sizeof t.merge_region);
    std::memset(&t.merge_feature, 0, sizeof t.merge_feature);
    t.merge_count = 0;
}

// Lays a box of the target's size around its predicted position and widens it by about a fifth of
// that size on each side. A width of 48 at a predicted x of 100 gives 24 + 10 to either side, so
// 66 to 134, cut off at the image border.
void search_box(MOTION_TRACKER &m, MOTION_TRACK_DATA &t) {
    const int32_t w = rect_width(t.rect);
    const int32_t h = rect_height(t.rect);
    const int32_t ew = engine::saturate_to_i32(static_cast<float>(w) * 0.2f + 0.5);
    const int32_t eh = engine::saturate_to_i32(static_cast<float>(h) * 0.2f + 0.5);
    const int32_t width = m.result->width;
    const int32_t height = m.result->height;
    t.merge_box = QRECT{clamp_coord(t.pred_pos.x - (w >> 1) - ew, width),
                        clamp_coord(t.pred_pos.y - (h >> 1) - eh, height),
                        clamp_coord(t.pred_pos.x + (w >> 1) + ew, width),
                        clamp_coord(t.pred_pos.y + (h >> 1) + eh, height)};
    t.merge_search = 1;
}

bool is_fragment(MOTION_TRACKER &m, int32_t s, const MOTION_TRACK_DATA &t, int32_t i,
                 const BGFG_DETECTED_REGION &r) {
    const DREGION_FEATURE &f = feature_of(m, i);
    // A region already matched to this same target may still serve as a fragment; one matched to
    // another target, in a collision group or claimed by an earlier slot may not.
    if (f.collision_group != nullptr || (f.matched_slot != 0 && f.matched_slot != s) ||
        f.merge_claims >= 1) {
        return false;
    }
    int32_t overlap = 0;
    // More than 70% of the region's own box has to lie inside the search box. The negated
    // comparison also rejects a result that is not a number.
    if (GetMinimumRegionDistance(f.rect, t.merge_box, &overlap) != 0 ||
        !(static_cast<float>(overlap) /
              static_cast<float>(rect_width(f.rect) * rect_height(f.rect)) >
          0.7f)) {
        return false;
    }
    // With a kept_size of 1000, regions of 101 to 999 pixels pass: smaller ones count as noise,
    // and a region as large as the target needs no merging.
    const double share = static_cast<double>(r.pixels) / t.kept_size;
    return share > 0.1 && share < 1.0;
}

// Inserts by pixel count, largest first; the fourth drops out.
void list_fragment(MOTION_TRACK_DATA &t, int32_t i, int32_t pixels) {
    int32_t at = 0;
    // Among equal sizes the region listed earlier stays in front. Inserting 250 into 300, 200
    // gives 300, 250, 200.
    while (at < kMaxFragments && t.merge_regions[at] != 0 && t.merge_sizes[at] >= pixels) {
        ++at;
    }
    if (at < kMaxFragments) {
        for (int32_t n = kMaxFragments - 1; n > at; --n) {
            t.merge_regions[n] = t.merge_regions[n - 1];
            t.merge_sizes[n] = t.merge_sizes[n - 1];
        }
        t.merge_regions[at] = i;
        t.merge_sizes[at] = pixels;
    }
    // Counts a fragment even when it found no place, so the count can pass kMaxFragments until
    // list_fragments caps it.
    t.merge_count += 1;
}

// Moves the rest up, so the list stays dense and sorted. The next fragment now sits at the same
// index, which is why prune_list does not advance after a drop.
void drop_listed(MOTION_TRACK_DATA &t, int32_t at) {
    for (int32_t n = at; n + 1 < kMaxFragments; ++n) {
        t.merge_regions[n] = t.merge_regions[n + 1];
        t.merge_sizes[n] = t.merge_sizes[n + 1];
    }
    t.merge_regions[kMaxFragments - 1] = 0;
    t.merge_sizes[kMaxFragments - 1] = 0;
    t.merge_count -= 1;
}

// Keeps the fragments that lie close together and that no other target
// claims.
void prune_list(MOTION_TRACKER &m, MOTION_TRACK_DATA &t) {
    for (int32_t a = 0; a < t.merge_count; ++a) {
        // The claim stays on a fragment even if it is dropped below, so targets in later slots can
        // no longer list it. A list with a single fragment never gets here and claims nothing.
        feature_of(m, t.merge_regions[a]).merge_claims += 1;
    }
    for (int32_t a = 0; a < t.merge_count; ++a) {
        DREGION_FEATURE &fa = feature_of(m, t.merge_regions[a]);
        for (int32_t b = 0; b < t.merge_count; ++b) {
            int32_t area = 0;
            // Compared with itself a fragment would have a gap of 0 and always look close, so that
            // pair counts as infinitely far.
            const int32_t d = b == a ? INT32_MAX
                                     : static_cast<int32_t>(GetMinimumRegionDistance(
                                           fa.rect, feature_of(m, t.merge_regions[b]).rect, &area));
            fa.merge_gap = d < fa.merge_gap ? d : fa.merge_gap;
        }
    }
    for (int32_t a = 0; a < t.merge_count;) {
        const DREGION_FEATURE &f = feature_of(m, t.merge_regions[a]);
        // The allowed gap also scales with the fragment's match distance: with a distance of 40
        // the reach is 8, so a gap of 9 is dropped although it is below kMaxGap.
        const int32_t reach =
            engine::saturate_to_i32(0.2f * static_cast<float>(f.max_match_distance));
        if (f.merge_gap < kMaxGap && f.merge_gap <= reach && f.merge_claims <= 1) {
            ++a;
        } else {
            drop_listed(t, a);
        }
    }
}

void list_fragments(MOTION_TRACKER &m, int32_t s, MOTION_TRACK_DATA &t) {
    for_each_region(regions_of(m), [&](int32_t i, BGFG_DETECTED_REGION &r) {
        if (is_fragment(m, s, t, i, r)) {
            list_fragment(t, i, r.pixels);
        }
    });
    t.merge_count = t.merge_count > kMaxFragments ? kMaxFragments : t.merge_count;
    if (t.merge_count >= 2) {
        prune_list(m, t);
    }
    int32_t sum = 0;
    for (int32_t a = 0; a < t.merge_count; ++a) {
        sum += t.merge_sizes[a];
    }
    // Together the parts must come near the target's usual size. With a kept_size of 1000 the sum
    // has to lie between 501 and 1499 pixels, and at least two fragments must have survived the
    // pruning.
    const int32_t low = engine::saturate_to_i32(t.kept_size * 0.5);
    const int32_t high = engine::saturate_to_i32(t.kept_size * 1.5);
    t.merge_pending = t.merge_count >= 2 && low < sum && sum < high ? 1 : 0;
}

// Starts from a copy of the largest fragment, stretches its box over the others and adds up
// pixels, area and histogram bins. It all happens in the track record, so a merge that is turned
// down leaves the detector's regions as they were.
void build_merged(MOTION_TRACKER &m, MOTION_TRACK_DATA &t) {
    BGFG_DETECTED_REGION_SET &set = regions_of(m);
    t.merge_region = set.region[t.merge_regions[0]];
    t.merge_feature = feature_of(m, t.merge_regions[0]);
    t.merge_parts = 0;
    for (int32_t a = 1; a < t.merge_count; ++a) {
        const BGFG_DETECTED_REGION &r = set.region[t.merge_regions[a]];
        BGFG_DETECTED_REGION &g = t.merge_region;
        g.x0 = r.x0 < g.x0 ? r.x0 : g.x0;
        g.y0 = r.y0 < g.y0 ? r.y0 : g.y0;
        g.x1 = r.x1 > g.x1 ? r.x1 : g.x1;
        g.y1 = r.y1 > g.y1 ? r.y1 : g.y1;
        g.pixels += r.pixels;
        g.area += r.area;
        DREGION_FEATURE &f = t.merge_feature;
        f.rect = region_rect(g);
        f.pos = QPOINT{static_cast<int16_t>((g.x0 + g.x1) >> 1),
                       static_cast<int16_t>((g.y0 + g.y1) >> 1)};
        const DREGION_FEATURE &part = feature_of(m, t.merge_regions[a]);
        for (int32_t b = 0; b < kHistBins; ++b) {
            f.hist.bin[b] += part.hist.bin[b];
        }
        // Counts the parts added to the first one, so three fragments give 2; a non-zero value
        // tells M_RegionMerge that there is something to score.
        t.merge_parts += 1;
    }
}

void score_merged(MOTION_TRACKER &m, int32_t s, MOTION_TRACK_DATA &t) {
    const TRACKER_PARAM &p = *m.param;
    TRACKED_TARGET &target = targets_of(m).slots[s];
    DREGION_FEATURE &f = t.merge_feature;
    // The copied distance belonged to the first fragment alone and has to be worked out again for
    // the larger box.
    f.max_match_distance =
        calc_max_match_distance(p.max_distance_motion, p.dis_crl_size, p.dis_crl_coef, f.rect);
    const float dcoef = CalculateDistanceCoefficient(f.pos, t.pred_pos, f.max_match_distance);
    // Reads the point before the newest in the ring of 256: with 300 points the index is 298 & 255
    // = 42. The unsigned cast keeps the index in range for a count below 2 as well.
    const int32_t dir =
        target.trajectory[static_cast<uint32_t>(target.traject_count - 2) & 255u].direction;
    const float acoef = CalculateAreaCoefficient(t.merge_region.pixels, t.size);
    const float hcoef = OBJHIST_CalcMatchCoef(f.hist, t.hist);
    if (!(dcoef >= p.dist_coef_min) ||
        (p.direction_distance_limit != 0 &&
         CalculateDirectionDistanceCoefficient(t.pred_pos, f.pos, f.max_match_distance, dir) ==
             0) ||
        !(acoef >= p.area_coef_min) || !(hcoef >= p.hist_coef_min)) {
        return;
    }
    const float total = CalculateTotalCoeffient(p, target, t, f, dcoef, acoef, hcoef);
    // The merged region must beat the match the target already has; on a tie the existing match
    // stays.
    if (total > t.match_coef) {
        t.match_coef = total;
        t.merge_accepted = 1;
    }
}

// Both box edges are included, so the box has to lie inside the label image. Pixels with other
// labels inside it are left alone.
void relabel(MOTION_TRACKER &m, const QRECT &box, uint8_t from, uint8_t to) {
    GRAYIMAGE &labels = *m.result->detector_result->labels;
    for (int32_t y = box.top; y <= box.bottom; ++y) {
        uint8_t *row = labels.data + static_cast<ptrdiff_t>(y) * labels.width;
        for (int32_t x = box.left; x <= box.right; ++x) {
            row[x] = row[x] == from ? to : row[x];
        }
    }
}

// The largest fragment's region takes over the merged box and totals, and its label spreads to the
// other parts.
void apply_merge(MOTION_TRACKER &m, int32_t s, MOTION_TRACK_DATA &t) {
    BGFG_DETECTED_REGION_SET &set = regions_of(m);
    const int32_t r = t.merge_regions[0];
    BGFG_DETECTED_REGION &first = set.region[r];
    first.x0 = t.merge_region.x0;
    first.y0 = t.merge_region.y0;
    first.x1 = t.merge_region.x1;
    first.y1 = t.merge_region.y1;
    first.pixels = t.merge_region.pixels;
    first.area = t.merge_region.area;
    feature_of(m, r) = t.merge_feature;
    // Has to follow the copy, which overwrites matched_slot with the value the first fragment had
    // before.
    feature_of(m, r).matched_slot = s;
    t.match_region = r;
    const QRECT box = region_rect(first);
    for (int32_t a = 0; a < t.merge_count; ++a) {
        relabel(m, box, set.region[t.merge_regions[a]].label, first.label);
    }
    for (int32_t a = 1; a < t.merge_count; ++a) {
        // Flag and count must change together, because for_each_region stops once it has seen
        // count regions; a stale count would upset that walk.
        set.region[t.merge_regions[a]].flags = 0;
        set.count -= 1;
    }
}

} // namespace

void M_RegionMerge(MOTION_TRACKER &m) {
    TRACKED_TARGET_SET &targets = targets_of(m);
    for_each_target(targets, [&](int32_t k, TRACKED_TARGET &target) {
        MOTION_TRACK_DATA &t = track_of(m, k);
        reset(t);
        if (life(target.status) == status::kConfirmed && t.was_occluded == 0 && t.occluded == 0 &&
            t.collision_group == nullptr) {
            search_box(m, t);
        }
    });
    for_each_region(regions_of(m), [&](int32_t i, BGFG_DETECTED_REGION &) {
        feature_of(m, i).merge_gap = INT32_MAX;
        feature_of(m, i).merge_claims = 0;
    });
    // Slots are served in order, so the lower slot gets the first claim when two targets want the
    // same fragment.
    for (int32_t s = 0; s < kTargetSlots; ++s) {
        if (targets.slots[s].in_use != 0 && track_of(m, s).merge_search != 0) {
            list_fragments(m, s, track_of(m, s));
        }
    }
    for_each_target(targets, [&](int32_t k, TRACKED_TARGET &) {
        MOTION_TRACK_DATA &t = track_of(m, k);
        if (t.merge_pending != 0) {
            build_merged(m, t);
        }
        if (t.merge_parts != 0) {
            score_merged(m, k, t);
        }
    });
    // Applied only after all targets are scored, so each union is built from untouched regions.
    // The claims keep the lists of two accepted merges apart, so one merge cannot remove a region
    // that another needs.
    for_each_target(targets, [&](int32_t k, TRACKED_TARGET &) {
        if (track_of(m, k).merge_accepted != 0) {
            apply_merge(m, k, track_of(m, k));
        }
    });
}

} // namespace dtca
