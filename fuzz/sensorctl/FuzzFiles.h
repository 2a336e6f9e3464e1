#pragma once
#include <stdlib.h>

#include <fstream>
#include <string>

#include "standin/FileRoot.h"

// Files of the fuzz targets: every flash path lands in a fresh folder.
namespace sensorctl_fuzz {

inline void useFreshFileRoot() {
    char szTemplate[] = "/tmp/sensorctl-fuzz-XXXXXX";
    standin::setFileRoot(mkdtemp(szTemplate));
}

inline void writeFile(const std::string &p_strPath, const std::string &p_strBytes) {
    std::string strReal = standin::mapPath(p_strPath);
    standin::makeParentFolders(strReal);
    std::ofstream(strReal, std::ios::binary | std::ios::trunc) << p_strBytes;
}

} // namespace sensorctl_fuzz
