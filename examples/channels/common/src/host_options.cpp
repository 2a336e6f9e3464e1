#include "host_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace examples {
namespace {

bool positive(const char *text, uint32_t &out) {
    char *end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0' || v == 0 || v > UINT32_MAX / 2) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

} // namespace

bool HostOptions::wants_picture(uint32_t frame, bool has_events) const {
    if (picture_dir.empty()) return false;
    return has_events || (picture_every != 0 && frame % picture_every == 0);
}

std::string HostOptions::picture_path(uint32_t frame) const {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05u.png", frame);
    return picture_dir + name;
}

bool parse_host_options(int argc, char **argv, HostOptions &out) {
    for (int i = 1; i < argc; ++i) {
        const char *flag = argv[i];
        const bool valued = std::strcmp(flag, "-s") == 0 || std::strcmp(flag, "-p") == 0 ||
                            std::strcmp(flag, "-e") == 0 || std::strcmp(flag, "-o") == 0;
        if (!valued) {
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
        if (flag[1] == 's') ok = positive(value, out.stamp_step);
        if (flag[1] == 'e') ok = positive(value, out.picture_every);
        if (flag[1] == 'p') out.picture_dir = value;
        if (flag[1] == 'o') out.result_path = value;
        if (!ok) {
            std::fprintf(stderr, "option %s takes a positive number, not %s\n", flag, value);
            return false;
        }
    }
    return true;
}

uint32_t stamp_step_for(uint32_t rate_num, uint32_t rate_den, uint32_t frame_ms) {
    if (rate_num == 0 || rate_den == 0 || frame_ms == 0) return 1;
    // interval / duration = 1000 den / (num ms); + 1/2 and truncate rounds
    // halves up. 64 bits hold every product of 32-bit factors here.
    const uint64_t twice_interval = uint64_t{2000} * rate_den;
    const uint64_t duration = uint64_t{rate_num} * frame_ms;
    const uint64_t step = (twice_interval + duration) / (2 * duration);
    if (step < 1) return 1;
    return step > UINT32_MAX / 2 ? UINT32_MAX / 2 : static_cast<uint32_t>(step);
}

std::FILE *open_results(const HostOptions &opt) {
    if (opt.result_path.empty()) return stdout;
    std::FILE *f = std::fopen(opt.result_path.c_str(), "w");
    if (f == nullptr) std::fprintf(stderr, "cannot write %s\n", opt.result_path.c_str());
    return f;
}

int close_results(std::FILE *results) {
    const bool written = results == stdout ? std::fflush(results) == 0 && !std::ferror(results)
                                           : !std::ferror(results) && std::fclose(results) == 0;
    if (!written) std::fprintf(stderr, "the result lines could not all be written\n");
    return written ? 0 : 1;
}

} // namespace examples
