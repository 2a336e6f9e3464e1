// The gradients' word steps, which run as code written for the ARM926 there
// (gradient_row_arm926.S) beside their C++ twin, which states the rule,
// takes the same arguments, gives the same results and is built on every
// target; gradient.cpp calls the one that namespace loop selects: the
// ARM926's where the build defines CAMSIDE_ARM926_LOOPS, the twin elsewhere.
#ifndef CAMSIDE_SHARED_IMAGING_GRADIENT_WORDS_H
#define CAMSIDE_SHARED_IMAGING_GRADIENT_WORDS_H

#include <cstdint>

namespace imaging {

// The gradients of the pixels from row to end, four a step, each step's
// pixels x..x+3 as the (gx, gy) byte pairs of gradient.h, two words from out.
// row and out are on a word, end is row plus four bytes per step, at least
// one step on; the rows stride above and below, the byte before row and the
// one at end exist.
void gradient_words_cpp(const uint8_t *row, int8_t *out, int32_t stride, const uint8_t *end);

// The loop, of its twin's type. Hidden, so that a library that calls the
// loop without holding it fails to link.
#pragma GCC visibility push(hidden)
extern "C" decltype(gradient_words_cpp) imaging_gradient_words_arm926;
#pragma GCC visibility pop

namespace loop {
#if defined(CAMSIDE_ARM926_LOOPS)
inline constexpr auto gradient_words = imaging_gradient_words_arm926;
#else
inline constexpr auto gradient_words = gradient_words_cpp;
#endif
} // namespace loop

} // namespace imaging

#endif
