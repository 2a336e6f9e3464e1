/*
 * Packs small model texts with zlib into a temporary folder and loads them through LoadClassifier.
 * The tests check the layout, weights and bias that come out, the inputs that give a null pair,
 * and what is printed on a refusal. model_text builds the plain text and the fixture either
 * compresses it or stores given bytes raw, so a test can hand over a sound stream or a damaged
 * one. The last test leaves files out and feeds ModelScanner directly in two pieces.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classifier/model_file.h"
#include "scoped_temp_dir.h"

using namespace hcnt;

namespace {

// A model text as the trainer writes it: the layout numbers, then the weights.
std::string model_text(int32_t bins, int32_t levels, int32_t weights, const std::string &tail) {
    // The order is window width and height, cells across and down, bins, levels, scan step; the
    // step is fixed at 4.
    std::string t = "16 16 2 2 " + std::to_string(bins) + " " + std::to_string(levels) + " 4\n";
    for (int32_t i = 0; i < weights; ++i) {
        // The values cycle through -3 to 3, which lets a test tell positions apart: weight 0 is
        // -3, weight 8 is 1 - 3 = -2.
        t += std::to_string(i % 7 - 3) + "\n";
    }
    return t + tail;
}

class ModelFile : public ::testing::Test {
protected:
    // Must stay above dir, which is initialised from it; members are built in declaration order.
    testsupport::TempDir folder;
    std::string dir = folder.root().string();

    std::string write(const std::string &name, const std::string &text) {
        // compress2 takes size as the buffer's capacity and writes back the packed length, so the
        // buffer is cut afterwards; otherwise unused bytes would follow the stream in the file.
        uLongf size = compressBound(static_cast<uLong>(text.size()));
        std::vector<Bytef> packed(size);
        compress2(packed.data(), &size, reinterpret_cast<const Bytef *>(text.data()),
                  static_cast<uLong>(text.size()), 9);
        packed.resize(size);
        return write_raw(name, packed);
    }

    std::string write_raw(const std::string &name, const std::vector<Bytef> &bytes) {
        const std::string path = folder.path(name);
        FILE *f = fopen(path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        return path;
    }
};

TEST_F(ModelFile, LinearModelOnly) {
    // 256 features and one level: 257 weights, then the bias.
    const std::string lin = write("lin.txt", model_text(256, 1, 257, "17\n-4\n"));
    // With 0 as the first argument the missing second file does not stop the load, and model[1] is
    // left without weights.
    C4_MODEL_PAIR *pair = LoadClassifier(0, 0, "no/such/file", lin.c_str(), 0.2f);
    ASSERT_NE(pair, nullptr);
    const C4_MODEL &m = pair->model[0];
    EXPECT_EQ(m.window_width, 16);
    EXPECT_EQ(m.cells_x, 2);
    EXPECT_EQ(m.bins, 256);
    EXPECT_EQ(m.feature_count, 256);
    EXPECT_EQ(m.weight_count, 257);
    EXPECT_EQ(m.scan_step, 4);
    EXPECT_EQ(m.weights[0], -3);
    EXPECT_EQ(m.weights[8], -2);
    EXPECT_EQ(m.bias, -4); // every extra number passes through the bias
    EXPECT_EQ(pair->model[1].weights, nullptr);
    ReleaseClassifier(pair);
}

TEST_F(ModelFile, LastNumberNeedsASeparatorAndCarriageReturnsReadAlike) {
    // Nothing follows the -4, so it is never taken as finished and the bias stays at 17.
    const std::string a = write("a.txt", model_text(256, 1, 257, "17\n-4"));
    C4_MODEL_PAIR *pa = LoadClassifier(0, 0, nullptr, a.c_str(), 0.2f);
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->model[0].bias, 17);
    ReleaseClassifier(pa);
    // If CR and LF each ended a token, the empty one between them would take the height's position
    // and 16 would not arrive there.
    std::string crlf = "16\r\n16\r\n2\r\n2\r\n256\r\n1\r\n4\r\n9\r\n";
    const std::string b = write("b.txt", crlf);
    C4_MODEL_PAIR *pb = LoadClassifier(0, 0, nullptr, b.c_str(), 0.2f);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->model[0].window_height, 16);
    EXPECT_EQ(pb->model[0].weights[0], 9);
    EXPECT_EQ(pb->model[0].weights[1], 0); // a short file leaves the rest 0
    ReleaseClassifier(pb);
}

TEST_F(ModelFile, BothModels) {
    const std::string lin = write("lin2.txt", model_text(256, 1, 257, ""));
    const std::string ziz = write("ziz2.txt", model_text(256, 80, 80 * 257, "5\n"));
    C4_MODEL_PAIR *pair = LoadClassifier(1, 0, ziz.c_str(), lin.c_str(), 0.2f);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->model[1].levels, 80);
    // Each of the 80 levels has 257 weights, one more than the 256 bins, 20560 in all.
    EXPECT_EQ(pair->model[1].weight_count, 80 * 257);
    EXPECT_EQ(pair->model[1].bias, 5);
    ReleaseClassifier(pair);
}

TEST_F(ModelFile, BadFilesAreRefused) {
    const std::string lin = write("lin3.txt", model_text(256, 1, 257, ""));
    std::vector<Bytef> corrupt;
    {
        const std::string text = model_text(256, 1, 257, "");
        uLongf size = compressBound(static_cast<uLong>(text.size()));
        corrupt.resize(size);
        compress2(corrupt.data(), &size, reinterpret_cast<const Bytef *>(text.data()),
                  static_cast<uLong>(text.size()), 9);
        corrupt.resize(size);
        // XOR with a nonzero value is sure to change the byte, whatever the compressor put there.
        corrupt[size / 2] ^= 0x5A;
        corrupt[size / 2 + 1] ^= 0xA5;
    }
    struct Case {
        const char *what;
        std::string lin, ziz;
        int32_t use_ziz;
    };
    // 15 pixels do not divide into 2 cells, six numbers are one short of the layout, and 100000
    // levels of 257 weights would be 25.7 million. The last two rows pair a good linear file with
    // a bad second one, and the whole pair is refused.
    const Case cases[] = {
        {"missing file", dir + "/none.txt", "", 0},
        {"corrupt stream", write_raw("bad.txt", corrupt), "", 0},
        {"not compressed", write_raw("plain.txt", {'1', '6', ' '}), "", 0},
        {"truncated stream",
         write_raw("cut.txt", std::vector<Bytef>(corrupt.begin(), corrupt.begin() + 10)), "", 0},
        {"too few bins", write("bins.txt", model_text(16, 1, 17, "")), "", 0},
        {"one cell across", write("cells.txt", "16 16 1 2 256 1 4\n"), "", 0},
        {"cells do not tile", write("tile.txt", "15 16 2 2 256 1 4\n"), "", 0},
        {"scan step 0", write("step.txt", "16 16 2 2 256 1 0\n"), "", 0},
        {"six numbers", write("six.txt", "16 16 2 2 256 1\n"), "", 0},
        {"overlong number", write("long.txt", "16 16 2 2 256 1 4\n" + std::string(40, '1') + "\n"),
         "", 0},
        {"huge table", write("huge.txt", "16 16 2 2 256 100000 4\n"), "", 0},
        {"second layout differs", lin, write("ziz3.txt", "32 32 2 2 256 1 4\n"), 1},
        {"second file missing", lin, dir + "/none.txt", 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LoadClassifier(c.use_ziz, 0, c.ziz.c_str(), c.lin.c_str(), 0.2f), nullptr)
            << c.what;
    }
}

// The loader prints its own reasons; a model it reads but whose layout the
// engine cannot use is refused without a word.
TEST_F(ModelFile, OnlyTheLoadersReasonsArePrinted) {
    const struct {
        const char *what;
        std::string lin;
        const char *printed;
    } cases[] = {
        {"missing file", dir + "/none.txt", "Failed opening input file!\n"},
        {"too few bins", write("bins.txt", model_text(16, 1, 17, "")), ""},
        {"cells do not tile", write("tile.txt", "15 16 2 2 256 1 4\n"), ""},
        {"scan step 0", write("step.txt", "16 16 2 2 256 1 0\n"), ""},
    };
    for (const auto &c : cases) {
        ::testing::internal::CaptureStdout();
        // EXPECT, not ASSERT: an early return would leave the capture of stdout running.
        EXPECT_EQ(LoadClassifier(0, 0, "", c.lin.c_str(), 0.2f), nullptr) << c.what;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed) << c.what;
    }
}

TEST(ModelScanner, EmptyTokensTakeAPosition) {
    C4_MODEL m{};
    ModelScanner s(&m);
    const std::string text = "5\n\n6\n";
    // The first piece ends just after the empty token, so the scanner has to carry its position
    // over to the second call.
    ASSERT_TRUE(s.feed(reinterpret_cast<const uint8_t *>(text.data()), 3));
    ASSERT_TRUE(s.feed(reinterpret_cast<const uint8_t *>(text.data()) + 3, text.size() - 3));
    EXPECT_EQ(m.window_width, 5);
    EXPECT_EQ(m.window_height, 0);
    EXPECT_EQ(m.cells_x, 6);
    // Three of the seven layout positions are filled.
    EXPECT_FALSE(s.complete());
}

} // namespace
