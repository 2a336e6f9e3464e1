#pragma once
#include <cstdio>
#include <string>

// A GPIO line as the module detail text gives it, "%d,%d,%d": group, pin and
// the level of the day state. An input equal to the level reads as day; an
// output is written the level for day and 1 - level for night.
struct GPIOParam {
    int group = 0;
    int pin = 0;
    int level = 0;

    // A line that the module's detail text did not give.
    static GPIOParam unset() { return GPIOParam{-1, -1, -1}; }
    // A text with fewer than three numbers leaves the line unset too: driving
    // it would write levels -1 and 2.
    bool isSet() const { return group >= 0 && pin >= 0 && level >= 0; }
    // Reads "%d,%d,%d" into the line: the count of numbers read; the fields
    // not given keep their value.
    int parse(const std::string &p_strText) {
        return std::sscanf(p_strText.c_str(), "%d,%d,%d", &group, &pin, &level);
    }
};
