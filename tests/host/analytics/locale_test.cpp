// Scene texts under a comma-decimal locale: numbers are read and written as
// in the C locale, whatever locale the host process has set.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <mxml.h>

#include "qcvcore/temp_dir.h"
#include "va_envelope.h"

namespace {

// Serves both as the locale name and as the folder name of the built one; setlocale finds the
// built locale under LOCPATH only if the two agree.
constexpr const char *kCommaLocale = "de_DE.UTF-8";

// Puts a German locale in force for each test: the installed one, or else
// one built once into a folder of the suite's own.
class CommaLocale : public ::testing::Test {
protected:
    // Runs once before the tests. A failure here is not reported: it returns early, and SetUp then
    // finds no locale and skips each test.
    static void SetUpTestSuite() {
        if (std::setlocale(LC_ALL, kCommaLocale) != nullptr) return;
        built_ = new qcvtest::TempDir;
        const std::string name = built_->path(kCommaLocale);
        const std::string build = "localedef -i de_DE -f UTF-8 " + name + " >/dev/null 2>&1";
        // The command's exit status is not used beyond -1, which means it could not be started;
        // whether the output exists decides. LOCPATH is set only after that.
        if (std::system(build.c_str()) == -1 || !std::filesystem::exists(name)) return;
        setenv("LOCPATH", built_->path("").c_str(), 1);
    }
    // The variable goes before the folder it points to. When an installed locale was used, built_
    // is null and the delete does nothing.
    static void TearDownTestSuite() {
        unsetenv("LOCPATH");
        delete built_;
        built_ = nullptr;
    }
    void SetUp() override {
        // Needed before each test, because TearDown puts the C locale back after each one.
        if (std::setlocale(LC_ALL, kCommaLocale) == nullptr)
            GTEST_SKIP() << "no German locale is installed or can be built here";
        // The locale really reads commas: the C library's own reader now
        // misreads the texts below.
        ASSERT_EQ(std::strtof("0,5", nullptr), 0.5f);
    }
    // The locale belongs to the whole process, so leaving it set would change number handling in
    // tests that run later.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

private:
    static qcvtest::TempDir *built_;
};

qcvtest::TempDir *CommaLocale::built_ = nullptr;

struct Doc {
    mxml_node_t *top;
    explicit Doc(const char *text) : top(mxmlLoadString(nullptr, text, MXML_OPAQUE_CALLBACK)) {}
    ~Doc() { mxmlDelete(top); }
};

// Copies the text into a string and frees Mini-XML's buffer. A failed save gives "", which shows
// up as a mismatch in the caller.
std::string saved(mxml_node_t *top) {
    mxmlSetWrapMargin(0);
    char *text = mxmlSaveAllocString(top, MXML_WhiteSpaceCB);
    std::string s = text != nullptr ? text : "";
    std::free(text);
    return s;
}

} // namespace

TEST_F(CommaLocale, ReadersTakePointDecimals) {
    Doc d(
        "<m cx=\"1.25\"><f value=\"0.6\"/><e value=\" -2.5e-3 \"/><i value=\"-12\"/>"
        "<comma value=\"0,6\"/></m>");
    // In this locale strtof would stop at the point of "0.6" and give 0, and would take "0,6"
    // whole. The readers must do the opposite, and the refused comma value must leave the 7.
    float f = -1000000.0f, e = 0, cx = 0, comma = 7.0f;
    int32_t i = 0;
    EXPECT_EQ(QueryElemWithValueFloat(d.top, "f", &f), 1);
    EXPECT_EQ(f, 0.6f);
    EXPECT_EQ(QueryElemWithValueFloat(d.top, "e", &e), 1);
    EXPECT_EQ(e, -0.0025f);
    EXPECT_EQ(QueryElemWithAttrFloat(d.top, nullptr, "cx", &cx), 1);
    EXPECT_EQ(cx, 1.25f);
    EXPECT_EQ(QueryElemWithValueInteger(d.top, "i", &i), 1);
    EXPECT_EQ(i, -12);
    EXPECT_EQ(QueryElemWithValueFloat(d.top, "comma", &comma), 0) << "a comma is no decimal sign";
    EXPECT_EQ(comma, 7.0f);
}

TEST_F(CommaLocale, WritersUsePointDecimals) {
    // Each text is "%g" in the C locale with the fewest of 6 to 9 digits
    // that read back as the same float.
    const struct {
        // With six digits 123456.7f would print as 123457, which is another float, so it takes
        // seven. FLT_MIN takes eight, while 0.6f already reads back from the shortest form.
        float value;
        const char *text;
    } cases[] = {{0.6f, "0.6"},    {-2.5f, "-2.5"},         {1e-7f, "1e-07"},
                 {1e20f, "1e+20"}, {123456.7f, "123456.7"}, {FLT_MIN, "1.1754944e-38"},
                 {0.0f, "0"},      {100.0f, "100"}};
    for (const auto &c : cases) {
        mxml_node_t *top = mxmlNewElement(MXML_NO_PARENT, "m");
        AppendElemWithValueFloat(top, "f", c.value);
        // The same value also goes out as an attribute of the top node, so both float writers are
        // held to one format.
        AppendElemWithAttrFloat(top, nullptr, "a", c.value);
        EXPECT_EQ(saved(top),
                  "<m a=\"" + std::string(c.text) + "\">\n  <f value=\"" + c.text + "\" />\n</m>\n")
            << c.text;
        mxmlDelete(top);
    }
}

namespace {

struct Zone {
    float sensitivity = 0;
    int32_t dim_w = 0;
};

// Reads straight from the module element, with no Application level between, matching what
// write_zone appends.
int32_t read_zone(mxml_node_t *m, void *rec) {
    Zone *z = static_cast<Zone *>(rec);
    QueryElemWithValueFloat(m, "sensitivity", &z->sensitivity);
    QueryElemWithValueInteger(m, "dim_w", &z->dim_w);
    return 1;
}

int32_t write_zone(void *rec, mxml_node_t *m) {
    const Zone *z = static_cast<const Zone *>(rec);
    AppendElemWithValueFloat(m, "sensitivity", z->sensitivity);
    AppendElemWithValueInteger(m, "dim_w", z->dim_w);
    return 1;
}

} // namespace

TEST_F(CommaLocale, SceneTextIsTheSameAsInTheCLocale) {
    Zone zone{0.6f, 704};
    char bytes[512];
    QDATBUF buf{sizeof bytes, 0, 0, reinterpret_cast<uint8_t *>(bytes)};
    // The letters in the version show its written form: a small "0x" followed by capital
    // hexadecimal digits.
    ASSERT_EQ(VAVANA_PacketString("QVAZONE", 0xABC01, &zone, &buf, write_zone, nullptr, nullptr),
              1);
    EXPECT_EQ(std::string(bytes, static_cast<size_t>(buf.length)),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<VANA-Parameters>\n"
              "  <Module-QVAZONE version=\"0xABC01\">\n"
              "    <sensitivity value=\"0.6\" />\n"
              "    <dim_w value=\"704\" />\n"
              "  </Module-QVAZONE>\n"
              "</VANA-Parameters>\n");

    // Starts far from the expected values, so 0.6 and 704 can only come from the text just
    // written.
    Zone back{-1000000.0f, 0};
    ASSERT_EQ(VAVANA_ParseString("QVAZONE", 0xABC01, &buf, &back, read_zone, nullptr, nullptr), 1);
    EXPECT_EQ(back.sensitivity, 0.6f);
    EXPECT_EQ(back.dim_w, 704);
}
