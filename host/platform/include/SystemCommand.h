#pragma once

// Runs a system command, waiting at most p_nTimeout seconds. 0 on success.
int sy_system(const char *p_szCommand, int p_nTimeout);
