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
    EXPECT_EQ(opt.stamp(5), 6u);
    EXPECT_FALSE(opt.wants_picture(0, true));
}

TEST(HostOptions, RefusesUnknownFlagsAndBadValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"-x"}, {"-s"}, {"-s", "0"}, {"-s", "-3"}, {"-e", "2x"}, {"-s", "99999999999"},
    };
    for (const auto &words : bad) {
        examples::HostOptions opt;
        EXPECT_FALSE(parse(words, opt)) << words[0];
    }
}

} // namespace
