// Match coefficients of a collision group that falls apart: which part
// goes back to which member.
#include <cmath>

#include "tracker/matching.h"

namespace dtca {
namespace {

using namespace tracking;

// The regions and the members of group g that take part in its split.
bool split_region_of(MOTION_TRACKER &m, int32_t i, const COLLISION_GROUP *g) {
    // Groups are matched by address, so g must be the element stored in the collision buffer; a
    // copy with the same contents would match nothing.
    const DREGION_FEATURE &f = feature_of(m, i);
    return f.split_region != 0 && f.collision_group == g;
}
bool split_member_of(MOTION_TRACKER &m, int32_t k, const COLLISION_GROUP *g) {
    const MOTION_TRACK_DATA &t = track_of(m, k);
    return t.split != 0 && t.collision_group == g;
}

// Gives the first slot in use that carries the id, or -1, which callers must test before using it
// as an index.
int32_t live_slot_with_id(TRACKED_TARGET_SET &set, uint32_t id) {
    for (int32_t k = 0; k < kTargetSlots; ++k) {
        if (set.slots[k].in_use != 0 && set.slots[k].target_id == id) {
            return k;
        }
    }
    return -1;
}

// With more than two split regions, the lowest-numbered one other than i is the partner. -1 means
// that i stands alone.
int32_t other_split_region(MOTION_TRACKER &m, int32_t i, const COLLISION_GROUP *g) {
    for (int32_t j = kFirstRegion; j <= kLastRegion; ++j) {
        if (j != i && regions_of(m).region[j].flags != 0 && split_region_of(m, j, g)) {
            return j;
        }
    }
    return -1;
}

// Index of the largest of four (ties to the lower index).
int32_t largest(const float c[4]) {
    int32_t best = 0;
    for (int32_t n = 1; n < 4; ++n) {
        if (c[n] > c[best]) {
            best = n;
        }
    }
    return best;
}

// Set when the two best scores name one consistent pairing.
bool pairing_rule(float ik, float jk, float io, float jo) {
    // Index 0 is i-k, 1 is j-k, 2 is i-o and 3 is j-o. The pairs that use each region and each
    // member once are 0 with 3 and 1 with 2, and no other two indices add up to 3. Scores 0.9,
    // 0.3, 0.4, 0.8 give 0 + 3, a consistent pairing; 0.9, 0.8, 0.4, 0.3 give 0 + 1, where both
    // regions want k.
    float c[4] = {ik, jk, io, jo};
    const int32_t first = largest(c);
    c[first] = 0.0f;
    return first + largest(c) == 3;
}

int32_t folded_difference(int32_t a, int32_t b) {
    // Angles are in degrees on a circle: 350 and 10 differ by 340, which folds to 20.
    const int32_t d = std::abs(a - b);
    return d > 180 ? 360 - d : d;
}

// A two-member group: the cell [k][i] decided by size, pairing or trend.
void two_member_cell(MOTION_TRACKER &m, const COLLISION_GROUP &g, int32_t k, int32_t i) {
    const TRACKER_PARAM &p = *m.param;
    float(*matrix)[kRegionSlots] = m.match_coef;
    MOTION_TRACK_DATA &tk = track_of(m, k);
    const DREGION_FEATURE &fi = feature_of(m, i);
    const int32_t pix_i = regions_of(m).region[i].pixels;
    const float acoef_ik = CalculateAreaCoefficient(pix_i, tk.kept_size);
    const float hcoef_ik = OBJHIST_CalcMatchCoef(fi.hist, tk.hist);
    // The partner is whichever of the two ids is not k's own. Its slot is looked up again because
    // the group stores ids, not slots.
    const uint32_t other_id = g.ids[0] != targets_of(m).slots[k].target_id ? g.ids[0] : g.ids[1];
    const int32_t o = live_slot_with_id(targets_of(m), other_id);
    const int32_t j = other_split_region(m, i, &g);
    if (o < 0 || j < 0) {
        matrix[k][i] = hcoef_ik; // no partner to pair with
        return;
    }
    MOTION_TRACK_DATA &to = track_of(m, o);
    const DREGION_FEATURE &fj = feature_of(m, j);
    const float h_ik = hcoef_ik;
    const float h_jk = OBJHIST_CalcMatchCoef(fj.hist, tk.hist);
    const float h_io = OBJHIST_CalcMatchCoef(fi.hist, to.hist);
    const float h_jo = OBJHIST_CalcMatchCoef(fj.hist, to.hist);
    const float a_ko = CalculateAreaCoefficient(tk.kept_size, to.kept_size);
    const float h_ko = OBJHIST_CalcMatchCoef(tk.hist, to.hist);
    const float a_ij = CalculateAreaCoefficient(pix_i, regions_of(m).region[j].pixels);
    // The differences are single precision; most limits are compared in
    // double precision.
    const float d = std::fabs(h_ik - h_ko);
    // Size decides when the members' area coefficient is low and the two regions show a similar
    // one: 0.4 between members and 0.5 between regions differ by 0.1, so the area coefficient is
    // used.
    const bool size_rule = a_ko < 0.5f && std::fabs(a_ij - a_ko) < 0.4;
    // Differing directions and fewer than 50 occluded frames are required whichever alternative in
    // the last bracket holds. Those alternatives cover members too alike for their histograms to
    // separate them, or a match that strays from the members' own similarity.
    const bool trend_rule = folded_difference(tk.kept_dir, to.kept_dir) != 0 &&
                            tk.occluded_frames < 50 &&
                            ((a_ko > 0.85 && h_ko > 0.75f && d > 0.2) ||
                             (a_ko > 0.9 && h_ko > 0.8 && h_ik > 0.8) || h_ko > 0.9 || d > 0.25f);
    const TrendPair a{k, tk.kept_pos, tk.kept_dir};
    const TrendPair b{o, to.kept_pos, to.kept_dir};
    // The order is a priority: size first, then an unambiguous histogram pairing, then the trend,
    // then the configured default.
    if (size_rule) {
        matrix[k][i] = acoef_ik;
    } else if (pairing_rule(h_ik, h_jk, h_io, h_jo)) {
        matrix[k][i] = hcoef_ik;
    } else if (trend_rule || p.split_default_feature == 1) {
        // Unlike the branches above, this one and the next write cells of both members and both
        // regions, not just [k][i].
        CalculateTrendCoefficient(a, b, fi.pos, i, fj.pos, j, matrix);
    } else if (p.split_default_feature == 2) {
        // A pairing scores the mean of its two histogram coefficients: 0.9 and 0.7 give 0.8.
        const float s1 = (h_ik + h_jo) * 0.5f;
        const float s2 = (h_jk + h_io) * 0.5f;
        const bool straight = s1 > s2;
        matrix[k][straight ? i : j] = s1;
        matrix[o][straight ? j : i] = s2;
        matrix[k][straight ? j : i] = 0.0f;
        matrix[o][straight ? i : j] = 0.0f;
    } else {
        matrix[k][i] = hcoef_ik;
    }
}

bool similar_sizes(MOTION_TRACKER &m, const COLLISION_GROUP &g) {
    const int32_t avg = g.sum_size / g.count;
    // Guards the division below; a group whose average rounds down to 0 counts as not similar.
    if (avg == 0) {
        return false;
    }
    for (int32_t n = 0; n < g.count; ++n) {
        const int32_t k = live_slot_with_id(targets_of(m), g.ids[n]);
        // A member without a live slot counts as size 0. Its deviation is then the whole average,
        // above the 0.3 limit, so the group is not similar.
        const int32_t size = k < 0 ? 0 : track_of(m, k).kept_size;
        // Sizes 100, 110 and 150 average 120 and deviate by at most 0.25, so they pass; 90, 110
        // and 160 also average 120, but 40 / 120 is 0.33 and they fail.
        if (static_cast<float>(std::abs(size - avg)) / static_cast<float>(avg) > 0.3f) {
            return false;
        }
    }
    return true;
}

void group_coefficients(MOTION_TRACKER &m, COLLISION_GROUP &g) {
    const bool many = g.count > 2;
    const bool similar = many && similar_sizes(m, g);
    float best = 0.0f;
    int32_t best_region = 0;
    int32_t pairs = 0;
    // Zero stays in place for groups of one or two members, and for larger ones that never reach
    // the pair count below.
    g.match_state = 0;
    for_each_region(regions_of(m), [&](int32_t i, BGFG_DETECTED_REGION &region) {
        if (!split_region_of(m, i, &g)) {
            return;
        }
        for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &) {
            if (!split_member_of(m, k, &g)) {
                return;
            }
            if (!many) {
                two_member_cell(m, g, k, i);
                return;
            }
            const MOTION_TRACK_DATA &t = track_of(m, k);
            // In larger groups the matrix holds the plain histogram coefficient; the size score
            // below serves match_state alone.
            m.match_coef[k][i] = OBJHIST_CalcMatchCoef(feature_of(m, i).hist, t.hist);
            const float acoef = CalculateAreaCoefficient(region.pixels, t.kept_size);
            // When the members are of similar size, area cannot tell them apart, so the largest
            // region wins. Otherwise the score averages how well this region fits this member and
            // how well the rest of the split area fits the rest of the group.
            const float v = similar ? static_cast<float>(region.pixels)
                                    : (CalculateAreaCoefficient(g.split_size - region.pixels,
                                                                g.sum_size - t.kept_size) +
                                       acoef) *
                                          0.5f;
            if (v > best) {
                best = v;
                best_region = i;
            }
            // The count is reached when two split regions have met every member, 6 pairs for three
            // members. Pairs scored after that no longer change match_state.
            if (++pairs == 2 * g.count) {
                g.match_state = best_region;
            }
        });
    });
}

