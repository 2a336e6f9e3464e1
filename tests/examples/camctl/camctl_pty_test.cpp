// camctl on a pseudo-terminal whose far end is the simulated VISCA module:
// the frames camctl's controller writes reach the module through the tty
// line, and its answers come back the same way.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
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

// The module on the master side of a pseudo-terminal: every frame that
// arrives (up to its FF) is handed to the simulated module, and whatever the
// module answers is written back.
class ModuleOnLine {
public:
    ModuleOnLine() {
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
            if (poll(&fd, 1, 20) <= 0 || (fd.revents & POLLIN) == 0) continue;
            uint8_t byte = 0;
            if (::read(m_master, &byte, 1) != 1) continue;
            frame.push_back(byte);
            if (byte != kTerminator) continue;
            module.write(kModuleHandle, frame.data(), static_cast<int>(frame.size()));
            frame.clear();
            answer();
        }
    }
    void answer() {
        uint8_t chunk[64];
        for (int n; (n = module.read(kModuleHandle, chunk, sizeof chunk, 0)) > 0;) {
            if (::write(m_master, chunk, static_cast<size_t>(n)) != n) return;
        }
    }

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

// camctl with these words, its files in `files`; standard output kept.
Outcome camctl(const std::string &p_words, const std::string &p_files) {
    const std::string out = p_files + "/stdout.txt", err = p_files + "/stderr.txt";
    const std::string line = std::string(CAMCTL_COMMAND) + " --files " + p_files + "/flash " +
                             p_words + " >" + out + " 2>" + err;
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
}

class CamctlOnAPty : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(line.device().empty());
        // The zoom table the FCB-EV7310's controller reads from flash.
        std::filesystem::create_directories(files + "/flash/hd1/program/config");
        std::FILE *zoom =
            std::fopen((files + "/flash/hd1/program/config/ZMAParam.txt").c_str(), "w");
        ASSERT_NE(zoom, nullptr);
        std::fputs("0 100 200\n16384 300 400\n", zoom);
        std::fclose(zoom);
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
    std::string files = folder.root().string();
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
        {on("set 1 101"), 1},                                      // beyond the sharpness range
        {on("set 1"), 2},                                          // value missing
        {on("get 1 sett 2"), 2},                                   // not a command
        {on("get one"), 2},                                        // not an id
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

} // namespace
