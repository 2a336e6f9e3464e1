// Whole-file replacement through a temporary file and a rename.
#include "file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace qcv {
namespace {

std::string temporary_name(const char *path) {
    static std::atomic<unsigned> counter{0};
    return std::string(path) + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);
}

bool write_all(int fd, const uint8_t *data, size_t n) {
    while (n > 0) {
        const ssize_t done = write(fd, data, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

} // namespace

bool replace_file(const char *path, const uint8_t *data, size_t n) {
    if (path == nullptr || *path == '\0' || (data == nullptr && n != 0)) return false;
    const std::string tmp = temporary_name(path);
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = write_all(fd, data, n);
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), path) == 0;
    if (!ok) unlink(tmp.c_str());
    return ok;
}

} // namespace qcv
