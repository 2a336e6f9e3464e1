// The per-frame entry: pacing, restart on request, the luminance copy, the
// stages, and the regions turned into result targets.
#include <cstring>

#include "api/instance.h"
#include "ops/zero_fill.h"
#include "probe.h"
#include "result/result.h"
#include "va_runtime.h"

using namespace bgfg;

namespace {

// Takes one frame through the detector: it decides from the frame's stamp whether to process it,
// copies the luminance into the result, runs the stages and appends the detected regions as
// targets. The result record carries all state between frames, above all the stamp of the last
// processed frame, from which the next distance is measured. The first frame after a start skips
// the pacing and sets the reference stamps. A restart request is honoured only on a frame that
// passes the pacing, before its luminance is copied.
constexpr int32_t kStampsPerLimitUnit = 25;
constexpr uint32_t kRingFreshness = 25; // stamps
// OUTPUT_DREGION bits: the region types that become result targets, or none.
constexpr int32_t kOutputMoving = 1;
constexpr int32_t kOutputLeft = 2;
constexpr int32_t kOutputRemoved = 4;
constexpr int32_t kOutputLight = 8;
constexpr int32_t kOutputNone = 16;

// The minimum distance to the last processed frame, from the recent
// processing times when the ring is fresh and full enough.
int32_t pacing_interval(const SystemParams *sys, const BGFG_RESULT *r, uint32_t stamp) {
    // The mean is taken over n ring entries, so n must be positive and no more than the entries
    // filled; otherwise, or when the ring's stamp is over 25 behind, the configured interval
    // applies.
    const int32_t n = sys->stat_time_length;
    const uint32_t filled = r->time_count < BGFG_TIME_RING ? r->time_count : BGFG_TIME_RING;
    if (n < 1 || static_cast<uint32_t>(n) > filled || r->time_stamp + kRingFreshness < stamp) {
        return sys->proc_interval;
    }
    int64_t sum = 0;
    for (int32_t k = 0; k < n; ++k) {
        // Walks back from the newest entry; the count keeps rising and the remainder finds the
        // slot.
        sum += r->time_ring[(r->time_count - 1 - static_cast<uint32_t>(k)) % BGFG_TIME_RING];
    }
    const int32_t mean = static_cast<int32_t>(sum / n);
    // The mean time becomes frames, with 1 - stat_time_factor added before the fraction is
    // dropped: a mean of 100, a frame duration of 40 and a factor of 0.5 give 2.5 + 1 - 0.5 = 3.
    const float frames = static_cast<float>(mean) / static_cast<float>(sys->frame_duration) + 1.0f -
                         sys->stat_time_factor;
    return static_cast<int32_t>(frames);
}

// 1 when the frame is to be skipped.
int32_t paced_out(const SystemParams *sys, BGFG_RESULT *r, uint32_t stamp) {
    // A limit of zero or less means no limit. A limit of 60 allows 1500 stamps after the first,
    // and the frame at 1501 is skipped.
    if (sys->max_process_time > 0 &&
        stamp >
            static_cast<uint32_t>(sys->max_process_time) * kStampsPerLimitUnit + r->first_stamp) {
        return 1;
    }
    const int32_t interval = pacing_interval(sys, r, stamp);
    // A stamp that repeats or goes back is skipped even when force is set; force lifts only the
    // minimum distance.
    if (r->previous_stamp >= stamp ||
        (r->force == 0 && static_cast<int32_t>(stamp - r->previous_stamp) < interval)) {
        // The last processed stamp is put back so that skipped frames do not reset the distance.
        // With an interval of 3 after stamp 10, stamps 11 and 12 are skipped and 13 passes, being
        // measured from 10.
        r->stamp = r->previous_stamp;
        return 1;
    }
    if (r->first_processed == 0) {
        r->first_processed = 1;
        r->first_processed_stamp = stamp;
    }
    return 0;
}

// OUTPUT_DREGION bits per region type.
bool wanted(uint32_t type, int32_t mode) {
    switch (type) {
        case BGFG_REGION_TYPE_MOVING:
        case BGFG_REGION_TYPE_RESERVED4:
            return (mode & kOutputMoving) != 0;
        case BGFG_REGION_TYPE_LEFT:
            return (mode & kOutputLeft) != 0;
        case BGFG_REGION_TYPE_REMOVED:
            return (mode & kOutputRemoved) != 0;
        case BGFG_REGION_TYPE_LIGHT:
            return (mode & kOutputLight) != 0;
        default:
            return false;
    }
}

} // namespace

