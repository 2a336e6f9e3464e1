#pragma once
#include <climits>

// The daily windows and the count of the parameter schemes.
namespace sensorctl {

// hour*100 + minute of a window bound stored as hour and tens of minutes.
// Formed in 64 bits and held to the int range, so that an absurd hour from a
// request or a file stays beyond the end of the day instead of wrapping into it.
inline int schemeWindowTime(int p_nHour, int p_nTens) {
    const long long llTime = p_nHour * 100LL + p_nTens * 10LL;
    if (llTime > INT_MAX) return INT_MAX;
    if (llTime < INT_MIN) return INT_MIN;
    return static_cast<int>(llTime);
}

// The scheme counts an ability file may give. A day holds at most 144
// windows of whole 10 minutes, modules offer a handful of schemes, and every
// scheme costs init three file commands and the thread a look each second:
// a count beyond 64 is a broken file, as a count below 1 is.
constexpr int kMinSchemeCount = 1;
constexpr int kMaxSchemeCount = 64;

} // namespace sensorctl
