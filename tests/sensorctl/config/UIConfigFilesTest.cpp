#include <gtest/gtest.h>

#include <string>

#include "SensorFile.h"
#include "SensorUIConfigFile.h"
#include "sensorctl/TestFolder.h"

namespace {

using namespace sensorctl_test;

const std::string kBase = "/hd1/moduleConfig/sensorConfig";

void writeLanguages(const TestFolder &p_folder, const std::string &p_strBase,
                    const std::string &p_strEntries) {
    p_folder.write(p_strBase + "/SensorLanguageConfig.xml",
                   "<languages>" + p_strEntries + "</languages>");
}

TEST(SensorUIConfigFile, TextsPerLanguageWithTheirFallback) {
    TestFolder folder;
    writeLanguages(folder, "/x",
                   "<language id=\"1\" folder=\"en\"/><language id=\"2\" folder=\"de\"/>"
                   "<language id=\"4\" folder=\"none\"/><language id=\"4\" folder=\"fr\"/>"
                   "<language id=\"4\" folder=\"it\"/>");
    folder.write("/x/style/AStyle.xml", "<style>\n<tab key='1'/></style>");
    folder.write("/x/common/en/SensorCommon.xml", "common en");
    folder.write("/x/common/fr/SensorCommon.xml", "common fr");
    folder.write("/x/common/it/SensorCommon.xml", "common it");
    folder.write("/x/language/en/ALang.xml", "lang en");
    folder.write("/x/language/de/ALang.xml", "lang de");
    SensorUIConfigFile files;
    files.setUIConfigPath("/x");
    files.setUIConfigPrefix("A");
    ASSERT_TRUE(files.init("isInfrared=1"));
    EXPECT_EQ("<style>\n<tab key='1'/></style>", files.getUIStyleConfigString()); // the bytes
    EXPECT_EQ("common en", files.getUICommonConfigString(2)); // de has no common file
    EXPECT_EQ("lang de", files.getUILanguageConfigString(2));
    EXPECT_EQ("common fr", files.getUICommonConfigString(4)); // the first readable folder
    EXPECT_EQ("lang en", files.getUILanguageConfigString(3));

    SensorUIConfigFile noEnglish;
    noEnglish.setUIConfigPath("/x");
    noEnglish.setUIConfigPrefix("A");
    writeLanguages(folder, "/x", "<language id=\"2\" folder=\"de\"/>");
    ASSERT_TRUE(noEnglish.init("isInfrared=1"));
    EXPECT_EQ("", noEnglish.getUILanguageConfigString(3));
}

TEST(SensorUIConfigFile, StyleIsMergedWhenADiversityFileExists) {
    TestFolder folder;
    writeLanguages(folder, kBase, "");
    folder.write(kBase + "/style/sub/BStyle.xml", "<style><tab key='1'/><tab key='2'/></style>");
    folder.write(kBase + "/styleDiversity/sub/BStyleDiversity.xml",
                 "<r isInfrared=\"1\"><Delete><d k=\"2\"/></Delete></r>");
    SensorUIConfigFile files;
    files.setUIConfigPrefix("sub/B"); // the prefix is joined as it is
    ASSERT_TRUE(files.init("isInfrared=1"));
    EXPECT_EQ("<style>\n    <tab key=\"1\" />\n</style>\n", files.getUIStyleConfigString());
    EXPECT_FALSE(files.init("broken"));

    SensorUIConfigFile missing;
    missing.setUIConfigPrefix("C");
    EXPECT_FALSE(missing.init("isInfrared=1"));
    std::remove(folder.real(kBase + "/SensorLanguageConfig.xml").c_str());
    EXPECT_FALSE(files.init("isInfrared=1"));
}

const std::string kModuleFile = "/hd1/moduleConfig/moduleConfig.xml";

std::string moduleRecord(int p_nId, const std::string &p_strParameters) {
    return "<module id=\"" + std::to_string(p_nId) +
           "\"><detail>isInfrared=1</detail><parameters>" + p_strParameters +
           "</parameters></module>";
}

TEST(SensorFile, SelectsTheLastModuleInRangeAndReadsItsTexts) {
    TestFolder folder;
    folder.write(kModuleFile, "<modules>" + moduleRecord(0, "Prefix=Z") +
                                  moduleRecord(5, "Prefix=Y") + moduleRecord(120, "Prefix=X") +
                                  moduleRecord(7, "GUIConfig=ui.xml;Prefix=A") + "</modules>");
    writeLanguages(folder, kBase, "<language id=\"1\" folder=\"en\"/>");
    folder.write(kBase + "/style/AStyle.xml", "<style/>");
    folder.write(kBase + "/language/en/ALang.xml", "lang");
    folder.write(kBase + "/ui.xml", std::string("a\0b", 3));
    SensorFile file;
    ASSERT_TRUE(file.init("", ""));
    EXPECT_EQ(7, file.getModuleConfigure().getModuleId());
    EXPECT_EQ(std::string("a\0b", 3), file.getUISensorConfig_V1());
    EXPECT_EQ("<style/>", file.getUIStyleConfig());
    EXPECT_EQ("lang", file.getUILanguageConfig(9));
    EXPECT_EQ("", file.getUICommonConfig(1));
}

TEST(SensorFile, MissingKeysAndFiles) {
    TestFolder folder;
    writeLanguages(folder, "/y", "");
    folder.write("/y/style/AStyle.xml", "<style/>");
    folder.write(kModuleFile, "<modules>" + moduleRecord(0, "Prefix=A") +
                                  moduleRecord(100, "Prefix=A") + "</modules>");
    SensorFile file;
    file.setSensorConfigFilePath("/y");
    EXPECT_FALSE(file.init("", "")); // the default record has no Prefix
    EXPECT_EQ(0, file.getModuleConfigure().getModuleId());

    // No GUIConfig: the UI text stays, the rest succeeds.
    folder.write(kModuleFile, "<modules>" + moduleRecord(3, "Prefix=A") + "</modules>");
    EXPECT_TRUE(file.init("", ""));
    EXPECT_EQ("", file.getUISensorConfig_V1());
    EXPECT_EQ("<style/>", file.getUIStyleConfig());

    // An unreadable module file sets id 0 and goes on with the record.
    folder.write(kModuleFile, "<modules");
    EXPECT_TRUE(file.init("", ""));
    EXPECT_EQ(0, file.getModuleConfigure().getModuleId());
    folder.write(kModuleFile, "<modules>" + moduleRecord(3, "Prefix") + "</modules>");
    EXPECT_FALSE(file.init("", ""));
}

} // namespace
