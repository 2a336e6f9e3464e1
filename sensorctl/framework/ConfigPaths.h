#pragma once
#include <string>

// Fixed files of the controller framework on the camera's flash.
namespace sensorctl {

inline const std::string kConfigFolder = "/mnt/mtd/code/config_file/";
inline const std::string kFactoryFilePath = kConfigFolder + "sensor_Factory.cfg";
inline const std::string kEspecialFilePath = kConfigFolder + "sensor_Especial.cfg";
// Scheme i lives in kSchemeFilePrefix + i + ".cfg".
inline const std::string kSchemeFilePrefix = kConfigFolder + "sensor";
inline const std::string kSchemeStatePath = kConfigFolder + "sensor.xml";
// A parameter file of the earlier single-scheme layout.
inline const std::string kLegacyFilePath = kConfigFolder + "sensor.cfg";
inline const std::string kSchemeCountPath = "/hd1/moduleConfig/sensorAbility.xml";

inline const char *const kISPTuningPath = "/hd1/program/config/ISPParam.xml";

inline const char *const kErrorLogPath = "/mnt/mtd/log/SensorError.log";
inline const char *const kInitLogPath = "/mnt/mtd/log/SensorInit.log";
inline const char *const kRebootLogPath = "/mnt/mtd/log/Reboot.log";
inline const char *const kDebugSwitchPath = "/factory_setting/SensorControlDebug";
inline const char *const kDebugSignPath = "/mnt/mtd/sign/Debug.sign";
inline const char *const kWatchdogCommand = "echo 1 >/proc/wtd/user_interval";

// Log sizes handed to the platform logger: bytes per file and file count.
constexpr unsigned int kLogSize = 10240;
constexpr unsigned int kLogCount = 3;
constexpr unsigned int kRebootLogCount = 2;
// Time-out handed to every system command.
constexpr int kCommandTimeout = 30;

inline std::string schemeFilePath(int p_nIndex) {
    return kSchemeFilePrefix + std::to_string(p_nIndex) + ".cfg";
}

} // namespace sensorctl
