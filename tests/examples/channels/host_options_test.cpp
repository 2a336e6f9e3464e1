// The channel hosts' command line and the stamps and picture names it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_options.h"

namespace {

bool parse(std::vector<std::string> words, examples::HostOptions &opt) {
    std::vector<char *> argv{const_cast<char *>("host")};
    for (std::string &w : words) argv.push_back(&w[0]);
    return examples::parse_host_options(static_cast<int>(argv.size()), argv.data(), opt);
}

TEST(HostOptions, FlagsAndWhatIsLeft) {
    examples::HostOptions opt;
    ASSERT_TRUE(parse({"-s", "3", "rules.xml", "-p", "out", "-e", "50", "-"}, opt));
    EXPECT_EQ(opt.stamp_step, 3u);
    EXPECT_EQ(opt.picture_dir, "out");
    EXPECT_EQ(opt.args, (std::vector<std::string>{"rules.xml", "-"}));
    // Frame n has the stamp 3n + 1.
    EXPECT_EQ(opt.stamp(0), 1u);
    EXPECT_EQ(opt.stamp(100), 301u);
    EXPECT_EQ(opt.picture_path(7), "out/frame_00007.png");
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
        {10, 0, 40, 1},       {1, 2000000000, 1, UINT32_MAX / 2}, // beyond what a stamp can step
    };
    for (const Case &c : cases) {
        EXPECT_EQ(examples::stamp_step_for(c.num, c.den, c.frame_ms), c.step)
            << c.num << ":" << c.den << " at " << c.frame_ms << " ms";
    }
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
