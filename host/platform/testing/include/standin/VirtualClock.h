#pragma once

// A virtual clock: while it is on, KorvelTime::wait advances it instead of
// sleeping, KorvelTime::currentTime and KLDeviceTime read it, and the local
// time of day is the one set here moved on by every wait.
namespace standin {
void useVirtualClock(bool p_bOn);
bool virtualClockInUse();
void setLocalTime(int p_nHour, int p_nMinute, int p_nSecond = 0);
// Moves the clock on by the seconds given, rounded once to a microsecond.
void advanceClock(double p_dSeconds);
// Seconds since the clock was started or set.
double virtualSeconds();
// Microseconds since the clock was started or set: the clock's own count, in
// which every wait is exact. Measure pauses in these; a difference of two
// readings in seconds can come out a rounding step short (4.22 - 3.22 < 1).
long long virtualMicroseconds();
} // namespace standin
