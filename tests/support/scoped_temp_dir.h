// A fresh folder under TMPDIR for a test's files, removed with everything in
// it when it goes, also when the test fails: a fatal assertion returns from
// the test body and the destructor still runs. A test run so leaves TMPDIR
// as it found it.
#ifndef TESTS_SUPPORT_SCOPED_TEMP_DIR_H
#define TESTS_SUPPORT_SCOPED_TEMP_DIR_H

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

namespace testsupport {

class TempDir {
public:
    // Throws when no folder can be made, so that a test never writes its
    // files beside the working folder instead.
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "camside-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        }
        dir_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &root() const { return dir_; }
    std::string path(const std::string &name) const { return (dir_ / name).string(); }
    size_t entries() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir_), {}));
    }

private:
    std::filesystem::path dir_;
};

} // namespace testsupport

#endif