float trend_cell(int32_t deviation_sum) {
    // Maps the sum of two folded deviations, 0 to 360, onto 1 to 0: a sum of 90 gives 0.75.
    return static_cast<float>(deviation_sum) / -360.0f + 1.0f;
}

int32_t deviation(const TrendPair &t, QPOINT p) {
    // Compares the direction from the kept position to p with the direction kept for the target.
    return folded_difference(CalculateAngleofVector(t.kept_pos, p), t.kept_dir);
}

} // namespace

void CalculateTrendCoefficient(const TrendPair &a, const TrendPair &b, QPOINT pos_i, int32_t i,
                               QPOINT pos_j, int32_t j, float (*matrix)[kRegionSlots]) {
    // two_member_cell runs per cell and can come here again for the same pair. A positive cell in
    // this row means it is already decided, so the matrix must be zeroed before the split
    // coefficients are computed.
    if (static_cast<double>(matrix[a.slot][i]) > 0.000001 ||
        static_cast<double>(matrix[a.slot][j]) > 0.000001) {
        return;
    }
    const int32_t s1 = deviation(a, pos_i) + deviation(b, pos_j); // pairing a-i, b-j
    const int32_t s2 = deviation(a, pos_j) + deviation(b, pos_i); // pairing a-j, b-i
    // The pairing with the smaller total deviation wins, a tie going to the crossed one, and the
    // cells of the rejected pairing are zeroed below.
    const bool straight = s1 < s2;
    matrix[a.slot][straight ? i : j] = trend_cell(s1);
    matrix[b.slot][straight ? j : i] = trend_cell(s2);
    matrix[a.slot][straight ? j : i] = 0.0f;
    matrix[b.slot][straight ? i : j] = 0.0f;
}

void split_coefficients(MOTION_TRACKER &m) {
    COLLISION_GROUP_SET &set = *m.collision_buffer;
    for (int32_t n = 0; n < set.count; ++n) {
        // Skips empty entries. The element itself is passed on, since membership is compared by
        // its address.
        if (set.groups[n].count > 0) {
            group_coefficients(m, set.groups[n]);
        }
    }
}

} // namespace dtca
