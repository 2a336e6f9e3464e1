// Small numeric helpers of the detector.
#ifndef VFD_NUMERIC_H
#define VFD_NUMERIC_H

#include <cstdint>

namespace vfd {

// floor(sqrt(x)) for x >= 0, -1 for x < 0.
int64_t isqrt(int64_t x);

// Scale step between window sizes for a level 1..5; 1.2 for any other.
float getScale(int level);

// Window step for a scale ratio (kept for hosts; the scans do not use it).
int getStep(float ratio);

// Reads up to 10 numbers from text: the first always, each further one while
// the character after the previous number is a digit, '.' or a blank.
// Returns how many were stored.
int ctodec(const char *text, int *values);
int ctodec_float(const char *text, float *values);

// (int)(v + 0.5): the product v in single precision, the rounding addition in
// double, truncated toward zero. Used for every rounded window geometry.
inline int roundHalfUp(float v) { return static_cast<int>(static_cast<double>(v) + 0.5); }

} // namespace vfd

#endif
