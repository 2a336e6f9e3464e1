/*
 * Wraps one stdio file and offers checks, renames, removals and mode changes by path. Paths go
 * through mapPath before they reach the system. Writing, renaming and removing first ask
 * beginFileWrite, so a simulated power cut can stop them, while reading and mode changes go on.
 * write and getLength report failure as -1, the other int results as 0.
 */
#include "KLFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

#include "standin/FileRoot.h"
#include "standin/PowerCut.h"

namespace {
// The permission bits with set-user-id, set-group-id and sticky.
constexpr unsigned kModeBits = 07777;
} // namespace

KLFile::~KLFile() { close(); }

int KLFile::open(const char *p_szPath, uint8_t p_nMode) {
    // A reused object drops its old file first, so a failed open leaves no file behind.
    close();
    if (p_szPath == nullptr) return 0;
    std::string strPath = standin::mapPath(p_szPath);
    if (p_nMode == ReadMode) {
        m_pFile = std::fopen(strPath.c_str(), "rb");
    } else if (p_nMode == WriteMode) {
        // The "wb" open below empties an existing file, so it must not happen with the power off.
        // The open itself is not counted as a write.
        if (!standin::powerIsOn()) return 0;
        standin::makeParentFolders(strPath);
        m_pFile = std::fopen(strPath.c_str(), "wb");
    }
    return m_pFile != nullptr ? 1 : 0;
}

int64_t KLFile::getLength() {
    if (m_pFile == nullptr) return -1;
    struct stat status;
    // fstat sees what has reached the system, so bytes still in the stdio buffer are not in the
    // length until they are flushed.
    if (fstat(fileno(m_pFile), &status) != 0) return -1;
    return status.st_size;
}

int KLFile::read(void *p_pBuffer, int p_nCount) {
    if (m_pFile == nullptr || p_pBuffer == nullptr || p_nCount <= 0) return 0;
    return static_cast<int>(std::fread(p_pBuffer, 1, static_cast<size_t>(p_nCount), m_pFile));
}

int KLFile::write(const void *p_pData, int p_nCount) {
    if (m_pFile == nullptr || p_nCount < 0 || (p_pData == nullptr && p_nCount > 0)) return -1;
    bool bTorn = false;
    if (!standin::beginFileWrite(bTorn)) {
        // The write that the power cut stops keeps half of its bytes.
        if (bTorn) {
            // Of 5 bytes, 5 / 2 = 2 are written. The flush pushes them out of the stdio buffer, so
            // the torn half is really in the file.
            std::fwrite(p_pData, 1, static_cast<size_t>(p_nCount / 2), m_pFile);
            std::fflush(m_pFile);
        }
        return -1;
    }
    size_t nWritten = std::fwrite(p_pData, 1, static_cast<size_t>(p_nCount), m_pFile);
    return nWritten == static_cast<size_t>(p_nCount) ? p_nCount : -1;
}

int KLFile::flush() {
    if (m_pFile == nullptr) return 0;
    // fflush hands the stdio buffer to the system; only then can fsync carry those bytes to the
    // disk.
    if (std::fflush(m_pFile) != 0) return 0;
    return fsync(fileno(m_pFile)) == 0 ? 1 : 0;
}

void KLFile::close() {
    if (m_pFile != nullptr) std::fclose(m_pFile);
    m_pFile = nullptr;
}

bool KLFile::isExist(const char *p_szPath) {
    if (p_szPath == nullptr) return false;
    struct stat status;
    return stat(standin::mapPath(p_szPath).c_str(), &status) == 0;
}

// A rename or a removal counts as one file write for power cuts; a cut one
// does nothing.
int KLFile::rename(const char *p_szFrom, const char *p_szTo) {
    if (p_szFrom == nullptr || p_szTo == nullptr) return 0;
    bool bTorn = false;
    if (!standin::beginFileWrite(bTorn)) return 0;
    return std::rename(standin::mapPath(p_szFrom).c_str(), standin::mapPath(p_szTo).c_str()) == 0;
}

int KLFile::remove(const char *p_szPath) {
    if (p_szPath == nullptr) return 0;
    bool bTorn = false;
    if (!standin::beginFileWrite(bTorn)) return 0;
    return std::remove(standin::mapPath(p_szPath).c_str()) == 0;
}

int KLFile::getMode(const char *p_szPath, unsigned int &p_nMode) {
    if (p_szPath == nullptr) return 0;
    struct stat status;
    if (stat(standin::mapPath(p_szPath).c_str(), &status) != 0) return 0;
    // st_mode also holds the file type. The mask leaves the mode bits, so 0100644 becomes 0644.
    p_nMode = status.st_mode & kModeBits;
    return 1;
}

int KLFile::setMode(const char *p_szPath, unsigned int p_nMode) {
    if (p_szPath == nullptr) return 0;
    return chmod(standin::mapPath(p_szPath).c_str(), static_cast<mode_t>(p_nMode & kModeBits)) == 0;
}
