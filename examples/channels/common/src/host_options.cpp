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
                            std::strcmp(flag, "-e") == 0;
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
        if (!ok) {
            std::fprintf(stderr, "option %s takes a positive number, not %s\n", flag, value);
            return false;
        }
    }
    return true;
}

} // namespace examples
