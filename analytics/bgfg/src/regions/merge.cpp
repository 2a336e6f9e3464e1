// Merging of close regions and of regions inside one another.
#include "probe.h"
#include "regions/region_set_ops.h"

namespace bgfg {
namespace {

// Merges regions in the slots [first, end) in up to two stages, close ones and then nested ones,
// each switched on by the record. While pairs are compared, a stage only updates pixel counts and
// boxes and marks who absorbed whom; the label image stays untouched. Settling then relabels the
// absorbed pixels, so it must follow the last comparison of its stage.
constexpr int32_t kMaxSweeps = 4;

struct Merger {
    BGFG_DETECTED_REGION_SET *set;
    int32_t first, end;
    uint8_t pass;
    int32_t mark[BGFG_REGION_SLOTS]; // 0, or the slot that absorbed the region

    BGFG_DETECTED_REGION &region(int32_t s) { return set->region[s]; }

    // Pass 0 admits regions of every pass, though both stages still pair only regions of equal
    // pass. A marked region is out, so it is absorbed at most once and the marks form no cycle.
    bool takes_part(int32_t s) {
        const BGFG_DETECTED_REGION &r = region(s);
        return r.flags != 0 && (pass == 0 || r.pass == pass) && mark[s] == 0;
    }

    void clear_marks() {
        for (int32_t &m : mark) m = 0;
    }

    void absorb(int32_t into, int32_t from, bool grow_box) {
        BGFG_DETECTED_REGION &a = region(into);
        const BGFG_DETECTED_REGION &b = region(from);
        if (grow_box) {
            if (b.x0 < a.x0) a.x0 = b.x0;
            if (b.y0 < a.y0) a.y0 = b.y0;
            if (b.x1 > a.x1) a.x1 = b.x1;
            if (b.y1 > a.y1) a.y1 = b.y1;
        }
        a.pixels += b.pixels;
        mark[from] = into;
    }

    // Moves each absorbed region's pixels to the root of its marks.
    void settle() {
        for (int32_t s = first; s < end; ++s) {
            if (region(s).flags == 0 || mark[s] == 0) {
                continue;
            }
            // Follows the chain to its end: if 5 went into 3 and 3 into 2, the pixels of 5 take
            // the label of 2. Slot 3 was settled before 5, so pixels given its label now would
            // stay there.
            int32_t root = mark[s];
            for (int32_t guard = 0; mark[root] != 0 && guard < BGFG_REGION_SLOTS; ++guard) {
                root = mark[root];
            }
            BGFG_remove_region_helper(set, s, region(root).label);
        }
    }

    static int32_t centre(int32_t a, int32_t b) { return (a + b) >> 1; }

    // Both axes must pass. Boxes spanning x 0..9 and 14..23 have centres 4 and 18, so the gap is
    // 14 - 10 = 4; ratio 50 allows half the smaller width, 5, and they are near in x. Overlap
    // makes the gap negative, and dist is the least allowance.
    bool near(const BGFG_DETECTED_REGION &a, const BGFG_DETECTED_REGION &b, int32_t ratio,
              int32_t dist) {
        int32_t wa = a.x1 - a.x0 + 1, wb = b.x1 - b.x0 + 1;
        int32_t ha = a.y1 - a.y0 + 1, hb = b.y1 - b.y0 + 1;
        int32_t dy = centre(b.y0, b.y1) - centre(a.y0, a.y1);
        int32_t dx = centre(b.x0, b.x1) - centre(a.x0, a.x1);
        int32_t gap_y = (dy < 0 ? -dy : dy) - ((ha + hb) >> 1);
        int32_t gap_x = (dx < 0 ? -dx : dx) - ((wa + wb) >> 1);
        int64_t lim_y = static_cast<int64_t>(ratio) * (ha < hb ? ha : hb);
        int64_t lim_x = static_cast<int64_t>(ratio) * (wa < wb ? wa : wb);
        const int64_t floor = 100 * static_cast<int64_t>(dist);
        if (lim_y < floor) lim_y = floor;
        if (lim_x < floor) lim_x = floor;
        return 100 * static_cast<int64_t>(gap_y) <= lim_y &&
               100 * static_cast<int64_t>(gap_x) <= lim_x;
    }

    void neighbours(int32_t ratio, int32_t dist) {
        clear_marks();
        // A merge grows the absorber's box, which can bring a pair already passed over within
        // reach, hence the repeated sweeps, ended early by one without a merge.
        for (int32_t sweep = 0; sweep < kMaxSweeps; ++sweep) {
            bool merged = false;
            for (int32_t a = first; a < end; ++a) {
                for (int32_t b = first; b < end && takes_part(a); ++b) {
                    if (b == a || !takes_part(b) || region(a).pass != region(b).pass ||
                        !near(region(a), region(b), ratio, dist)) {
                        continue;
                    }
                    merged = true;
                    if (region(a).pixels >= region(b).pixels) {
                        absorb(a, b, true);
                    } else {
                        absorb(b, a, true);
                    }
                }
            }
            if (!merged) {
                break;
            }
        }
        settle();
    }

    static bool inside(const BGFG_DETECTED_REGION &in, const BGFG_DETECTED_REGION &out) {
        return in.x0 >= out.x0 && in.x1 <= out.x1 && in.y0 >= out.y0 && in.y1 <= out.y1;
    }

    void containment() {
        clear_marks();
        for (int32_t a = first; a < end - 1; ++a) {
            for (int32_t b = a + 1; b < end && takes_part(a); ++b) {
                if (!takes_part(b) || region(a).pass != region(b).pass) {
                    continue;
                }
                // Of two equal boxes the lower slot wins, as this test comes first. Pixel counts
                // play no part, and the outer box already covers the inner one, so it need not
                // grow.
                if (inside(region(b), region(a))) {
                    absorb(a, b, false);
                } else if (inside(region(a), region(b))) {
                    absorb(b, a, false);
                }
            }
        }
        settle();
    }
};

} // namespace

void BGFG_merge_regionset(MergeParams *record, BGFG_DETECTED_REGION_SET *set, int32_t first,
                          int32_t end, uint8_t pass) {
    Probe probe("BGFG_merge_regionset");
    record->pass_value = pass;
    record->pass_value_again = pass;
    Merger m{set, first, end, pass, {}};
    if (record->merge_neighbor != 0) {
        m.neighbours(record->neighbor_ratio, record->nei_dis_min);
    }
    if (record->merge_inner != 0) {
        m.containment();
    }
}

} // namespace bgfg
