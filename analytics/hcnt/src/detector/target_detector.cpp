/*
 * Finds heads in one frame at a time and manages the lifetime of the detector that does it.
 * Configuration has to come before start, because start reads the parameters and radius bounds and
 * notes in method_started which method it really built; processing and stopping follow that note,
 * not the configured value. Within a frame the stages share the images in the common data. The
 * result's region set is cleared first, and after the method has run its heads are drawn into the
 * mask.
 */
#include "detector/target_detector.h"

#include <cstring>

#include "detector/image_ops.h"
#include "engine/pool_release.h"
#include "imaging/words.h"

namespace hcnt {
namespace {

constexpr double kPi = 3.14159265358979323846;

// mask[i] = moved_at[now[i] - then[i]]. An unchanged pixel is not marked
// (a threshold of at least 1), so with aligned images a word equal in both
// frames is cleared at once. Out of line, so that the table stays in a
// register.
__attribute__((noinline)) void mark_changes(const uint8_t *now, const uint8_t *then, int32_t n,
                                            const uint8_t *moved_at, uint8_t *mask) {
    int32_t i = 0;
    // Storing 0 for an equal word is right only if a difference of 0 maps to 0. With a threshold
    // of 0 or below it maps to 255, and the whole image goes through the byte loop instead.
    if (moved_at[0] == 0 && imaging::word_aligned(now) && imaging::word_aligned(then) &&
        imaging::word_aligned(mask)) {
        for (; i + 4 <= n; i += 4) {
            if (imaging::load_word(now + i) == imaging::load_word(then + i)) {
                imaging::store_word(mask + i, 0);
                continue;
            }
            // One differing byte sends all four through the table. With threshold 20, 100 against
            // 85 gives 0 and 100 against 70 gives 255.
            for (int32_t k = i; k < i + 4; ++k) {
                mask[k] = moved_at[now[k] - then[k]];
            }
        }
    }
    // Handles what the word loop left: for n = 10 that is bytes 8 and 9, or everything when the
    // word path was not taken.
    for (; i < n; ++i) {
        mask[i] = moved_at[now[i] - then[i]];
    }
}

void motion_mask_stage(HCNT_TARGET_DETECTOR *d) {
    HDETCOMMDATA &c = d->common;
    // FRMDIF_TIME is in frames by now, as stamps are: at stamp 100 with a distance of 5, the image
    // of stamp 95 is wanted.
    const GRAYIMAGE *old = GIMGBUFFER_GetImage(
        &c.history, d->result->stamp - static_cast<uint32_t>(d->para.FRMDIF_TIME));
    // With no image for that stamp the motion mask keeps the contents it had.
    if (old == nullptr) {
        return;
    }
    const int32_t n = c.gray_image.width * c.gray_image.height;
    const uint8_t *now = c.gray_image.data;
    const uint8_t *then = old->data;
    uint8_t *mask = c.motion_mask.data;
    // The mask value for each difference now - then, indexed from -255.
    uint8_t moved[511];
    for (int32_t diff = -255; diff <= 255; ++diff) {
        moved[diff + 255] = (diff < 0 ? -diff : diff) >= d->para.FRMDIF_THLD ? 255 : 0;
    }
    // The table is passed by its middle, so that negative differences index it directly:
    // moved_at[-255] is moved[0] and moved_at[255] is moved[510].
    mark_changes(now, then, n, moved + 255, mask);
    morph_dilate2_image(&c.motion_mask, &c.motion_mask, &c.work_image, MaskValues::binary);
}

// Circle heads are drawn as discs; the classifier's heads, and those of a
// method value beyond the two known, as boxes.
bool draws_discs(const HCNT_TARGET_DETECTOR &d) {
    return d.para.HDET_METHOD == kMethodCircle ||
           (d.para.HDET_METHOD == kMethodClassifier && d.method_started == kMethodCircle);
}

// Draws every head into the head mask with its label and sets its size.
void draw_heads(HCNT_TARGET_DETECTOR *d) {
    GRAYIMAGE &mask = d->common.head_mask;
    memset(mask.data, 0, static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
    HCNT_REGION_SET &set = d->result->regions;
    for (int32_t i = 1; i <= kLastRegion; ++i) {
        HCNT_REGION &r = set.regions[i];
        if (r.flags == 0 || r.state() != kRegionHead) {
            continue;
        }
        const uint8_t label = r.label;
        if (draws_discs(*d)) {
            QCV_CircleImage(mask.data, mask.width, mask.height, mask.width, r.center.x, r.center.y,
                            r.radius, &label, 1, 1);
            // The size is the area by formula, not a count of drawn pixels, so a head cut by the
            // image edge keeps its full size. Radius 10 gives 314.
            r.size = static_cast<uint32_t>(static_cast<double>(r.radius) * r.radius * kPi);
        } else {
            QCV_RectImage(mask.data, mask.width, mask.height, mask.width, &r.rect, &label, 1, 1);
            // Right and bottom belong to the box, hence the + 1: left 10 and right 19 are 10
            // pixels wide.
            r.size = static_cast<uint32_t>((r.rect.right - r.rect.left + 1) *
                                           (r.rect.bottom - r.rect.top + 1));
        }
    }
}

} // namespace

bool hcnt_initialize_target_detector_i(HCNT_TARGET_DETECTOR *d, HCNT_RESULT *result,
                                       MM_MANAGER *mm) {
    memset(d, 0, sizeof *d);
    d->mm = mm;
    d->result = result;
    // The zero left by memset would count as a started method, since start tests for >= 0 and
    // would then call stop.
    d->method_started = -1;
    return HDETCOMMDATA_initialize(&d->common, result, mm);
}

void hcnt_terminate_target_detector_i(HCNT_TARGET_DETECTOR *d) {
    // The method was built on the common data, so it is taken down before that data goes.
    hcnt_stop_target_detector_i(d);
    HDETCOMMDATA_terminate(&d->common);
    memset(d, 0, sizeof *d);
}

bool hcnt_start_target_detector_i(HCNT_TARGET_DETECTOR *d) {
    // Each start begins with cleared common data, whichever method follows.
    HDETCOMMDATA_clear(&d->common);
    if (d->method_started >= 0) {
        hcnt_stop_target_detector_i(d); // a start without a stop rebuilds the method
    }
    // A classifier whose models do not load leaves the circle detector at work.
    if (d->para.HDET_METHOD == kMethodClassifier &&
        hcnt_initialize_c4class_detector(&d->c4class, &d->common, d->para, d->min_radius,
                                         d->max_radius) != nullptr) {
        d->method_started = kMethodClassifier;
        return true;
    }
    if (!hcnt_initialize_circle_detector(&d->circle, &d->common, d->para)) {
        return false;
    }
    // After a fallback this differs from para.HDET_METHOD, which still names the classifier;
    // draws_discs relies on that pair to draw circles.
    d->method_started = kMethodCircle;
    return true;
}

void hcnt_stop_target_detector_i(HCNT_TARGET_DETECTOR *d) {
    if (d->method_started == kMethodCircle) {
        hcnt_terminate_circle_detector(&d->circle);
    } else if (d->method_started == kMethodClassifier) {
        hcnt_terminate_c4class_detector(&d->c4class);
    }
    // A second stop, or a terminate after a stop, then finds no method to take down.
    d->method_started = -1;
}

int32_t hcnt_process_target_detector_i(HCNT_TARGET_DETECTOR *d) {
    const int64_t t0 = TimeStatTimeBegin("hcnt_process_target_detector_i");
    HDETCOMMDATA &c = d->common;
    HCNT_REGION_SET_clear(&d->result->regions);
    if (d->para.DO_SMOOTH != 0) {
        gauss_smooth_image(c.gray_image.width, c.gray_image.height, c.gray_image.data,
                           c.work_image.data);
    }
    // A distance of 0 frames skips the stage and leaves the motion mask untouched.
    if (d->para.FRMDIF_TIME > 0) {
        const int64_t t1 = TimeStatTimeBegin("calc_frmdif_image");
        motion_mask_stage(d);
        TimeStatTimeEnd("calc_frmdif_image", t1);
    }
    if (d->method_started == kMethodCircle) {
        hcnt_process_circle_detector(&d->circle);
    } else if (d->method_started == kMethodClassifier) {
        hcnt_process_c4class_detector(&d->c4class);
    }
    const int64_t t2 = TimeStatTimeBegin("fill_regions_head");
    draw_heads(d);
    TimeStatTimeEnd("fill_regions_head", t2);
    // The current frame is stored only after the motion stage has looked up an older one. It is
    // stored even when that stage is off, under the same stamp from which later lookups count
    // back.
    GIMGBUFFER_PushImage(&c.history, &c.gray_image, d->result->stamp);
    TimeStatTimeEnd("hcnt_process_target_detector_i", t0);
    return 1;
}

HCNT_DETECTOR *HCNT_DETECTOR_Initialize(HCNT_RESULT *result, MM_MANAGER *mm) {
    engine::PoolBlock<HCNT_DETECTOR> layer(mm);
    engine::PoolBlock<HCNT_TARGET_DETECTOR> d(mm);
    // Both blocks are handed on only after the last step that can fail, so a caller gets a
    // complete layer or null.
    if (!layer || !d || !hcnt_initialize_target_detector_i(d.get(), result, mm)) {
        return nullptr;
    }
    layer->detector = d.hand_on();
    return layer.hand_on();
}

bool HCNT_DETECTOR_Start(HCNT_DETECTOR *layer) {
    return hcnt_start_target_detector_i(layer->detector);
}
int32_t HCNT_DETECTOR_Process(HCNT_DETECTOR *layer) {
    return hcnt_process_target_detector_i(layer->detector);
}
int32_t HCNT_DETECTOR_PostProcess(HCNT_DETECTOR *) { return 1; }
void HCNT_DETECTOR_Stop(HCNT_DETECTOR *layer) { hcnt_stop_target_detector_i(layer->detector); }

void HCNT_DETECTOR_Terminate(HCNT_DETECTOR *layer) {
    if (layer == nullptr) {
        return;
    }
    // The manager has to be fetched first, because terminating the detector zeroes the structure
    // that holds it, and both releases below still need it.
    MM_MANAGER *mm = layer->detector->mm;
    hcnt_terminate_target_detector_i(layer->detector);
    engine::release_block(mm, layer->detector);
    engine::release_block(mm, layer);
}

int32_t HCNT_DETECTOR_GetDbgInfo(HCNT_DETECTOR *, char *buffer) {
    buffer[128] = 0; // an empty answer
    return 1;
}

} // namespace hcnt
