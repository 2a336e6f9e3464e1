// camctl: a command-line host of camera control. Opens a real serial device
// through termios, brings up the controller of the named module on it, and
// sets or reads parameters by id:
//
//   camctl --port /dev/ttyUSB0 --module FCB-EV7310 set 1 50
//   camctl --port /dev/ttyUSB0 --module FCB-EV7310 get 1
//   camctl --port /dev/ttyUSB0 --module FCB-EV7310 list
//   camctl --port /dev/ttyUSB0 --module FCB-EV7310 set 1 50 get 1
//
// Commands run in turn, after the controller has applied its stored set
// (as it does whenever a host starts it). set applies a value through the
// module and stores it where the scheme in force keeps it; get and list
// answer the values the controller holds.
//
// --baud N sets the line rate the module is configured at (9600); --files
// DIR is the folder that holds the controller's flash files (camctl-files).
// There the controller finds what the module's controller reads from flash
// (the FCB-EV7310's zoom lens table, hd1/program/config/ZMAParam.txt; see
// usage for its format) and keeps its parameter files
// (mnt/mtd/code/config_file). A set reaches the next run only when
// hd1/moduleConfig/sensorAbility.xml gives the number of parameter schemes:
// then it is stored in the file of the scheme in force. Without it the
// controller keeps its factory file alone, which holds no value of these
// modules that a set changes, so every run starts from the factory values.
//
// The results, one "ID VALUE" line each, go to standard output; everything
// the library prints goes to standard error, so a script reads the values
// alone. Exit status 0; 1 when the module did not come up, did not answer
// its start-up inquiries, did not take its stored parameters, or a command
// failed; 2 for a bad command line.
//
// The platform services come from the platform stand-in (files under
// --files, threads, clock, logs); a camera's host brings its own, and its
// own serial port and GPIO objects.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FCBEV7310SenseController.h"
#include "IGPIO.h"
#include "RTM420SenseController.h"
#include "RTM510SenseController.h"
#include "RTM530SenseController.h"
#include "SONYCH3310SenseController.h"
#include "SONYCV7500SenseController.h"
#include "SONYEH4300SenseController.h"
#include "SafePointer.h"
#include "reply_count.h"
#include "standin/FileRoot.h"

namespace {

// A file that a module's controller cannot start without, under --files.
struct FlashFile {
    const char *path;
    const char *format; // what the usage says of it
};
constexpr FlashFile kLensTable = {
    "hd1/program/config/ZMAParam.txt",
    "its zoom lens table, a line per zoom position, three decimal numbers\n"
    "    \"ZOOM NEAR FAR\" (the zoom position and the focus positions that keep\n"
    "    near and far objects sharp there), at least one line, for example \"0 100 200\""};

// The modules camctl knows by name, each with its controller and the file
// it needs (none for most).
struct Module {
    const char *name;
    std::function<ISensorController *()> make;
    const FlashFile *needs;
};
template <class Controller>
ISensorController *make() {
    return new Controller();
}
const Module kModules[] = {
    {"FCB-EV7310", make<FCBEV7310SenseController>, &kLensTable},
    {"FCB-CV7500", make<SONYCV7500SenseController>, nullptr},
    {"FCB-CH3310", make<SONYCH3310SenseController>, nullptr},
    {"FCB-EH4300", make<SONYEH4300SenseController>, nullptr},
    {"RTM420", make<RTM420SenseController>, nullptr},
    {"RTM510", make<RTM510SenseController>, nullptr},
    {"RTM530", make<RTM530SenseController>, nullptr},
};

// A bench has no GPIO lines: setting one succeeds and reading one fails,
// so the controller falls back to what it reads from the module.
class NoGPIO : public IGPIO {
public:
    int init() override { return 1; }
    int set(int, int, int) override { return 1; }
    int get(int, int, int &) override { return 0; }
};

// The scheme index before the first scheme pass.
constexpr int kNoSchemeYet = -2;

struct Options {
    std::string port, module, files = "camctl-files";
    int baud = 9600;
    std::vector<std::string> command;
};

void usage() {
    std::fprintf(stderr,
                 "usage: camctl --port DEVICE --module NAME [--baud N] [--files DIR] "
                 "COMMAND...\ncommands, run in turn: set ID VALUE | get ID | list\n"
                 "modules:");
    for (const Module &m : kModules) std::fprintf(stderr, " %s", m.name);
    std::fprintf(stderr, "\nfiles, under --files DIR (camctl-files):\n");
    for (const Module &m : kModules) {
        if (m.needs != nullptr)
            std::fprintf(stderr, "  the %s needs %s,\n    %s\n", m.name, m.needs->path,
                         m.needs->format);
    }
    std::fprintf(stderr,
                 "  any module may have hd1/moduleConfig/sensorAbility.xml, the number of\n"
                 "    parameter schemes (the value of its first item, 1 to 64), for example\n"
                 "    <ability><paramScheme><item name=\"SchemeNum\" "
                 "value=\"1\"/></paramScheme></ability>;\n"
                 "    with it a set is stored in the file of the scheme in force\n"
                 "    (mnt/mtd/code/config_file/sensorN.cfg) and the next run applies it again;\n"
                 "    without it no set is stored, and every run starts from the factory values\n"
                 "  the controller makes the rest: its parameter files and logs under mnt/mtd\n");
}

bool number(const std::string &p_text, int &p_value) {
    char *end = nullptr;
    const long v = std::strtol(p_text.c_str(), &end, 10);
    if (p_text.empty() || *end != '\0' || v < -2147483647L || v > 2147483647L) return false;
    p_value = static_cast<int>(v);
    return true;
}

bool parse(int argc, char **argv, Options &p_opt) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued =
            arg == "--port" || arg == "--module" || arg == "--baud" || arg == "--files";
        if (!valued) {
            p_opt.command.push_back(arg);
            continue;
        }
        if (i + 1 == argc) return false;
        const std::string value = argv[++i];
        if (arg == "--port") p_opt.port = value;
        if (arg == "--module") p_opt.module = value;
        if (arg == "--files") p_opt.files = value;
        if (arg == "--baud" && !number(value, p_opt.baud)) return false;
    }
    return !p_opt.command.empty() && !p_opt.port.empty() && !p_opt.module.empty() &&
           !p_opt.files.empty();
}

