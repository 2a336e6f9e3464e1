/*
 * Starts the timing program as a child process and judges it from outside, by its exit status and
 * the text it prints. runProgram gives each run its own temporary folder, so the tests can name
 * input.yuv relative to it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "scoped_temp_dir.h"

namespace {

struct ProgramRun {
    int status;
    std::string output;
};

// Runs the timing program in a fresh folder with the given arguments.
ProgramRun runProgram(const std::string &arguments, const std::vector<char> &input = {}) {
    const testsupport::TempDir folder;
    // Without input no file is created. The stream is a temporary, so it is flushed and closed at
    // the end of the statement, before the child opens the file.
    if (!input.empty()) {
        std::ofstream(folder.path("input.yuv"), std::ios::binary)
            .write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const std::string command =
        "cd " + folder.root().string() + " && " + VFD_FRAMETIME + " " + arguments;
    ProgramRun run{-1, {}};
    FILE *pipe = popen(command.c_str(), "r");
    char buffer[256];
    // The output is drained before pclose, so the child cannot block on a full pipe or write into
    // a closed one.
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(FrameTime, UsageAndMissingFilesFail) {
    const ProgramRun usage = runProgram("");
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.output, "usage: downsize <YUVfilename>\n");
    const ProgramRun missing = runProgram("absent.yuv");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "Open YUV File absent.yuv error!\n");
}

TEST(FrameTime, TimesEveryFullBlock) {
    // Two blocks of one 1920x1080 plane and a short tail.
    const ProgramRun run = runProgram("input.yuv", std::vector<char>(2 * 2073600 + 1000, 7));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Frame(0): ProcTime("), std::string::npos);
    EXPECT_NE(run.output.find("Frame(1): ProcTime("), std::string::npos);
    EXPECT_EQ(run.output.find("Frame(2): ProcTime"), std::string::npos);
    EXPECT_NE(run.output.find("error in fread("), std::string::npos);
    EXPECT_NE(run.output.find("Total Frame(2): AverageProcTime("), std::string::npos);

    const ProgramRun empty = runProgram("input.yuv", std::vector<char>(10, 0));
    EXPECT_EQ(empty.status, 0);
    EXPECT_NE(empty.output.find("Total Frame(0): AverageProcTime(0)"), std::string::npos);
}

} // namespace
