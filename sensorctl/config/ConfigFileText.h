#pragma once
#include <cstdint>
#include <limits>
#include <string>

// Reading whole files of the module's UI configuration.
namespace sensorctl {

enum class FileTextResult { Read, OpenFailed, ReadFailed };

// Replaces p_strText with every byte of the file; on failure it is untouched.
// A file longer than p_llMaxBytes is a failed read (nothing is allocated).
FileTextResult readWholeFile(const std::string &p_strPath, std::string &p_strText,
                             int64_t p_llMaxBytes = std::numeric_limits<int>::max());

// Whether the elements of an XML text nest at most p_nMaxDepth deep, judged
// before parsing so that the parser's recursion stays bounded. The count
// follows the parser's reading of tags, quoted attribute values, comments,
// CDATA and declarations, and errs towards deeper: a text it passes never
// nests deeper in the parser.
bool xmlNestingWithin(const std::string &p_strText, int p_nMaxDepth);

} // namespace sensorctl
