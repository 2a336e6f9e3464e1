// The frame loop that the channel hosts share: frames from the stream, one
// channel call each, and a picture of the frames the options ask for.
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
// one. Without -s the stamp step comes from the stream's frame rate and the
// channel's frame duration (said on standard error).
inline bool open_stream(Y4mReader &in, HostOptions &opt, uint32_t frame_ms) {
    if (!in.open(stdin)) {
        std::fprintf(stderr, "standard input is not a YUV4MPEG2 stream\n");
        return false;
    }
    if (opt.stamp_step == 0) {
        opt.stamp_step = stamp_step_for(in.rate_num(), in.rate_den(), frame_ms);
        std::fprintf(stderr, "stamp step %u (%u:%u frames a second, %u ms a stamp)\n",
                     opt.stamp_step, in.rate_num(), in.rate_den(), frame_ms);
    }
    return true;
}

// The frame drawn with the rules and results that `draw` adds, its number
// in the corner, written where the options say.
template <class Draw>
void save_picture(const HostOptions &opt, uint32_t frame, const uint8_t *luma, int32_t w, int32_t h,
                  Draw draw) {
    Picture pic(w, h);
    pic.set_grey(luma);
    draw(pic);
    pic.text(2, h - Picture::kTextLineHeight, std::to_string(frame), colours::kText);
    if (!pic.write_png(opt.picture_path(frame))) {
        std::fprintf(stderr, "cannot write %s\n", opt.picture_path(frame).c_str());
    }
}

// Runs every frame of the stream through process(image, stamp, result),
// which returns the channel's status; for each frame it did not refuse,
// shown(frame, result) prints and draw(picture, result) draws. Returns the
// frames read; the last result is left in out.
template <class Result, class Process, class Shown, class Draw>
uint32_t run_frames(Y4mReader &in, const HostOptions &opt, Result &out, Process process,
                    Shown shown, Draw draw) {
    uint32_t n = 0;
    for (; in.next(); ++n) {
        if (process(opt.stamp(n), out) == 0) continue;
        shown(n, out);
        if (opt.wants_picture(n, out.event_count > 0)) {
            save_picture(opt, n, in.luma(), in.width(), in.height(),
                         [&](Picture &pic) { draw(pic, out); });
        }
    }
    return n;
}

} // namespace examples

#endif
