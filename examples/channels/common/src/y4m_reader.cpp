#include "y4m_reader.h"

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

} // namespace

bool parse_y4m_header(const std::string &line, int32_t &width, int32_t &height,
                      size_t &chroma_bytes) {
    if (line.rfind("YUV4MPEG2", 0) != 0) return false;
    std::string space = "420";
    width = height = 0;
    for (size_t pos = line.find(' '); pos != std::string::npos; pos = line.find(' ', pos)) {
        ++pos;
        if (pos >= line.size()) break;
        const char tag = line[pos];
        const size_t end = line.find(' ', pos);
        const std::string value =
            line.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
        if (tag == 'W') width = side(value);
        if (tag == 'H') height = side(value);
        if (tag == 'C') space = value;
    }
    if (width == 0 || height == 0) return false;
    chroma_bytes = chroma_size(space, static_cast<size_t>(width), static_cast<size_t>(height));
    return true;
}

bool Y4mReader::open(std::FILE *in) {
    std::string line;
    size_t chroma = 0;
    if (in == nullptr || !read_line(in, line) || !parse_y4m_header(line, width_, height_, chroma)) {
        return false;
    }
    in_ = in;
    frame_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) + chroma, 0);
    return true;
}

bool Y4mReader::next() {
    std::string line;
    return in_ != nullptr && read_line(in_, line) && line.rfind("FRAME", 0) == 0 &&
           std::fread(frame_.data(), 1, frame_.size(), in_) == frame_.size();
}

} // namespace examples
