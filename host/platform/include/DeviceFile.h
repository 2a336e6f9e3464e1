#pragma once

// Character devices of the SoC (/dev/adc, /dev/pwm): open, request, close,
// with the results of open(2), ioctl(2) and close(2).
int DeviceOpen(const char *p_szPath, int p_nFlags);
int DeviceIoctl(int p_nFd, unsigned long p_ulRequest, void *p_pArgument);
int DeviceClose(int p_nFd);
