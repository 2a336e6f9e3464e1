// Writing a picture: PNG (8-bit RGB, one zlib stream, no filtering) or
// binary PPM.
#include <zlib.h>

#include <cstdio>
#include <memory>

#include "picture.h"

namespace examples {
namespace {

// Closes the file when its owner goes out of scope; the result of fclose is lost here, so
// write_all closes by hand.
struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Most significant byte first.
void put_u32(std::vector<uint8_t> &out, uint32_t v) {
    constexpr int kTopByteShift = 24;
    for (int shift = kTopByteShift; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk's type is four letters.
constexpr size_t kChunkTypeLength = 4;

// A chunk: length, type, data, and the CRC of type and data.
void put_chunk(std::vector<uint8_t> &out, const char (&type)[kChunkTypeLength + 1],
               const std::vector<uint8_t> &data) {
    // The length counts the data alone, not the type or the CRC.
    put_u32(out, static_cast<uint32_t>(data.size()));
    // Marks where the CRC begins, after the length. It is an index because the inserts below may
    // move the buffer.
    const size_t start = out.size();
    out.insert(out.end(), type, type + kChunkTypeLength);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, &out[start], static_cast<uInt>(out.size() - start));
    put_u32(out, static_cast<uint32_t>(crc));
}

bool write_all(const std::string &path, const std::vector<uint8_t> &bytes) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    // release comes first so that the deleter does not close the file again. fclose stands before
    // written so that it runs even after a short write, and its result catches bytes that fail
    // only on leaving the buffer.
    return std::fclose(f.release()) == 0 && written;
}

} // namespace

bool Picture::write_png(const std::string &path) const {
    constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr uint8_t kDepth = 8, kColourRgb = 2, kNoFilter = 0;
    const size_t row = static_cast<size_t>(w_) * 3;
    std::vector<uint8_t> raw;
    // Each row is preceded by one filter byte: a 2 x 2 picture takes 2 x (6 + 1) = 14 bytes.
    raw.reserve((row + 1) * static_cast<size_t>(h_));
    for (int32_t y = 0; y < h_; ++y) {
        raw.push_back(kNoFilter);
        raw.insert(raw.end(), rgb_.begin() + y * row, rgb_.begin() + (y + 1) * row);
    }
    // Goes into compress2 as the room available and comes back as the length used, hence the
    // resize afterwards; without it the IDAT chunk would carry unused bytes.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_SPEED) != Z_OK) {
        return false;
    }
    packed.resize(packed_size);

    std::vector<uint8_t> header;
    put_u32(header, static_cast<uint32_t>(w_));
    put_u32(header, static_cast<uint32_t>(h_));
    header.insert(header.end(), {kDepth, kColourRgb, 0, 0, 0}); // deflate, no filter, no interlace
    std::vector<uint8_t> out(kSignature, kSignature + sizeof kSignature);
    // The order matters to readers: IHDR comes first, and IEND, with no data, closes the file.
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return write_all(path, out);
}

bool Picture::write_ppm(const std::string &path) const {
    // The text header ends with one newline after the largest sample value, and the pixels follow
    // at once; rgb_ already has the byte order PPM wants.
    const std::string head = "P6\n" + std::to_string(w_) + " " + std::to_string(h_) + "\n255\n";
    std::vector<uint8_t> out(head.begin(), head.end());
    out.insert(out.end(), rgb_.begin(), rgb_.end());
    return write_all(path, out);
}

} // namespace examples
