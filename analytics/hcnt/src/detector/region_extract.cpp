// Labelling of the vote mask into head-candidate regions.
#include <algorithm>

#include "detector/image_ops.h"
#include "imaging/words.h"
#include "regions/slot_bits.h"

namespace hcnt {
namespace {

// Normal lets a run of any length take a slot. After an overflow only runs of at least min_side
// pixels may, and Full also stops further attempts to make room.
enum class AllocMode { Normal, AfterOverflow, Full };

struct Labeller {
    GRAYIMAGE *mask;
    HCNT_REGION_SET *set;
    int32_t min_side;
    int32_t count_step;
    int32_t count_cap;
    // Starts as min_count. make_room may raise it, and the raised value then holds for the rest of
    // the scan.
    int32_t threshold;
    AllocMode mode = AllocMode::Normal;
    // Slots that may be open or closed: every used slot in one of those
    // states is in the set, so that the rows' state passes visit these slots
    // only, in the same order.
    regions::SlotBits live{};

    uint8_t *row(int32_t y) const { return mask->data + y * mask->width; }
    HCNT_REGION &region(int32_t i) const { return set->regions[i]; }

    void remove(int32_t index) { remove_region_helper(mask, set, index, 0); }

    // Slot 0 is skipped here as in the other passes: 0 is the background in the mask and the
    // failure value of the allocation.
    template <typename Pred>
    void remove_if(Pred pred) {
        for (int32_t i = 1; i <= kLastRegion; ++i) {
            if (region(i).flags != 0 && pred(region(i))) {
                remove(i);
            }
        }
    }

    void set_states(uint16_t from, uint16_t to) {
        for (int32_t i = 1; i <= kLastRegion; ++i) {
            if (region(i).flags != 0 && region(i).state() == from) {
                region(i).set_state(to);
            }
        }
    }

    // Calls visit(i) for each used slot of the live set, in increasing
    // order; a slot left free or accepted as a head leaves the set.
    template <typename Visit>
    void for_live(Visit visit) {
        live.for_each([&](int32_t i) {
            if (region(i).flags != 0) {
                visit(i);
            }
            // A region becomes a head only after a row on which it did not grow, so no later run
            // can touch it and the row passes can forget it. start_region adds the slot again if
            // it is reused.
            if (region(i).flags == 0 || region(i).state() == kRegionHead) {
                live.drop(i);
            }
        });
    }

    void find_live() {
        for (int32_t i = 1; i <= kLastRegion; ++i) {
            const uint16_t s = region(i).state();
            if (region(i).flags != 0 && (s == kRegionOpen || s == kRegionClosed)) {
                live.add(i);
            }
        }
    }

    // The regions that did not grow on the row are closed.
    void close_open() {
        for_live([&](int32_t i) {
            if (region(i).state() == kRegionOpen) {
                region(i).set_state(kRegionClosed);
            }
        });
    }

    void fill(uint8_t *r, int32_t xs, int32_t xe, uint8_t v) const {
        std::fill(r + xs, r + xe + 1, v);
    }

    // Joins the run to the labels of the row above; false when none touches it.
    bool join_above(int32_t y, int32_t xs, int32_t xe) {
        const uint8_t *above = row(y - 1);
        int32_t first = 0;
        for (int32_t x = xs; x <= xe; ++x) {
            if (above[x] == 0) {
                continue;
            }
            // Skips to the end of the touching stretch, which carries one label because a run is
            // filled with a single one.
            while (x < xe && above[x + 1] != 0) {
                ++x;
            }
            const int32_t label = above[x];
            if (first == 0) {
                first = label;
                HCNT_REGION &r = region(first);
                fill(row(y), xs, xe, static_cast<uint8_t>(first));
                r.rect.left = static_cast<int16_t>(std::min<int32_t>(r.rect.left, xs));
                r.rect.right = static_cast<int16_t>(std::max<int32_t>(r.rect.right, xe));
                r.rect.bottom = static_cast<int16_t>(y);
                r.pixel_count += static_cast<uint32_t>(xe - xs + 1);
                r.set_state(kRegionOpen);
                live.add(first);
            } else if (label != first) {
                HCNT_REGION &r = region(first);
                const HCNT_REGION &m = region(label);
                QRECT u;
                QRECT_or(&r.rect, &m.rect, &u);
                // Box and count are taken over before the removal frees the other slot. The
                // removal also rewrites the row above, so a further stretch of the merged region
                // reads as first and is not counted twice.
                r.rect = u;
                r.pixel_count += m.pixel_count;
                remove_region_helper(mask, set, label, static_cast<uint8_t>(first));
            }
        }
        return first != 0;
    }

    // Frees room after an overflow: small open regions first, then accepted
    // regions below a rising count threshold.
    void make_room() {
        // Removal also zeroes the pixels, so a later run below them no longer finds a label to
        // join.
        remove_if([&](const HCNT_REGION &r) {
            return (r.state() == kRegionOpen || r.state() == kRegionClosed) &&
                   r.pixel_count < static_cast<uint32_t>(min_side);
        });
        // With threshold 40, step 10 and cap 60 this tries 50, then 60. A zero step would never
        // reach the cap, hence the test.
        for (int32_t t = threshold + count_step;
             HCNT_REGION_SET_is_empty(set) && count_step != 0 && t <= count_cap; t += count_step) {
            remove_if([&](const HCNT_REGION &r) {
                return r.state() == kRegionHead && r.pixel_count < static_cast<uint32_t>(t);
            });
            threshold = t;
        }
    }

