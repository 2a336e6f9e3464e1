#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

#include "MergedXml.h"
#include "sensorctl/TestFolder.h"

namespace {

using namespace sensorctl_test;

const std::string kStylePath = "/ui/style/AStyle.xml";
const std::string kDiversityPath = "/ui/styleDiversity/AStyleDiversity.xml";

// The keys of the root's children in the printed document.
std::vector<std::string> tabKeys(const std::string &p_strText) {
    TiXmlDocument document;
    document.Parse(p_strText.c_str());
    std::vector<std::string> keys;
    if (document.RootElement() == nullptr) return keys;
    for (const TiXmlElement *pTab = document.RootElement()->FirstChildElement(); pTab != nullptr;
         pTab = pTab->NextSiblingElement())
        keys.push_back(pTab->FirstAttribute() != nullptr ? pTab->FirstAttribute()->Value() : "-");
    return keys;
}

struct MergeBench {
    // Merges the style with the diversity rules for a detail text.
    bool merge(const std::string &p_strStyle, const std::string &p_strRules,
               const std::string &p_strDetail, std::string &p_strText) {
        folder.write(kStylePath, p_strStyle);
        folder.write(kDiversityPath, p_strRules);
        MergedXml merged;
        merged.setStyleOriginalPath(kStylePath);
        merged.setStyleModifyPath(kDiversityPath);
        return merged.getStyleMergedString(p_strDetail, p_strText);
    }
    std::vector<std::string> keys(const std::string &p_strStyle, const std::string &p_strRules,
                                  const std::string &p_strDetail = "isInfrared=1") {
        std::string strText;
        EXPECT_TRUE(merge(p_strStyle, p_strRules, p_strDetail, strText));
        return tabKeys(strText);
    }
    TestFolder folder;
};

const std::string kFiveTabs =
    "<style><tab key=\"1\"/><tab key=\"5\"/><tab key=\"7\"/><tab key=\"9\"/></style>";

TEST(MergedXml, ConditionsSelectTheRules) {
    MergeBench bench;
    const std::string strRules =
        "<rule isInfrared=\"1\" RS485=\"0,1\"><Delete><d k=\"7\"/></Delete></rule>";
    struct Case {
        const char *detail;
        bool applies;
    };
    const Case cases[] = {{"isInfrared=1;RS485=0", true},
                          {"isInfrared=1;RS485=1", true},
                          {"isInfrared=1;RS485=2", false},
                          {"isInfrared=1", false},
                          {"isInfrared=0;RS485=0", false}};
    for (const Case &c : cases) {
        std::vector<std::string> keys = bench.keys(kFiveTabs, strRules, c.detail);
        EXPECT_EQ(c.applies ? 3u : 4u, keys.size()) << c.detail;
    }
    // Accepted values are taken exactly; a final comma adds nothing; a rule
    // without conditions never applies.
    const std::pair<const char *, bool> lists[] = {
        {"1 ", false}, {"1,", true}, {",1", true}, {"", false}, {"0,", false}};
    for (const auto &list : lists) {
        std::string strList = std::string("<rule isInfrared=\"") + list.first +
                              "\"><Delete><d k=\"7\"/></Delete></rule>";
        EXPECT_EQ(list.second ? 3u : 4u, bench.keys(kFiveTabs, strList).size()) << list.first;
    }
    EXPECT_EQ(4u, bench.keys(kFiveTabs, "<rule><Delete><d k=\"7\"/></Delete></rule>").size());
}

TEST(MergedXml, DeleteRemovesEveryTabOfTheKey) {
    MergeBench bench;
    const std::string strStyle =
        "<style><tab key=\"7\"/><tab key=\"1\"/><tab key=\"7\"/><tab key=\"007\"/></style>";
    EXPECT_EQ((std::vector<std::string>{"1"}),
              bench.keys(strStyle, "<r isInfrared=\"1\"><Delete><d k=\"7\"/></Delete></r>"));
}

TEST(MergedXml, AddAfterChainsTheNodesAndAddBeforeKeepsTheirOrder) {
    MergeBench bench;
    const std::string strAfter =
        "<r isInfrared=\"1\"><AddAfter><g k=\"5\"><n k=\"30\"/><n k=\"31\"/>"
        "<n k=\"32\"/></g></AddAfter></r>";
    EXPECT_EQ((std::vector<std::string>{"1", "5", "30", "31", "32", "7", "9"}),
              bench.keys(kFiveTabs, strAfter));
    // Node 32 follows the first tab 31, which stands earlier.
    const std::string strEarlier =
        "<style><tab key=\"31\"/><tab key=\"5\"/><tab key=\"7\"/></style>";
    EXPECT_EQ((std::vector<std::string>{"31", "32", "5", "30", "31", "7"}),
              bench.keys(strEarlier, strAfter));
    const std::string strBefore =
        "<r isInfrared=\"1\"><AddBefore><g k=\"5\"><n k=\"30\"/>"
        "<n k=\"31\"/></g></AddBefore></r>";
    EXPECT_EQ((std::vector<std::string>{"1", "30", "31", "5", "7", "9"}),
              bench.keys(kFiveTabs, strBefore));
}

TEST(MergedXml, KeysReadAsDecimalNumbers) {
    MergeBench bench;
    const std::string strStyle =
        "<style><tab key=\" 12\"/><tab key=\"+12\"/><tab key=\"12abc\"/><tab key=\"abc\"/>"
        "<tab key=\"0\"/></style>";
    EXPECT_EQ((std::vector<std::string>{"abc", "0"}),
              bench.keys(strStyle, "<r isInfrared=\"1\"><Delete><d k=\"12\"/></Delete></r>"));
    EXPECT_EQ((std::vector<std::string>{}),
              bench.keys("<style><tab key=\"abc\"/><tab key=\"0\"/></style>",
                         "<r isInfrared=\"1\"><Delete><d k=\"0\"/></Delete></r>"));
}

TEST(MergedXml, UnmatchedRulesStillReprintTheStyle) {
    MergeBench bench;
    std::string strText;
    ASSERT_TRUE(bench.merge("<style>  <tab key='1'/></style>",
                            "<r isInfrared=\"0\"><Delete><d k=\"1\"/></Delete></r>", "isInfrared=1",
                            strText));
    EXPECT_EQ("<style>\n    <tab key=\"1\" />\n</style>\n", strText);
}

// A missing anchor skips that node only; elements without a key and a
// style without a root are not read as keys or roots.
TEST(MergedXml, MissingAnchorsKeylessElementsAndBrokenFiles) {
    MergeBench bench;
    const std::string strRules =
        "<r isInfrared=\"1\"><AddAfter><g k=\"40\"><n k=\"30\"/></g><g k=\"9\"><n/><n k=\"33\"/>"
        "</g><g/></AddAfter><AddBefore><g k=\"41\"><n k=\"2\"/></g></AddBefore>"
        "<Delete><d/></Delete></r>";
    EXPECT_EQ((std::vector<std::string>{"1", "5", "7", "9", "33"}),
              bench.keys(kFiveTabs, strRules));
    // A keyless tab is kept and never taken for an anchor.
    EXPECT_EQ((std::vector<std::string>{"-", "1"}),
              bench.keys("<style><tab/><tab key=\"1\"/></style>",
                         "<r isInfrared=\"1\"><Delete><d k=\"0\"/></Delete></r>"));

    std::string strText = "unchanged";
    EXPECT_FALSE(bench.merge("", "<r isInfrared=\"1\"/>", "isInfrared=1", strText));
    EXPECT_FALSE(bench.merge("not xml", "<r isInfrared=\"1\"/>", "isInfrared=1", strText));
    EXPECT_FALSE(bench.merge(kFiveTabs, "<r isInfrared=\"1\"/>", "broken", strText));
    EXPECT_EQ("unchanged", strText);

    MergedXml unset;
    EXPECT_FALSE(unset.getStyleMergedString("isInfrared=1", strText));
    unset.setStyleOriginalPath(kStylePath);
    unset.setStyleModifyPath("/ui/missing.xml");
    EXPECT_FALSE(unset.mergeStyleXml("isInfrared=1"));
    EXPECT_TRUE(unset.getLangMergedString("isInfrared=1", strText));
    EXPECT_EQ("", strText);
}

// Nested n deep: each level opens `p_strOpen` and closes with "</t>".
std::string nested(int p_nDepth, const std::string &p_strOpen = "<t>") {
    std::string strText = "<style>";
    for (int i = 1; i < p_nDepth; ++i) strText += p_strOpen;
    for (int i = 1; i < p_nDepth; ++i) strText += "</t>";
    return strText + "</style>";
}

// A file nested without end, or too large, is refused before it is parsed:
// the merge fails as for an unreadable file, and no stack overflows.
TEST(MergedXml, FilesOverTheNestingOrSizeBoundAreRefused) {
    MergeBench bench;
    const std::string strRules = "<r isInfrared=\"1\"/>";
    std::string strText = "unchanged";
    EXPECT_FALSE(bench.merge(nested(100000), strRules, "isInfrared=1", strText));
    EXPECT_FALSE(bench.merge(kFiveTabs, "<r isInfrared=\"1\">" + nested(100000) + "</r>",
                             "isInfrared=1", strText));
    // Quoted ends of a tag and comments do not close an element.
    EXPECT_FALSE(bench.merge(nested(65, "<t a=\"/>\">"), strRules, "isInfrared=1", strText));
    EXPECT_FALSE(
        bench.merge(nested(65, "<t a = '</t>'><!-- </t> -->"), strRules, "isInfrared=1", strText));
    EXPECT_FALSE(bench.merge(nested(65), strRules, "isInfrared=1", strText));
    EXPECT_EQ("unchanged", strText);
    // 64 levels, empty elements and closed siblings pass.
    EXPECT_TRUE(bench.merge(nested(64), strRules, "isInfrared=1", strText));
    std::string strWide = "<style>";
    for (int i = 0; i < 1000; ++i) strWide += "<t><u/></t>";
    EXPECT_TRUE(bench.merge(strWide + "</style>", strRules, "isInfrared=1", strText));
    // Over 1 MiB.
    std::string strLarge = "<style><t k=\"" + std::string(1 << 20, '1') + "\"/></style>";
    EXPECT_FALSE(bench.merge(strLarge, strRules, "isInfrared=1", strText));
}

} // namespace
