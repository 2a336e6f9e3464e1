/*
 * Loads a file into memory in one read and measures how deep its XML elements nest without
 * building a tree. The depth check is one forward scan: it jumps from one "<" to the next, and the
 * helpers step over whatever could hide a misleading "<" or ">". Callers are expected to run it on
 * the loaded text before parsing.
 */
#include "ConfigFileText.h"

#include <new>
#include <vector>

#include "KLFile.h"

namespace sensorctl {

FileTextResult readWholeFile(const std::string &p_strPath, std::string &p_strText,
                             int64_t p_llMaxBytes) {
    KLFile file;
    if (file.open(p_strPath.c_str(), KLFile::ReadMode) == 0) return FileTextResult::OpenFailed;
    int64_t llLength = file.getLength();
    // The int limit matters because the length is cast to int for the read below.
    if (llLength < 0 || llLength > std::numeric_limits<int>::max() || llLength > p_llMaxBytes)
        return FileTextResult::ReadFailed;
    std::vector<char> buffer;
    try {
        buffer.assign(static_cast<size_t>(llLength), '\0');
    } catch (const std::bad_alloc &) {
        // Running out of memory is reported like any other failed read, not thrown to the caller.
        return FileTextResult::ReadFailed;
    }
    int nRead = llLength == 0 ? 0 : file.read(buffer.data(), static_cast<int>(llLength));
    if (nRead != llLength) return FileTextResult::ReadFailed;
    // Assigned only after the full length has arrived, which is what keeps the caller's text
    // intact on failure.
    p_strText.assign(buffer.data(), buffer.size());
    return FileTextResult::Read;
}

namespace {

constexpr char kCommentStart[] = "<!--";
constexpr char kCdataStart[] = "<![CDATA[";

// compare clips at the end of the text, so a lone final "<" simply does not match; p_nAt must not
// lie beyond the end, or compare throws.
bool startsWith(const std::string &p_strText, size_t p_nAt, const char *p_szPrefix) {
    return p_strText.compare(p_nAt, std::char_traits<char>::length(p_szPrefix), p_szPrefix) == 0;
}

// The position after the first p_szEnd at or after p_nAt (the end of the text
// when there is none).
size_t skipPast(const std::string &p_strText, size_t p_nAt, const char *p_szEnd) {
    size_t nFound = p_strText.find(p_szEnd, p_nAt);
    return nFound == std::string::npos ? p_strText.size()
                                       : nFound + std::char_traits<char>::length(p_szEnd);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads the rest of a start tag from just after its name start. Answers the
// position after the tag and whether it closed itself ("/>"). A value is
// quoted only where the parser takes it so: right after "=" and blanks.
size_t skipStartTag(const std::string &p_strText, size_t p_nAt, bool &p_bEmpty) {
    p_bEmpty = false;
    size_t i = p_nAt;
    while (i < p_strText.size()) {
        const char c = p_strText[i];
        if (c == '>') return i + 1;
        if (c == '/' && i + 1 < p_strText.size() && p_strText[i + 1] == '>') {
            p_bEmpty = true;
            return i + 2;
        }
        ++i;
        // Quotes elsewhere in the tag are plain characters. In <a t="x>y"/> the value is jumped
        // whole, so its ">" does not end the tag and the "/>" is still seen.
        if (c != '=') continue;
        while (i < p_strText.size() && isBlank(p_strText[i])) ++i;
        if (i < p_strText.size() && (p_strText[i] == '"' || p_strText[i] == '\'')) {
            const char szQuote[] = {p_strText[i], '\0'};
            i = skipPast(p_strText, i + 1, szQuote);
        }
    }
    // The text ended inside the tag; p_bEmpty is still false, so the caller counts it as an open
    // element.
    return i;
}

} // namespace

bool xmlNestingWithin(const std::string &p_strText, int p_nMaxDepth) {
    int nDepth = 0;
    size_t i = 0;
    while ((i = p_strText.find('<', i)) != std::string::npos) {
        if (startsWith(p_strText, i, kCommentStart)) {
            i = skipPast(p_strText, i + sizeof kCommentStart - 1, "-->");
        } else if (startsWith(p_strText, i, kCdataStart)) {
            i = skipPast(p_strText, i + sizeof kCdataStart - 1, "]]>");
        } else if (startsWith(p_strText, i, "</")) {
            // Stray end tags must not push the depth below zero, or they would hide that many
            // levels opened later.
            if (nDepth > 0) --nDepth;
            i = skipPast(p_strText, i + 2, ">");
        } else if (startsWith(p_strText, i, "<!") || startsWith(p_strText, i, "<?")) {
            i = skipPast(p_strText, i + 2, ">");
        } else {
            bool bEmpty = false;
            i = skipStartTag(p_strText, i + 1, bEmpty);
            // With a limit of 1, <a><b/></a> passes because b closes itself, while <a><b> reaches
            // 2 and fails.
            if (!bEmpty && ++nDepth > p_nMaxDepth) return false;
        }
    }
    return true;
}

} // namespace sensorctl
