// Region labelling in one top-to-bottom pass of 4-connected runs, within
// the 62 slots of the region set.
#include <cstring>

#include "arm926_loops.h"
#include "ops/image_utils.h"
#include "regions/region_set_ops.h"
#include "regions/slot_bits.h"

namespace bgfg {
namespace {

enum State : uint16_t { kGrown = 1, kWaiting = 2, kClosed = 3 };

uint16_t state_of(const BGFG_DETECTED_REGION &r) { return r.flags & BGFG_REGION_STATE_MASK; }
void set_state(BGFG_DETECTED_REGION &r, uint16_t s) {
    r.flags = static_cast<uint16_t>((r.flags & ~BGFG_REGION_STATE_MASK) | s);
}

// Labels a run of n pixels: most runs are a few pixels long, shorter than
// a call of memset costs, so they go a byte at a time (the empty asm keeps
// GCC from turning the loop back into that call).
inline void fill_run(uint8_t *p, int32_t v, int32_t n) {
    constexpr int32_t kShortRun = 16;
    if (n >= kShortRun) {
        memset(p, v, static_cast<size_t>(n));
        return;
    }
    for (uint8_t *const end = p + n; p != end; ++p) {
        *p = static_cast<uint8_t>(v);
#if defined(__GNUC__)
        asm("" : "+r"(p));
#endif
    }
}

struct Labeller {
    LabelParams *record;
    BGFG_DETECTED_REGION_SET *set;
    GRAYIMAGE *labels;
    uint8_t pass;
    int32_t min_pixels;
    int32_t mode; // 2 no request failed yet, 1 room was made, 0 a shortage stayed
    // Slots that may be growing or waiting: every used slot in one of those
    // states is in the set, so that the rows' state passes visit these slots
    // only, in the same order.
    regions::SlotBits open{};

    // Calls visit(s) for each slot of the open set, in increasing order; a
    // slot left free or closed leaves the set.
    template <typename Visit>
    void for_open(Visit visit) {
        open.for_each([&](int32_t s) {
            visit(s);
            if (!used(s) || state_of(region(s)) == kClosed) {
                open.drop(s);
            }
        });
    }

    BGFG_DETECTED_REGION &region(int32_t s) { return set->region[s]; }
    bool used(int32_t s) { return set->region[s].flags != 0; }

    // A region of another pass keeps its pixels from this pass's view.
    void remove(int32_t s) { BGFG_remove_region_helper(set, s, region(s).pass == pass ? pass : 0); }

    void absorb(int32_t k, int32_t l) {
        BGFG_DETECTED_REGION &a = region(k);
        const BGFG_DETECTED_REGION &b = region(l);
        if (b.x0 < a.x0) a.x0 = b.x0;
        if (b.y0 < a.y0) a.y0 = b.y0;
        if (b.x1 > a.x1) a.x1 = b.x1;
        if (b.y1 > a.y1) a.y1 = b.y1;
        a.pixels += b.pixels;
        BGFG_remove_region_helper(set, l, static_cast<uint8_t>(k));
    }

    void grow(int32_t l, uint8_t *run, int32_t xs, int32_t xe, int32_t y) {
        fill_run(run + xs, l, xe - xs + 1);
        BGFG_DETECTED_REGION &r = region(l);
        if (xs < r.x0) r.x0 = static_cast<int16_t>(xs);
        if (xe > r.x1) r.x1 = static_cast<int16_t>(xe);
        r.y1 = static_cast<int16_t>(y);
        r.pixels += xe - xs + 1;
        set_state(r, kGrown);
        open.add(l);
    }

    void create(int32_t k, uint8_t *row, int32_t xs, int32_t xe, int32_t y) {
        fill_run(row + xs, k, xe - xs + 1);
        BGFG_DETECTED_REGION &r = region(k);
        r.label = static_cast<uint8_t>(k);
        r.pass = pass;
        r.x0 = static_cast<int16_t>(xs);
        r.x1 = static_cast<int16_t>(xe);
        r.y0 = r.y1 = static_cast<int16_t>(y);
        r.pixels = xe - xs + 1;
        open.add(k); // handed out growing
    }

