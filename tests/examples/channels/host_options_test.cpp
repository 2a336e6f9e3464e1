// The channel hosts' command line and the stamps and picture names it gives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host_options.h"
#include "qcvcore/temp_dir.h"

namespace {

bool parse(std::vector<std::string> words, examples::HostOptions &opt) {
    std::vector<char *> argv{const_cast<char *>("host")};
    for (std::string &w : words) argv.push_back(&w[0]);
    return examples::parse_host_options(static_cast<int>(argv.size()), argv.data(), opt);
}

TEST(HostOptions, FlagsAndWhatIsLeft) {
    qcvtest::TempDir dir;
    const std::string out = dir.path("out");
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    examples::HostOptions opt;
    ASSERT_TRUE(parse({"-s", "3", "rules.xml", "-p", out, "-e", "50", "-"}, opt));
    EXPECT_EQ(opt.stamp_step, 3u);
    EXPECT_EQ(opt.picture_dir, out);
    EXPECT_EQ(opt.args, (std::vector<std::string>{"rules.xml", "-"}));
    // Frame n has the stamp 3n + 1.
    EXPECT_EQ(opt.stamp(0), 1u);
    EXPECT_EQ(opt.stamp(100), 301u);
    EXPECT_EQ(opt.picture_path(7), out + "/frame_00007.png");
    EXPECT_TRUE(opt.wants_picture(100, false));
    EXPECT_FALSE(opt.wants_picture(101, false));
    EXPECT_TRUE(opt.wants_picture(101, true));
}

TEST(HostOptions, NoPicturesWithoutADirectory) {
    examples::HostOptions opt;
    ASSERT_TRUE(parse({"-e", "1"}, opt));
    // No -s: the step is left for the stream to set, frame numbers until then.
    EXPECT_EQ(opt.stamp_step, 0u);
    EXPECT_EQ(opt.stamp(5), 6u);
    EXPECT_FALSE(opt.wants_picture(0, true));
}

TEST(HostOptions, ResultFile) {
    examples::HostOptions opt;
    ASSERT_TRUE(parse({"-o", "lines.txt", "rules.xml"}, opt));
    EXPECT_EQ(opt.result_path, "lines.txt");
    EXPECT_EQ(opt.args, (std::vector<std::string>{"rules.xml"}));
    EXPECT_EQ(examples::open_results(examples::HostOptions{}), stdout);
    opt.result_path = "/nonexistent-folder/lines.txt";
    EXPECT_EQ(examples::open_results(opt), nullptr);
}

// The frame interval over the frame duration, to nearest with halves up,
// at least 1; worked by hand.
TEST(HostOptions, StampStepFromTheFrameRate) {
    struct Case {
        uint32_t num, den, frame_ms, step;
    };
    const Case cases[] = {
        {10, 1, 40, 3},       // 100 ms / 40 = 2.5: the half goes up
        {25, 1, 40, 1},       // 40 ms: one stamp a frame
        {7, 1, 40, 4},        // 142.9 ms / 40 = 3.57
        {20, 1, 40, 1},       // 50 ms / 40 = 1.25
        {50, 3, 40, 2},       // 60 ms / 40 = 1.5
        {30000, 1001, 40, 1}, // 33.4 ms / 40 = 0.83, at least 1
        {240, 1, 40, 1},      // 4.2 ms / 40, at least 1
        {1, 1, 40, 25},       // one frame a second
        {1, 2, 40, 50},       // one every two seconds
        {0, 0, 40, 1},        // no rate: frame numbers
        {10, 0, 40, 1},
        {1, 2000000000, 1, UINT32_MAX / 2}, // beyond what a stamp can step
        {1, 2000000000, 40, 53687091},      // the milliseconds of a step fill 31 bits: 2^31 / 40
    };
    for (const Case &c : cases) {
        EXPECT_EQ(examples::stamp_step_for(c.num, c.den, c.frame_ms), c.step)
            << c.num << ":" << c.den << " at " << c.frame_ms << " ms";
    }
}

// The channels hold the milliseconds between two frames in 31 bits: at 40
// ms a stamp, a step is at most (2^31 - 1) / 40 = 53687091.
TEST(HostOptions, StampStepRange) {
    constexpr uint32_t kFrameMs = 40;
    examples::HostOptions most(kFrameMs);
    ASSERT_TRUE(parse({"-s", "53687091"}, most));
    EXPECT_EQ(most.stamp_step, 53687091u);
    for (const char *step : {"53687092", "2147483647"}) {
        examples::HostOptions opt(kFrameMs);
        EXPECT_FALSE(parse({"-s", step}, opt)) << step;
    }
    // Stamps go up to 2^31 - 1: frame 40 is stamped 40 x 53687091 + 1 =
    // 2147483641, frame 41 would be 2201170732.
    EXPECT_TRUE(most.stamp_fits(40));
    EXPECT_EQ(most.stamp(40), 2147483641u);
    EXPECT_FALSE(most.stamp_fits(41));
    // One stamp a frame: frame 2^31 - 2 has the last stamp.
    EXPECT_TRUE(examples::HostOptions{}.stamp_fits(2147483646u));
    EXPECT_FALSE(examples::HostOptions{}.stamp_fits(2147483647u));
}

// A picture folder that cannot take a picture is refused before any frame.
TEST(HostOptions, RefusesAPictureFolderThatCannotBeWritten) {
    qcvtest::TempDir dir;
    const std::string file = dir.path("a-file"), locked = dir.path("locked");
    std::FILE *f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    std::vector<std::string> refused = {dir.path("missing"), file, dir.path("missing/deeper")};
    if (geteuid() != 0) refused.push_back(locked); // the superuser writes into any folder
    for (const std::string &path : refused) {
        examples::HostOptions opt;
        EXPECT_FALSE(parse({"-p", path}, opt)) << path;
    }
    examples::HostOptions opt;
    EXPECT_TRUE(parse({"-p", dir.path("")}, opt));
}

// Empty fields stay, so that "1,,2" and "1,2," are seen to have three.
TEST(HostOptions, SplitFieldsKeepsEmptyOnes) {
    using Fields = std::vector<std::string>;
    struct Row {
        const char *text;
        Fields fields;
    };
    const Row rows[] = {
        {"", {""}},
        {"7", {"7"}},
        {"0,240,639,240", {"0", "240", "639", "240"}},
        {"1,,2", {"1", "", "2"}},
        {"1,2,", {"1", "2", ""}},
        {",", {"", ""}},
    };
    for (const Row &row : rows) EXPECT_EQ(row.fields, examples::split_fields(row.text)) << row.text;
}

TEST(HostOptions, RefusesUnknownFlagsAndBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"-x"}, {"-s"}, {"-s", "0"}, {"-s", "-3"}, {"-e", "2x"}, {"-s", "99999999999"}, {"-o"},
    };
    for (const auto &words : bad) {
        examples::HostOptions opt;
        EXPECT_FALSE(parse(words, opt)) << words[0];
    }
}

} // namespace
