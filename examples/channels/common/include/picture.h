// An RGB picture for the example hosts: a frame's luminance plane as the
// background, boxes, lines, polygons and numbers drawn over it, and the
// result written as PNG (or binary PPM). Drawing is clipped to the picture.
#ifndef EXAMPLES_CHANNELS_PICTURE_H
#define EXAMPLES_CHANNELS_PICTURE_H

#include <cstdint>
#include <string>
#include <vector>

namespace examples {

struct Colour {
    uint8_t r, g, b;
};

namespace colours {
constexpr Colour kTarget{0, 220, 0};
constexpr Colour kTrajectory{255, 220, 0};
constexpr Colour kRule{0, 160, 255};
constexpr Colour kEvent{255, 40, 40};
constexpr Colour kText{255, 255, 255};
} // namespace colours

class Picture {
public:
    Picture(int32_t width, int32_t height);
    // The picture as a grey copy of a width x height luminance plane.
    void set_grey(const uint8_t *luma);

    int32_t width() const { return w_; }
    int32_t height() const { return h_; }
    Colour at(int32_t x, int32_t y) const;

    void point(int32_t x, int32_t y, Colour c);
    // Both end points are drawn.
    void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour c);
    // The outline of the box with corners (x0, y0) and (x1, y1), inclusive.
    void box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour c);
    // A closed outline through n points given as x, y pairs.
    void polygon(const int32_t *xy, int32_t n, Colour c);
    // Digits, '-', ':', '#' and spaces in a 3 x 5 font scaled by 2, the top
    // left corner at (x, y), on a dark backing so that they read on any
    // frame. Other characters are drawn as spaces.
    void text(int32_t x, int32_t y, const std::string &s, Colour c);
    // Rows that a line of text takes with its backing, y - 1 to y + 10.
    static constexpr int32_t kTextLineHeight = 12;

    // False when the file cannot be written completely.
    bool write_png(const std::string &path) const;
    bool write_ppm(const std::string &path) const;

private:
    int32_t w_, h_;
    std::vector<uint8_t> rgb_; // row by row, three bytes a pixel
};

} // namespace examples

#endif
