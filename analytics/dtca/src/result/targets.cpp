/*
 * Manages the slots of the tracked-target set and finds where a target's region touches its
 * rectangle. A slot is taken by setting in_use and given back by zeroing it, with count kept in
 * step. Each target and the set itself carry module buffers that stay attached through all of
 * this: clearing zeroes their content but keeps their pointers and sizes. The polygon code stands
 * apart from the slots; it only reads a target's region label and scans the four edges of a
 * rectangle in the label image.
 */
#include "result/targets.h"

#include <cstddef>
#include <cstring>

namespace dtca {

void clear_special_data(SMODULE_SPECIAL_DATA *data) {
    for (auto &item : data->item) {
        if (item.buffer != nullptr) {
            std::memset(item.buffer, 0, item.size);
        }
    }
}

// Starting at 1 leaves index 0 free to mean that the set is full. Apart from in_use the slot's
// fields are not touched here; they are zero because freeing and clearing leave them so.
int32_t TRACKED_TARGET_SET_alloc(TRACKED_TARGET_SET *set) {
    for (int32_t i = 1; i < kTargetSlots; ++i) {
        if (set->slots[i].in_use == 0) {
            set->slots[i].in_use = 1;
            set->count += 1;
            return i;
        }
    }
    return 0;
}

// Pass only an index that is in use: count drops by one without a check, so freeing a slot twice
// would put it out of step.
void TRACKED_TARGET_SET_free(TRACKED_TARGET_SET *set, int32_t index) {
    set->slots[index].in_use = 0;
    TRACKED_TARGET_clear(&set->slots[index]);
    set->count -= 1;
}

void TRACKED_TARGET_SET_clear(TRACKED_TARGET_SET *set) {
    set->count = 0;
    // Covers slot 0 too. Clearing a target also zeroes its in_use, which is what makes every slot
    // free again.
    for (TRACKED_TARGET &t : set->slots) {
        TRACKED_TARGET_clear(&t);
    }
    clear_special_data(&set->special_data);
}

void TRACKED_TARGET_clear(TRACKED_TARGET *target) {
    // Stops at special_data to spare its pointers, so that member has to stay last: a field placed
    // after it would not be zeroed.
    std::memset(target, 0, offsetof(TRACKED_TARGET, special_data));
    clear_special_data(&target->special_data);
}

namespace {

struct Extent {
    int32_t min, max;
};

// Smallest and largest position of label along a row (stride 1) or a column
// (step = stride), over [from, to), starting from the given extent.
Extent label_extent(const uint8_t *line, int32_t step, int32_t from, int32_t to, uint8_t label,
                    Extent e) {
    // The start extent is inverted so that the first match sets both ends. Over 10 to 20 it starts
    // as {20, 10}; labels at 12 to 15 give {12, 15}, and with no match {20, 10} comes back.
    for (int32_t i = from; i < to; ++i) {
        if (line[static_cast<ptrdiff_t>(i) * step] == label) {
            e.min = i < e.min ? i : e.min;
            e.max = i > e.max ? i : e.max;
        }
    }
    return e;
}

QPOINT pt(int32_t x, int32_t y) { return QPOINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

} // namespace

int32_t compute_target_polygon(const TRACKED_TARGET &target, const TRAJECTORY_POINT &point,
                               const GRAYIMAGE *labels, QPOINT out[8]) {
    const int32_t x0 = point.rect.left, y0 = point.rect.top, x1 = point.rect.right,
                  y1 = point.rect.bottom;
    // A rectangle that reaches outside the label image also gets the corners, as does a null
    // image, which keeps the scans below within the pixel data.
    if (target.region_set == nullptr || labels == nullptr || x0 < 0 || y0 < 0 ||
        x1 >= labels->width || y1 >= labels->height) {
        // Same pairing as the scanned result: top, bottom, left and right edge, two points each,
        // so callers can read both alike.
        const QPOINT corners[8] = {pt(x0, y0), pt(x1, y0), pt(x0, y1), pt(x1, y1),
                                   pt(x0, y0), pt(x0, y1), pt(x1, y0), pt(x1, y1)};
        std::memcpy(out, corners, sizeof corners);
        return 0;
    }
    const int32_t stride = labels->width;
    // The mask wraps the index into the region slots, which relies on their number being a power
    // of two.
    const uint8_t label =
        target.region_set->region[target.region_index & (BGFG_REGION_SLOTS - 1)].label;
    const uint8_t *top = labels->data + static_cast<ptrdiff_t>(y0) * stride;
    const uint8_t *bottom = labels->data + static_cast<ptrdiff_t>(y1) * stride;
    // The scans stop one short of the far corner, as stored analyses expect.
    const Extent t = label_extent(top, 1, x0, x1, label, {x1, x0});
    const Extent b = label_extent(bottom, 1, x0, x1, label, {x1, x0});
    // For a column the scan starts at its x in row 0 and steps by a whole row, so the extents are
    // image rows, not offsets from y0.
    const Extent l = label_extent(labels->data + x0, stride, y0, y1, label, {y1, y0});
    const Extent r = label_extent(labels->data + x1, stride, y0, y1, label, {y1, y0});
    // An edge without the label yields its two corners in swapped order, because the inverted
    // start extent comes back unchanged.
    const QPOINT result[8] = {pt(t.min, y0), pt(t.max, y0), pt(b.min, y1), pt(b.max, y1),
                              pt(x0, l.min), pt(x0, l.max), pt(x1, r.min), pt(x1, r.max)};
    std::memcpy(out, result, sizeof result);
    return 1;
}

} // namespace dtca
