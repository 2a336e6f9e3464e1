// Feeds arbitrary bytes to the sensor parameter string reader, the parameter
// cache and the parameter file reader. The round trip of any text that
// parses must give back the same map.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "FuzzFiles.h"
#include "SensorCache.h"
#include "SensorConfigFile.h"
#include "SensorParameterParser.h"

namespace {
// Each input takes two routes: checkText works in memory on a fresh map and cache, while checkFile
// stores the same bytes at this path, below the folder set up once at start, and reads them back
// through SensorConfigFile.
const std::string kPath = "/mnt/mtd/code/config_file/sensor0.cfg";

void checkText(const std::string &p_strText) {
    std::map<int, int> mapValues;
    // A result of 0 means the text was refused, which is no failure. Maps are compared rather than
    // texts, so a different order or spelling of the same pairs passes.
    if (SensorParameterParser::parseSensorParameter(p_strText, mapValues) != 0) {
        std::map<int, int> mapAgain;
        std::string strText = SensorParameterParser::createSensorParameterString(mapValues);
        if (SensorParameterParser::parseSensorParameter(strText, mapAgain) == 0 ||
            mapAgain != mapValues)
            std::abort();
    }
    SensorCache cache;
    cache.setSensorValues(p_strText);
    std::string strSelected;
    cache.getSensorValues(p_strText, strSelected);
    int nId = 0, nValue = 0;
    // The walk itself is the test: it ends only when a call returns 0, so a cursor that never
    // finishes shows up as a hang.
    for (int nMore = cache.getFirstIdValue(nId, nValue); nMore;
         nMore = cache.getNextIdValue(nId, nValue)) {
    }
}

void checkFile(const std::string &p_strBytes) {
    sensorctl_fuzz::writeFile(kPath, p_strBytes);
    SensorConfigFile file(kPath);
    file.setVersion(4);
    std::string strText;
    file.readParametersFromFile(strText);
    file.isVersionEqual(4);
    int nValue = 0;
    file.readParameterById(1, nValue);
    file.modifyIdUnEqualParameters(std::string("(1,1)(2,2)"));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    sensorctl_fuzz::useFreshFileRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_pData, size_t p_nSize) {
    std::string strBytes(reinterpret_cast<const char *>(p_pData), p_nSize);
    checkText(strBytes);
    checkFile(strBytes);
    return 0;
}
