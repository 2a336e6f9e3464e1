// The command line that the channel hosts share:
//   -s STEP   time stamp step per frame (default: from the stream's frame
//             rate, see stamp_step_for)
//   -o FILE   write the result lines into FILE instead of standard output,
//             apart from anything the libraries print
//   -p DIR    write a PNG picture into DIR of every frame with an event
//   -e N      also of every N-th frame
// and the frame stamps and picture names that follow from it.
#ifndef EXAMPLES_CHANNELS_HOST_OPTIONS_H
#define EXAMPLES_CHANNELS_HOST_OPTIONS_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace examples {

struct HostOptions {
    uint32_t stamp_step = 0; // 0: not given, take it from the stream
    std::string result_path; // empty: standard output
    std::string picture_dir; // empty: no pictures
    uint32_t picture_every = 0;
    std::vector<std::string> args; // what is left, in order

    // Frame n (from 0) has the stamp n x stamp_step + 1; while no step is
    // set, the stamp is the frame number plus one.
    uint32_t stamp(uint32_t frame) const { return frame * (stamp_step ? stamp_step : 1) + 1; }
    bool wants_picture(uint32_t frame, bool has_events) const;
    // DIR/frame_NNNNN.png
    std::string picture_path(uint32_t frame) const;
};

// False (with a message on standard error) for an unknown flag, a flag
// without its value, or a value that is not a positive number.
bool parse_host_options(int argc, char **argv, HostOptions &out);

// The stamp step for frames that come rate_num per rate_den seconds to a
// channel that counts a stamp as frame_ms milliseconds: the frame interval
// over the frame duration, rounded to nearest with halves up, at least 1.
// 1 when the rate is unknown (0). 10 frames a second at 40 ms give 3.
uint32_t stamp_step_for(uint32_t rate_num, uint32_t rate_den, uint32_t frame_ms);

// Where the result lines go: the file of -o (created or emptied), or
// standard output. Null, with a message, when the file cannot be opened.
std::FILE *open_results(const HostOptions &opt);
// Closes a result file (standard output is flushed); the exit status: 0, or
// 1 with a message when the lines could not all be written.
int close_results(std::FILE *results);

} // namespace examples

#endif
