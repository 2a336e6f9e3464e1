#pragma once

// The SoC's ISP command function. A set command reads its value from the int
// the argument points at; a get command (set + 1) writes the value there.
// Results: 0 success, -1 failed, -2 invalid parameters, -3 unsupported.
int KlGxlo_Api_Ioctrl(int p_nCommand, void *p_pArgument);