const Module *findModule(const std::string &p_name) {
    for (const Module &m : kModules) {
        if (p_name == m.name) return &m;
    }
    return nullptr;
}

// Every "(ID,VALUE)" pair of a sensor parameter string, one line each.
void printPairs(std::FILE *p_out, const std::string &p_text) {
    for (size_t at = p_text.find('('); at != std::string::npos; at = p_text.find('(', at + 1)) {
        int id = 0, value = 0;
        if (std::sscanf(p_text.c_str() + at, "(%d,%d)", &id, &value) == 2)
            std::fprintf(p_out, "%d %d\n", id, value);
    }
}

// The controller's day/night thread applies the stored set of the scheme
// in force soon after init; commands wait for that pass, so that it neither
// overwrites a value set nor hides one stored. The pass sets the scheme
// index under the parameter lock before it applies the set, and puts the
// index back when a pair fails, so the index counts only once a call that
// takes that lock (getParameters) has waited for the pass to end.
enum class SchemePass { Applied, Refused, NeverCame };
SchemePass schemeApplied(const SafePointer<ISensorController> &p_controller) {
    constexpr int kPolls = 200, kPollMicroseconds = 50000; // 10 s in all
    for (int i = 0; i < kPolls; ++i) {
        int scheme = kNoSchemeYet;
        p_controller->getParamScheme(scheme);
        if (scheme != kNoSchemeYet) {
            std::string none;
            p_controller->getParameters("", none);
            p_controller->getParamScheme(scheme);
            return scheme != kNoSchemeYet ? SchemePass::Applied : SchemePass::Refused;
        }
        usleep(kPollMicroseconds);
    }
    return SchemePass::NeverCame;
}

// True when the module answered at least one frame of the controller's
// start-up (its inquiries and its day mode); else false, with a message.
bool answeredStartUp(const camctl::Replies &p_replies, const char *p_szModule,
                     const std::string &p_port) {
    if (p_replies.answers > 0) return true;
    if (p_replies.errors > 0) {
        std::fprintf(stderr,
                     "camctl: the %s on %s answered its start-up inquiries with errors only\n",
                     p_szModule, p_port.c_str());
    } else {
        std::fprintf(stderr, "camctl: the %s on %s did not answer its start-up inquiries\n",
                     p_szModule, p_port.c_str());
    }
    return false;
}

// One command: its verb and its numbers.
struct Command {
    std::string verb;
    int id = 0, value = 0;
};

// The words as commands, each "set ID VALUE", "get ID" or "list"; false
// when a word is out of place.
bool commands(const std::vector<std::string> &p_words, std::vector<Command> &p_out) {
    for (size_t i = 0; i < p_words.size();) {
        Command c{p_words[i++]};
        const size_t numbers = c.verb == "set" ? 2 : c.verb == "get" ? 1 : 0;
        if ((numbers == 0 && c.verb != "list") || i + numbers > p_words.size()) return false;
        if (numbers >= 1 && !number(p_words[i++], c.id)) return false;
        if (numbers == 2 && !number(p_words[i++], c.value)) return false;
        p_out.push_back(c);
    }
    return !p_out.empty();
}

