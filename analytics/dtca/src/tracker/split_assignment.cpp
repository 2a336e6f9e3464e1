// Hands the parts of a splitting collision group back to its members: two
// members by mutual best choice, larger groups one member per frame.
#include <cstring>

#include "tracker/matching.h"

namespace dtca {
namespace {

// The second pass catches pairs that become mutual once the first has taken its own. If A scores
// 0.9 on region 1 and 0.6 on region 2, and B 0.8 and 0.7, both want region 1. A takes it, and with
// those scores zeroed B and region 2 choose each other.
constexpr int32_t kPasses = 2;

// A cell holds 0 to 2: one vote from the region for the member and one from the member for the
// region. 2 means that the choice is mutual.
struct Votes {
    uint8_t cell[kTargetSlots][kRegionSlots];
};

struct Candidates {
    int32_t regions[kRegionSlots];
    int32_t region_count;
    int32_t slots[kTargetSlots];
    int32_t slot_count;
};

// Both lists come out in rising index order, and count_votes relies on it for ties: its strict
// comparison lets the lower index win.
Candidates candidates_of(MOTION_TRACKER &m, const COLLISION_GROUP *g) {
    Candidates c{};
    for_each_region(regions_of(m), [&](int32_t i, BGFG_DETECTED_REGION &) {
        const DREGION_FEATURE &f = feature_of(m, i);
        if (f.split_region != 0 && f.collision_group == g) {
            c.regions[c.region_count++] = i;
        }
    });
    for (int32_t k = 0; k < kTargetSlots; ++k) {
        const MOTION_TRACK_DATA &t = track_of(m, k);
        if (t.split != 0 && t.collision_group == g) {
            c.slots[c.slot_count++] = k;
        }
    }
    return c;
}

void count_votes(MOTION_TRACKER &m, const Candidates &c, Votes *votes) {
    std::memset(votes, 0, sizeof *votes);
    for (int32_t r = 0; r < c.region_count; ++r) { // each region's best member
        const int32_t i = c.regions[r];
        int32_t best = -1;
        for (int32_t s = 0; s < c.slot_count; ++s) {
            const int32_t k = c.slots[s];
            // A coefficient of 0 gets no vote, which is how pairs already taken drop out of the
            // next pass.
            if (m.match_coef[k][i] > 0.0f &&
                (best < 0 || m.match_coef[k][i] > m.match_coef[best][i])) {
                best = k;
            }
        }
        if (best >= 0) {
            votes->cell[best][i] += 1;
        }
    }
    for (int32_t s = 0; s < c.slot_count; ++s) { // each member's best region
        const int32_t k = c.slots[s];
        int32_t best = -1;
        for (int32_t r = 0; r < c.region_count; ++r) {
            const int32_t i = c.regions[r];
            if (m.match_coef[k][i] > 0.0f &&
                (best < 0 || m.match_coef[k][i] > m.match_coef[k][best])) {
                best = i;
            }
        }
        if (best >= 0) {
            votes->cell[k][best] += 1;
        }
    }
}

// The coefficient is saved before the region's column and the member's row are zeroed; afterwards
// neither can be chosen again.
void take_mutual(MOTION_TRACKER &m, int32_t k, int32_t i) {
    feature_of(m, i).matched_slot = k;
    track_of(m, k).match_coef = m.match_coef[k][i];
    track_of(m, k).match_region = i;
    for (int32_t s = 0; s < kTargetSlots; ++s) {
        m.match_coef[s][i] = 0.0f;
    }
    for (int32_t j = kFirstRegion; j <= kLastRegion; ++j) {
        m.match_coef[k][j] = 0.0f;
    }
}

// A group of three or more releases the member that best takes the group's
// chosen region; the others stay occluded on the remaining region.
void release_one(MOTION_TRACKER &m, COLLISION_GROUP &g, int32_t k, int32_t i) {
    const uint32_t id = targets_of(m).slots[k].target_id;
    for (int32_t n = 0; n < g.count; ++n) {
        TRACKED_TARGET *member = g.slots[n];
        // Compared by ID, so the leave flag is also written for a member whose slot pointer is
        // null; such a member has no track record to update.
        const bool released = g.ids[n] == id;
        g.leave[n] = released ? 1 : 0;
        if (member == nullptr) {
            continue;
        }
        MOTION_TRACK_DATA &t = track_of(m, static_cast<int32_t>(member - targets_of(m).slots));
        t.split = released ? 1 : 0;
        t.occluded = released ? 0 : 1;
    }
    DREGION_FEATURE &f = feature_of(m, i);
    // Set before the walk below, which looks for regions with matched_slot -1, so the released
    // member's region is not turned back into a collision region.
    f.matched_slot = k;
    f.collision_region = 0;
    f.split_region = 1;
    track_of(m, k).match_coef = m.match_coef[k][i];
    track_of(m, k).match_region = i;
    for_each_region(regions_of(m), [&](int32_t r, BGFG_DETECTED_REGION &) {
        DREGION_FEATURE &rf = feature_of(m, r);
        if (rf.collision_group != &g || rf.split_region == 0 || rf.matched_slot != -1) {
            return;
        }
        for (int32_t n = 0; n < g.count; ++n) {
            if (g.slots[n] != nullptr) {
                MOTION_TRACK_DATA &t =
                    track_of(m, static_cast<int32_t>(g.slots[n] - targets_of(m).slots));
                // The members that stay behind all share the remaining region as their match.
                if (t.split == 0) {
                    t.match_region = r;
                }
            }
        }
        rf.split_region = 0;
        rf.collision_region = 1;
    });
}

void assign_group(MOTION_TRACKER &m, COLLISION_GROUP &g, Votes *votes) {
    // Groups of one or two members always go by mutual choice; larger ones do so only when
    // multi_tgt_split is 0.
    const bool mutual = g.count < 3 || m.param->multi_tgt_split == 0;
    for (int32_t pass = 0; pass < kPasses; ++pass) {
        const Candidates c = candidates_of(m, &g);
        count_votes(m, c, votes);
        int32_t best_k = -1;
        int32_t best_i = 0;
        float best = 0.0f;
        for (int32_t r = 0; r < c.region_count; ++r) {
            const int32_t i = c.regions[r];
            for (int32_t s = 0; s < c.slot_count; ++s) {
                const int32_t k = c.slots[s];
                if (mutual) {
                    if (votes->cell[k][i] == 2) {
                        take_mutual(m, k, i);
                        votes->cell[k][i] = 0;
                    }
                } else if (i == g.match_state && m.match_coef[k][i] > best) {
                    best = m.match_coef[k][i];
                    best_k = k;
                    best_i = i;
                }
            }
        }
        if (best_k >= 0) {
            release_one(m, g, best_k, best_i);
            // One member per frame: the flags have changed, so the candidates of this pass no
            // longer hold.
            return;
        }
    }
}

} // namespace

void MatchRegionToSplitObject(MOTION_TRACKER &m) {
    COLLISION_GROUP_SET &set = *m.collision_buffer;
    // One table serves all groups, because count_votes clears it before each use.
    Votes votes;
    for (int32_t n = 0; n < set.count; ++n) {
        if (set.groups[n].count > 0) {
            assign_group(m, set.groups[n], &votes);
        }
    }
}

} // namespace dtca
