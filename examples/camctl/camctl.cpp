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
// DIR is the folder that holds the controller's flash files (camctl-files),
// where its parameter sets persist from one run to the next and where it
// finds what the module's controller reads from flash (the FCB-EV7310's
// zoom table, hd1/program/config/ZMAParam.txt). The results,
// one "ID VALUE" line each, go to standard output; everything the library
// prints goes to standard error, so a script reads the values alone. Exit
// status 0, 1 when the module or a parameter call failed, 2 for a bad
// command line.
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
#include "standin/FileRoot.h"
#include "termios_uart.h"

namespace {

// The modules camctl knows by name, each with its controller.
struct Module {
    const char *name;
    std::function<ISensorController *()> make;
};
template <class Controller>
ISensorController *make() {
    return new Controller();
}
const Module kModules[] = {
    {"FCB-EV7310", make<FCBEV7310SenseController>},
    {"FCB-CV7500", make<SONYCV7500SenseController>},
    {"FCB-CH3310", make<SONYCH3310SenseController>},
    {"FCB-EH4300", make<SONYEH4300SenseController>},
    {"RTM420", make<RTM420SenseController>},
    {"RTM510", make<RTM510SenseController>},
    {"RTM530", make<RTM530SenseController>},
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
    std::fprintf(stderr, "\n");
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
// overwrites a value set nor hides one stored. False when it never came.
bool schemeApplied(const SafePointer<ISensorController> &p_controller) {
    constexpr int kPolls = 200, kPollMicroseconds = 50000; // 10 s in all
    for (int i = 0; i < kPolls; ++i) {
        int scheme = kNoSchemeYet;
        p_controller->getParamScheme(scheme);
        if (scheme != kNoSchemeYet) return true;
        usleep(kPollMicroseconds);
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
    if (!schemeApplied(p_controller)) {
        std::fprintf(stderr, "camctl: the stored parameters were never applied\n");
        return 1;
    }
    for (const Command &c : p_commands) {
        if (!run(p_controller, c, p_out)) return 1;
    }
    return 0;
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
    std::error_code error;
    std::filesystem::create_directories(opt.files, error);
    standin::setFileRoot(std::filesystem::absolute(opt.files, error).string());

    int status = 1;
    {
        SafePointer<IUARTController> port(new camctl::TermiosUART);
        SafePointer<IGPIO> gpio(new NoGPIO);
        SafePointer<ISensorController> controller(module->make());
        controller->setOperator(port, gpio);
        ModuleConfigure configure;
        configure.setDetail("RS485=" + opt.port + ";isInfrared=0");
        configure.setParameters("RS485=" + std::to_string(opt.baud) + ",8,0,1");
        if (controller->init(VideoSystemPAL, configure, VideoResolution(1920, 1080)) == 1) {
            status = runAll(controller, steps, results);
        } else {
            std::fprintf(stderr, "camctl: the %s on %s did not come up\n", module->name,
                         opt.port.c_str());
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
