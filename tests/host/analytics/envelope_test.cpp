// The scene-XML envelope with a module and a sub-module of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "qcvcore/temp_dir.h"
#include "va_envelope.h"

using qcvtest::TempDir;

namespace {

// Record for the main module. The member defaults still allow brace initialization such as
// Scene{704, "gate"}, and a plain Scene starts out empty, so values seen after a parse came from
// the text.
struct Scene {
    int32_t dim_w = 0;
    char name[32] = "";
};

struct Detector {
    int32_t det_motion = 0;
};

// Callback that receives the module's element. Without an Application child app is null, both
// reads do nothing and the record keeps its values, yet the result is still 1: a missing field is
// no error.
int32_t read_scene(mxml_node_t *m, void *rec) {
    Scene *s = static_cast<Scene *>(rec);
    mxml_node_t *app = QueryElement(m, "Application");
    QueryElemWithValueInteger(app, "dim_w", &s->dim_w);
    QueryElemWithValueString(app, "name", s->name, sizeof s->name);
    return 1;
}

// Mirror of read_scene. The element names here and there must stay the same, or a written scene
// reads back with its old values and no failure.
int32_t write_scene(void *rec, mxml_node_t *m) {
    const Scene *s = static_cast<const Scene *>(rec);
    mxml_node_t *app = AppendElement(m, "Application");
    AppendElemWithValueInteger(app, "dim_w", s->dim_w);
    AppendElemWithValueString(app, "name", s->name);
    return 1;
}

int32_t read_detector(mxml_node_t *m, void *rec) {
    QueryElemWithValueInteger(QueryElement(m, "work_mode"), "det_motion",
                              &static_cast<Detector *>(rec)->det_motion);
    return 1;
}

int32_t write_detector(void *rec, mxml_node_t *m) {
    // The work_mode element is created and filled in one expression, because the append call
    // returns the new node.
    AppendElemWithValueInteger(AppendElement(m, "work_mode"), "det_motion",
                               static_cast<Detector *>(rec)->det_motion);
    return 1;
}

// Gives the number written into the sub-module's version attribute. It equals kVersion, so the
// detector's element can also be parsed as a module in its own right.
uint32_t detector_version() { return 0x1000; }

// Filled by position, so the entries must follow the field order of ivana_obj. Only the name, the
// version call and the last two entries, the writer and then the reader, are set.
const ivana_obj kDetectorObj = {
    "QVABGFG", detector_version, nullptr, nullptr, nullptr, nullptr,        nullptr,      nullptr,
    nullptr,   nullptr,          nullptr, nullptr, nullptr, write_detector, read_detector};

// The descriptor q points into bytes, so the string must not be resized after construction, and a
// copied Buffer would still point at the first one's storage.
struct Buffer {
    std::string bytes;
    QDATBUF q;
    explicit Buffer(int32_t capacity) : bytes(static_cast<size_t>(capacity), '\0') {
        q = QDATBUF{capacity, 0, 0, reinterpret_cast<uint8_t *>(bytes.data())};
    }
    // Only the first length bytes are scene text; the rest of the string is spare capacity.
    std::string text() const { return bytes.substr(0, static_cast<size_t>(q.length)); }
};

constexpr uint32_t kVersion = 0x1000;

} // namespace

