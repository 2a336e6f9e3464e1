// The mean-shift stage: which targets search, their slots, the searches
// and the take-over of their results.
#include <cstring>
#include <initializer_list>

#include "engine/pool_release.h"
#include "tracker/meanshift.h"

namespace dtca {
namespace {

// Confirmed and steady, last updated by mean shift or from a region.
constexpr uint32_t kMeanShiftLast = status::kConfirmed | status::kFromMeanShift | status::kSteady;
constexpr uint32_t kRegionLast = status::kConfirmed | status::kFromRegion | status::kSteady;

// The size of one work buffer, a quarter of the frame's pixels: 352 by 288 gives 176 * 144 =
// 25344.
int32_t half_area(const MOTION_TRACKER &m) {
    return (m.result->width >> 1) * (m.result->height >> 1);
}

// A target searches when its region match is weak but its state is otherwise clear: not occluded,
// split or in a group, and with more than mms_start_life points. The box must be smaller than half
// the frame in both directions, the extent that the work buffers cover.
bool qualifies(MOTION_TRACKER &m, const TRACKED_TARGET &target, const MOTION_TRACK_DATA &t) {
    const TRACKER_PARAM &p = *m.param;
    const QRECT &box =
        (target.status & status::kTrackMask) == kMeanShiftLast ? t.ms_box : t.reg_rect;
    return t.occluded == 0 && t.split == 0 && t.collision_group == nullptr &&
           (target.status & (status::kObservedMask | status::kLost)) == status::kFromRegion &&
           t.match_coef < p.mms_start_coef && tracking::rect_width(box) < (m.result->width >> 1) &&
           tracking::rect_height(box) < (m.result->height >> 1) &&
           target.traject_count > p.mms_start_life;
}

// Sets ms_valid, which steers the rest of the stage: 0 means no search, 1 a search to be seeded
// from the region, and more than 1 a continued one. A target last updated from a region starts
// again at 1; one last updated by mean shift counts up and so keeps its search state.
void start_or_continue(MOTION_TRACKER &m) {
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &target) {
        MOTION_TRACK_DATA &t = track_of(m, k);
        t.ms_score = 0.0f;
        if (!qualifies(m, target, t)) {
            t.ms_valid = 0;
        } else if ((target.status & status::kTrackMask) == kRegionLast) {
            t.ms_valid = 1;
            t.ms_id = target.target_id;
            t.ms_slot = -1;
        } else if ((target.status & status::kTrackMask) == kMeanShiftLast) {
            t.ms_valid += 1;
        }
    });
}

// Counts a target only while ms_valid is set, so a slot becomes idle both when its target
// disappears and when it stops searching.
bool searching_id(MOTION_TRACKER &m, uint32_t id) {
    bool found = false;
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &target) {
        found = found || (target.target_id == id && track_of(m, k).ms_valid != 0);
    });
    return found;
}

void release_idle_slots(MOTION_TRACKER &m) {
    MMS_CONTEXT &e = m.mms;
    for (int32_t s = 0; s < kMeanShiftSlots; ++s) {
        if (e.slot_used[s] == 0) {
            continue;
        }
        if (!searching_id(m, e.slot_id[s])) {
            e.slot_used[s] = 0;
            e.slot_id[s] = 0;
        }
        // Reached for slots in use at entry, including one just released. No result is lost,
        // because MMS_process writes the templates later in the same stage.
        GRAYIMAGE_clear(&e.slot_template[s]);
    }
}

// A slot already held under this id is looked for first, so a restarted search does not take a
// second one. Returns -1 when all slots are taken.
int32_t slot_for(MMS_CONTEXT &e, uint32_t id) {
    for (int32_t s = 0; s < kMeanShiftSlots; ++s) {
        if (e.slot_used[s] != 0 && e.slot_id[s] == id) {
            return s;
        }
    }
    for (int32_t s = 0; s < kMeanShiftSlots; ++s) {
        if (e.slot_used[s] == 0) {
            e.slot_used[s] = 1;
            e.slot_id[s] = id;
            return s;
        }
    }
    return -1;
}

void start_searches(MOTION_TRACKER &m) {
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &) {
        MOTION_TRACK_DATA &t = track_of(m, k);
        if (t.ms_valid == 0) {
            return;
        }
        // Runs before slot_for, so slots of ended searches can be handed out again in this frame.
        release_idle_slots(m);
        // A continued search keeps the box, point and model from its last run; only a value of 1
        // is seeded from the region below.
        if (t.ms_valid != 1) {
            return;
        }
        const int32_t s = slot_for(m.mms, t.ms_id);
        // With no slot free the target goes without a search this frame and keeps its region
        // result.
        if (s < 0) {
            t.ms_slot = -1;
            t.ms_valid = 0;
            return;
        }
        // The reg_ fields are those recorded by UpdateTargetMSInfo. region_size becomes the
        // yardstick by which refit judges whether enough foreground was found.
        t.ms_box = t.reg_rect;
        t.ms_pos = t.reg_pos;
        t.ms_size = t.reg_size;
        t.ms_slot = s;
        t.ms_template = &m.mms.slot_template[s];
        t.ms_target.id = t.ms_id;
        t.ms_target.box = t.ms_box;
        t.ms_target.pos = t.ms_pos;
        t.ms_target.templ = t.ms_template;
        t.ms_target.score = 0.0f;
        t.ms_target.region_size = t.reg_size;
    });
}

