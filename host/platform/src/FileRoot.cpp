#include "standin/FileRoot.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace standin {
namespace {
std::mutex g_rootMutex;
std::string g_strRoot;
} // namespace

void setFileRoot(const std::string &p_strRoot) {
    std::lock_guard<std::mutex> guard(g_rootMutex);
    g_strRoot = p_strRoot;
}

const std::string &fileRoot() {
    std::lock_guard<std::mutex> guard(g_rootMutex);
    return g_strRoot;
}

std::string mapPath(const std::string &p_strPath) {
    std::lock_guard<std::mutex> guard(g_rootMutex);
    if (g_strRoot.empty() || p_strPath.empty() || p_strPath[0] != '/') return p_strPath;
    return g_strRoot + p_strPath;
}

void makeParentFolders(const std::string &p_strMappedPath) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(p_strMappedPath).parent_path(),
                                        error);
}
} // namespace standin
