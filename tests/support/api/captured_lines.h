// Lines of a captured standard output.
#ifndef TESTS_SUPPORT_API_CAPTURED_LINES_H
#define TESTS_SUPPORT_API_CAPTURED_LINES_H

#include <cstdint>
#include <string>

namespace oqetest {

// The lines of out that start with prefix; *all tells whether every line
// does.
inline int32_t lines_starting(const std::string &out, const std::string &prefix, bool *all) {
    int32_t n = 0;
    *all = true;
    for (size_t at = 0; at < out.size();) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        if (out.compare(at, prefix.size(), prefix) == 0) {
            ++n;
        } else {
            *all = false;
        }
        at = end + 1;
    }
    return n;
}

} // namespace oqetest

#endif
