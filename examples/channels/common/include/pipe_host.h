// The frame loop that the channel hosts share: frames from the stream, one
// channel call each, a picture of the frames the options ask for, and the
// end of the run with its exit status.
#ifndef EXAMPLES_CHANNELS_PIPE_HOST_H
#define EXAMPLES_CHANNELS_PIPE_HOST_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "channel_result.h"
#include "host_options.h"
#include "picture.h"
#include "y4m_reader.h"

namespace examples {

// Opens the stream on standard input; false, with a message, when it is not
// one the reader takes. Without -s the stamp step comes from the stream's
// frame rate and the channel's frame duration (said on standard error).
inline bool open_stream(Y4mReader &in, HostOptions &opt) {
    if (!in.open(stdin)) {
        std::fprintf(stderr, "standard input: %s\n", in.fault().c_str());
        return false;
    }
    if (opt.stamp_step == 0) {
        opt.stamp_step = stamp_step_for(in.rate_num(), in.rate_den(), opt.frame_ms);
        std::fprintf(stderr, "stamp step %u (%u:%u frames a second, %u ms a stamp)\n",
                     opt.stamp_step, in.rate_num(), in.rate_den(), opt.frame_ms);
    }
    return true;
}

// A run of frames so far.
struct FrameRun {
    uint32_t frames = 0; // frames handed to the channel; the next one's number
    bool lost = false;   // a picture or a frame was lost, and said so on standard error
};

// The picture of the current frame when the options want one (marked: the
// frame has events), drawn with the rules and results that `draw` adds and
// its number in the corner. A picture that cannot be written is said and
// marks the run.
template <class Draw>
void keep_picture(const HostOptions &opt, FrameRun &run, const Y4mReader &in, bool marked,
                  Draw draw) {
    if (!opt.wants_picture(run.frames, marked)) return;
    Picture pic(in.width(), in.height());
    pic.set_grey(in.luma());
    draw(pic);
    pic.text(2, in.height() - Picture::kTextLineHeight, std::to_string(run.frames), colours::kText);
    const std::string path = opt.picture_path(run.frames);
    if (!pic.write_png(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        run.lost = true;
    }
}

// Runs every frame of the stream through process(image, stamp, result),
// which returns the channel's status; for each frame it did not refuse,
// shown(frame, result) prints and draw(picture, result) draws. Stops, with a
// message, before a frame whose stamp would wrap. The last result is left in
// out.
template <class Result, class Process, class Shown, class Draw>
FrameRun run_frames(Y4mReader &in, const HostOptions &opt, Result &out, Process process,
                    Shown shown, Draw draw) {
    FrameRun run;
    for (; in.next(); ++run.frames) {
        if (!opt.stamp_fits(run.frames)) {
            std::fprintf(stderr,
                         "frame %u: its stamp would pass %u at step %u; a smaller -s runs longer\n",
                         run.frames, HostOptions::kMostStamp, opt.stamp_step);
            run.lost = true;
            break;
        }
        if (process(opt.stamp(run.frames), out) == 0) continue;
        shown(run.frames, out);
        keep_picture(opt, run, in, out.event_count > 0, [&](Picture &pic) { draw(pic, out); });
    }
    return run;
}

// The end of a run: the line "frames N", the result lines closed, then what
// broke the stream. kExitDone only when the stream ended between two frames
// and nothing was lost; else kExitFailed.
inline int finish_run(std::FILE *results, const Y4mReader &in, const FrameRun &run) {
    std::fprintf(results, "frames %u\n", run.frames);
    const int written = close_results(results);
    if (!in.fault().empty()) std::fprintf(stderr, "standard input: %s\n", in.fault().c_str());
    return written == kExitDone && in.fault().empty() && !run.lost ? kExitDone : kExitFailed;
}

} // namespace examples

#endif