TEST(SceneEnvelope, WrittenSceneReadsBackWithItsSubModule) {
    Scene scene{704, "gate"};
    Detector det{3};
    // Entry i of the records belongs to entry i of the objects: det is written and read through
    // kDetectorObj's callbacks.
    SUBMDL_OBJS subs{1, {&det}, {&kDetectorObj}};
    Buffer buf(4096);
    ASSERT_NE(VAVANA_PacketString("QVADTCA", kVersion, &scene, &buf.q, write_scene, &subs, nullptr),
              0);
    EXPECT_EQ(buf.q.position, 0);
    EXPECT_NE(buf.text().find("<Module-QVADTCA version=\"0x1000\">"), std::string::npos);
    EXPECT_NE(buf.text().find("<Module-QVABGFG version=\"0x1000\">"), std::string::npos);

    Scene back;
    Detector det_back;
    SUBMDL_OBJS subs_back{1, {&det_back}, {&kDetectorObj}};
    ASSERT_NE(
        VAVANA_ParseString("QVADTCA", kVersion, &buf.q, &back, read_scene, &subs_back, nullptr), 0);
    EXPECT_EQ(back.dim_w, 704);
    EXPECT_STREQ(back.name, "gate");
    EXPECT_EQ(det_back.det_motion, 3);

    // The detector finds its own element in the same text.
    Detector alone;
    // The lookup goes by module name, so an envelope written for QVADTCA also serves QVABGFG, here
    // without a sub-module table.
    EXPECT_NE(
        VAVANA_ParseString("QVABGFG", kVersion, &buf.q, &alone, read_detector, nullptr, nullptr),
        0);
    EXPECT_EQ(alone.det_motion, 3);
}

TEST(SceneEnvelope, RefusedTexts) {
    const struct {
        const char *why;
        const char *text;
    } cases[] = {
        {"no module element", "<VANA-Parameters><Module-OTHER/></VANA-Parameters>"},
        {"another version",
         "<VANA-Parameters><Module-QVABGFG version=\"0x1001\"/></VANA-Parameters>"},
        {"another root", "<Scene><Module-QVABGFG/></Scene>"},
        {"not XML", "Module-QVABGFG"},
        {"empty", ""},
        {"a close tag above the root", "</><VANA-Parameters><Module-QVABGFG/></VANA-Parameters>"},
    };
    // Each text goes in as a plain C string with a record already holding values, since a refused
    // text must leave the caller's settings alone.
    for (const auto &c : cases) {
        Scene s{5, "kept"};
        EXPECT_EQ(VAVANA_Default("QVABGFG", kVersion, c.text, &s, read_scene, nullptr, nullptr), 0)
            << c.why;
        EXPECT_EQ(s.dim_w, 5) << c.why;
    }
    // A sub-module whose element is missing fails the whole parse before
    // anything is read.
    Scene s{5, "kept"};
    Detector det{9};
    SUBMDL_OBJS subs{1, {&det}, {&kDetectorObj}};
    const char *no_detector =
        "<VANA-Parameters><Module-QVADTCA><Application><dim_w value=\"1\"/></Application>"
        "</Module-QVADTCA></VANA-Parameters>";
    EXPECT_EQ(VAVANA_Default("QVADTCA", kVersion, no_detector, &s, read_scene, &subs, nullptr), 0);
    EXPECT_EQ(s.dim_w, 5);
    // A table that claims five entries but holds no records or objects is refused.
    SUBMDL_OBJS bad{5, {}, {}};
    EXPECT_EQ(VAVANA_Default("QVADTCA", kVersion, no_detector, &s, read_scene, &bad, nullptr), 0);
    SUBMDL_OBJS none{};
    // With no sub-module to look for, the same text passes and read_scene sets dim_w to 1. The
    // module element has no version attribute, so a missing version is accepted; only a different
    // one is refused.
    EXPECT_NE(VAVANA_Default("QVADTCA", kVersion, no_detector, &s, read_scene, &none, nullptr), 0)
        << "an empty table adds nothing";
    EXPECT_EQ(s.dim_w, 1);
}

TEST(SceneEnvelope, VersionInAnyCNotation) {
    // 0x1000 in hexadecimal, decimal and octal; anything after it refuses.
    const struct {
        // 0x1000, 4096 and octal 010000 are the same number. The low 32 bits of 0x100000001000 are
        // also 0x1000, so a version cut to 32 bits before the comparison would wrongly match.
        const char *version;
        int32_t ok;
    } cases[] = {{"0x1000", 1}, {"0X1000", 1},        {" 0x1000", 1}, {"4096", 1},
                 {"010000", 1}, {"0x1000 ", 0},       {"0x1000x", 0}, {"0x", 0},
                 {"-4096", 0},  {"0x100000001000", 0}};
    for (const auto &c : cases) {
        const std::string text = std::string("<VANA-Parameters><Module-QVABGFG version=\"") +
                                 c.version + "\"/></VANA-Parameters>";
        Scene s;
        // Both sides are turned into truth values, so the test relies only on zero meaning
        // refusal.
        EXPECT_EQ(VAVANA_Default("QVABGFG", kVersion, text.c_str(), &s, read_scene, nullptr,
                                 nullptr) != 0,
                  c.ok != 0)
            << c.version;
    }
}

