/*
 * Carries out a few shell commands inside the process: echo to a file, rm, cp and mv, all on
 * mapped paths. sy_system records a command first and then picks its handler by the first word;
 * the result is 0 for success and -1 for failure or an unknown command. Copies, moves and echoes
 * also ask the power cut counter before they write.
 */
#include "SystemCommand.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "standin/FileRoot.h"
#include "standin/PowerCut.h"
#include "standin/SystemCommands.h"

namespace standin {
namespace {
// The command that echoToFile carries out, with its blank.
constexpr std::string_view kEcho = "echo ";

std::mutex g_commandMutex;
std::vector<std::string> g_commands;

namespace fs = std::filesystem;

std::vector<std::string> splitWords(const std::string &p_strText) {
    std::istringstream stream(p_strText);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// A copy or move counts as one file write for power cuts.
bool mayWrite() {
    bool bTorn = false;
    return beginFileWrite(bTorn);
}

int removeFile(const std::vector<std::string> &p_args) {
    bool bForce = false;
    int nResult = 0;
    for (const std::string &arg : p_args) {
        if (arg == "-f") {
            bForce = true;
            continue;
        }
        std::error_code error;
        // remove returns false for a missing file as well as for an error, so without -f both give
        // -1. The loop still goes on to the remaining paths.
        if (!fs::remove(mapPath(arg), error) && !bForce) nResult = -1;
    }
    return nResult;
}

int copyOrMove(const std::vector<std::string> &p_args, bool p_bMove) {
    std::vector<std::string> paths;
    for (const std::string &arg : p_args)
        if (arg != "-f") paths.push_back(arg);
    // The number of paths is tested first, so a malformed command uses up no file write. When the
    // power is cut, the target stays as it was.
    if (paths.size() != 2 || !mayWrite()) return -1;
    std::string strFrom = mapPath(paths[0]);
    std::string strTo = mapPath(paths[1]);
    makeParentFolders(strTo);
    std::error_code error;
    if (p_bMove) {
        fs::rename(strFrom, strTo, error);
    } else {
        // Without overwrite_existing, copy_file would report an error for a target that already
        // exists.
        fs::copy_file(strFrom, strTo, fs::copy_options::overwrite_existing, error);
    }
    return error ? -1 : 0;
}

// "echo TEXT >PATH": writes TEXT and a line break.
int echoToFile(const std::string &p_strCommand) {
    size_t nArrow = p_strCommand.find('>');
    if (nArrow == std::string::npos) return -1;
    // sy_system has checked the "echo " prefix, which holds no '>', so nArrow is at least 5 and
    // the length can't wrap. Splitting also folds blanks: "echo a   b >f" writes "a b".
    std::vector<std::string> text =
        splitWords(p_strCommand.substr(kEcho.size(), nArrow - kEcho.size()));
    std::vector<std::string> target = splitWords(p_strCommand.substr(nArrow + 1));
    if (target.size() != 1 || !mayWrite()) return -1;
    std::string strPath = mapPath(target[0]);
    makeParentFolders(strPath);
    std::ofstream out(strPath, std::ios::trunc);
    for (size_t i = 0; i < text.size(); ++i) out << (i ? " " : "") << text[i];
    out << '\n';
    return out ? 0 : -1;
}
} // namespace

std::vector<std::string> systemCommands() {
    std::lock_guard<std::mutex> guard(g_commandMutex);
    return g_commands;
}

void clearSystemCommands() {
    std::lock_guard<std::mutex> guard(g_commandMutex);
    g_commands.clear();
}
} // namespace standin

int sy_system(const char *p_szCommand, int) {
    if (p_szCommand == nullptr) return -1;
    std::string strCommand = p_szCommand;
    {
        // The inner block frees the mutex before the command runs, so systemCommands need not wait
        // for file work. Commands refused later are in the list too.
        std::lock_guard<std::mutex> guard(standin::g_commandMutex);
        standin::g_commands.push_back(strCommand);
    }
    // Tested before the split, because echoToFile needs the raw text: the '>' may be joined to the
    // path.
    if (strCommand.compare(0, standin::kEcho.size(), standin::kEcho) == 0)
        return standin::echoToFile(strCommand);
    std::vector<std::string> words = standin::splitWords(strCommand);
    if (words.empty()) return -1;
    std::vector<std::string> args(words.begin() + 1, words.end());
    if (words[0] == "rm") return standin::removeFile(args);
    if (words[0] == "cp") return standin::copyOrMove(args, false);
    if (words[0] == "mv") return standin::copyOrMove(args, true);
    // The register tool: "himm ADDRESS VALUE" is only recorded.
    if (words[0] == "himm") return args.size() == 2 ? 0 : -1;
    return -1;
}
