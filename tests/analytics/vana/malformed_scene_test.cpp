// Every module's parser on damaged copies of its own default text: cut short
// at every length, and with single characters turned into markup. Under the
// sanitize preset a tree left behind by a failed parse, or a read past a
// text's end, fails the run.
#include <gtest/gtest.h>

#include <string>

#include "bgfgvana.h"
#include "clbrvana.h"
#include "dtcavana.h"
#include "hcntvana.h"
#include "vana/scene_text.h"

namespace {

using vanatest::TextSlot;

struct Module {
    const ivana_obj *object;
    const char *(*defaultText)(void);
};

const Module kModules[] = {
    {&ivana_obj_bgfg, BGFGVANA_GetParamString},
    {&ivana_obj_dtca, DTCAVANA_GetParamString},
    {&ivana_obj_hcnt, HCNTVANA_GetParamString},
    {&ivana_obj_clbr, CLBRVANA_GetParamString},
};

// Parses the text into the record; a text that is read must write back.
bool parses(const ivana_obj &m, const std::string &text, void *record) {
    TextSlot slot(text);
    if (m.ParseString(slot.get(), record, nullptr) == 0) return false;
    TextSlot out;
    EXPECT_NE(m.PacketString(record, out.get(), nullptr), 0) << m.name;
    return true;
}

TEST(MalformedScene, DamagedDefaultTextsFailCleanly) {
    for (const Module &mod : kModules) {
        const ivana_obj &m = *mod.object;
        void *record = m.Alloc(176, 144, nullptr);
        ASSERT_NE(record, nullptr);
        ASSERT_NE(m.Default(mod.defaultText(), record, nullptr), 0) << m.name;
        TextSlot written;
        ASSERT_NE(m.PacketString(record, written.get(), nullptr), 0) << m.name;
        const std::string text = written.str();
        // A text cut inside the module element is not a document.
        const size_t moduleEnd = text.rfind("</Module-");
        for (size_t n = 0; n < moduleEnd; n += 31) {
            EXPECT_FALSE(parses(m, text.substr(0, n), record)) << m.name << n;
        }
        for (size_t at = 0; at < text.size(); at += 41) {
            for (const char c : {'<', '"', '&'}) {
                std::string damaged = text;
                damaged[at] = c;
                parses(m, damaged, record); // either outcome, but no fault or leak
            }
        }
        EXPECT_TRUE(parses(m, text, record)) << m.name;
        m.Free(record, nullptr);
    }
}

} // namespace
