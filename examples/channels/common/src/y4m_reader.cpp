#include "y4m_reader.h"

#include <cstdint>
#include <cstdlib>

namespace examples {
namespace {

constexpr const char *kSignature = "YUV4MPEG2";
constexpr const char *kNotAStream = "not a YUV4MPEG2 stream";

// Lines of a stream are short; a longer one is not a header.
constexpr size_t kMaxLine = 1024;

enum class LineRead { Line, End, Broken };

// End: the stream ended before the line's first byte; Broken: within it, or
// the line is too long.
LineRead read_line(std::FILE *in, std::string &line) {
    line.clear();
    bool any = false;
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        if (c == '\n') return LineRead::Line;
        if (line.size() == kMaxLine) return LineRead::Broken;
        line.push_back(static_cast<char>(c));
        any = true;
    }
    return any ? LineRead::Broken : LineRead::End;
}

// "FRAME", maybe with fields after a blank.
bool is_frame_line(const std::string &line) {
    return line == "FRAME" || line.rfind("FRAME ", 0) == 0;
}

// The colour spaces read here, by their whole header token: 8-bit samples,
// then two chroma planes subsampled 2^x_shift times across and 2^y_shift
// times down, or none.
struct ColourSpace {
    const char *token;
    size_t chroma_planes;
    int x_shift, y_shift;
};
constexpr ColourSpace kColourSpaces[] = {
    {"420", 2, 1, 1}, {"420jpeg", 2, 1, 1}, {"420mpeg2", 2, 1, 1}, {"420paldv", 2, 1, 1},
    {"422", 2, 1, 0}, {"444", 2, 0, 0},     {"mono", 0, 0, 0},
};
// A header without a colour space is 4:2:0.
constexpr const char *kDefaultColourSpace = "420";

const ColourSpace *find_colour_space(const std::string &token) {
    for (const ColourSpace &c : kColourSpaces) {
        if (token == c.token) return &c;
    }
    return nullptr;
}

// "(8-bit C420, ..., C444 or Cmono)": the colour spaces of the table.
std::string read_here() {
    constexpr size_t kCount = sizeof kColourSpaces / sizeof kColourSpaces[0];
    std::string list = "(8-bit";
    for (size_t i = 0; i < kCount; ++i) {
        list += i == 0 ? " C" : i + 1 < kCount ? ", C" : " or C";
        list += kColourSpaces[i].token;
    }
    return list + ")";
}

// Chroma planes are rounded up to whole samples.
size_t chroma_size(const ColourSpace &c, size_t w, size_t h) {
    const size_t across = (w + (size_t{1} << c.x_shift) - 1) >> c.x_shift;
    const size_t down = (h + (size_t{1} << c.y_shift) - 1) >> c.y_shift;
    return c.chroma_planes * across * down;
}

// A frame size the examples take: big enough for any channel and small
// enough that width x height cannot overflow.
constexpr long kMinSide = 2, kMaxSide = 8192;

int32_t side(const std::string &value) {
    const long v = std::strtol(value.c_str(), nullptr, 10);
    return v >= kMinSide && v <= kMaxSide ? static_cast<int32_t>(v) : 0;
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

// Empty when the line is a header that this reader takes, else why not.
std::string check_header(const std::string &line, int32_t &width, int32_t &height,
                         size_t &chroma_bytes) {
    if (line.rfind(kSignature, 0) != 0) return kNotAStream;
    std::string space = kDefaultColourSpace;
    width = height = 0;
    for_each_tag(line, [&](char tag, const std::string &value) {
        if (tag == 'W') width = side(value);
        if (tag == 'H') height = side(value);
        if (tag == 'C') space = value;
    });
    if (width == 0 || height == 0) {
        const std::string least = std::to_string(kMinSide), most = std::to_string(kMaxSide);
        return "frames of " + least + " x " + least + " to " + most + " x " + most +
               " pixels are taken, W and H say otherwise";
    }
    const ColourSpace *colour = find_colour_space(space);
    if (colour == nullptr) return "colour space C" + space + " is not one read here " + read_here();
    chroma_bytes = chroma_size(*colour, static_cast<size_t>(width), static_cast<size_t>(height));
    return {};
}

} // namespace

bool parse_y4m_header(const std::string &line, int32_t &width, int32_t &height,
                      size_t &chroma_bytes) {
    return check_header(line, width, height, chroma_bytes).empty();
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

bool Y4mReader::fail(const std::string &why) {
    fault_ = why;
    return false;
}

bool Y4mReader::fail_frame(const std::string &why) {
    return fail("frame " + std::to_string(frames_) + " " + why);
}

bool Y4mReader::open(std::FILE *in) {
    std::string line;
    size_t chroma = 0;
    fault_.clear();
    frames_ = 0;
    if (in == nullptr || read_line(in, line) != LineRead::Line) {
        return fail(kNotAStream);
    }
    const std::string refused = check_header(line, width_, height_, chroma);
    if (!refused.empty()) return fail(refused);
    in_ = in;
    parse_y4m_rate(line, rate_num_, rate_den_);
    frame_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) + chroma, 0);
    return true;
}

bool Y4mReader::next() {
    if (in_ == nullptr || !fault_.empty()) return false;
    std::string line;
    const LineRead read = read_line(in_, line);
    if (std::ferror(in_)) return fail_frame("cannot be read");
    if (read == LineRead::End) return false;
    if (read == LineRead::Broken || !is_frame_line(line)) {
        return fail_frame("does not begin with a FRAME line");
    }
    const size_t got = std::fread(frame_.data(), 1, frame_.size(), in_);
    if (std::ferror(in_)) return fail_frame("cannot be read");
    if (got != frame_.size()) {
        return fail_frame("is cut short: " + std::to_string(got) + " of " +
                          std::to_string(frame_.size()) + " bytes");
    }
    ++frames_;
    return true;
}

} // namespace examples
