// Rule regions and lines between the scene size and the rule mask's size.
//
// Calculate rescales a rule's lines in place, which the engines read. So that
// a second Calculate does not rescale them again, and the scene text keeps
// the coordinates the user drew, each rescaled line's scene coordinates are
// held beside the record: a line that still equals its held line rescaled
// is the rescaled form of it; any other line (parsed or set since) is taken
// as scene coordinates.
#ifndef VANA_RULE_LINES_H
#define VANA_RULE_LINES_H

#include <cstdint>

#include "qcvcore.h"

namespace vana {

struct Zoom {
    int32_t fromW, fromH, toW, toH;

    // Sizes differ and all are usable.
    bool rescales() const {
        return (fromW != toW || fromH != toH) && fromW > 0 && fromH > 0 && toW > 0 && toH > 0;
    }
    QCV_LINE line(QCV_LINE l) const {
        QCV_LINE_XformZoom(&l, fromW, fromH, toW, toH);
        return l;
    }
    QCV_POLYGON polygon(QCV_POLYGON p) const {
        QCV_POLYGON_XformZoom(&p, fromW, fromH, toW, toH);
        return p;
    }
};

inline Zoom sceneToMask(int32_t dimW, int32_t dimH, const GRAYIMAGE4U &mask) {
    return {dimW, dimH, mask.width, mask.height};
}

inline bool sameLine(const QCV_LINE &a, const QCV_LINE &b) {
    return a.xs == b.xs && a.ys == b.ys && a.xe == b.xe && a.ye == b.ye;
}

// The scene coordinates of a rule line.
inline QCV_LINE sceneLine(const QCV_LINE &line, const QCV_LINE &held, const Zoom &z) {
    return z.rescales() && sameLine(line, z.line(held)) ? held : line;
}

// Rescales a rule line from its scene coordinates and holds those.
inline void rescaleLine(QCV_LINE &line, QCV_LINE &held, const Zoom &z) {
    held = sceneLine(line, held, z);
    line = z.line(held);
}

// ORs bit `index` into the mask inside the region given in scene coordinates.
inline void paintRule(GRAYIMAGE4U &mask, const QCV_POLYGON &region, int32_t index, const Zoom &z) {
    const QCV_POLYGON painted = z.rescales() ? z.polygon(region) : region;
    FillRegionWithValue(&mask, &painted, 1u << index, QCV_FILL_OR);
}

} // namespace vana

#endif
