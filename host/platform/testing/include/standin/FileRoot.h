#pragma once
#include <string>

// Every absolute path that the platform opens, lists, moves or removes is
// mapped under a root that tests choose, so flash paths such as
// /mnt/mtd/code/config_file/ land in a test folder. Without a root paths are
// used as they are.
namespace standin {
void setFileRoot(const std::string &p_strRoot);
const std::string &fileRoot();
// The path the platform really uses for an absolute device path.
std::string mapPath(const std::string &p_strPath);
// Creates the folders above a mapped path.
void makeParentFolders(const std::string &p_strMappedPath);
} // namespace standin
