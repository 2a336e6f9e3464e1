// An example host: loads every camside library, says where each was loaded
// from, and prints the version word of each library that reports one.
//
// Each library's row is added to kVersionCalls together with its version call
// and its public header, e.g.
//   #include "qcv_version.h"
//   {"qcvcore", "QCVCORE_GetVersion", [] { return uint32_t(QCVCORE_GetVersion()); }},
// A library that has no row yet is still listed as loaded.
#include <link.h>

#include "bgfg.h"
#include "bgfgvana.h"
#include "clbrvana.h"
#include "dtca.h"
#include "dtcavana.h"
#include "hcnt.h"
#include "hcntvana.h"
#include "qcvcore.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The sixteen deliverables.
constexpr const char *kLibraries[] = {
    "sensorctl",                                                 // camera control
    "qcvcore",                                                   // base library
    "bgfgvana",  "clbrvana",       "dtcavana",       "hcntvana", // scene parameters
    "bgfg",      "dtca",           "hcnt",                       // engines
    "oqe_clbr",  "oqe_dtca_param", "oqe_hcnt_param",             // public parameters
    "oqe_dtca",  "oqe_hcnt",                                     // public channels
    "vfd",       "cpc2",                                         // faces, people counting
};

struct VersionCall {
    const char *library;
    const char *call;
    uint32_t (*read)();
};

const std::vector<VersionCall> kVersionCalls = {
    {"qcvcore", "QCVCORE_GetVersion", [] { return uint32_t(QCVCORE_GetVersion()); }},
    {"bgfg", "BGFG_GetVersion",
     [] {
         uint32_t word = 0;
         BGFG_GetVersion(nullptr, &word);
         return word;
     }},
    {"bgfgvana", "BGFGVANA_GetVersion", [] { return uint32_t(BGFGVANA_GetVersion()); }},
    {"clbrvana", "CLBRVANA_GetVersion", [] { return uint32_t(CLBRVANA_GetVersion()); }},
    {"dtcavana", "DTCAVANA_GetVersion", [] { return uint32_t(DTCAVANA_GetVersion()); }},
    {"hcntvana", "HCNTVANA_GetVersion", [] { return uint32_t(HCNTVANA_GetVersion()); }},
    {"dtca", "DTCA_GetVersion",
     [] {
         uint32_t word = 0;
         DTCA_GetVersion(nullptr, &word);
         return word;
     }},
    {"hcnt", "HCNT_GetVersion",
     [] {
         uint32_t v = 0;
         HCNT_GetVersion(nullptr, &v);
         return v;
     }},
};

// A version word holds the major version in bits 12 to 15, the minor in bits
// 7 to 11 and the patch in bits 0 to 6: 0x1000 is V1.0.0.
std::string formatVersion(uint32_t word) {
    constexpr uint32_t kMajorShift = 12, kMajorMask = 0xF;
    constexpr uint32_t kMinorShift = 7, kMinorMask = 0x1F;
    constexpr uint32_t kPatchMask = 0x7F;
    char text[32];
    std::snprintf(text, sizeof text, "V%u.%u.%u", (word >> kMajorShift) & kMajorMask,
                  (word >> kMinorShift) & kMinorMask, word & kPatchMask);
    return text;
}

// The path of every shared object in the process.
std::vector<std::string> loadedObjects() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *out) {
            static_cast<std::vector<std::string> *>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &paths);
    return paths;
}

// The library's file is lib<name>.so, or lib<name>.so.N where it has a
// soname version.
std::string findLoaded(const std::vector<std::string> &paths, const char *library) {
    const std::string file = std::string("/lib") + library + ".so";
    for (const std::string &path : paths) {
        const size_t at = path.rfind(file);
        if (at == std::string::npos) continue;
        const size_t end = at + file.size();
        if (end == path.size() || path[end] == '.') return path;
    }
    return {};
}

} // namespace

int main() {
    const std::vector<std::string> paths = loadedObjects();
    int missing = 0;
    std::printf("camside libraries:\n");
    for (const char *library : kLibraries) {
        const std::string path = findLoaded(paths, library);
        std::printf("  %-16s %s\n", library, path.empty() ? "NOT LOADED" : path.c_str());
        missing += path.empty();
    }
    std::printf("version words:\n");
    for (const VersionCall &row : kVersionCalls) {
        const uint32_t word = row.read();
        std::printf("  %-16s %-24s 0x%04x %s\n", row.library, row.call, word,
                    formatVersion(word).c_str());
    }
    if (missing) std::fprintf(stderr, "%d of the libraries were not loaded\n", missing);
    return missing ? 1 : 0;
}