    void start_region(int32_t index, int32_t y, int32_t xs, int32_t xe) {
        HCNT_REGION &r = region(index);
        r.set_state(kRegionOpen);
        live.add(index);
        r.label = static_cast<uint8_t>(index);
        r.pixel_count = static_cast<uint32_t>(xe - xs + 1);
        r.rect = {static_cast<int16_t>(xs), static_cast<int16_t>(y), static_cast<int16_t>(xe),
                  static_cast<int16_t>(y)};
        fill(row(y), xs, xe, static_cast<uint8_t>(index));
    }

    void new_run(int32_t y, int32_t xs, int32_t xe) {
        const bool long_run = xe - xs + 1 >= min_side;
        if (mode != AllocMode::Normal && !long_run) {
            // A run that gets no region is erased; otherwise its 255s would be read as a label by
            // the row below.
            fill(row(y), xs, xe, 0);
            return;
        }
        int32_t index = HCNT_REGION_SET_alloc(set);
        if (index == 0 && long_run && mode != AllocMode::Full) {
            make_room();
            index = HCNT_REGION_SET_alloc(set);
            mode = index != 0 ? AllocMode::AfterOverflow : AllocMode::Full;
        }
        if (index == 0) {
            fill(row(y), xs, xe, 0);
            return;
        }
        start_region(index, y, xs, xe);
    }

    // Closed regions below the count go, the others become heads.
    void judge_closed() {
        for_live([&](int32_t i) {
            const HCNT_REGION &r = region(i);
            if (r.state() == kRegionClosed && r.pixel_count < static_cast<uint32_t>(threshold)) {
                remove(i);
            }
        });
        for_live([&](int32_t i) {
            if (region(i).state() == kRegionClosed) {
                region(i).set_state(kRegionHead);
            }
        });
    }

    // Heads are tested again because the threshold may have risen after they were accepted. Sides
    // are inclusive: left 4 and right 11 make a width of 8.
    void final_judgement() {
        remove_if([&](const HCNT_REGION &r) {
            const uint16_t s = r.state();
            if (s != kRegionClosed && s != kRegionHead) {
                return false;
            }
            return r.rect.right - r.rect.left + 1 < min_side ||
                   r.rect.bottom - r.rect.top + 1 < min_side ||
                   r.pixel_count < static_cast<uint32_t>(threshold);
        });
        set_states(kRegionClosed, kRegionHead);
    }
};

// The first x in [x, last] whose pixel is 255, or last + 1. With aligned
// rows, whole words without one are passed over.
int32_t next_full(const uint8_t *r, int32_t x, int32_t last, bool words) {
    for (; x <= last; ++x) {
        if (r[x] == 255) {
            return x;
        }
        if (words && (x & 3) == 3) { // x + 1 starts a word
            // From x = 3 the word at 4..7 is tested; if it holds no 255, x becomes 7 and the outer
            // loop goes on at 8. The bound keeps each load within last.
            while (x + 4 <= last && !imaging::any_lane_full(imaging::load_word(r + x + 1))) {
                x += 4;
            }
        }
    }
    return x;
}

} // namespace

void hcnt_extract_regionset(GRAYIMAGE *head_mask, int32_t min_side, int32_t min_count,
                            int32_t count_step, int32_t count_cap, HCNT_REGION_SET *set,
                            const QRECT *area) {
    QRECT a{0, 0, static_cast<int16_t>(head_mask->width - 1),
            static_cast<int16_t>(head_mask->height - 1)};
    if (area != nullptr) {
        // The area is used unclipped, so it must lie inside the mask.
        a = *area;
    }
    Labeller l{head_mask, set, min_side, count_step, count_cap, min_count};
    const bool words = head_mask->width % 4 == 0 && imaging::word_aligned(head_mask->data);
    l.find_live();
    for (int32_t y = a.top; y <= a.bottom; ++y) {
        // Every open region is closed provisionally before the row is read, and join_above reopens
        // those that grow. Judging before the joins would end regions that still continue.
        l.close_open();
        uint8_t *r = l.row(y);
        for (int32_t x = next_full(r, a.left, a.right, words); x <= a.right;
             x = next_full(r, x + 1, a.right, words)) {
            const int32_t xs = x;
            while (x < a.right && r[x + 1] == 255) {
                ++x;
            }
            // On the top row there is nothing labelled above, and at y = 0 no row at all, so each
            // run there asks for a new region.
            if (y == a.top || !l.join_above(y, xs, x)) {
                l.new_run(y, xs, x);
            }
        }
        // No further row will close the regions that reached the bottom, and final_judgement
        // passes over open ones, so they are closed here.
        if (y == a.bottom) {
            l.close_open();
        }
        l.judge_closed();
    }
    l.final_judgement();
}

void remove_region_helper(GRAYIMAGE *head_mask, HCNT_REGION_SET *set, int32_t index,
                          uint8_t new_label) {
    const HCNT_REGION &r = set->regions[index];
    // Only the bounding box is searched, so it must cover all the region's pixels. The label test
    // spares other regions that reach into the box.
    for (int32_t y = r.rect.top; y <= r.rect.bottom; ++y) {
        uint8_t *row = head_mask->data + y * head_mask->width;
        for (int32_t x = r.rect.left; x <= r.rect.right; ++x) {
            if (row[x] == r.label) {
                row[x] = new_label;
            }
        }
    }
    // Freed last, since the loops read the box and label from the slot.
    HCNT_REGION_SET_free(set, index);
}

} // namespace hcnt