    // Makes room for a run when the set is full: tiny growing regions go
    // first, then the smallest pixel count of closed regions is raised.
    int32_t make_room() {
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
            uint16_t st = state_of(region(s));
            if (used(s) && (st == kGrown || st == kWaiting) &&
                region(s).pixels < record->min_size_wh) {
                remove(s);
            }
        }
        bool steps_left = true;
        while (steps_left && BGFG_DETECTED_REGION_SET_is_empty(set)) {
            steps_left = raise_min_pixels();
        }
        return BGFG_DETECTED_REGION_SET_alloc(set);
    }

    // The smallest pixel count of the closed regions, or -1 for none.
    int64_t smallest_closed() {
        int64_t smallest = -1;
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
            if (used(s) && state_of(region(s)) == kClosed &&
                (smallest < 0 || region(s).pixels < smallest)) {
                smallest = region(s).pixels;
            }
        }
        return smallest;
    }

    // Raises the smallest count in whole steps, within the maximum, until it
    // passes the smallest closed region, and removes the closed regions below
    // it. The steps that remove nothing are taken at once, so a far-off
    // starting count costs no time. A step of 0 or below cannot raise the
    // count (a negative one would lower it for ever). False when no step is
    // left.
    bool raise_min_pixels() {
        const int64_t step = record->min_size_step;
        const int64_t room = static_cast<int64_t>(record->min_size_max) - min_pixels;
        if (step <= 0 || room < step) {
            return false;
        }
        const int64_t steps_left = room / step;
        const int64_t smallest = smallest_closed();
        const int64_t below = smallest - min_pixels; // steps before it drops out: below / step
        const int64_t steps = smallest < 0 ? steps_left : below < 0 ? 1 : below / step + 1;
        min_pixels =
            static_cast<int32_t>(min_pixels + (steps < steps_left ? steps : steps_left) * step);
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
            if (used(s) && state_of(region(s)) == kClosed && region(s).pixels < min_pixels) {
                remove(s);
            }
        }
        return steps < steps_left;
    }

    void new_region(uint8_t *row, int32_t xs, int32_t xe, int32_t y) {
        const int32_t n = xe - xs + 1;
        const bool asked = mode == 2 || n >= record->min_size_wh;
        int32_t k = asked ? BGFG_DETECTED_REGION_SET_alloc(set) : 0;
        if (k == 0 && (mode == 0 || n < record->min_size_wh)) {
            memset(row + xs, pass, static_cast<size_t>(n));
            return;
        }
        if (k == 0) {
            k = make_room();
            mode = k != 0 ? 1 : 0;
            if (k == 0) {
                memset(row + xs, pass, static_cast<size_t>(n));
                return;
            }
        }
        create(k, row, xs, xe, y);
    }

    bool carries(uint8_t v) const { return v != 0 && v != pass; }

    // Connects a run to the labelled segments of the row above.
    void connect(uint8_t *row, const uint8_t *above, int32_t xs, int32_t xe, int32_t y) {
        int32_t i = xs;
        while (i <= xe) {
            if (!carries(above[i])) {
                ++i;
                continue;
            }
            while (i + 1 <= xe && carries(above[i + 1])) {
                ++i;
            }
            const int32_t l = above[i];
            ++i;
            if (row[xs] == kUnlabelled) {
                grow(l, row, xs, xe, y);
            } else if (l != row[xs]) {
                absorb(row[xs], l);
            }
        }
    }

    // Ends a row: a region that grew in it waits for the next row, one that
    // did not closes, or goes when it is too small; on the last row the
    // grown ones close or go at once.
    void settle_row(bool last_row) {
        for_open([&](int32_t s) {
            if (!used(s)) {
                return;
            }
            BGFG_DETECTED_REGION &r = region(s);
            if (state_of(r) == kGrown) {
                set_state(r, kWaiting);
                if (!last_row) {
                    return;
                }
            }
            if (state_of(r) == kWaiting) {
                if (r.pixels >= min_pixels) {
                    set_state(r, kClosed);
                } else {
                    remove(s);
                }
            }
        });
    }

    void final_pass() {
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
            uint16_t st = state_of(region(s));
            if (!used(s) || (st != kWaiting && st != kClosed)) {
                continue;
            }
            const BGFG_DETECTED_REGION &r = region(s);
            if (r.x1 - r.x0 + 1 < record->min_size_wh || r.y1 - r.y0 + 1 < record->min_size_wh ||
                r.pixels < min_pixels) {
                remove(s);
            } else {
                set_state(region(s), kClosed);
            }
        }
        record->min_size_current = min_pixels;
    }

    void run(const QRECT &rect) {
        const int32_t w = labels->width;
        // A region that grew before the first row waits from it on (and
        // keeps growing when there is no row).
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
            const uint16_t st = state_of(region(s));
            if (used(s) && (st == kGrown || st == kWaiting)) {
                if (rect.top <= rect.bottom) {
                    set_state(region(s), kWaiting);
                }
                open.add(s);
            }
        }
        for (int32_t y = rect.top; y <= rect.bottom; ++y) {
            uint8_t *row = labels->data + y * w;
            for (int32_t x = next_unlabelled(row, rect.left, rect.right); x <= rect.right;
                 x = next_unlabelled(row, x, rect.right)) {
                const int32_t xs = x;
                x = unlabelled_end(row, x + 1, rect.right);
                const int32_t xe = x - 1;
                if (y > rect.top) {
                    connect(row, row - w, xs, xe, y);
                }
                if (row[xs] == kUnlabelled) {
                    new_region(row, xs, xe, y);
                }
            }
            settle_row(y == rect.bottom);
        }
        final_pass();
    }
};

} // namespace

