#pragma once
#include <map>
#include <set>
#include <string>

// The sensor parameter string: pairs "(id,value)" in signed decimal,
// concatenated without separators; the empty text is the empty set.
class SensorParameterParser {
public:
    // Adds the pairs to the map (a later pair of one id wins). Nonzero when the
    // whole text was read; a malformed pair or a number outside int fails.
    static int parseSensorParameter(const std::string &p_strText, std::map<int, int> &p_mapValues);
    // The text of the map, pairs in ascending id order.
    static std::string createSensorParameterString(const std::map<int, int> &p_mapValues);
    // Reads an id list: decimal ids separated by commas (blanks allowed); the
    // empty text is the empty list. Nonzero when read.
    static int parseParameterIdList(const std::string &p_strText, std::set<int> &p_setIds);
};
