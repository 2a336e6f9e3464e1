// camctl on a pseudo-terminal whose far end is the simulated VISCA module
// (or a line that stays silent, or answers every frame with an error): the
// frames camctl's controller writes reach the far end through the tty line,
// and its answers come back the same way.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "scoped_temp_dir.h"
#include "visca/ViscaModule.h"

namespace {

using viscatest::Bytes;
using viscatest::command;

constexpr int kModuleHandle = 3;
constexpr uint8_t kTerminator = 0xFF;
constexpr int kPollMs = 20;
const Bytes kSyntaxError = {0x90, 0x60, 0x02, 0xFF};

// What sits on the far end of the line.
enum class FarEnd {
    Module,       // the simulated module
    Silent,       // nothing ever answers
    SyntaxErrors, // every frame is answered 90 60 02 FF
};

// The far end on the master side of a pseudo-terminal: every frame that
// arrives (up to its FF) is handed to the simulated module, and whatever the
// module answers is written back; or it gets no answer, or a syntax error.
class ModuleOnLine {
public:
    explicit ModuleOnLine(FarEnd p_farEnd = FarEnd::Module) : m_farEnd(p_farEnd) {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) return;
        m_device = ptsname(m_master);
        termios line{};
        tcgetattr(m_master, &line);
        cfmakeraw(&line);
        tcsetattr(m_master, TCSANOW, &line);
        m_thread = std::thread([this] { serve(); });
    }
    ~ModuleOnLine() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_master >= 0) ::close(m_master);
    }
    const std::string &device() const { return m_device; }
    viscatest::ViscaModule module;

private:
    void serve() {
        Bytes frame;
        while (!m_stop) {
            pollfd fd{m_master, POLLIN, 0};
            if (poll(&fd, 1, kPollMs) <= 0) continue;
            if ((fd.revents & POLLIN) == 0) {
                // No slave side open (before camctl opens it, after it
                // exits): poll reports a hang-up at once, every time.
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
                continue;
            }
            uint8_t byte = 0;
            if (::read(m_master, &byte, 1) != 1) continue;
            frame.push_back(byte);
            if (byte != kTerminator) continue;
            reply(frame);
            frame.clear();
        }
    }
    void reply(const Bytes &p_frame) {
        if (m_farEnd == FarEnd::SyntaxErrors) send(kSyntaxError.data(), kSyntaxError.size());
        if (m_farEnd != FarEnd::Module) return;
        module.write(kModuleHandle, p_frame.data(), static_cast<int>(p_frame.size()));
        uint8_t chunk[64];
        for (int n; (n = module.read(kModuleHandle, chunk, sizeof chunk, 0)) > 0;) {
            if (!send(chunk, static_cast<size_t>(n))) return;
        }
    }
    bool send(const uint8_t *p_pBytes, size_t p_nBytes) {
        return ::write(m_master, p_pBytes, p_nBytes) == static_cast<ssize_t>(p_nBytes);
    }

    FarEnd m_farEnd;
    int m_master = -1;
    std::string m_device;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

struct Outcome {
    int status;
    std::string out, err; // standard output and error
};

std::string readFile(const std::string &p_path) {
    std::string text;
    if (std::FILE *f = std::fopen(p_path.c_str(), "r")) {
        char buffer[256];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// A shell command line bounded in time: a camctl that hangs is killed and
// its status is the time-out's 124.
std::string bounded(const std::string &p_command) { return "timeout -k 5 100 " + p_command; }

// camctl with these words, its files in `files`; standard output kept.
Outcome camctl(const std::string &p_words, const std::string &p_files) {
    const std::string out = p_files + "/stdout.txt", err = p_files + "/stderr.txt";
    const std::string line = bounded(std::string(CAMCTL_COMMAND) + " --files " + p_files +
                                     "/flash " + p_words + " >" + out + " 2>" + err);
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
}

const std::string kLensTable = "/flash/hd1/program/config/ZMAParam.txt";

// The zoom table the FCB-EV7310's controller reads from flash, in a files
// folder of its own under p_folder.
void writeLensTable(const std::string &p_folder) {
    std::filesystem::create_directories(std::filesystem::path(p_folder + kLensTable).parent_path());
    std::ofstream(p_folder + kLensTable) << "0 100 200\n16384 300 400\n";
}

class CamctlOnAPty : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(line.device().empty());
        writeLensTable(files);
        // What an FCB-EV7310 answers at start-up: 9600 baud, 1080p25.
        line.module.answer({0x81, 0x09, 0x04, 0x24, 0x00, 0xFF}, {0x90, 0x50, 0x00, 0x00, 0xFF});
        line.module.answer({0x81, 0x09, 0x04, 0x24, 0x72, 0xFF}, {0x90, 0x50, 0x00, 0x08, 0xFF});
    }
    std::string on(const std::string &p_command) const {
        return "--port " + line.device() + " --module FCB-EV7310 " + p_command;
    }
    static bool sent(const std::vector<Bytes> &p_frames, const Bytes &p_frame) {
        for (const Bytes &frame : p_frames) {
            if (frame == p_frame) return true;
        }
        return false;
    }

    ModuleOnLine line;
    testsupport::TempDir folder;
    const std::string files = folder.root().string();
};

TEST_F(CamctlOnAPty, SetsASharpnessAndReadsItBack) {
    const Outcome run = camctl(on("set 1 50 get 1"), files);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1 50\n1 50\n");
    // Sharpness 50 % of the module's 0..15 is 7: 81 01 04 42 00 00 00 07 FF.
    EXPECT_TRUE(sent(line.module.take(), command({0x42, 0x00, 0x00, 0x00, 0x07})));
}