int32_t next_unlabelled_cpp(const uint8_t *row, int32_t x, int32_t right) {
    for (int32_t n = (right + 1 - x) < 3 ? right + 1 - x : 3; n > 0 && !word_aligned(row + x);
         --n, ++x) {
        if (row[x] == kUnlabelled) {
            return x;
        }
    }
    // Background comes in long runs of zeros: skip them sixteen bytes a
    // step, then look for an unlabelled lane a word at a time.
    const uint8_t *p = row + x;
    for (int32_t steps = (right + 1 - x) >> 4; steps > 0; --steps, p += 16) {
        if ((load_word(p) | load_word(p + 4) | load_word(p + 8) | load_word(p + 12)) != 0) {
            break;
        }
    }
    x = static_cast<int32_t>(p - row);
    for (; x + 3 <= right; x += 4) {
        const uint32_t v = load_word(row + x);
        // The top bit of each lane of ~v that is zero; a lane's borrow only
        // reaches the lanes above it, so the lowest flag is exact.
        const uint32_t unlabelled = (~v - imaging::kEachByte) & v & imaging::kByteTops;
        if (unlabelled != 0) {
            return x + (__builtin_ctz(unlabelled) >> 3);
        }
    }
    for (; x <= right; ++x) {
        if (row[x] == kUnlabelled) {
            return x;
        }
    }
    return x;
}

int32_t next_unlabelled(const uint8_t *row, int32_t x, int32_t right) {
    return loop::next_unlabelled(row, x, right);
}

int32_t unlabelled_end(const uint8_t *row, int32_t x, int32_t right) {
    while (x <= right && row[x] == kUnlabelled) {
        ++x;
    }
    return x;
}

void BGFG_remove_region_helper(BGFG_DETECTED_REGION_SET *set, int32_t slot, uint8_t u) {
    BGFG_DETECTED_REGION &r = set->region[slot];
    if ((r.flags & BGFG_REGION_PROTECTED) != 0) {
        return;
    }
    // The region's fields in locals: a store to a label byte could otherwise
    // be the record's own, read again after each store.
    const GRAYIMAGE *labels = result_of(set)->labels;
    const uint8_t label = r.label;
    const int32_t x0 = r.x0, x1 = r.x1, y1 = r.y1;
    for (int32_t y = r.y0; y <= y1; ++y) {
        uint8_t *row = labels->data + y * labels->width;
        for (int32_t x = x0; x <= x1; ++x) {
            if (row[x] == label) {
                row[x] = u;
            }
        }
    }
    BGFG_DETECTED_REGION_SET_free(set, slot);
}

void BGFG_extract_regionset(LabelParams *record, BGFG_DETECTED_REGION_SET *set, const QRECT *rect,
                            uint8_t pass) {
    Labeller l{record, set, result_of(set)->labels, pass, record->min_size_init, 2};
    l.run(*rect);
}

} // namespace bgfg