// The plain histogram, size and point of the pixels the search weighted.
void take_result(MOTION_TRACKER &m, MOTION_TRACK_DATA &t) {
    const GRAYIMAGE &luma = *m.result->detector_result->luminance;
    const int32_t stride = m.result->width >> 1;
    std::memset(&t.ms_hist, 0, sizeof t.ms_hist);
    int64_t n = 0, sq = 0, sr = 0;
    const QRECT &b = t.ms_box;
    for (int32_t r = 0; r <= b.bottom - b.top && r < (m.result->height >> 1); ++r) {
        for (int32_t q = 0; q <= b.right - b.left && q < stride; ++q) {
            // The template has the layout of the weight buffer: offsets from the box corner, with
            // half the frame width as stride.
            if (t.ms_template == nullptr || t.ms_template->data[r * stride + q] == 0) {
                continue;
            }
            t.ms_hist.bin[luma.data[(b.top + r) * luma.width + b.left + q] >> 3] += 1;
            n += 1;
            sq += q;
            sr += r;
        }
    }
    t.ms_size = static_cast<int32_t>(n);
    // The point is either the middle of the lower edge or the centroid. For the latter, left 50
    // with sq 900 over 100 pixels gives x 59. Coordinates are kept at 1 or more, and with no
    // pixels the point is (1, 1), which avoids dividing by zero.
    if (m.param->traject_use_bottom == 1) {
        t.ms_pos = QPOINT{static_cast<int16_t>((b.left + b.right) >> 1), b.bottom};
    } else if (n == 0) {
        t.ms_pos = QPOINT{1, 1};
    } else {
        const int32_t x = b.left + static_cast<int32_t>(sq / n);
        const int32_t y = b.top + static_cast<int32_t>(sr / n);
        t.ms_pos = QPOINT{static_cast<int16_t>(x > 1 ? x : 1), static_cast<int16_t>(y > 1 ? y : 1)};
    }
}

} // namespace

// Returns false when any buffer or template could not be had. What was obtained before the failure
// stays in m.mms, so terminate_meanshift_tracker_for_motion is still needed to give it back.
bool initialize_meanshift_tracker_for_motion(MOTION_TRACKER &m) {
    MMS_CONTEXT &e = m.mms;
    const int32_t size = half_area(m);
    e.kernel = static_cast<uint8_t *>(engine::take_block(m.mm, size));
    e.ellipse = static_cast<uint8_t *>(engine::take_block(m.mm, size));
    e.weights = static_cast<uint8_t *>(engine::take_block(m.mm, size));
    bool ok = e.kernel != nullptr && e.ellipse != nullptr && e.weights != nullptr;
    for (GRAYIMAGE &t : e.slot_template) {
        ok = ok &&
             GRAYIMAGE_create(&t, m.result->width >> 1, m.result->height >> 1, m.mm) != nullptr;
    }
    return ok;
}

void terminate_meanshift_tracker_for_motion(MOTION_TRACKER &m) {
    MMS_CONTEXT &e = m.mms;
    for (GRAYIMAGE &t : e.slot_template) {
        engine::release_image(&t, m.mm);
    }
    // Setting the pointers to null also turns the stage off, since M_MeanShiftTrackingAlgo returns
    // at once without a kernel.
    for (uint8_t **buffer : {&e.kernel, &e.ellipse, &e.weights}) {
        if (*buffer != nullptr) {
            engine::release_block(m.mm, *buffer);
            *buffer = nullptr;
        }
    }
}

// The order matters: start_or_continue decides who searches, start_searches gives out slots and
// starting boxes, and only then can MMS_process run. Results are taken over in a last pass, for
// targets whose search still stands.
void M_MeanShiftTrackingAlgo(MOTION_TRACKER &m) {
    if (m.mms.kernel == nullptr) {
        return;
    }
    start_or_continue(m);
    start_searches(m);
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &) {
        MOTION_TRACK_DATA &t = track_of(m, k);
        if (t.ms_valid == 0) {
            return;
        }
        MMS_process(m, t.ms_target);
        t.ms_flags = (t.ms_flags & ~kMeanShiftForeground) |
                     (t.ms_target.foreground != 0 ? kMeanShiftForeground : 0u);
        t.ms_box = t.ms_target.box;
        take_result(m, t);
        // The next search starts from the recomputed point, not from the one MMS_process left.
        t.ms_target.pos = t.ms_pos;
        t.ms_score = t.ms_target.score;
        // A weak score ends the search, and the target keeps its region values because the pass
        // below skips it.
        if (t.ms_score < m.param->mms_end_coef) {
            t.ms_valid = 0;
        }
    });
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &) {
        MOTION_TRACK_DATA &t = track_of(m, k);
        if (t.ms_valid != 0) {
            t.pos = t.ms_pos;
            t.rect = t.ms_box;
            t.size = t.ms_size;
            t.hist = t.ms_hist;
        }
    });
}

} // namespace dtca
