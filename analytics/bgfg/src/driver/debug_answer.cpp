// The "md" debug answer: the detector's status, video-exception and
// stabiliser figures as four pieces of text.
#include <cstdio>

#include "driver/target_detector.h"

namespace bgfg {
namespace {

// Appends formatted text to a fixed buffer and cuts it off when full. used never counts the
// terminator: with capacity 4096 and used 4090, a piece of 20 characters leaves 5 of them and sets
// used to 4095. Later calls then have room for the terminator only, so the text stays terminated.
struct Writer {
    char *out;
    size_t capacity;
    size_t used;
    template <typename... Args>
    void add(const char *format, Args... args) {
        if (used >= capacity) return;
        int n = snprintf(out + used, capacity - used, format, args...);
        // snprintf returns the length the whole piece would have had, so it is limited to what
        // fitted; a negative return leaves used as it was.
        if (n > 0)
            used += static_cast<size_t>(n) < capacity - used ? static_cast<size_t>(n)
                                                             : capacity - used - 1;
    }
};

// A stamp of 250 with a frame duration of 40 gives 10. The product is unsigned 32-bit and wraps,
// so the figure starts again from 0 after 4294967 seconds.
int32_t seconds(uint32_t stamp, int32_t frame_duration) {
    return static_cast<int32_t>(
        static_cast<uint32_t>(stamp * static_cast<uint32_t>(frame_duration)) / 1000u);
}

} // namespace

// capacity must be at least 1, as the terminator is written before anything is checked.
void BGFG_DETECTOR_GetDbgInfo(TargetDetector *t, char *answer, size_t capacity) {
    Writer w{answer, capacity, 0};
    answer[0] = '\0';
    const BGFG_RESULT *r = t->result;
    const DetData &d = t->detdata;
    const BgmData &b = t->background.data;
    const int32_t fd = t->params.frame_duration;
    // The arguments pass through to snprintf, so their order and types must follow the format
    // exactly. The literal zeros fill fields of the layout that have no figure here.
    w.add(
        "tm:%03d, ss:%01d, sc:%01d, bs:0x%x, ub:%01d, bu:%02d, \nbr:%03d, for:%03d, frr:%03d, "
        "sm:%02d, dn:%02d, "
        "th:%02d, \nlc:%03d, lb:%03d, ed(%02d,%02d), sharpness(%03d,%03d,%03d)\n",
        seconds(r->stamp, fd), r->video_exception, r->scene_status,
        static_cast<unsigned>(d.scene_status), b.update_model, r->frames_since_update,
        b.working_ratio, d.foreground_percent, d.region_percent,
        t->regions.params.label.min_size_current, static_cast<int32_t>(r->regions.count),
        d.base_edge_threshold, t->background.match.mean_luminance, b.mean_background,
        d.gradient_flag, d.gradfg_flag, b.sharpness_result[0], b.sharpness_result[1], 0);
    const VideoException &ve = t->background.stats.exception;
    const SceneChange &c = ve.change;
    w.add(
        "ve:\n(veb:%01d), (vet:%01d), "
        "(vec:%01d,c:%01d,ts:%03d)\n(vb:%03d,vi:%03d,mc:%03d,cc:%03d,ltc:%03d,ltl:%03d)\n",
        ve.quality.dark.active, 0, c.flag.kind, c.last_result,
        c.since != 0 ? seconds(c.since, fd) : 0, c.valid_measure, c.edge_measure, c.match_measure,
        0, 0, 0);
    const Stabiliser &s = t->background.stats.stabiliser;
    w.add(
        "sk:\n%01d, %01d, (%d,%d), (%d,%d), (%.1f,%.1f), (%.1f,%.1f)\n%01d, %01d, %02d, %02d, "
        "%02d, %02d, "
        "(%02d,%02d), (%04d,%04d,%02d)\n",
        s.shaking, s.moved, s.vector.x, s.vector.y, b.translate_vector.x, b.translate_vector.y,
        s.mean_dx, s.mean_dy, s.std_dx, s.std_dy, s.found, s.vote_found, s.mas->valid,
        s.matched_count, s.votes, 0, s.quick_luminance_tests, s.quick_gradient_tests,
        s.luminance_positions, s.gradient_positions, s.cells_searched);
    // Lists at most the first 16 matched cells, in the order they were matched, each with column
    // before row, its offset and its votes.
    const int32_t n = s.matched_count < 16 ? s.matched_count : 16;
    for (int32_t k = 0; k < n; ++k) {
        const CellRef ref = s.matched[k];
        const SearchCell &sc = s.search[kGridMax * ref.row + ref.column];
        w.add("*%02d(%d,%d, %d,%d, %d), ", k, ref.column, ref.row, sc.dx, sc.dy, sc.votes);
    }
}

} // namespace bgfg
