/*
 * Keeps the collision groups up to date once per frame, after prediction has reserved the frame's
 * trajectory point. Departures marked during the previous call are carried out first and the group
 * array is packed, then the per-frame marks are cleared. Each detected region is next tested
 * against pairs of steady targets, and a pair that fits puts both into one group and ties the
 * region to it. The split, separation and summary steps follow and mark the departures for the
 * next call. Groups, tracks and region features refer to each other by pointer, so moving a group
 * record means repointing its members.
 */
#include "tracker/collision.h"

#include <cstring>
#include <initializer_list>

namespace dtca {
namespace {

using tracking::GetMinimumRegionDistance;
using tracking::rect_height;
using tracking::rect_width;

float ratio(int32_t a, int32_t b) { return static_cast<float>(a) / static_cast<float>(b); }

// The pointer must point into the tracker's own slot array, because the index is the distance from
// its start; a copy of a target would give a meaningless index.
int32_t slot_index(MOTION_TRACKER &m, const TRACKED_TARGET *t) {
    return static_cast<int32_t>(t - targets_of(m).slots);
}
MOTION_TRACK_DATA &track_at(MOTION_TRACKER &m, const TRACKED_TARGET *t) {
    return track_of(m, slot_index(m, t));
}

// Groups remember members by id as well as by slot pointer, since a slot can be in use again under
// another id; only an id match in a slot in use counts as alive.
bool id_alive(TRACKED_TARGET_SET &set, uint32_t id) {
    for (const TRACKED_TARGET &t : set.slots) {
        if (t.in_use != 0 && t.target_id == id) {
            return true;
        }
    }
    return false;
}

// Only slots in use with steady output and no ms_flags bit set can start or join a collision; a
// member that stops qualifying keeps its group, as this is asked only when pairs are listed.
bool eligible(MOTION_TRACKER &m, int32_t k) {
    const TRACKED_TARGET &t = targets_of(m).slots[k];
    return t.in_use != 0 && (t.status & status::kOutputMask) == status::kOutputSteady &&
           track_of(m, k).ms_flags == 0;
}

// The overlap of a box with a rectangle as a share of the given area; 0
// when they do not overlap.
float overlap_share(const QRECT &a, const QRECT &b, int32_t area) {
    int32_t overlap = 0;
    if (GetMinimumRegionDistance(a, b, &overlap) != 0) {
        return 0.0f;
    }
    return ratio(overlap, area);
}

// Carries out the leave marks set late in the previous call. Until now the leaving members still
// pointed to their group, so the rest of that frame could use it. An id of 0 marks the entry as
// free for compact, which must run next to close the gap.
void execute_leaves(MOTION_TRACKER &m, COLLISION_GROUP_SET &set) {
    for (int32_t n = 0; n < set.count; ++n) {
        COLLISION_GROUP &g = set.groups[n];
        for (int32_t j = 0; j < g.count; ++j) {
            if (g.ids[j] != 0 && g.leave[j] == 1) {
                if (g.slots[j] != nullptr) {
                    MOTION_TRACK_DATA &t = track_at(m, g.slots[j]);
                    t.occluded_frames = 0;
                    t.collision_group = nullptr;
                }
                g.ids[j] = 0;
                g.leave[j] = 0;
                g.slots[j] = nullptr;
            }
        }
    }
}

// Drops members that left or ended, dissolves groups of one, removes empty
// groups and repoints the members of the groups that moved down.
void compact(MOTION_TRACKER &m, COLLISION_GROUP_SET &set) {
    TRACKED_TARGET_SET &targets = targets_of(m);
    for (int32_t n = 0; n < set.count;) {
        COLLISION_GROUP &g = set.groups[n];
        for (int32_t j = 0; j < g.count;) {
            if (g.ids[j] == 0 || !id_alive(targets, g.ids[j])) {
                // The following members slide down over the entry, so j stays put and the one that
                // moved in is checked next: ids 7, 0, 9 become 7, 9.
                for (int32_t r = j; r + 1 < g.count; ++r) {
                    g.ids[r] = g.ids[r + 1];
                    g.slots[r] = g.slots[r + 1];
                }
                g.count -= 1;
            } else {
                ++j;
            }
        }
        // A collision needs two targets, so the last one left is released before the record is
        // emptied; otherwise it would keep pointing to a record that another group may take over.
        if (g.count == 1) {
            track_at(m, g.slots[0]).collision_group = nullptr;
            g.count = 0;
        }
        if (g.count != 0) {
            ++n;
            continue;
        }
        // Going upwards matters: the members of r + 1 are repointed to r before those of r + 2 are
        // looked at, so no target moves twice. Since n does not advance, the group that moved into
        // n is checked as well.
        for (int32_t r = n; r + 1 < set.count; ++r) {
            set.groups[r] = set.groups[r + 1];
            for (int32_t k = 0; k < kTargetSlots; ++k) {
                if (targets.slots[k].in_use != 0 &&
                    track_of(m, k).collision_group == &set.groups[r + 1]) {
                    track_of(m, k).collision_group = &set.groups[r];
                }
            }
        }
        set.groups[set.count - 1].count = 0;
        set.count -= 1;
    }
    // Covers the whole array, not just the first set.count records, so a new group starts from
    // empty member lists and zero sizes.
    for (COLLISION_GROUP &g : set.groups) {
        if (g.count == 0) {
            std::memset(g.ids, 0, sizeof g.ids);
            std::memset(g.slots, 0, sizeof g.slots);
            std::memset(g.leave, 0, sizeof g.leave);
            g.region_area = g.max_size = g.min_size = g.sum_size = g.split_size = 0;
        }
    }
}

void reset_frame(MOTION_TRACKER &m) {
    for (int32_t i = kFirstRegion; i <= kLastRegion; ++i) {
        DREGION_FEATURE &f = feature_of(m, i);
        f.collision_group = nullptr;
        f.collision_region = 0;
        f.split_region = 0;
    }
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &) {
        MOTION_TRACK_DATA &t = track_of(m, k);
        // The old mark must be saved before it is cleared below: keep_state uses it to spot the
        // first frame of an occlusion, and search_splits to find targets that were hidden in the
        // last one.
        t.was_occluded = t.occluded;
        t.split = 0;
        t.occluded = 0;
    });
}

