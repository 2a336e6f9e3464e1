#include "ConfigFileText.h"

#include <new>
#include <vector>

#include "KLFile.h"

namespace sensorctl {

FileTextResult readWholeFile(const std::string &p_strPath, std::string &p_strText) {
    KLFile file;
    if (file.open(p_strPath.c_str(), KLFile::ReadMode) == 0) return FileTextResult::OpenFailed;
    int64_t llLength = file.getLength();
    if (llLength < 0 || llLength > 0x7FFFFFFF) return FileTextResult::ReadFailed;
    std::vector<char> buffer;
    try {
        buffer.assign(static_cast<size_t>(llLength), '\0');
    } catch (const std::bad_alloc &) {
        return FileTextResult::ReadFailed;
    }
    int nRead = llLength == 0 ? 0 : file.read(buffer.data(), static_cast<int>(llLength));
    if (nRead != llLength) return FileTextResult::ReadFailed;
    p_strText.assign(buffer.data(), buffer.size());
    return FileTextResult::Read;
}

} // namespace sensorctl
