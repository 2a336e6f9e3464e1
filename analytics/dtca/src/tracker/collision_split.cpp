// The later steps of collision detection: a group's region falling apart
// into two parts, members coming apart without a split, and the group's
// summary for matching.
#include "tracker/collision.h"

#include <cstdint>
#include <initializer_list>

namespace dtca {
namespace {

using tracking::GetMinimumRegionDistance;
using tracking::rect_height;
using tracking::rect_width;

float ratio(int32_t a, int32_t b) { return static_cast<float>(a) / static_cast<float>(b); }

// Slot n must not be null; for_each_member checks this before calling.
MOTION_TRACK_DATA &member_track(MOTION_TRACKER &m, const COLLISION_GROUP &g, int32_t n) {
    return track_of(m, static_cast<int32_t>(g.slots[n] - targets_of(m).slots));
}

// Skips members without a slot pointer but passes the original index n, so the visitor can use it
// for the parallel arrays ids and leave.
template <typename F>
void for_each_member(MOTION_TRACKER &m, COLLISION_GROUP &g, F &&visit) {
    for (int32_t n = 0; n < g.count; ++n) {
        if (g.slots[n] != nullptr) {
            visit(n, member_track(m, g, n));
        }
    }
}

// A region that may be a part of the group's split around target a.
bool split_candidate(MOTION_TRACKER &m, int32_t i, const MOTION_TRACK_DATA &a,
                     const COLLISION_GROUP &g) {
    const BGFG_DETECTED_REGION &region = regions_of(m).region[i];
    const DREGION_FEATURE &f = feature_of(m, i);
    // A region already claimed by another group is refused, while one claimed by this group may be
    // used again, so several members can agree on the same parts.
    if (region.flags == 0 || (f.collision_group != nullptr && f.collision_group != &g)) {
        return false;
    }
    int32_t overlap = 0;
    if (GetMinimumRegionDistance(f.rect, a.rect, &overlap) != 0) {
        return false;
    }
    // The overlap is measured against the region's own box, not the target's, so a small part
    // lying well inside the target's box scores high. min_size comes from the summary at the end
    // of an earlier call.
    return ratio(overlap, rect_width(f.rect) * rect_height(f.rect)) >
               m.param->s_overlap_area_ratio &&
           ratio(region.pixels, g.min_size) > m.param->s_mt_area_ratio;
}

// Checks that two parts of ai and aj pixels can add up to the region the group last shared.
// Example: with both alpha values at 0.25, min_size 300 and region_area 700, parts of 300 and 350
// pass if s_mm_area_ratio is below 0.857: both exceed 225, and 700 is below 650 * 1.25 = 812.5 and
// above 350 * 0.75 = 262.5.
bool splits_into(MOTION_TRACKER &m, const COLLISION_GROUP &g, int32_t ai, int32_t aj) {
    const TRACKER_PARAM &p = *m.param;
    const float keep = 1.0f - p.alpha_area_coef_minus;
    const int32_t small = ai < aj ? ai : aj;
    const int32_t large = ai < aj ? aj : ai;
    return ratio(small, large) > p.s_mm_area_ratio &&
           static_cast<float>(ai) > static_cast<float>(g.min_size) * keep &&
           static_cast<float>(aj) > static_cast<float>(g.min_size) * keep &&
           static_cast<float>(g.region_area) <
               static_cast<float>(ai + aj) * (p.alpha_area_coef_plus + 1.0f) &&
           static_cast<float>(g.region_area) > static_cast<float>(ai) * keep &&
           static_cast<float>(g.region_area) > static_cast<float>(aj) * keep;
}

// The list ends at the first 0, so region index 0 cannot be stored. A region already listed is not
// added again, and once all kGroupMembers entries are taken further ones are dropped.
void note_split_region(COLLISION_GROUP &g, int32_t i) {
    int32_t n = 0;
    while (n < kGroupMembers && g.split_regions[n] != 0) {
        if (g.split_regions[n] == i) {
            return;
        }
        ++n;
    }
    if (n < kGroupMembers) {
        g.split_regions[n] = i;
    }
}

// Ties both regions to the group, which keeps them out of the normal assignment, and releases the
// target from its occlusion.
void mark_split(MOTION_TRACKER &m, int32_t k, COLLISION_GROUP &g, int32_t i, int32_t j) {
    for (int32_t r : {i, j}) {
        DREGION_FEATURE &f = feature_of(m, r);
        f.collision_group = &g;
        f.collision_region = 0;
        f.split_region = 1;
    }
    MOTION_TRACK_DATA &a = track_of(m, k);
    a.occluded = 0;
    a.split = 1;
    a.match_region = 0;
    note_split_region(g, i);
    note_split_region(g, j);
    // The departure is only marked here. The target keeps its collision_group for the rest of the
    // frame, and the next M_SetCollision takes it out.
    const uint32_t id = targets_of(m).slots[k].target_id;
    for (int32_t n = 0; n < g.count; ++n) {
        if (g.ids[n] == id) {
            g.leave[n] = 1;
        }
    }
}

void search_target_split(MOTION_TRACKER &m, int32_t k) {
    MOTION_TRACK_DATA &a = track_of(m, k);
    COLLISION_GROUP &g = *a.collision_group;
    BGFG_DETECTED_REGION_SET &set = regions_of(m);
    for_each_region(set, [&](int32_t i, BGFG_DETECTED_REGION &ri) {
        if (!split_candidate(m, i, a, g)) {
            return;
        }
        // Only later regions are tried, so each pair is seen once. The search does not stop at the
        // first fit: each fitting pair is marked and its regions are noted.
        for (int32_t j = i + 1; j <= kLastRegion; ++j) {
            if (split_candidate(m, j, a, g) && splits_into(m, g, ri.pixels, set.region[j].pixels)) {
                mark_split(m, k, g, i, j);
            }
        }
    });
}

// Members that came apart without a split: held together for a while with
// a hold time, released at once without.
void hold_or_release(MOTION_TRACKER &m, COLLISION_GROUP &g) {
    // The hold starts only if frames are left and no member is still occluded or split; one member
    // that fails is enough to prevent it.
    bool apart = g.hold_frames > 0;
    for_each_member(m, g, [&](int32_t, MOTION_TRACK_DATA &t) {
        apart = apart && t.occluded == 0 && t.split == 0 && t.collision_group != nullptr;
    });
    if (apart) {
        // Stays set in later frames until a new collision resets it, so the countdown goes on even
        // when the test above no longer holds.
        g.hold = 1;
    }
    if (g.hold == 0) {
        return;
    }
    // The hold has run out. With hold_frames at 3, the group is held for three frames while the
    // count goes 2, 1, 0, and the fourth marks its members to leave.
    if (g.hold_frames == 0) {
        for (int32_t n = 0; n < g.count; ++n) {
            g.leave[n] = 1;
        }
        return;
    }
    g.region = nullptr;
    for_each_member(m, g, [&](int32_t, MOTION_TRACK_DATA &t) {
        // Counting held members as occluded sets was_occluded in the next frame, so their kept
        // state is not overwritten if they collide again and the split search still considers
        // them.
        t.occluded = 1;
        t.match_region = 0;
    });
    g.hold_frames -= 1;
}

void extend(QRECT *box, const QRECT &r) {
    box->left = r.left < box->left ? r.left : box->left;
    box->top = r.top < box->top ? r.top : box->top;
    box->right = r.right > box->right ? r.right : box->right;
    box->bottom = r.bottom > box->bottom ? r.bottom : box->bottom;
}

} // namespace

// Only targets already occluded in the last frame can split, so one that collided for the first
// time in this frame is left alone. The null test guards the group that search_target_split
// dereferences.
void search_splits(MOTION_TRACKER &m) {
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &t) {
        const MOTION_TRACK_DATA &a = track_of(m, k);
        if ((t.status & status::kOutputMask) == status::kOutputSteady && a.was_occluded != 0 &&
            a.collision_group != nullptr) {
            search_target_split(m, k);
        }
    });
}

