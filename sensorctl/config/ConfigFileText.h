#pragma once
#include <string>

// Reading whole files of the module's UI configuration.
namespace sensorctl {

enum class FileTextResult { Read, OpenFailed, ReadFailed };

// Replaces p_strText with every byte of the file; on failure it is untouched.
FileTextResult readWholeFile(const std::string &p_strPath, std::string &p_strText);

} // namespace sensorctl
