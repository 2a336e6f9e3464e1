// The command line that the channel hosts share:
//   -s STEP   time stamp step per frame (default: from the stream's frame
//             rate, see stamp_step_for), 1 to most_stamp_step
//   -o FILE   write the result lines into FILE instead of standard output,
//             apart from anything the libraries print
//   -p DIR    write a PNG picture into DIR of every frame with an event;
//             DIR must be a folder that can be written
//   -e N      also of every N-th frame
// and the frame stamps and picture names that follow from it.
#ifndef EXAMPLES_CHANNELS_HOST_OPTIONS_H
#define EXAMPLES_CHANNELS_HOST_OPTIONS_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace examples {

// The exit statuses of every example host.
enum HostExit : int {
    kExitDone = 0,
    kExitFailed = 1,  // the stream, the channel or an output failed
    kExitRefused = 2, // the command line was refused
};

struct HostOptions {
    // frame_ms: the milliseconds that the host's channel counts a stamp as,
    // 0 for a host without stamps.
    explicit HostOptions(uint32_t frame_ms = 0) : frame_ms(frame_ms) {}

    uint32_t frame_ms;
    uint32_t stamp_step = 0; // 0: not given, take it from the stream
    std::string result_path; // empty: standard output
    std::string picture_dir; // empty: no pictures
    uint32_t picture_every = 0;
    std::vector<std::string> args; // what is left, in order

    // Frame n (from 0) has the stamp n x stamp_step + 1; while no step is
    // set, the stamp is the frame number plus one.
    uint32_t stamp(uint32_t frame) const { return frame * step() + 1; }
    // False once the stamp of the frame would pass the largest stamp that
    // the channels take, 2^31 - 1: their engines hold stamps in signed
    // 32-bit words in places, and a stamp that wraps reads as a frame
    // already seen.
    bool stamp_fits(uint32_t frame) const { return uint64_t{frame} * step() + 1 <= kMostStamp; }
    static constexpr uint32_t kMostStamp = INT32_MAX;
    bool wants_picture(uint32_t frame, bool has_events) const;
    // DIR/frame_NNNNN.png
    std::string picture_path(uint32_t frame) const;

private:
    uint32_t step() const { return stamp_step ? stamp_step : 1; }
};

// False (with a message on standard error) for an unknown flag, a flag
// without its value, a value that is not a positive number or beyond its
// range, and a picture folder that is missing, not a folder or cannot be
// written.
bool parse_host_options(int argc, char **argv, HostOptions &out);

// The largest stamp step for a channel that counts a stamp as frame_ms
// milliseconds: its engines hold the milliseconds between two frames, stamp
// difference times frame_ms, in a signed 32-bit number. 53687091 at 40 ms;
// without stamps (0), the largest signed 32-bit number.
uint32_t most_stamp_step(uint32_t frame_ms);

// The stamp step for frames that come rate_num per rate_den seconds to a
// channel that counts a stamp as frame_ms milliseconds: the frame interval
// over the frame duration, rounded to nearest with halves up, from 1 to
// most_stamp_step. 1 when the rate is unknown (0). 10 frames a second at
// 40 ms give 3.
uint32_t stamp_step_for(uint32_t rate_num, uint32_t rate_den, uint32_t frame_ms);

// A whole decimal number, maybe signed; false for anything else, and for a
// number beyond 64 bits.
bool parse_integer(const std::string &text, long long &out);
// The comma-separated fields of an argument, empty ones included: "1,,2"
// gives "1", "" and "2".
std::vector<std::string> split_fields(const std::string &text);
// True when least <= value <= most; else false, with "NAME takes LEAST to
// MOST, not VALUE" on standard error.
bool within(const std::string &name, long long value, long long least, long long most);

// Where the result lines go: the file of -o (created or emptied), or
// standard output. Null, with a message, when the file cannot be opened.
std::FILE *open_results(const HostOptions &opt);
// Closes a result file (standard output is flushed); the exit status:
// kExitDone, or kExitFailed with a message when the lines could not all be
// written.
int close_results(std::FILE *results);

} // namespace examples

#endif
