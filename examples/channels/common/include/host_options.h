// The command line that the channel hosts share:
//   -s STEP   time stamp step per frame (default 1: frame n has stamp n)
//   -p DIR    write a PNG picture into DIR of every frame with an event
//   -e N      also of every N-th frame
// and the frame stamps and picture names that follow from it.
#ifndef EXAMPLES_CHANNELS_HOST_OPTIONS_H
#define EXAMPLES_CHANNELS_HOST_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

namespace examples {

struct HostOptions {
    uint32_t stamp_step = 1;
    std::string picture_dir; // empty: no pictures
    uint32_t picture_every = 0;
    std::vector<std::string> args; // what is left, in order

    // Frame n (from 0) has the stamp n x step + 1.
    uint32_t stamp(uint32_t frame) const { return frame * stamp_step + 1; }
    bool wants_picture(uint32_t frame, bool has_events) const;
    // DIR/frame_NNNNN.png
    std::string picture_path(uint32_t frame) const;
};

// False (with a message on standard error) for an unknown flag, a flag
// without its value, or a value that is not a positive number.
bool parse_host_options(int argc, char **argv, HostOptions &out);

} // namespace examples

#endif