TEST(SceneEnvelope, ATextSlotNeedsNoTerminator) {
    const std::string text =
        "<VANA-Parameters><Module-QVABGFG><Application><dim_w value=\"352\"/>"
        "</Application></Module-QVABGFG></VANA-Parameters>";
    // Reading past the given length would meet the start of a comment that is never closed, and
    // the parse would fail.
    std::string full = text + "<!--"; // bytes past the length that are not a terminator
    // Capacity equals length, so the slot has no spare byte for a terminator.
    QDATBUF q{static_cast<int32_t>(text.size()), static_cast<int32_t>(text.size()), 0,
              reinterpret_cast<uint8_t *>(full.data())};
    Scene s;
    EXPECT_NE(VAVANA_ParseString("QVABGFG", kVersion, &q, &s, read_scene, nullptr, nullptr), 0);
    EXPECT_EQ(s.dim_w, 352);
    // The check struct copies the descriptor, not the text, so full must outlive it. The second
    // slot stays empty, and the first check below still passes.
    IVA_SCENE_CHECK check{0, {q, QDATBUF{}}};
    EXPECT_NE(VAVANA_CheckValid("QVABGFG", kVersion, &check.text[0], &check.text[1]), 0);
    EXPECT_EQ(VAVANA_CheckValid("QVAHCNT", kVersion, &check.text[0], &check.text[1]), 0);
    EXPECT_EQ(VAVANA_CheckValid("QVABGFG", kVersion, nullptr, nullptr), 0);
}

TEST(SceneEnvelope, PacketIntoASmallBufferChangesNothing) {
    Scene scene{352, "vana01"};
    // 64 bytes are too few: the XML declaration and the root tag with their newlines take 39 + 18
    // = 57, and the module's opening tag alone goes past the end.
    Buffer buf(64);
    // Earlier content with its length. A failed write must keep both, so the size has to be known
    // before the buffer is touched.
    std::memcpy(buf.q.data, "old", 3);
    buf.q.length = 3;
    EXPECT_EQ(
        VAVANA_PacketString("QVABGFG", kVersion, &scene, &buf.q, write_scene, nullptr, nullptr), 0);
    EXPECT_EQ(buf.text(), "old");
}

TEST(SceneEnvelope, Files) {
    TempDir dir;
    const std::string path = dir.path("scene.xml");
    Scene scene{176, "door"};
    ASSERT_NE(
        VAVANA_PacketFile("QVABGFG", kVersion, &scene, path.c_str(), write_scene, nullptr, nullptr),
        0);
    Scene back;
    ASSERT_NE(
        VAVANA_ParseFile("QVABGFG", kVersion, path.c_str(), &back, read_scene, nullptr, nullptr),
        0);
    EXPECT_EQ(back.dim_w, 176);
    EXPECT_STREQ(back.name, "door");
    EXPECT_EQ(VAVANA_ParseFile("QVABGFG", kVersion, dir.path("missing").c_str(), &back, read_scene,
                               nullptr, nullptr),
              0);
    // The folder "no" does not exist, so the file cannot be created and the call reports 0.
    EXPECT_EQ(VAVANA_PacketFile("QVABGFG", kVersion, &scene, dir.path("no/dir.xml").c_str(),
                                write_scene, nullptr, nullptr),
              0);
    // Only scene.xml is left: the failed read and the failed write created nothing, and the
    // successful write left no second file behind.
    EXPECT_EQ(dir.entries(), 1u);
}
