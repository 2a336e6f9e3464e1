#include "y4m_reader.h"

#include <cstdint>
#include <cstdlib>

namespace examples {
namespace {

// Lines of a stream are short; a longer one is not a header.
constexpr size_t kMaxLine = 1024;

bool read_line(std::FILE *in, std::string &line) {
    line.clear();
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        if (c == '\n') return true;
        if (line.size() == kMaxLine) return false;
        line.push_back(static_cast<char>(c));
    }
    return false;
}

// The chroma size by the stream's colour space; 4:2:0 when none is named.
size_t chroma_size(const std::string &space, size_t w, size_t h) {
    if (space.rfind("mono", 0) == 0) return 0;
    if (space.rfind("444", 0) == 0) return 2 * w * h;
    if (space.rfind("422", 0) == 0) return 2 * ((w + 1) / 2) * h;
    return 2 * ((w + 1) / 2) * ((h + 1) / 2);
}

// A frame size the examples take: big enough for any channel and small
// enough that width x height cannot overflow.
constexpr long kMaxSide = 8192;

int32_t side(const std::string &value) {
    const long v = std::strtol(value.c_str(), nullptr, 10);
    return v >= 2 && v <= kMaxSide ? static_cast<int32_t>(v) : 0;
}

// Calls f(tag, value) for each blank-separated field after the signature.
template <class F>
void for_each_tag(const std::string &line, F f) {
    for (size_t pos = line.find(' '); pos != std::string::npos; pos = line.find(' ', pos)) {
        ++pos;
        if (pos >= line.size()) break;
        const size_t end = line.find(' ', pos);
        f(line[pos],
          line.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1));
    }
}

// One number of a frame rate: a positive decimal that fits 31 bits, else 0.
uint32_t rate_part(const std::string &text) {
    constexpr size_t kMostDigits = 10; // of a 31-bit number
    if (text.empty() || text.size() > kMostDigits ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    return v <= INT32_MAX ? static_cast<uint32_t>(v) : 0;
}

} // namespace

bool parse_y4m_header(const std::string &line, int32_t &width, int32_t &height,
                      size_t &chroma_bytes) {
    if (line.rfind("YUV4MPEG2", 0) != 0) return false;
    std::string space = "420";
    width = height = 0;
    for_each_tag(line, [&](char tag, const std::string &value) {
        if (tag == 'W') width = side(value);
        if (tag == 'H') height = side(value);
        if (tag == 'C') space = value;
    });
    if (width == 0 || height == 0) return false;
    chroma_bytes = chroma_size(space, static_cast<size_t>(width), static_cast<size_t>(height));
    return true;
}

bool parse_y4m_rate(const std::string &line, uint32_t &num, uint32_t &den) {
    num = den = 0;
    for_each_tag(line, [&](char tag, const std::string &value) {
        if (tag != 'F') return;
        const size_t colon = value.find(':');
        if (colon == std::string::npos) return;
        num = rate_part(value.substr(0, colon));
        den = rate_part(value.substr(colon + 1));
    });
    if (num == 0 || den == 0) num = den = 0;
    return num != 0;
}

bool Y4mReader::open(std::FILE *in) {
    std::string line;
    size_t chroma = 0;
    if (in == nullptr || !read_line(in, line) || !parse_y4m_header(line, width_, height_, chroma)) {
        return false;
    }
    in_ = in;
    parse_y4m_rate(line, rate_num_, rate_den_);
    frame_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) + chroma, 0);
    return true;
}

bool Y4mReader::next() {
    std::string line;
    return in_ != nullptr && read_line(in_, line) && line.rfind("FRAME", 0) == 0 &&
           std::fread(frame_.data(), 1, frame_.size(), in_) == frame_.size();
}

} // namespace examples