// True when the region looks like both targets merged. With both alpha values at 0.25 and kept
// sizes 400 and 300, the area must lie above 300 (400 * 0.75) and below 875 (700 * 1.25), besides
// the overlap and size ratio tests.
bool pair_collides(MOTION_TRACKER &m, int32_t a, int32_t b, const BGFG_DETECTED_REGION &region) {
    const TRACKER_PARAM &p = *m.param;
    const QRECT r = region_rect(region);
    const int32_t area = region.pixels;
    const MOTION_TRACK_DATA &ta = track_of(m, a);
    const MOTION_TRACK_DATA &tb = track_of(m, b);
    for (const MOTION_TRACK_DATA *t : {&ta, &tb}) {
        // Written as negated comparisons so that an undefined ratio, such as 0 / 0, also rejects
        // the pair: a comparison with NaN is false.
        if (!(overlap_share(t->rect, r, rect_width(t->rect) * rect_height(t->rect)) >
              p.c_overlap_area_ratio) ||
            !(ratio(t->kept_size, area) > p.c_tm_area_ratio) ||
            !(static_cast<float>(area) >
              static_cast<float>(t->kept_size) * (1.0f - p.alpha_area_coef_minus))) {
            return false;
        }
    }
    const int32_t small = ta.kept_size < tb.kept_size ? ta.kept_size : tb.kept_size;
    const int32_t large = ta.kept_size < tb.kept_size ? tb.kept_size : ta.kept_size;
    return ratio(small, large) > p.c_tt_area_ratio &&
           static_cast<float>(area) <
               static_cast<float>(ta.kept_size + tb.kept_size) * (p.alpha_area_coef_plus + 1.0f);
}

// The caller must have checked for room, as nothing here compares the count with kGroupMembers.
void append_member(MOTION_TRACKER &m, COLLISION_GROUP &g, int32_t k) {
    g.ids[g.count] = targets_of(m).slots[k].target_id;
    g.slots[g.count] = &targets_of(m).slots[k];
    g.count += 1;
    track_of(m, k).collision_group = &g;
}

// Puts the pair into a group; null when it cannot be recorded.
COLLISION_GROUP *group_pair(MOTION_TRACKER &m, COLLISION_GROUP_SET &set, int32_t a, int32_t b) {
    COLLISION_GROUP *ga = track_of(m, a).collision_group;
    COLLISION_GROUP *gb = track_of(m, b).collision_group;
    // Neither target has a group yet, so a new record is taken from the end; with all kGroups
    // records in use the pair goes unrecorded.
    if (ga == nullptr && gb == nullptr) {
        if (set.count >= kGroups) {
            return nullptr;
        }
        COLLISION_GROUP &g = set.groups[set.count++];
        append_member(m, g, a);
        append_member(m, g, b);
        return &g;
    }
    if (ga == gb) {
        return ga;
    }
    // One target is already grouped and the other joins it. With targets a, b and c over one
    // region, the pair a-b creates the group, a-c adds c here, and b-c finds both in the same
    // group.
    if (ga == nullptr || gb == nullptr) {
        COLLISION_GROUP *g = ga != nullptr ? ga : gb;
        if (g->count >= kGroupMembers) {
            return nullptr;
        }
        append_member(m, *g, ga != nullptr ? b : a);
        return track_of(m, a).collision_group;
    }
    // Two groups merge only if all members fit into one record. If not, both stay as they are and
    // the group of a is returned.
    if (ga->count + gb->count <= kGroupMembers) {
        COLLISION_GROUP *keep = ga < gb ? ga : gb; // the earlier record absorbs
        COLLISION_GROUP *gone = ga < gb ? gb : ga;
        for (int32_t j = 0; j < gone->count; ++j) {
            keep->ids[keep->count] = gone->ids[j];
            keep->slots[keep->count] = gone->slots[j];
            keep->count += 1;
            if (gone->slots[j] != nullptr) {
                track_at(m, gone->slots[j]).collision_group = keep;
            }
        }
        // The emptied record stays in place until compact removes it in the next call, so the
        // group pointers handed out in this frame remain valid.
        gone->count = 0;
    }
    return track_of(m, a).collision_group;
}

