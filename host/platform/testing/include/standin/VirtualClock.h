#pragma once

// A virtual clock: while it is on, KorvelTime::wait advances it instead of
// sleeping, KorvelTime::currentTime and KLDeviceTime read it, and the local
// time of day is the one set here moved on by every wait.
namespace standin {
void useVirtualClock(bool p_bOn);
bool virtualClockInUse();
void setLocalTime(int p_nHour, int p_nMinute, int p_nSecond = 0);
void advanceClock(double p_dSeconds);
// Seconds since the clock was started or set.
double virtualSeconds();
} // namespace standin