// Appends after the targets already in the list and stops when it is full. A mode of 5 selects
// moving and removed regions; adding 16 turns all output off, whatever other bits are set.
void bgfg::output_targets(const SystemParams *sys, BGFG_RESULT *r) {
    const int32_t mode = sys->output_dregion;
    if (mode == 0 || (mode & kOutputNone) != 0) {
        return;
    }
    VATGTSET &targets = r->list.targets;
    int32_t k = targets.count;
    // Region slots count from 1; slot 0 is not read.
    for (int32_t s = 1; s <= BGFG_MAX_REGIONS && k < VARESULT_MAX_TARGETS; ++s) {
        const BGFG_DETECTED_REGION &g = r->regions.region[s];
        if (g.flags == 0 || !wanted(g.flags & BGFG_REGION_TYPE_MASK, mode)) {
            continue;
        }
        VATARGET &t = targets.target[k];
        const uint32_t kind = g.kind & BGFG_KIND_MASK;
        // Only kinds 1 to 3 are passed on as the target id; other values become 0.
        t.target_id = (kind >= 1 && kind <= 3) ? kind : 0;
        t.class_type = 0;
        t.alarm_flags = 0;
        // The centre is the halved sum of the edges, rounded down: 10 and 21 give 15.
        t.point.x = static_cast<int16_t>(static_cast<int16_t>(g.x0 + g.x1) >> 1);
        t.point.y = static_cast<int16_t>(static_cast<int16_t>(g.y0 + g.y1) >> 1);
        t.rect = QRECT{g.x0, g.y0, g.x1, g.y1};
        // Zeroes the target from speed to its end, as the slot may hold an earlier frame's values.
        // Members placed before speed have to be set one by one above.
        memset(reinterpret_cast<uint8_t *>(&t) + offsetof(VATARGET, speed), 0,
               sizeof t - offsetof(VATARGET, speed));
        ++k;
    }
    targets.count = k;
}

namespace {

// Reports in restart_done, for this frame only, whether a restart took place. The detector is
// stopped before the result is cleared and started after it. Requests of another value stay
// pending.
void restart_if_asked(BGFG_INSTANCE *inst) {
    BGFG_RESULT *r = inst->result;
    r->restart_done = BGFG_RESTART_NONE;
    if (r->restart_request == BGFG_RESTART_DETECTOR) {
        BGFG_OBJRECG_Stop(layer_of(inst));
        BGFG_RESULT_clear(r);
        BGFG_OBJRECG_Start(layer_of(inst));
        r->restart_done = r->restart_request;
        r->restart_request = BGFG_RESTART_NONE;
    }
}

} // namespace

extern "C" int32_t BGFG_ProcessImage(void *handle, IVA_FRAME *frame) {
    BGFG_INSTANCE *inst = instance_of(handle);
    BGFG_RESULT *r = inst->result;
    const SystemParams *sys = system_of(inst);
    const uint32_t stamp = frame->time;
    // At this point stamp still holds the last processed frame's, so it must be saved before being
    // overwritten.
    r->previous_stamp = r->stamp;
    r->busy = BGFG_BUSY;
    r->stamp = stamp;
    if (r->processed == 0) {
        r->first_processed_stamp = stamp;
        r->first_processed = 1;
        r->previous_stamp = stamp;
        r->first_stamp = stamp;
    } else if (paced_out(sys, r, stamp) != 0) {
        return IVA_NOT_PROCESSED;
    }
    {
        Probe probe("BGFG_ProcessImage");
        VARESULT_clear(&r->list);
        restart_if_asked(inst);
        // Saved before the stages run, so that a change made by this frame can be told from the
        // previous state.
        r->previous_scene_status = r->scene_status;
        r->previous_video_exception = r->video_exception;
        // Copies the plane as one run, so its rows must follow each other without padding and
        // match the instance's frame size.
        copy_bytes(r->luminance->data, frame->plane[0],
                   static_cast<size_t>(r->width) * static_cast<size_t>(r->height));
        // With the stages skipped the frame still counts as processed, but its target list stays
        // empty.
        if (r->skip_stages == 0) {
            BGFG_OBJRECG_Process(layer_of(inst));
            BGFG_OBJRECG_PostProcess(layer_of(inst));
            output_targets(sys, r);
        }
        r->processed = 1;
        r->busy = BGFG_IDLE;
    }
    return IVA_OK;
}