// Must run after the split search. The first loop spreads a split from one member to its whole
// group, so the second does not mistake the others for members that came apart without one.
void separate_groups(MOTION_TRACKER &m, COLLISION_GROUP_SET &set) {
    for (int32_t n = 0; n < set.count; ++n) {
        COLLISION_GROUP &g = set.groups[n];
        bool any_split = false;
        for_each_member(
            m, g, [&](int32_t, MOTION_TRACK_DATA &t) { any_split = any_split || t.split != 0; });
        if (any_split) { // the whole group splits
            for_each_member(m, g, [&](int32_t j, MOTION_TRACK_DATA &t) {
                t.occluded = 0;
                t.split = 1;
                t.match_region = 0;
                g.leave[j] = 1;
            });
        }
    }
    for (int32_t n = 0; n < set.count; ++n) {
        COLLISION_GROUP &g = set.groups[n];
        if (m.param->stable_collision == 0) {
            for_each_member(m, g, [&](int32_t j, MOTION_TRACK_DATA &t) {
                // Without stable collision a member leaves as soon as it is neither occluded nor
                // split, while the others stay; a pair reduced to one is dissolved by compact in
                // the next call.
                if (t.occluded == 0 && t.split == 0 && t.collision_group != nullptr) {
                    g.leave[j] = 1;
                }
            });
        } else {
            hold_or_release(m, g);
        }
    }
}

// Runs last, so the sizes describe this frame's members; the next call's split search reads
// min_size from here.
void collision_group_summary(MOTION_TRACKER &m, COLLISION_GROUP_SET &set) {
    for (int32_t n = 0; n < set.count; ++n) {
        COLLISION_GROUP &g = set.groups[n];
        g.split_size = 0;
        if (g.count == 0 || g.slots[0] == nullptr) {
            continue;
        }
        // The box starts from the first member, which is why the visitor below extends it only for
        // j > 0, and grows to cover the shared region, if there is one, and the other members.
        g.box = member_track(m, g, 0).rect;
        if (g.region != nullptr) {
            extend(&g.box, region_rect(*g.region));
        }
        g.sum_size = 0;
        // The opposite extremes make the first member visited set both values.
        g.max_size = INT32_MIN;
        g.min_size = INT32_MAX;
        for_each_member(m, g, [&](int32_t j, MOTION_TRACK_DATA &t) {
            if (j > 0) {
                extend(&g.box, t.rect);
            }
            g.sum_size += t.kept_size;
            g.max_size = t.kept_size > g.max_size ? t.kept_size : g.max_size;
            g.min_size = t.kept_size < g.min_size ? t.kept_size : g.min_size;
        });
        // A whole-group split marks every member that has a slot, so the first one's mark can
        // stand for the group. split_size is then the pixel total of the listed parts, and
        // otherwise stays 0.
        if (g.leave[0] != 0 && g.split_regions[0] != 0) {
            for (int32_t r = 0; r < kGroupMembers && g.split_regions[r] != 0; ++r) {
                g.split_size += regions_of(m).region[g.split_regions[r]].pixels;
            }
        }
    }
}

} // namespace dtca
