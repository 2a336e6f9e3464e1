#include "IRPowerParam.h"
#include "KLFile.h"

bool DiskManager::isFileExist(const std::string &p_strPath) {
    return KLFile::isExist(p_strPath.c_str());
}
