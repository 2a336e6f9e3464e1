// Runs the behaviour-analysis channel on a YUV4MPEG2 stream from standard
// input and prints one line per target and per event:
//   ffmpeg -i CLIP -f yuv4mpegpipe - | dtca_pipe [RULES.xml]
// Without a rule file the built-in rule set applies. Frame numbers are the
// channel's time stamps.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "oqe_dtca.h"

namespace {

struct StreamFormat {
    int32_t width = 0, height = 0;
    size_t chroma_bytes = 0; // bytes after the luminance plane of a frame
};

bool read_line(std::FILE *in, std::string &line) {
    line.clear();
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        if (c == '\n') return true;
        line.push_back(static_cast<char>(c));
    }
    return false;
}

// The chroma size by the stream's colour space; 4:2:0 when none is named.
size_t chroma_bytes(const std::string &cs, size_t w, size_t h) {
    if (cs.rfind("mono", 0) == 0) return 0;
    if (cs.rfind("444", 0) == 0) return 2 * w * h;
    if (cs.rfind("422", 0) == 0) return 2 * ((w + 1) / 2) * h;
    return 2 * ((w + 1) / 2) * ((h + 1) / 2);
}

bool parse_header(const std::string &line, StreamFormat &f) {
    if (line.rfind("YUV4MPEG2", 0) != 0) return false;
    std::string cs = "420";
    size_t pos = 0;
    while ((pos = line.find(' ', pos)) != std::string::npos) {
        ++pos;
        const char tag = pos < line.size() ? line[pos] : '\0';
        const std::string value = line.substr(pos + 1, line.find(' ', pos) - pos - 1);
        if (tag == 'W') f.width = std::atoi(value.c_str());
        if (tag == 'H') f.height = std::atoi(value.c_str());
        if (tag == 'C') cs = value;
    }
    if (f.width < 2 || f.height < 2) return false;
    f.chroma_bytes = chroma_bytes(cs, static_cast<size_t>(f.width), static_cast<size_t>(f.height));
    return true;
}

void print_result(uint32_t frame, const OQE_RESULT &r) {
    for (int32_t i = 0; i < r.target_count; ++i) {
        const OQE_TARGET &t = r.targets[i];
        std::printf("%u target %u class %u box %d %d %d %d size %u direction %d\n", frame, t.id,
                    t.class_type, t.rect.left, t.rect.top, t.rect.right, t.rect.bottom, t.size,
                    t.direction);
    }
    for (int32_t i = 0; i < r.event_count; ++i) {
        const OQE_EVENT &e = r.events[i];
        std::printf("%u event %d id %u state %u rule %d target %u\n", frame, e.code, e.id, e.state,
                    e.rule, e.target_id);
    }
}

} // namespace

int main(int argc, char **argv) {
    auto init = std::make_unique<OQE_DTCA_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    const bool rules = argc > 1
                           ? OQE_DTCA_ParseParamFile(argv[1], &init->param)
                           : OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &init->param);
    if (!rules) {
        std::fprintf(stderr, "cannot read the rule set\n");
        return 1;
    }
    std::string line;
    StreamFormat fmt;
    if (!read_line(stdin, line) || !parse_header(line, fmt)) {
        std::fprintf(stderr, "standard input is not a YUV4MPEG2 stream\n");
        return 1;
    }
    init->width = fmt.width;
    init->height = fmt.height;
    OQE_DTCA_HANDLE *h = OQE_DTCA_Init(init.get(), nullptr);
    if (h == nullptr) {
        std::fprintf(stderr, "the channel does not take %dx%d frames\n", fmt.width, fmt.height);
        return 1;
    }
    std::vector<uint8_t> frame(static_cast<size_t>(fmt.width) * fmt.height + fmt.chroma_bytes);
    OQE_IMAGE img{0, fmt.width, fmt.height, {frame.data(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    uint32_t n = 0;
    while (read_line(stdin, line) && line.rfind("FRAME", 0) == 0 &&
           std::fread(frame.data(), 1, frame.size(), stdin) == frame.size()) {
        ++n;
        if (OQE_DTCA_Process(h, &img, n, out.get()) != 0) print_result(n, *out);
    }
    OQE_DTCA_UnInit(h, out.get());
    print_result(n, *out);
    std::printf("frames %u\n", n);
    return 0;
}
