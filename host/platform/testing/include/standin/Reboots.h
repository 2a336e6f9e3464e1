#pragma once
#include <string>
#include <vector>

// The reboots asked of the stand-in (SystemHelper::rebootDevice), by reason.
namespace standin {
std::vector<std::string> rebootReasons();
void clearReboots();
} // namespace standin