TEST_F(CamctlOnAPty, RefusalsAndBadCommandLines) {
    struct Case {
        std::string words;
        int status;
    };
    const Case cases[] = {
        {on("set 1 101"), 1},    // beyond the sharpness range
        {on("set 0 7"), 1},      // id 0, which this module's controller refuses
        {on("set 1"), 2},        // value missing
        {on("get 1 sett 2"), 2}, // not a command
        {on("get one"), 2},      // not an id
        {"--port " + line.device() + " --module FCB-XX get 1", 2}, // unknown module
        {"--module FCB-EV7310 get 1", 2},                          // no port
        {"--port /nonexistent/tty --module FCB-EV7310 get 1", 1},  // the port does not open
    };
    for (const Case &c : cases) {
        const Outcome run = camctl(c.words, files);
        EXPECT_EQ(run.status, c.status) << c.words << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.words;
    }
}

// The lens table is missing from a fresh files folder: camctl names the file
// that the FCB-EV7310 needs.
TEST_F(CamctlOnAPty, AMissingLensTableIsNamed) {
    const testsupport::TempDir scratch;
    const std::string fresh = scratch.root().string();
    const Outcome run = camctl(on("get 1"), fresh);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("camctl: it needs " + fresh + kLensTable + ", which is missing"),
              std::string::npos)
        << run.err;
}

// The lines of the README's block that start at its camera-control
// comment.
std::string readmeCamctlLines() {
    std::ifstream readme(CAMSIDE_README);
    std::string line, lines;
    bool inside = false;
    while (std::getline(readme, line)) {
        if (line.rfind("# camera control over a serial port", 0) == 0) inside = true;
        if (inside && line.rfind("```", 0) == 0) break;
        if (inside) lines += line + "\n";
    }
    return lines;
}

void replaceAll(std::string &p_text, const std::string &p_from, const std::string &p_to) {
    for (size_t at = p_text.find(p_from); at != std::string::npos;
         at = p_text.find(p_from, at + p_to.size()))
        p_text.replace(at, p_from.size(), p_to);
}

// The README's camctl lines work as written in a fresh folder, with the
// built camctl and this line in place of /dev/ttyUSB0: the set is applied,
// and a later run reads it back.
TEST_F(CamctlOnAPty, TheReadmeLinesWorkAsWritten) {
    std::string script = readmeCamctlLines();
    ASSERT_NE(script.find("build/native/bin/camctl --port /dev/ttyUSB0 "), std::string::npos)
        << script;
    replaceAll(script, "build/native/bin/camctl", bounded(CAMCTL_COMMAND));
    replaceAll(script, "/dev/ttyUSB0", line.device());
    const testsupport::TempDir scratch;
    const std::string fresh = scratch.root().string();
    std::ofstream(fresh + "/readme.sh") << script;
    const std::string run = "cd " + fresh + " && sh -e readme.sh >out.txt 2>err.txt";
    EXPECT_EQ(std::system(run.c_str()), 0) << readFile(fresh + "/err.txt");
    EXPECT_EQ(readFile(fresh + "/out.txt"), "1 50\n1 50\n");
}

// The module answers its inquiries but refuses every command, so the stored
// set never takes: no command runs on the values that were not applied.
TEST_F(CamctlOnAPty, AStoredSetTheModuleRefusesFails) {
    line.module.refuseCommands(kSyntaxError);
    const Outcome run = camctl(on("get 1"), files);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("camctl: the module did not take its stored parameters"),
              std::string::npos)
        << run.err;
}

// A module that is not there: camctl says so and fails, whatever it was
// asked, and whether the line stays silent or answers every frame with an
// error. The runs go in parallel, each on a line and in a folder of its own,
// as the silent ones wait out every retry of the start-up.
TEST(CamctlWithoutAModule, SaysSoAndFails) {
    struct Case {
        const char *module;
        FarEnd farEnd;
        const char *command;
        const char *message;
    };
    const char *const kSilent = "did not answer its start-up inquiries";
    const char *const kErrors = "answered its start-up inquiries with errors only";
    const Case cases[] = {
        {"FCB-CV7500", FarEnd::Silent, "get 1", kSilent},
        {"FCB-CV7500", FarEnd::SyntaxErrors, "list", kErrors},
        {"FCB-EV7310", FarEnd::Silent, "list", kSilent},
        {"FCB-EV7310", FarEnd::SyntaxErrors, "get 1", kErrors},
        {"RTM510", FarEnd::Silent, "get 1", kSilent},
        {"RTM510", FarEnd::SyntaxErrors, "list", kErrors},
        {"RTM530", FarEnd::Silent, "list", kSilent},
        {"RTM530", FarEnd::SyntaxErrors, "get 1", kErrors},
    };
    const testsupport::TempDir scratch;
    const std::string root = scratch.root().string();
    std::vector<std::unique_ptr<ModuleOnLine>> lines;
    std::vector<std::future<Outcome>> runs;
    for (const Case &c : cases) {
        lines.push_back(std::make_unique<ModuleOnLine>(c.farEnd));
        ASSERT_FALSE(lines.back()->device().empty());
        const std::string files = root + "/" + std::to_string(runs.size());
        writeLensTable(files);
        const std::string words =
            "--port " + lines.back()->device() + " --module " + c.module + " " + c.command;
        runs.push_back(std::async(std::launch::async, camctl, words, files));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const Case &c = cases[i];
        const Outcome run = runs[i].get();
        const std::string what = std::string(c.module) + " " + c.command;
        EXPECT_EQ(run.status, 1) << what << "\n" << run.err;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_NE(run.err.find(std::string("camctl: the ") + c.module + " on "), std::string::npos)
            << what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << what << "\n" << run.err;
    }
}

} // namespace