// Runs one command on a controller that came up; false, with a message,
// when it failed.
bool run(const SafePointer<ISensorController> &p_controller, const Command &p_command,
         std::FILE *p_out) {
    if (p_command.verb == "list") {
        std::string text;
        if (p_controller->getAllParameters(text) != 1) {
            std::fprintf(stderr, "camctl: the parameters could not be read\n");
            return false;
        }
        printPairs(p_out, text);
        return true;
    }
    int value = p_command.value;
    const std::string pair =
        "(" + std::to_string(p_command.id) + "," + std::to_string(p_command.value) + ")";
    if (p_command.verb == "set" && p_controller->setParameters(pair) != 0) {
        std::fprintf(stderr, "camctl: the module refused %s\n", pair.c_str());
        return false;
    }
    // Stored where the scheme in force keeps it (without a scheme window
    // the factory file keeps the module's especial ids only).
    if (p_command.verb == "set" && p_controller->flush() != FlushOk) {
        std::fprintf(stderr, "camctl: %s was applied but not stored\n", pair.c_str());
        return false;
    }
    if (p_controller->getParameter(p_command.id, value) != 1) {
        std::fprintf(stderr, "camctl: no value for id %d\n", p_command.id);
        return false;
    }
    std::fprintf(p_out, "%d %d\n", p_command.id, value);
    return true;
}

// Every command in turn, after the first scheme pass; the exit status.
int runAll(const SafePointer<ISensorController> &p_controller,
           const std::vector<Command> &p_commands, std::FILE *p_out) {
    const SchemePass pass = schemeApplied(p_controller);
    if (pass == SchemePass::Refused) {
        std::fprintf(stderr, "camctl: the module did not take its stored parameters\n");
        return 1;
    }
    if (pass == SchemePass::NeverCame) {
        std::fprintf(stderr, "camctl: the stored parameters were never applied\n");
        return 1;
    }
    for (const Command &c : p_commands) {
        if (!run(p_controller, c, p_out)) return 1;
    }
    return 0;
}

// Says that the module's controller did not come up, and names the file it
// needs when that is missing.
void notUp(const Module &p_module, const Options &p_opt) {
    std::fprintf(stderr, "camctl: the %s on %s did not come up\n", p_module.name,
                 p_opt.port.c_str());
    if (p_module.needs == nullptr) return;
    const std::filesystem::path file = std::filesystem::path(p_opt.files) / p_module.needs->path;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        std::fprintf(stderr, "camctl: it needs %s, which is missing: %s\n", file.c_str(),
                     p_module.needs->format);
}

int runCamctl(int argc, char **argv) {
    Options opt;
    std::vector<Command> steps;
    if (!parse(argc, argv, opt) || !commands(opt.command, steps)) {
        usage();
        return 2;
    }
    const Module *module = findModule(opt.module);
    if (module == nullptr) {
        std::fprintf(stderr, "camctl: unknown module %s\n", opt.module.c_str());
        usage();
        return 2;
    }
    // The results keep standard output; the library's messages go to
    // standard error from here on.
    std::FILE *results = fdopen(dup(STDOUT_FILENO), "w");
    if (results == nullptr || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
    // Line by line, so that the library's messages and camctl's own come
    // out in the order they were written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::error_code error;
    std::filesystem::create_directories(opt.files, error);
    standin::setFileRoot(std::filesystem::absolute(opt.files, error).string());

    int status = 1;
    {
        auto *line = new camctl::CountingUART; // owned by port
        SafePointer<IUARTController> port(line);
        SafePointer<IGPIO> gpio(new NoGPIO);
        SafePointer<ISensorController> controller(module->make());
        controller->setOperator(port, gpio);
        ModuleConfigure configure;
        configure.setDetail("RS485=" + opt.port + ";isInfrared=0");
        configure.setParameters("RS485=" + std::to_string(opt.baud) + ",8,0,1");
        if (controller->init(VideoSystemPAL, configure, VideoResolution(1920, 1080)) != 1) {
            notUp(*module, opt);
        } else if (answeredStartUp(line->replies(), module->name, opt.port)) {
            status = runAll(controller, steps, results);
        }
    }
    std::fflush(stdout);
    return std::fclose(results) == 0 ? status : 1;
}

} // namespace

// The library reports a broken counted pointer by throwing; camctl says so
// and fails.
int main(int argc, char **argv) {
    try {
        return runCamctl(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "camctl: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "camctl: stopped by an unknown exception\n");
    }
    return 1;
}
