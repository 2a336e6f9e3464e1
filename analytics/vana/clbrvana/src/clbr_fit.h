// The calibration algorithm: fitting a zone's field depth from its
// measuring lines, and the resolution byte of a point.
#ifndef CLBRVANA_FIT_H
#define CLBRVANA_FIT_H

#include "clbrvana.h"

namespace clbrvana {

// Measuring lines shorter than this in pixels, or longer than kMaxLinePixels,
// are too uncertain to fit from; samples closer than kMinSpread in x or y do
// not constrain the fit.
constexpr int32_t kMinLinePixels = 8;
constexpr int32_t kMaxLinePixels = 256;
constexpr int32_t kMinSpread = 8;

// The largest resolution byte; a byte r means r / 10 units per pixel.
constexpr uint8_t kMaxResolution = 254;

// Fits the zone's coefficients (cx, cy, cf := 0 first); type 0 also sets its
// b_vanish. CLBR_OK or a CLBR_ERR_ code.
int32_t fitZone(CLBR_ZONE &zone);

// The coefficients that give zone k its resolution.
const CLBR_FDCOEF &fieldDepth(const CLBRVANA_PARAM &p, int32_t k);

// Resolution byte of zone k at (x, y) in the zone coordinates.
uint8_t pointResolution(const CLBRVANA_PARAM &p, int32_t k, int32_t x, int32_t y);

// The zone index of a map pixel, or -1 off the map.
int64_t zoneAt(const CLBRVANA_PARAM &p, int32_t x, int32_t y);

// The zone count of the record within 0..32.
int32_t zoneCount(const CLBRVANA_PARAM &p);

} // namespace clbrvana

#endif
