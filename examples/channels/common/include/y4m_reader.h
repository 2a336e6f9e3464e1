// Reads a YUV4MPEG2 stream (as `ffmpeg -i CLIP -f yuv4mpegpipe -` writes
// it) frame by frame. Only the luminance plane is kept for the caller; the
// chroma planes of 8-bit 4:2:0, 4:2:2, 4:4:4 and mono streams are read past.
// Other colour spaces (deeper samples, an alpha plane, 4:1:1) are refused at
// the header.
#ifndef EXAMPLES_CHANNELS_Y4M_READER_H
#define EXAMPLES_CHANNELS_Y4M_READER_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace examples {

class Y4mReader {
public:
    // Reads the stream header; false, with fault() saying why, when the
    // stream is not YUV4MPEG2, its frames are smaller than 2 x 2 or its
    // colour space is not one of those above.
    bool open(std::FILE *in);
    // Reads the next frame; false at the end of the stream, and on a frame
    // that is cut short, lacks its FRAME line or cannot be read, which
    // fault() then describes.
    bool next();
    // Empty while the stream is sound and after it ended between two
    // frames; else what broke it, naming the frame ("frame 2 is cut short:
    // 1000 of 25344 bytes").
    const std::string &fault() const { return fault_; }
    // Frames read whole so far.
    uint32_t frames() const { return frames_; }

    int32_t width() const { return width_; }
    // The header's frame rate, frames per rate_den() seconds; 0 when the
    // header gives none that is usable.
    uint32_t rate_num() const { return rate_num_; }
    uint32_t rate_den() const { return rate_den_; }
    int32_t height() const { return height_; }
    // The luminance plane of the last frame read, width x height bytes.
    uint8_t *luma() { return frame_.data(); }
    const uint8_t *luma() const { return frame_.data(); }

private:
    bool fail(const std::string &why);
    bool fail_frame(const std::string &why); // names the frame being read

    std::FILE *in_ = nullptr;
    int32_t width_ = 0, height_ = 0;
    uint32_t rate_num_ = 0, rate_den_ = 0;
    uint32_t frames_ = 0;
    std::string fault_;
    std::vector<uint8_t> frame_; // luminance then chroma
};

// The header's fields, exposed for testing: false when the line is not a
// YUV4MPEG2 header of frames at least 2 x 2 in a colour space read here.
// chroma_bytes is what follows the luminance plane in each frame.
bool parse_y4m_header(const std::string &line, int32_t &width, int32_t &height,
                      size_t &chroma_bytes);
// The header's frame rate F<num>:<den>; false (both 0) when there is none or
// either number is not positive.
bool parse_y4m_rate(const std::string &line, uint32_t &num, uint32_t &den);

} // namespace examples

#endif
