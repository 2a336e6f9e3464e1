/*
 * Reads a command line into a HostOptions, then answers from it which frames become pictures, what
 * their files are called and where the result lines go. parse_host_options walks the arguments
 * once and passes numeric values through positive, which builds on parse_integer and within; a
 * refused value is reported on stderr. The largest stamp step depends on frame_ms, so that field
 * has to be set before parsing. The stream from open_results goes back to close_results, whose
 * return value is the exit status.
 */
#include "host_options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace examples {
namespace {

// -e N: up to half the 32-bit range.
constexpr long long kMostEvery = UINT32_MAX / 2;

bool positive(const char *flag, const char *text, long long most, uint32_t &out) {
    long long v = 0;
    if (!parse_integer(text, v) || v < 1) {
        std::fprintf(stderr, "option %s takes a positive number, not %s\n", flag, text);
        return false;
    }
    // v is at least 1 by now, so this refuses only values above most, which must itself fit 32
    // bits for the cast below to keep the value.
    if (!within(std::string("option ") + flag, v, 1, most)) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// Empty when pictures can be written into dir, else why not.
std::string folder_fault(const std::string &dir) {
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "not a folder";
    // Creating a file in a folder takes search permission as well as write permission.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

} // namespace

bool parse_integer(const std::string &text, long long &out) {
    if (text.empty()) return false;
    char *end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so a stale value
    // would refuse a good number.
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    // Refuses text without digits, text after the number (12x stops at x) and overflow. out has
    // been written even when this is false.
    return end != text.c_str() && *end == '\0' && errno == 0;
}

// Empty fields are kept: "a,,b" gives three, and an empty text gives one empty field.
std::vector<std::string> split_fields(const std::string &text) {
    std::vector<std::string> fields;
    size_t at = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', at)) {
        fields.push_back(text.substr(at, comma - at));
        at = comma + 1;
    }
    fields.push_back(text.substr(at));
    return fields;
}

bool within(const std::string &name, long long value, long long least, long long most) {
    if (value >= least && value <= most) return true;
    std::fprintf(stderr, "%s takes %lld to %lld, not %lld\n", name.c_str(), least, most, value);
    return false;
}

bool HostOptions::wants_picture(uint32_t frame, bool has_events) const {
    if (picture_dir.empty()) return false;
    // The zero test must come first, as it guards the modulo. With N = 10, frames 0, 10 and 20 are
    // drawn even without events.
    return has_events || (picture_every != 0 && frame % picture_every == 0);
}

std::string HostOptions::picture_path(uint32_t frame) const {
    char name[32];
    // Frame 7 gives /frame_00007.png; the padding keeps names in frame order up to 99999. The
    // longest 32-bit number needs 22 bytes with the terminator.
    std::snprintf(name, sizeof name, "/frame_%05u.png", frame);
    return picture_dir + name;
}

bool parse_host_options(int argc, char **argv, HostOptions &out) {
    for (int i = 1; i < argc; ++i) {
        const char *flag = argv[i];
        const bool valued = std::strcmp(flag, "-s") == 0 || std::strcmp(flag, "-p") == 0 ||
                            std::strcmp(flag, "-e") == 0 || std::strcmp(flag, "-o") == 0;
        if (!valued) {
            // A lone "-" is not an option and is kept as a plain argument.
            if (flag[0] == '-' && flag[1] != '\0') {
                std::fprintf(stderr, "unknown option %s\n", flag);
                return false;
            }
            out.args.emplace_back(flag);
            continue;
        }
        if (i + 1 == argc) {
            std::fprintf(stderr, "option %s needs a value\n", flag);
            return false;
        }
        const char *value = argv[++i];
        bool ok = true;
        if (flag[1] == 's')
            ok = positive(flag, value, most_stamp_step(out.frame_ms), out.stamp_step);
        if (flag[1] == 'e') ok = positive(flag, value, kMostEvery, out.picture_every);
        if (flag[1] == 'p') out.picture_dir = value;
        if (flag[1] == 'o') out.result_path = value;
        if (!ok) return false;
    }
    // Checked after the loop, so when -p is repeated only the last folder counts.
    const std::string refused = out.picture_dir.empty() ? "" : folder_fault(out.picture_dir);
    if (!refused.empty()) {
        std::fprintf(stderr, "option -p: cannot write pictures into %s: %s\n",
                     out.picture_dir.c_str(), refused.c_str());
        return false;
    }
    return true;
}

uint32_t most_stamp_step(uint32_t frame_ms) {
    // Keeps step x frame_ms within 31 bits: 40 ms allows 53687091. A zero duration would divide by
    // zero, so it gets the full range.
    return frame_ms == 0 ? INT32_MAX : INT32_MAX / frame_ms;
}

uint32_t stamp_step_for(uint32_t rate_num, uint32_t rate_den, uint32_t frame_ms) {
    if (rate_num == 0 || rate_den == 0 || frame_ms == 0) return 1;
    // interval / duration = 1000 den / (num ms); + 1/2 and truncate rounds
    // halves up. 64 bits hold every product of 32-bit factors here.
    const uint64_t twice_interval = uint64_t{2000} * rate_den;
    const uint64_t duration = uint64_t{rate_num} * frame_ms;
    // At 10 frames per second and 40 ms this is (2000 + 400) / 800 = 3, the ratio 2.5 rounded up.
    const uint64_t step = (twice_interval + duration) / (2 * duration);
    // A stream much faster than the frame duration rounds to 0, which would give successive frames
    // the same stamp.
    if (step < 1) return 1;
    const uint32_t most = most_stamp_step(frame_ms);
    return step > most ? most : static_cast<uint32_t>(step);
}

std::FILE *open_results(const HostOptions &opt) {
    if (opt.result_path.empty()) return stdout;
    std::FILE *f = std::fopen(opt.result_path.c_str(), "w");
    if (f == nullptr) std::fprintf(stderr, "cannot write %s\n", opt.result_path.c_str());
    return f;
}

int close_results(std::FILE *results) {
    // Buffered lines may fail only when flushed or closed, so success is judged here. ferror also
    // recalls an earlier failed write that a later good flush would hide. stdout is flushed but
    // left open.
    const bool written = results == stdout ? std::fflush(results) == 0 && !std::ferror(results)
                                           : !std::ferror(results) && std::fclose(results) == 0;
    if (!written) std::fprintf(stderr, "the result lines could not all be written\n");
    return written ? kExitDone : kExitFailed;
}

} // namespace examples