// Stores the state from before the meeting, only in the first frame of an occlusion, so later
// frames cannot overwrite it with positions measured on the merged region. A second call in the
// same frame writes the same values.
void keep_state(MOTION_TRACKER &m, int32_t k) {
    MOTION_TRACK_DATA &t = track_of(m, k);
    if (t.was_occluded == 0) {
        TRACKED_TARGET &target = targets_of(m).slots[k];
        // Prediction has already raised traject_count for this frame's still unwritten point, so
        // the last written one is two back: with a count of 11 it is index 9. The mask wraps the
        // index in the ring of 256 points.
        const TRAJECTORY_POINT &newest =
            target.trajectory[static_cast<uint32_t>(target.traject_count - 2) & 255u];
        t.kept_pos = newest.center;
        t.kept_rect = newest.rect;
        t.kept_dir = newest.direction;
    }
}

void record_collision(MOTION_TRACKER &m, COLLISION_GROUP &g, int32_t a, int32_t b, int32_t i,
                      BGFG_DETECTED_REGION &region) {
    DREGION_FEATURE &f = feature_of(m, i);
    // Holding a group takes the region out of the normal assignment, which handles only regions
    // without one.
    f.matched_slot = -1;
    f.collision_region = 1;
    f.collision_group = &g;
    for (int32_t k : {a, b}) {
        track_of(m, k).occluded = 1;
        // If several regions collide with the same target, the last one visited stays as its
        // match; the same goes for the region and area of the group.
        track_of(m, k).match_region = i;
        keep_state(m, k);
    }
    g.region_area = region.pixels;
    g.region = &region;
    if (m.param->stable_collision != 0) {
        // Each new collision ends a running hold and refills its frame budget.
        g.hold = 0;
        g.hold_frames = m.param->stable_collision_max_time;
    }
}

// The slots that may collide, in order, listed once: nothing that the
// search records changes whether a target may. The first `visited` of them
// are those that the walk over the set's targets reaches.
struct Candidates {
    int32_t slot[kTargetSlots];
    int32_t count, visited;
};

Candidates collision_candidates(MOTION_TRACKER &m) {
    const TRACKED_TARGET_SET &targets = targets_of(m);
    Candidates c{};
    int32_t seen = 0;
    for (int32_t k = 0; k < kTargetSlots; ++k) {
        // A slot is reached while fewer than targets.count slots in use come before it. Eligible
        // slots beyond that point can only be the second of a pair.
        const bool reached = seen < targets.count;
        seen += targets.slots[k].in_use != 0 ? 1 : 0;
        if (eligible(m, k)) {
            c.slot[c.count++] = k;
            c.visited = reached ? c.count : c.visited;
        }
    }
    return c;
}

void search_collisions(MOTION_TRACKER &m, COLLISION_GROUP_SET &set) {
    const Candidates c = collision_candidates(m);
    for_each_region(regions_of(m), [&](int32_t i, BGFG_DETECTED_REGION &region) {
        feature_of(m, i).collision_region = 0;
        for (int32_t ia = 0; ia < c.visited; ++ia) {
            // Starting at ia + 1 tests each pair once and never a target against itself; a always
            // has the lower slot number.
            for (int32_t ib = ia + 1; ib < c.count; ++ib) {
                const int32_t a = c.slot[ia], b = c.slot[ib];
                if (pair_collides(m, a, b, region)) {
                    COLLISION_GROUP *g = group_pair(m, set, a, b);
                    if (g != nullptr) {
                        record_collision(m, *g, a, b, i, region);
                    }
                }
            }
        }
    });
}

} // namespace

// The order is fixed: leaves must be carried out before packing, was_occluded must be saved before
// new collisions set occluded, and splits must be known before separation decides who merely
// drifted apart.
void M_SetCollision(MOTION_TRACKER &m) {
    COLLISION_GROUP_SET &set = *m.collision_buffer;
    execute_leaves(m, set);
    compact(m, set);
    reset_frame(m);
    search_collisions(m, set);
    search_splits(m);
    separate_groups(m, set);
    collision_group_summary(m, set);
}

} // namespace dtca
