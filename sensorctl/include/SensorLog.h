#pragma once
#include "KLLogger.h"
#include "SensorctlApi.h"

// One controller log over the platform logger; each line also goes to the console.
class SENSORCTL_API SensorLog {
public:
    int init(const char *p_szPath, unsigned int p_nSize, unsigned int p_nCount);
    int WriteSensorLog(const char *p_szTag, const char *p_szText);

private:
    KLLogger m_logger;
};
