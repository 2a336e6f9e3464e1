// The parameter texts read and write numbers the same way under a locale
// whose decimal separator is a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "api/param_text.h"
#include "oqe_hcnt_param.h"
#include "qcvcore/temp_dir.h"

namespace {

// Builds a German locale into a folder of the test's own and puts it in
// force while it lives; in force() is false where no locale could be built.
class CommaLocale {
public:
    CommaLocale() {
        const std::string name = dir_.path("de_DE.UTF-8");
        const std::string build = "localedef -i de_DE -f UTF-8 " + name + " >/dev/null 2>&1";
        if (std::system(build.c_str()) == -1 || !std::filesystem::exists(name)) return;
        setenv("LOCPATH", dir_.path("").c_str(), 1);
        in_force_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    bool in_force() const { return in_force_; }

private:
    qcvtest::TempDir dir_;
    bool in_force_ = false;
};

TEST(OqeTextLocale, NumbersIgnoreTheDecimalComma) {
    CommaLocale locale;
    if (!locale.in_force()) GTEST_SKIP() << "no German locale can be built here";
    ASSERT_EQ(std::strtod("0,5", nullptr), 0.5); // the comma is in force

    OQE_CLBR_PARAM clbr{};
    ASSERT_EQ(OQE_CLBR_ParseParamString(OQE_CLBR_GetParamString(), &clbr), 1);
    EXPECT_EQ(clbr.cy, 0.000993216f);
    EXPECT_EQ(clbr.cf, 0.0504749f);

    const auto p = oqetest::parsed(OQE_HCNT_ParseParamString, OQE_HCNT_GetParamString());
    EXPECT_EQ(p->advance.head_radevi, 0.3f);
    EXPECT_EQ(p->advance.circonf_w2b, 1.5f);
    const std::string text = oqetest::packed(OQE_HCNT_PacketParamString, *p);
    EXPECT_NE(text.find("<head_radevi value=\"0.3\" />"), std::string::npos);
    EXPECT_NE(text.find("<circonf_w2b value=\"1.5\" />"), std::string::npos);
    EXPECT_EQ(text.find(','), std::string::npos);
}

} // namespace
